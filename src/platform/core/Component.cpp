// Component helpers that go through the engine: enabling, timers and routines.
#include "platform/core/Component.h"

#include "platform/core/App.h"
#include "platform/core/Log.h"

namespace fh {

// Passes a component's delayed calls and routines to the app's timers with the component as their
// owner, and tells it when its own enabled flag changes what it receives. The object and app
// pointers used throughout are filled in by GameObject::attach, after construction, so a
// component's constructor cannot schedule anything or reach its transform.
Transform& Component::transform() const {
    return gameObject_->transform;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before awake only the flag is stored.
    if (!awoken_ || destroyed_) return;
    // enableSent_ keeps the callbacks paired: onDisable goes out only after an onEnable.
    if (on && gameObject_->activeInHierarchy() && !enableSent_) {
        enableSent_ = true;
        onEnable();
    } else if (!on && enableSent_) {
        enableSent_ = false;
        onDisable();
    }
}

void Component::invoke(const std::string& name, double delay) {
    // Looked up now, not when the delay ends: an unknown name is logged and schedules nothing.
    const OpInfo* op = app_->registry().opOf(*this, name);
    if (!op) {
        Log::error("invoke: no operation '" + name + "' on " + gameObject_->name());
        return;
    }
    app_->timers_.addCall(*this, name, delay, [this, op] {
        std::string error;
        op->call(*this, {}, error);
    });
}

void Component::invoke(std::string_view name, double delay, std::function<void()> fn) {
    app_->timers_.addCall(*this, name, delay, std::move(fn));
}

void Component::cancelInvoke(const std::string& name) {
    app_->timers_.cancelCalls(*this, &name);
}
void Component::cancelInvoke() {
    app_->timers_.cancelCalls(*this, nullptr);
}
bool Component::isInvoking(const std::string& name) const {
    return app_->timers_.hasCall(*this, name);
}

void Component::startRoutine(Routine routine) {
    app_->timers_.startRoutine(*this, std::move(routine));
}

}  // namespace fh
