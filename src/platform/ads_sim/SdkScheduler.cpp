// The SDK's own thread.
#include "platform/ads_sim/SdkScheduler.h"

namespace fh::ads_sdk {

SdkScheduler::SdkScheduler(bool virtualClock) : core_(std::make_shared<Core>()) {
    core_->virtualClock = virtualClock;
    core_->start = std::chrono::steady_clock::now();
    std::lock_guard lock(core_->mutex);  // the thread reads its id only once it is stored
    thread_ = std::thread([core = core_] { run(core); });
    core_->threadId = thread_.get_id();
}

SdkScheduler::~SdkScheduler() {
    {
        std::lock_guard lock(core_->mutex);
        core_->stop = true;
    }
    core_->wake.notify_all();
    core_->idle.notify_all();
    if (!thread_.joinable()) return;
    if (std::this_thread::get_id() == thread_.get_id())
        thread_.detach();  // it holds the core and ends after the work it is in
    else
        thread_.join();
}

void SdkScheduler::schedule(double due, std::function<void()> work) {
    Core& c = *core_;
    {
        std::lock_guard lock(c.mutex);
        if (c.stop) return;
        Item item{due, c.nextSeq++, std::move(work)};
        if (c.virtualClock && std::this_thread::get_id() != c.threadId)
            c.inbox.push_back(std::move(item));
        else
            c.queue.push(std::move(item));
    }
    c.wake.notify_all();
}

void SdkScheduler::advanceTo(double now) {
    Core& c = *core_;
    if (!c.virtualClock) return;
    std::unique_lock lock(c.mutex);
    for (Item& item : c.inbox)
        c.queue.push(std::move(item));
    c.inbox.clear();
    if (now > c.granted) c.granted = now;
    const auto done = [&] { return c.stop || (!c.running && !c.dueLocked(c.granted)); };
    // Most frames nothing falls due: waking the thread only to find that out cost two thread switches
    // every frame. The thread looks at what is due before it waits, so it misses no wake-up.
    if (done()) return;
    c.wake.notify_all();
    c.idle.wait(lock, done);
}

double SdkScheduler::grantedTime() const {
    if (!core_->virtualClock) return core_->realNow();
    std::lock_guard lock(core_->mutex);
    return core_->granted;
}

double SdkScheduler::currentWorkTime() const {
    std::lock_guard lock(core_->mutex);
    return std::this_thread::get_id() == core_->threadId ? core_->workTime : -1;
}

bool SdkScheduler::onSdkThread() const {
    std::lock_guard lock(core_->mutex);
    return std::this_thread::get_id() == core_->threadId;
}

std::size_t SdkScheduler::pending() const {
    std::lock_guard lock(core_->mutex);
    return core_->queue.size() + core_->inbox.size();
}

void SdkScheduler::run(const std::shared_ptr<Core>& core) {
    Core& c = *core;
    std::unique_lock lock(c.mutex);
    while (!c.stop) {
        const double limit = c.virtualClock ? c.granted : c.realNow();
        if (c.dueLocked(limit)) {
            Item item = c.queue.top();  // top() is const: copy, then pop
            c.queue.pop();
            c.running = true;
            c.workTime = item.due;
            lock.unlock();
            item.work();
            item.work = nullptr;  // its captures die off the lock as well
            lock.lock();
            c.running = false;
            c.workTime = -1;
            continue;
        }
        c.idle.notify_all();
        if (c.virtualClock || c.queue.empty()) {
            c.wake.wait(lock);
        } else {
            auto when = c.start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(c.queue.top().due));
            c.wake.wait_until(lock, when);
        }
    }
    c.idle.notify_all();
}

}  // namespace fh::ads_sdk
