// The engine: objects and components, the clock, scenes, delayed calls and waiting routines, and the
// frame that runs them all on the main thread, in the order written above FrameStage.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Timers.h"

namespace fh {

// What a run is given at start (the command line, the settings); read-only from then on.
struct AppConfig {
    bool headless = true;
    std::uint32_t seed = 1;
    std::filesystem::path dataDir;     // where state that outlives a run is kept (the preference store)
    std::filesystem::path contentDir;  // the designer's content: levels, creatures, guns, settings
    // Content files given in place of the content folder's own; empty: the folder's.
    std::filesystem::path levelsFile, creaturesFile, itemsFile, gunsFile, adPlanFile, linksFile, sheetFile,
        adsFile, settingsFile;
    std::string sheetUrl;    // the sheet service in place of the sheet file's; empty: the file's
    bool sdkLog = false;     // one log line per ads SDK operation
    bool touchLog = false;   // one log line per finger event and per shot fired
    bool adOverlay = false;  // the ad waterfall overlay starts shown (F3 toggles it)
    bool portrait = false;   // the screen stands 9:16

    // `given` when one was given, else the content folder's file `name`.
    std::filesystem::path contentFile(const std::filesystem::path& given, const char* name) const {
        return given.empty() ? contentDir / name : given;
    }
};

// Builds a scene's objects. Returns false when its data is refused (the builder has written the error
// line and made no object); the app then quits with exit code 3.
using SceneBuilder = std::function<bool(App&)>;
// Makes one copy of a template: creates the objects under `parent` and returns the copy's root.
using Prefab = std::function<GameObject&(App&, GameObject* parent)>;

// A scene load that advances over a few frames and is only polled by its owner.
struct AsyncLoad {
    std::string scene;
    float progress = 0;  // 0 to 1
    bool isDone = false;
    bool failed = false;  // the scene is not registered; isDone is set at once
};

// One frame, in this order, on the main thread. App::frame runs it and nothing else does; systems
// outside the component loop plug into a stage with addStageHook, and a stage's hooks run in the
// order they were added.
//   Script       the script's next lines (headless or window), which see the world as the last frame
//                left it; a quit asked for here ends the frame before anything else runs.
//                Then the clock advances.
//   Input        window events: keys, pointer, focus (window mode only).
//   Web          the web layer's requests move on, so a routine sees an answer in the frame it
//                arrived.
//   Timers       delayed calls due on the game clock, then waiting routines that are due (game or
//                unscaled clock, as each asked); each group in the order it was scheduled.
//   Update       start of components that have not started, then update of every active component,
//                both in creation order.
//   Animation    the tweens, advanced by the frame's game time.
//   Physics      the fixed steps: movement, triggers (enter, stay, exit), collisions.
//   LateUpdate   lateUpdate of every started, active component, after physics has moved things.
//   AdsDispatch  the ads SDK's main-thread queue: the closures its threads handed over.
//   SceneChange  scene loads asked for this frame, then destruction of objects marked for it.
//   Render       drawing (window mode only).
//   EndOfFrame   this frame's input edges (pressed, released) are cleared.
// Code that waits resumes only at Timers, and objects die only at SceneChange, so a callback never
// sees an object vanish in the middle of its own stage.
enum class FrameStage {
    Script,
    Input,
    Web,
    Timers,
    Update,
    Animation,
    Physics,
    LateUpdate,
    AdsDispatch,
    SceneChange,
    Render,
    EndOfFrame,
};

class App {
public:
    explicit App(AppConfig config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const AppConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Registry& registry() { return registry_; }
    const Registry& registry() const { return registry_; }

    // Services other systems plug in (the preference store, the device, the physics world, the ads SDK,
    // the audio player), one per type.
    // The app owns them; they live until it ends.
    template <class T>
    T* findService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& setService(std::shared_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::move(service);
        return ref;
    }

    // ---- objects
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Marks the object (and its children) for destruction at the end of this frame, or after `delay`
    // seconds of game time.
    void destroy(GameObject& object, double delay = 0);
    void destroy(Component& component);
    void keepAcrossLoads(GameObject& object);
    GameObject* objectById(std::uint64_t id) const;
    // "Root/child/child", inactive objects included.
    GameObject* findObject(std::string_view path) const;
    std::vector<GameObject*> roots() const;
    // The first live root, in creation order, that `accepts`; none when no root does. Lists nothing,
    // so a search every frame costs no heap.
    template <class Test>
    GameObject* findRoot(Test&& accepts) const {
        for (const auto& o : objects_)
            if (!o->destroyed() && !o->parent() && accepts(*o)) return o.get();
        return nullptr;
    }

    // First live component of type T, in creation order; by default only on active objects.
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroyed() && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* t = componentAs<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->destroyed() && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* t = componentAs<T>(c)) out.push_back(t);
        return out;
    }
    // The same into `out` (cleared first), for a caller that asks every frame and keeps the
    // vector's storage.
    template <class T>
    void findAll(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (Component* c : components_)
            if (c && !c->destroyed() && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* t = componentAs<T>(c)) out.push_back(t);
    }
    // Every live component, in creation order.
    std::vector<Component*> liveComponents() const;
    // Changes whenever a component is added or destroyed: a list of components kept by a caller
    // (findAll with inactive objects included) is whole while it holds.
    std::uint64_t componentsVersion() const { return componentsVersion_; }
    // Changes whenever an object's tag changes: a list of objects picked by tag holds while it does.
    std::uint64_t tagsVersion() const { return tagsVersion_; }
    void noteTagChanged() { ++tagsVersion_; }

    // While a build scope lives, new components wait; when the outermost scope ends they wake
    // (awake, then onEnable) in creation order, so builders can set fields first.
    class BuildScope {
    public:
        explicit BuildScope(App& app) : app_(app) { ++app_.buildDepth_; }
        ~BuildScope() { app_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        App& app_;
    };
    bool building() const { return buildDepth_ > 0; }

    // A copy of a template at a placement; its components wake before this returns.
    GameObject& instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);

    // ---- scenes (index = order of registration; 0 is the start-up scene)
    void registerScene(const std::string& name, SceneBuilder builder);
    const std::vector<std::string>& sceneNames() const { return sceneNames_; }
    // Replaces every object not kept across loads; takes effect at the SceneChange stage of this frame.
    void loadScene(const std::string& name);
    void loadScene(int index);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int index);
    // A scene load has been asked for and the current scene is still here: an action that leaves the
    // scene has begun, and its buttons (or any other leave) must not run again.
    bool sceneLoadPending() const;
    const std::string& sceneName() const { return sceneName_; }
    // Keeps every asynchronous load, pending or asked for later, at `progress` (0 to 1) and unfinished
    // until released, so a script can look at a load part-way.
    void holdSceneLoads(float progress);
    void releaseSceneLoads();
    // Loads the scene now, outside a frame (start-up and tests).
    bool loadSceneNow(const std::string& name);

    // ---- the frame
    // Runs one frame, every stage in order.
    void frame();
    // Hooks run at their stage, after what the app itself does there.
    int addStageHook(FrameStage stage, std::function<void()> hook);
    void removeStageHook(int id);
    void quit(int exitCode = 0);
    bool quitRequested() const { return quit_; }
    int exitCode() const { return exitCode_; }

private:
    friend class Component;
    friend class GameObject;

    struct Hook {
        int id;
        FrameStage stage;
        std::shared_ptr<const std::function<void()>> fn;  // shared, so running it copies no closure
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };

    void attachComponent(Component& c);
    void wake(Component& c);
    void joinTicking(Component& c);
    std::size_t tickingIndexOf(const Component& c) const;
    void endBuild();
    void objectActivated(GameObject& o);
    void objectDeactivated(GameObject& o);
    void destroyNow(GameObject& o);
    void destroyComponentNow(Component& c);
    void runStage(FrameStage stage);
    void runSceneLoads();
    void runDestruction();
    bool performLoad(const SceneEntry& scene);
    const SceneEntry* sceneByName(const std::string& name) const;

    AppConfig config_;
    Time time_;
    Timers timers_{time_};
    Random random_;
    Input input_;
    Registry registry_;
    std::map<std::type_index, std::shared_ptr<void>> services_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::uint64_t, GameObject*> byId_;
    std::vector<Component*> components_;
    // The components with frame callbacks of their own (hasFrameCallbacks) that have woken, in
    // creation order (= id order): the only ones the Update and LateUpdate stages visit. One that
    // never woke (under an inactive object: the levels not being played) can neither start nor
    // update, and joins when it wakes.
    std::vector<Component*> ticking_;
    std::uint64_t tickingJoins_ = 0;  // changes whenever one joins
    std::vector<Component*> pendingWake_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<std::pair<std::uint64_t, double>> timedDestroy_;
    std::uint64_t nextId_ = 1;
    int buildDepth_ = 0;

    std::vector<SceneEntry> scenes_;
    std::vector<std::string> sceneNames_;
    std::string sceneName_;
    const SceneEntry* pendingLoad_ = nullptr;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    float heldProgress_ = -1;  // < 0: loads advance

    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    bool quit_ = false;
    std::uint64_t componentsVersion_ = 0;
    std::uint64_t tagsVersion_ = 0;
    bool sweepDead_ = false;  // something died since the last sweep of the lists
    int exitCode_ = 0;
};

}  // namespace fh
