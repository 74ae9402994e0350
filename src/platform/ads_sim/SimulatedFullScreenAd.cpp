// What the simulated full-screen ads share.
#include "platform/ads_sim/SimulatedFullScreenAd.h"

#include <algorithm>
#include <utility>

#include "platform/ads_sim/SimulatedAdsSdk.h"

namespace fh::ads_sdk {

SimulatedFullScreenAd::SimulatedFullScreenAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId,
                                             Format format)
    : sdk_(std::move(sdk)), unitId_(std::move(unitId)), format_(format) {}

const char* SimulatedFullScreenAd::formatWord() const {
    switch (format_) {
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
        case Format::RewardedInterstitial:
            return "rewardedInterstitial";
        case Format::AppOpen:
            return "appOpen";
    }
    // The switch covers every enumerator; this return only serves a value outside them.
    return "interstitial";
}

std::string SimulatedFullScreenAd::describe() const {
    std::string text = std::string(formatWord()) + " " + unitId_;
    if (auto s = sdk()) {
        std::string label = s->labelFor(unitId_);
        if (label != unitId_) text += " [" + label + "]";
    }
    return text;
}

bool SimulatedFullScreenAd::isLoaded() const {
    std::lock_guard lock(mutex_);
    return loaded_ && !destroyed_;
}

bool SimulatedFullScreenAd::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

void SimulatedFullScreenAd::setLoaded(bool loaded) {
    std::lock_guard lock(mutex_);
    loaded_ = loaded;
}

// Raises no dismissed event, and work already scheduled finds destroyed_ set and stays silent. The
// lock is released before the SDK is called, since describe() and dismissed() go through the SDK.
void SimulatedFullScreenAd::destroy() {
    auto s = sdk();
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        destroyed_ = true;
        loaded_ = false;
    }
    if (s) {
        s->sdkLog("destroy " + describe());
        s->dismissed(*this);
    }
}

void SimulatedFullScreenAd::showAd() {
    auto s = sdk();
    if (!s || destroyed()) return;
    s->sdkLog("show " + describe());
    AdError error;
    error.code = 0;
    bool ok = false;
    // The order of the tests matters: present() comes last because it claims the screen, so an ad
    // that is not loaded or is planned to fail does not take it. A failed show leaves loaded_
    // alone, so an ad refused because another is on screen can be shown later.
    if (!isLoaded()) {
        error.code = 4;
        error.message = "The ad is not ready to be shown.";
    } else if (s->showFails(formatWord(), unitId_)) {
        error.code = 1;
        error.message = "The ad failed to show.";
    } else if (!s->present(shared_from_this())) {
        error.code = 3;
        error.message = "Another full-screen ad is on screen.";
    } else {
        ok = true;
        const bool rewarded = format_ == Format::Rewarded || format_ == Format::RewardedInterstitial;
        const double countdown = rewarded ? s->rewardCountdown() : 0;
        std::lock_guard lock(mutex_);
        loaded_ = false;
        // The reward state belongs to one showing, so it starts afresh here, as do the faults read
        // below.
        rewardEarned_ = false;
        rewardHeld_ = false;
        faults_ = s->faults(formatWord(), unitId_);
        // An end time, not a length: shown at 10 with a count-down of 5, it ends at 15. A
        // count-down of 0 stores -1, and then no reward is scheduled below.
        countdownEnds_ = countdown > 0 ? s->now() + countdown : -1;
    }
    auto self = shared_from_this();
    SimulatedAdsSdk* sdkp = s.get();
    if (ok) {
        int times;
        double countdownEnds;
        {
            std::lock_guard lock(mutex_);
            // Copied under the lock, so the scheduled work uses the numbers of this showing.
            times = repeats();
            countdownEnds = countdownEnds_;
        }
        s->after(0, [self, sdkp, times] {
            if (self->destroyed()) return;
            sdkp->sdkLog("present " + self->describe());
            for (int i = 0; i < times; ++i)
                self->raisePresented();
        });
        // The video plays to its end, which earns the reward; only then is the close offered.
        if (countdownEnds >= 0)
            s->after(countdownEnds - s->now(), [self, sdkp] {
                // Does nothing if the ad has left the screen meanwhile. If the reward was already
                // earned by the user command, earnReward() returns false and pays no second time.
                if (!self->destroyed() && sdkp->presentedFullScreenAd() == self) self->earnReward();
            });
    } else {
        // The failure goes through the SDK thread like the other events, with its own copy of the
        // error.
        s->after(0, [self, error] {
            if (!self->destroyed()) self->raiseFailedToShow(error);
        });
    }
}

void SimulatedFullScreenAd::loadThen(std::function<void(bool filled)> answer) {
    auto s = sdk();
    // In this case `answer` is not called at all, nor is it when the ad is destroyed before the
    // latency has passed.
    if (!s || destroyed()) return;
    s->sdkLog("load " + describe());
    // Taken at the request, so outcomes follow the order of the loads.
    const bool filled = s->nextFill(formatWord(), unitId_) == Fill::Fill;
    auto self = shared_from_this();
    SimulatedAdsSdk* sdkp = s.get();
    s->after(s->plan().latency, [self, sdkp, filled, answer = std::move(answer)] {
        if (self->destroyed()) return;
        // Set before `answer` runs, so a callback that asks isLoaded() or shows the ad sees the
        // new state. A no-fill also clears an earlier load.
        self->setLoaded(filled);
        sdkp->sdkLog(std::string(filled ? "fill " : "nofill ") + self->describe());
        answer(filled);
    });
}

bool SimulatedFullScreenAd::hasFault(AdFault f) const {
    return std::find(faults_.begin(), faults_.end(), f) != faults_.end();
}

int SimulatedFullScreenAd::repeats() const {
    return hasFault(AdFault::DoubleBinding) ? 2 : 1;
}

double SimulatedFullScreenAd::countdownLeft() const {
    auto s = sdk();
    std::lock_guard lock(mutex_);
    if (!s || countdownEnds_ < 0) return 0;
    // With an end at 15, the result is 3 at time 12 and 0 at time 16; a passed end does not go
    // negative.
    return std::max(0.0, countdownEnds_ - s->now());
}

void SimulatedFullScreenAd::userClose() {
    auto s = sdk();
    if (!s) return;
    // Off the screen at once, so another ad can be shown in the same frame.
    s->dismissed(*this);
    int closes, heldRewards;
    {
        std::lock_guard lock(mutex_);
        // The faults multiply: DoubleBinding with DuplicateClose gives 2 * 2 = 4 dismissed events,
        // either alone gives 2, neither gives 1.
        closes = repeats() * (hasFault(AdFault::DuplicateClose) ? 2 : 1);
        // The exchange clears the held reward as it reads it, so a further close does not pay it
        // again.
        heldRewards =
            std::exchange(rewardHeld_, false) ? repeats() * (hasFault(AdFault::DuplicateReward) ? 2 : 1) : 0;
        countdownEnds_ = -1;
    }
    auto self = shared_from_this();
    SimulatedAdsSdk* sdkp = s.get();
    Reward reward = s->plan().reward;
    s->after(0, [self, sdkp, closes, heldRewards, reward] {
        if (self->destroyed()) return;
        sdkp->sdkLog("dismiss " + self->describe());
        // All dismissed events go out before the held rewards; this order is what RewardAfterClose
        // asks for.
        for (int i = 0; i < closes; ++i)
            self->raiseDismissed();
        for (int i = 0; i < heldRewards; ++i)
            self->raiseEarnedReward(reward);
    });
}

// True means the reward of this showing is now earned, not that an event follows: NoReward raises
// none, and RewardAfterClose leaves it for userClose().
bool SimulatedFullScreenAd::earnReward() {
    auto s = sdk();
    if (!s) return false;
    int times;
    {
        std::lock_guard lock(mutex_);
        // Test and set happen under one lock, so the user command and the end of the count-down
        // cannot both pay.
        if (rewardEarned_) return false;
        rewardEarned_ = true;
        // Tested first, so NoReward wins when the plan names RewardAfterClose as well.
        if (hasFault(AdFault::NoReward)) return true;
        if (hasFault(AdFault::RewardAfterClose)) {
            rewardHeld_ = true;
            return true;
        }
        times = repeats() * (hasFault(AdFault::DuplicateReward) ? 2 : 1);
    }
    auto self = shared_from_this();
    Reward reward = s->plan().reward;
    s->after(0, [self, reward, times] {
        if (self->destroyed()) return;
        for (int i = 0; i < times; ++i)
            self->raiseEarnedReward(reward);
    });
    return true;
}

void SimulatedFullScreenAd::reportPaid() {
    auto s = sdk();
    if (!s) return;
    auto self = shared_from_this();
    // Raised once whatever the faults; repeats() is not applied to paid reports.
    AdValue value = s->plan().paidValue;
    s->after(0, [self, value] {
        if (!self->destroyed()) self->raisePaid(value);
    });
}

}  // namespace fh::ads_sdk
