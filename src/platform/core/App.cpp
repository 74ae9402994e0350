// The engine and its frame loop.
//
// One frame, in this order, on the main thread:
//   1. input: window events, or the script's next lines in a headless run (the Input stage hooks),
//      then the web layer's requests move on (the Web stage hooks), so a routine sees an answer in
//      the frame it arrived;
//   2. delayed calls due on the game clock, then waiting routines that are due (game or unscaled
//      clock, as each asked), each group in the order it was scheduled;
//   3. start of components that have not started, then update of every active component, then the
//      tweens, advanced by the frame's game time (the Animation stage hooks);
//   4. physics steps (the Physics stage hooks: fixed step, triggers, collisions);
//   5. the ads SDK's main-thread queue (the MainThreadQueue stage hooks);
//   6. scene loads asked for this frame, then destruction of objects marked for it;
//   7. render (the Render stage hooks; window mode only).
// Code that waits resumes only at step 2, and objects die only at step 6, so a callback never
// sees an object vanish in the middle of its own step.
#include "platform/core/App.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"

namespace fh {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}

App::App(AppConfig config) : config_(std::move(config)), time_(config_.headless), random_(config_.seed) {}

App::~App() {
    // Tear the world down through the normal path so that onDisable/onDestroy run and routines'
    // frames are freed before the components they point at.
    for (GameObject* r : roots())
        destroyNow(*r);
    runDestruction();
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
}

PreferenceStore& App::prefs() {
    if (!prefs_) prefs_ = std::make_unique<PreferenceStore>();  // in memory until a file is given
    return *prefs_;
}
void App::setPrefs(std::unique_ptr<PreferenceStore> store) {
    prefs_ = std::move(store);
}

Device& App::device() {
    if (!device_) device_ = std::make_unique<Device>(!config_.headless);
    return *device_;
}
void App::setDevice(std::unique_ptr<Device> device) {
    device_ = std::move(device);
}

// ---------------------------------------------------------------- objects

GameObject& App::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
    GameObject& ref = *obj;
    byId_[ref.id()] = &ref;
    objects_.push_back(std::move(obj));
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return ref;
}

void App::attachComponent(Component& c) {
    c.id_ = nextId_++;
    components_.push_back(&c);
    if (!c.gameObject().activeInHierarchy()) return;
    if (building())
        pendingWake_.push_back(&c);
    else
        wake(c);
}

void App::wake(Component& c) {
    if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.enableSent_ && !c.destroyed_ && c.gameObject().activeInHierarchy()) {
        c.enableSent_ = true;
        c.onEnable();
    }
}

void App::endBuild() {
    if (--buildDepth_ > 0) return;
    // Wakes may add components of their own; those wake at once since the scope has ended.
    auto pending = std::move(pendingWake_);
    pendingWake_.clear();
    for (Component* c : pending)
        wake(*c);
}

void App::objectActivated(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy_) return;
        Component& c = *o.components_[i];
        if (building() && !c.awoken_) {
            if (std::find(pendingWake_.begin(), pendingWake_.end(), &c) == pendingWake_.end())
                pendingWake_.push_back(&c);
            continue;
        }
        wake(c);
    }
}

void App::objectDeactivated(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        killRoutines(c);
        if (c.enableSent_) {
            c.enableSent_ = false;
            c.onDisable();
        }
    }
}

void App::destroy(GameObject& object, double delay) {
    if (object.destroyed_) return;
    if (delay > 0) {
        timedDestroy_.emplace_back(object.id(), time_.time() + delay);
        return;
    }
    if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), &object) == pendingDestroy_.end())
        pendingDestroy_.push_back(&object);
}

void App::destroy(Component& component) {
    if (component.destroyed_) return;
    if (std::find(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(), &component) ==
        pendingComponentDestroy_.end())
        pendingComponentDestroy_.push_back(&component);
}

void App::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    killRoutines(c);
    if (c.enableSent_) {
        c.enableSent_ = false;
        c.onDisable();
    }
    if (c.awoken_) c.onDestroy();
    c.destroyed_ = true;
    cancelCalls(c, nullptr);
    killRoutines(c);
}

void App::destroyNow(GameObject& o) {
    if (o.destroyed_) return;
    // Children first, so that a parent's onDestroy still finds a consistent (empty) subtree.
    auto children = o.children_;
    for (GameObject* ch : children)
        destroyNow(*ch);
    for (auto& c : o.components_)
        destroyComponentNow(*c);
    o.destroyed_ = true;
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
        o.parent_ = nullptr;
    }
    byId_.erase(o.id());
}

void App::keepAcrossLoads(GameObject& object) {
    object.root().kept_ = true;
}

GameObject* App::objectById(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

std::vector<GameObject*> App::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->parent_) out.push_back(o.get());
    return out;
}

GameObject* App::findObject(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroyed_ || o->parent_ || o->name_ != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (GameObject* found = o->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<Component*> App::liveComponents() const {
    std::vector<Component*> out;
    for (Component* c : components_)
        if (c && !c->destroyed_) out.push_back(c);
    return out;
}

GameObject& App::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                             GameObject* parent) {
    BuildScope scope(*this);
    GameObject& copy = prefab(*this, parent);
    copy.transform.setPosition(position);
    copy.transform.setRotation(rotation);
    return copy;
}

// ---------------------------------------------------------------- timers and routines

void App::addCall(Component& c, const std::string& name, double delay, std::function<void()> fn) {
    if (c.destroyed_) return;
    calls_.push_back({&c, name, time_.time() + std::max(0.0, delay), nextCallSeq_++, std::move(fn)});
}

void App::cancelCalls(Component& c, const std::string* name) {
    std::erase_if(calls_, [&](const DelayedCall& d) { return d.owner == &c && (!name || d.name == *name); });
}

bool App::hasCall(const Component& c, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const DelayedCall& d) { return d.owner == &c && d.name == name; });
}

void App::runDelayedCalls() {
    // Calls scheduled while these run wait for the next frame, even with no delay.
    const std::uint64_t lastSeq = nextCallSeq_;
    const double now = time_.time() + kTimeEpsilon;
    for (;;) {
        auto best = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it)
            if (it->seq < lastSeq && it->due <= now &&
                (best == calls_.end() || it->due < best->due ||
                 (it->due == best->due && it->seq < best->seq)))
                best = it;
        if (best == calls_.end()) break;
        DelayedCall call = std::move(*best);
        calls_.erase(best);
        if (!call.owner->destroyed_) call.fn();
    }
}

void App::startRoutine(Component& c, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return;
    if (c.destroyed_ || !c.gameObject().activeInHierarchy()) {
        Log::warning("Routine not started: " + c.gameObject().name() + " is inactive");
        h.destroy();
        return;
    }
    routines_.push_back(std::make_unique<RoutineEntry>());
    RoutineEntry& e = *routines_.back();
    e.owner = &c;
    e.handle = h;
    resume(e);
}

void App::resume(RoutineEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.killed || e.handle.done()) {
        e.handle.destroy();
        e.handle = {};
        return;
    }
    RoutineWait& w = e.handle.promise().wait;
    e.kind = w.kind;
    switch (w.kind) {
        case RoutineWait::Kind::GameTime:
            e.until = time_.time() + w.seconds;
            break;
        case RoutineWait::Kind::RealTime:
            e.until = time_.unscaledTime() + w.seconds;
            break;
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::None:
            e.frame = time_.frameCount() + 1;
            break;
        case RoutineWait::Kind::Until:
            e.condition = std::move(w.condition);
            break;
    }
}

void App::killRoutines(Component& c) {
    for (auto& e : routines_) {
        if (e->owner != &c || !e->handle) continue;
        if (e->running) {
            e->killed = true;  // destroyed as soon as it suspends
        } else {
            e->handle.destroy();
            e->handle = {};
        }
    }
}

void App::runRoutines() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (!e.handle || e.running) continue;
        bool ready = false;
        switch (e.kind) {
            case RoutineWait::Kind::GameTime:
                ready = time_.time() + kTimeEpsilon >= e.until;
                break;
            case RoutineWait::Kind::RealTime:
                ready = time_.unscaledTime() + kTimeEpsilon >= e.until;
                break;
            case RoutineWait::Kind::NextFrame:
            case RoutineWait::Kind::None:
                ready = time_.frameCount() >= e.frame;
                break;
            case RoutineWait::Kind::Until:
                ready = e.condition && e.condition();
                break;
        }
        if (ready) resume(e);
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return !e->handle; });
}

// ---------------------------------------------------------------- scenes

void App::registerScene(const std::string& name, SceneBuilder builder) {
    scenes_.push_back({name, std::move(builder)});
    sceneNames_.push_back(name);
}

const App::SceneEntry* App::sceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

void App::loadScene(const std::string& name) {
    const SceneEntry* s = sceneByName(name);
    if (!s) {
        Log::error("Scene '" + name + "' couldn't be loaded: it is not in the scene list");
        return;
    }
    pendingLoad_ = s;
}

void App::loadScene(int index) {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) {
        Log::error("Scene with index " + std::to_string(index) +
                   " couldn't be loaded: it is not in the scene list");
        return;
    }
    pendingLoad_ = &scenes_[index];
}

std::shared_ptr<AsyncLoad> App::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->scene = name;
    if (!sceneByName(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded: it is not in the scene list");
        load->failed = true;
        load->isDone = true;
        return load;
    }
    asyncLoads_.push_back(load);
    return load;
}

std::shared_ptr<AsyncLoad> App::loadSceneAsync(int index) {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) {
        Log::error("Scene with index " + std::to_string(index) +
                   " couldn't be loaded: it is not in the scene list");
        auto load = std::make_shared<AsyncLoad>();
        load->failed = true;
        load->isDone = true;
        return load;
    }
    return loadSceneAsync(scenes_[index].name);
}

std::filesystem::path App::contentFile(const std::string& option, const std::string& fileName) const {
    auto it = config_.options.find(option);
    if (it != config_.options.end()) return it->second;
    return config_.contentDir / fileName;
}

bool App::sceneLoadPending() const {
    if (pendingLoad_) return true;
    for (const auto& l : asyncLoads_)
        if (!l->failed && !l->isDone) return true;
    return false;
}

bool App::performLoad(const SceneEntry& scene) {
    for (GameObject* r : roots())
        if (!r->kept_) destroyNow(*r);
    // Calls and routines of destroyed components are gone; free the objects before building.
    runDestruction();
    sceneName_ = scene.name;
    bool ok;
    {
        BuildScope scope(*this);
        ok = scene.builder(*this);
    }
    if (!ok) quit(3);
    return ok;
}

bool App::loadSceneNow(const std::string& name) {
    const SceneEntry* s = sceneByName(name);
    if (!s) {
        Log::error("Scene '" + name + "' couldn't be loaded: it is not in the scene list");
        return false;
    }
    return performLoad(*s);
}

void App::holdSceneLoads(float progress) {
    heldProgress_ = std::clamp(progress, 0.f, 1.f);
}

void App::releaseSceneLoads() {
    heldProgress_ = -1;
}

void App::runSceneLoads() {
    // An asynchronous load shows progress over a few frames, then replaces the scene like a
    // synchronous one. A synchronous load asked for this frame wins over one still in progress.
    const SceneEntry* target = pendingLoad_;
    pendingLoad_ = nullptr;
    std::shared_ptr<AsyncLoad> finishing;
    for (auto& l : asyncLoads_) {
        if (heldProgress_ >= 0) {
            l->progress = heldProgress_;
        } else if (l->progress < 0.9f) {
            l->progress = std::min(0.9f, l->progress + 0.3f);
        } else if (!target) {
            target = sceneByName(l->scene);
            finishing = l;
        }
    }
    if (!target) return;
    if (finishing) {
        finishing->progress = 1.f;
        finishing->isDone = true;
    }
    std::erase_if(asyncLoads_, [&](const std::shared_ptr<AsyncLoad>& l) { return l == finishing; });
    performLoad(*target);
}

void App::runDestruction() {
    const double now = time_.time() + kTimeEpsilon;
    for (auto it = timedDestroy_.begin(); it != timedDestroy_.end();) {
        if (it->second <= now) {
            if (GameObject* o = objectById(it->first)) destroy(*o);
            it = timedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (Component* c : comps)
        destroyComponentNow(*c);
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (GameObject* o : objs)
        destroyNow(*o);

    // Free what died: components first (their slots in the update list), then whole objects.
    for (auto& c : components_)
        if (c && c->destroyed_) c = nullptr;
    std::erase(components_, nullptr);
    for (auto& o : objects_)
        if (!o->destroyed_)
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

// ---------------------------------------------------------------- the frame

int App::addStageHook(FrameStage stage, std::function<void()> hook) {
    hooks_.push_back({nextHookId_, stage, std::move(hook)});
    return nextHookId_++;
}

void App::removeStageHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void App::runStage(FrameStage stage) {
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].stage == stage) {
            auto fn = hooks_[i].fn;  // a hook may remove itself
            fn();
        }
}

void App::quit(int exitCode) {
    if (!quit_) exitCode_ = exitCode;
    quit_ = true;
}

void App::frame() {
    time_.beginFrame();
    runStage(FrameStage::Input);
    runStage(FrameStage::Web);

    runDelayedCalls();
    runRoutines();

    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->update();
    }
    runStage(FrameStage::Animation);

    runStage(FrameStage::Physics);
    runStage(FrameStage::MainThreadQueue);
    runSceneLoads();
    runDestruction();
    runStage(FrameStage::Render);
    input_.endFrame();
}

}  // namespace fh
