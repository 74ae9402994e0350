// The SDK's work in a browser page: no thread of its own. A page without cross-origin isolation (most
// hosts a player follows a link to) has no WebAssembly threads, and the SDK's waits would block the
// page's only thread; so the work runs on the main loop, just before the frame drains the SDK's
// queue, which keeps the order the threaded form gives: work due by the frame's time runs in due
// order, its handlers enqueue closures, and the frame drains them after.
#include "platform/ads_sim/SdkScheduler.h"

namespace fh::ads_sdk {

SdkScheduler::SdkScheduler(bool virtualClock) : core_(std::make_shared<Core>()) {
    core_->virtualClock = virtualClock;
    core_->start = std::chrono::steady_clock::now();
}

SdkScheduler::~SdkScheduler() {
    core_->stop = true;
}

void SdkScheduler::schedule(double due, std::function<void()> work) {
    Core& c = *core_;
    if (c.stop) return;
    Item item{due, c.nextSeq++, std::move(work)};
    // Work scheduled from outside the SDK's work waits for the next grant, as on the thread.
    if (c.virtualClock && !c.running)
        c.inbox.push_back(std::move(item));
    else
        c.queue.push(std::move(item));
}

void SdkScheduler::advanceTo(double now) {
    Core& c = *core_;
    if (c.running) return;  // work that waits on the clock from inside the SDK's own work
    for (Item& item : c.inbox)
        c.queue.push(std::move(item));
    c.inbox.clear();
    if (c.virtualClock && now > c.granted) c.granted = now;
    // Hold the core: the last piece of work may let the SDK (and this scheduler) go.
    const std::shared_ptr<Core> hold = core_;
    while (!c.stop) {
        const double limit = c.virtualClock ? c.granted : c.realNow();
        if (!c.dueLocked(limit)) break;
        Item item = c.queue.top();
        c.queue.pop();
        c.running = true;
        c.workTime = item.due;
        item.work();
        item.work = nullptr;
        c.running = false;
        c.workTime = -1;
    }
}

double SdkScheduler::grantedTime() const {
    return core_->virtualClock ? core_->granted : core_->realNow();
}

double SdkScheduler::currentWorkTime() const {
    return core_->running ? core_->workTime : -1;
}

bool SdkScheduler::onSdkThread() const {
    return core_->running;
}

std::size_t SdkScheduler::pending() const {
    return core_->queue.size() + core_->inbox.size();
}

}  // namespace fh::ads_sdk
