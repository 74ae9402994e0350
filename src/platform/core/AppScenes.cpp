// The engine's scenes: the list of builders, and loads now, at the end of the frame or over a few
// frames.
#include "platform/core/App.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace fh {

// Scenes are kept as named builders. A load runs at once through loadSceneNow, or waits for
// runSceneLoads, which picks at most one target per call. Synchronous requests leave a pointer in
// pendingLoad_, while asynchronous ones sit in asyncLoads_ and move forward with each call. Both
// ways end in performLoad, which clears out the old objects before the new builder runs.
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
    // A later request replaces an earlier one. The pointer leads into scenes_, so the entry has to
    // stay in place until runSceneLoads reads it.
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
        // The caller gets a finished, failed handle rather than null, and it never joins
        // asyncLoads_, so code waiting on isDone doesn't hang.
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

bool App::performLoad(const SceneEntry& scene) {
    // kept_ is read on the root alone; the flag on a child has no say here.
    for (GameObject* r : roots())
        if (!r->kept_) destroyNow(*r);
    // Calls and routines of destroyed components are gone; free the objects before building.
    runDestruction();
    // Set before the builder runs, so code called from it already sees the new name.
    sceneName_ = scene.name;
    bool ok;
    {
        BuildScope scope(*this);
        ok = scene.builder(*this);
    }
    // The old scene is gone by now, so a failed builder ends in quit, not in a return to it.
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
    // Clamped because a negative value means "not held": -0.5 becomes 0 and still holds.
    heldProgress_ = std::clamp(progress, 0.f, 1.f);
}

void App::releaseSceneLoads() {
    // Loads go on from the held value: one held at 0.5 steps to 0.8, then 0.9, and is ready on the
    // third call.
    heldProgress_ = -1;
}

bool App::sceneLoadPending() const {
    if (pendingLoad_) return true;
    for (const auto& l : asyncLoads_)
        if (!l->failed && !l->isDone) return true;
    return false;
}

void App::runSceneLoads() {
    // An asynchronous load shows progress over a few frames, then replaces the scene like a
    // synchronous one. A synchronous load asked for this frame wins over one still in progress.
    const SceneEntry* target = pendingLoad_;
    // Cleared before performLoad, so a load requested while the builder runs is kept for the next
    // call.
    pendingLoad_ = nullptr;
    std::shared_ptr<AsyncLoad> finishing;
    for (auto& l : asyncLoads_) {
        if (heldProgress_ >= 0) {
            l->progress = heldProgress_;
        } else if (l->progress < 0.9f) {
            // From 0 the steps are 0.3, 0.6 and 0.9, and the fourth call may load. The cap makes
            // the last step land exactly on the value tested above.
            l->progress = std::min(0.9f, l->progress + 0.3f);
        } else if (!target) {
            // Reached only without a target; otherwise this load waits at 0.9 and replaces the
            // scene on a later call.
            target = sceneByName(l->scene);
            finishing = l;
        }
    }
    if (!target) return;
    if (finishing) {
        finishing->progress = 1.f;
        finishing->isDone = true;
    }
    // Matches nothing when finishing is null. The caller's shared handle outlives the removal.
    std::erase_if(asyncLoads_, [&](const std::shared_ptr<AsyncLoad>& l) { return l == finishing; });
    performLoad(*target);
}

}  // namespace fh
