// The engine's frame: the stages in their order, and where other systems hook into them.
#include "platform/core/App.h"

#include <algorithm>

namespace fh {

App::App(AppConfig config) : config_(std::move(config)), time_(config_.headless), random_(config_.seed) {}

App::~App() {
    // Tear the world down through the normal path so that onDisable/onDestroy run and routines'
    // frames are freed before the components they point at.
    for (GameObject* r : roots())
        destroyNow(*r);
    runDestruction();
}

int App::addStageHook(FrameStage stage, std::function<void()> hook) {
    hooks_.push_back({nextHookId_, stage, std::make_shared<const std::function<void()>>(std::move(hook))});
    return nextHookId_++;
}

void App::removeStageHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void App::runStage(FrameStage stage) {
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].stage == stage) {
            const auto fn = hooks_[i].fn;  // a hook may remove itself: this keeps it alive, unallocated
            (*fn)();
        }
}

void App::quit(int exitCode) {
    if (!quit_) exitCode_ = exitCode;
    quit_ = true;
}

void App::frame() {
    const bool quitBefore = quit_;
    runStage(FrameStage::Script);
    if (quit_ && !quitBefore) return;
    time_.beginFrame();
    runStage(FrameStage::Input);
    runStage(FrameStage::Web);

    timers_.runDelayedCalls();
    timers_.runRoutines();
    runStage(FrameStage::Timers);

    // Components added during this stage wait for the next frame: their ids are `newest` or later.
    // A callback may wake components, which join ticking_ where their creation order puts them, maybe
    // before the one running: each walk then finds its place again by id.
    const std::uint64_t newest = nextId_;
    for (std::size_t i = 0; i < ticking_.size() && ticking_[i]->id_ < newest; ++i) {
        Component* c = ticking_[i];
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            const std::uint64_t joined = tickingJoins_;
            c->start();
            if (tickingJoins_ != joined) i = tickingIndexOf(*c);
        }
    }
    for (std::size_t i = 0; i < ticking_.size() && ticking_[i]->id_ < newest; ++i) {
        Component* c = ticking_[i];
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        const std::uint64_t joined = tickingJoins_;
        c->update();
        if (tickingJoins_ != joined) i = tickingIndexOf(*c);
    }
    runStage(FrameStage::Update);

    runStage(FrameStage::Animation);

    runStage(FrameStage::Physics);

    for (std::size_t i = 0; i < ticking_.size(); ++i) {
        Component* c = ticking_[i];
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        const std::uint64_t joined = tickingJoins_;
        c->lateUpdate();
        if (tickingJoins_ != joined) i = tickingIndexOf(*c);
    }
    runStage(FrameStage::LateUpdate);

    runStage(FrameStage::AdsDispatch);

    runSceneLoads();
    runDestruction();
    runStage(FrameStage::SceneChange);

    runStage(FrameStage::Render);

    input_.endFrame();
    runStage(FrameStage::EndOfFrame);
}

}  // namespace fh
