// The engine: objects and components, the clock, scenes, delayed calls and waiting routines, and the
// frame loop that runs them all on the main thread.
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

namespace fh {

class PreferenceStore;
class Device;

struct AppConfig {
    bool headless = true;
    std::uint32_t seed = 1;
    std::filesystem::path dataDir;     // where state that outlives a run is kept (the preference store)
    std::filesystem::path contentDir;  // the designer's content: levels, creatures, guns, settings
    std::map<std::string, std::string> options;  // content overrides from the command line, e.g. "levels"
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

// Where systems outside the component loop (the web layer, tweens, physics, the ads SDK's queue, the
// renderer) plug in.
enum class FrameStage { Input, Web, Animation, Physics, MainThreadQueue, Render };

class App {
public:
    explicit App(AppConfig config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const AppConfig& config() const { return config_; }
    // A content file: the one given on the command line for `option` (--levels, --guns, ...), else
    // `fileName` in the content folder.
    std::filesystem::path contentFile(const std::string& option, const std::string& fileName) const;
    bool headless() const { return config_.headless; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Registry& registry() { return registry_; }
    const Registry& registry() const { return registry_; }
    PreferenceStore& prefs();
    void setPrefs(std::unique_ptr<PreferenceStore> store);
    Device& device();
    void setDevice(std::unique_ptr<Device> device);

    // Services other systems plug in (the physics world, the ads SDK, the audio player), one per type.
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

    // First live component of type T, in creation order; by default only on active objects.
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroyed() && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->destroyed() && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Every live component, in creation order.
    std::vector<Component*> liveComponents() const;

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
    // Replaces every object not kept across loads; takes effect at step 6 of this frame.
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
    void frame();
    int addStageHook(FrameStage stage, std::function<void()> hook);
    void removeStageHook(int id);
    void quit(int exitCode = 0);
    bool quitRequested() const { return quit_; }
    int exitCode() const { return exitCode_; }

private:
    friend class Component;
    friend class GameObject;

    struct DelayedCall {
        Component* owner;
        std::string name;
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
        RoutineWait::Kind kind = RoutineWait::Kind::None;
        double until = 0;
        std::uint64_t frame = 0;
        std::function<bool()> condition;
        bool running = false;
        bool killed = false;
    };
    struct Hook {
        int id;
        FrameStage stage;
        std::function<void()> fn;
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };

    void attachComponent(Component& c);
    void wake(Component& c);
    void endBuild();
    void objectActivated(GameObject& o);
    void objectDeactivated(GameObject& o);
    void destroyNow(GameObject& o);
    void destroyComponentNow(Component& c);
    void killRoutines(Component& c);
    void cancelCalls(Component& c, const std::string* name);
    void addCall(Component& c, const std::string& name, double delay, std::function<void()> fn);
    bool hasCall(const Component& c, const std::string& name) const;
    void startRoutine(Component& c, Routine r);
    void resume(RoutineEntry& e);
    void runDelayedCalls();
    void runRoutines();
    void runStage(FrameStage stage);
    void runSceneLoads();
    void runDestruction();
    bool performLoad(const SceneEntry& scene);
    const SceneEntry* sceneByName(const std::string& name) const;

    AppConfig config_;
    Time time_;
    Random random_;
    Input input_;
    Registry registry_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Device> device_;
    std::map<std::type_index, std::shared_ptr<void>> services_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::uint64_t, GameObject*> byId_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingWake_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<std::pair<std::uint64_t, double>> timedDestroy_;
    std::uint64_t nextId_ = 1;
    int buildDepth_ = 0;

    std::vector<DelayedCall> calls_;
    std::uint64_t nextCallSeq_ = 1;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;

    std::vector<SceneEntry> scenes_;
    std::vector<std::string> sceneNames_;
    std::string sceneName_;
    const SceneEntry* pendingLoad_ = nullptr;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    float heldProgress_ = -1;  // < 0: loads advance

    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    bool quit_ = false;
    int exitCode_ = 0;
};

}  // namespace fh
