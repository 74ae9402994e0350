// The simulated banner view.
#include "platform/ads_sim/SimulatedBannerView.h"

#include "platform/ads_sim/SimulatedAdsSdk.h"

namespace fh::ads_sdk {

namespace {
constexpr float kDensity = 2.f;  // pixels per dp of the simulated phone
}

// The size is resolved before construction, so describe() and the pixel sizes work with worked-out
// figures. The SDK's list holds the view from here on; it is destroy(), not dropping the returned
// pointer, that takes it out.
std::shared_ptr<SimulatedBannerView> SimulatedBannerView::create(SimulatedAdsSdk& sdk, std::string unitId,
                                                                 AdSize size, AdPosition position) {
    auto view =
        std::make_shared<SimulatedBannerView>(sdk.weakSelf(), std::move(unitId), sdk.resolve(size), position);
    sdk.trackBanner(view);
    sdk.sdkLog("create " + view->describe() + " at " + adPositionName(position));
    return view;
}

SimulatedBannerView::SimulatedBannerView(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId, AdSize size,
                                         AdPosition position)
    : sdk_(std::move(sdk)), unitId_(std::move(unitId)), size_(size), position_(position) {}

// Reads only members that stay as constructed, so it takes no lock. labelFor giving back the id
// itself means there is no alias, and the brackets are left out.
std::string SimulatedBannerView::describe() const {
    std::string text = "banner " + unitId_;
    if (auto s = sdk_.lock()) {
        std::string label = s->labelFor(unitId_);
        if (label != unitId_) text += " [" + label + "]";
    }
    return text + " (" + size_.kindName() + " " + std::to_string(size_.width) + "x" +
           std::to_string(size_.height) + ")";
}

AdPosition SimulatedBannerView::position() const {
    std::lock_guard lock(mutex_);
    return position_;
}
bool SimulatedBannerView::visible() const {
    std::lock_guard lock(mutex_);
    // visible_ starts out true, so a new banner counts as visible without a show(), whether or not
    // it has filled.
    return visible_ && !destroyed_;
}
bool SimulatedBannerView::filled() const {
    std::lock_guard lock(mutex_);
    return filled_ && !destroyed_;
}
bool SimulatedBannerView::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}
bool SimulatedBannerView::opened() const {
    std::lock_guard lock(mutex_);
    return opened_ && !destroyed_;
}
float SimulatedBannerView::heightInPixels() const {
    // For example, a height of 32 dp gives 64 pixels.
    return size_.height * kDensity;
}
float SimulatedBannerView::widthInPixels() const {
    return size_.width * kDensity;
}

void SimulatedBannerView::loadAd(const AdRequest&) {
    auto s = sdk_.lock();
    if (!s || destroyed()) return;
    s->sdkLog("load " + describe() + " at " + adPositionName(position()));
    // The outcome is taken when the load is asked for, not when it answers, so plan entries go to
    // loads in the order of the requests.
    const bool fill = s->nextFill(size_.formatWord(), unitId_) == Fill::Fill;
    SimulatedAdsSdk* sdkp = s.get();
    // The captured self keeps the view alive until the answer has run.
    s->after(s->plan().latency, [self = shared_from_this(), sdkp, fill] {
        {
            // The check and the write share one lock, so a destroy() on another thread cannot fall
            // between them and have filled_ set again behind it. The lock ends before the events
            // are raised: mutex_ is not recursive, and a handler may call back into this view.
            std::lock_guard lock(self->mutex_);
            if (self->destroyed_) return;
            // A reload that gets no fill also turns a filled banner back to unfilled.
            self->filled_ = fill;
        }
        sdkp->sdkLog(std::string(fill ? "fill " : "nofill ") + self->describe());
        if (fill)
            self->onAdLoaded.raise();
        else
            self->onAdFailedToLoad.raise(AdFailedToLoadEventArgs{LoadAdError::noFill()});
    });
}

void SimulatedBannerView::show() {
    auto s = sdk_.lock();
    if (!s || destroyed()) return;
    {
        std::lock_guard lock(mutex_);
        visible_ = true;
    }
    // Called with mutex_ released, so the SDK can query the view here without deadlock. hide() has
    // no such call and leaves the order of last show as it is.
    s->bannerShown(*this);
    s->sdkLog("show " + describe() + " at " + adPositionName(position()));
}

void SimulatedBannerView::hide() {
    auto s = sdk_.lock();
    if (!s || destroyed()) return;
    {
        std::lock_guard lock(mutex_);
        visible_ = false;
    }
    s->sdkLog("hide " + describe());
}

void SimulatedBannerView::setPosition(AdPosition position) {
    auto s = sdk_.lock();
    if (!s || destroyed()) return;
    {
        std::lock_guard lock(mutex_);
        position_ = position;
    }
    s->sdkLog("position " + describe() + " at " + adPositionName(position));
}

// Marks the view destroyed even when the SDK is gone. The early return makes a second call do
// nothing, so the log line and forgetBanner happen once.
void SimulatedBannerView::destroy() {
    auto s = sdk_.lock();
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        destroyed_ = true;
        visible_ = false;
        filled_ = false;
        opened_ = false;
    }
    if (!s) return;
    s->sdkLog("destroy " + describe());
    s->forgetBanner(*this);
}

void SimulatedBannerView::userTap() {
    auto s = sdk_.lock();
    if (!s) return;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        // Set at once on the calling thread, so opened() is already true before onAdOpening is
        // raised.
        opened_ = true;
    }
    s->after(0, [self = shared_from_this()] {
        // Checked again because the view may be destroyed between the tap and this event.
        if (!self->destroyed()) self->onAdOpening.raise();
    });
}

void SimulatedBannerView::userReturn() {
    auto s = sdk_.lock();
    if (!s) return;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        // The visit ends at once for opened(); onAdClosed follows on the SDK thread, unless the
        // view is destroyed first.
        opened_ = false;
    }
    s->after(0, [self = shared_from_this()] {
        if (!self->destroyed()) self->onAdClosed.raise();
    });
}

void SimulatedBannerView::reportPaid() {
    auto s = sdk_.lock();
    if (!s || destroyed()) return;
    // Copied now, so the event carries its own value; reporting changes no state of the view.
    AdValue value = s->plan().paidValue;
    s->after(0, [self = shared_from_this(), value] {
        if (!self->destroyed()) self->onPaidEvent.raise(AdValueEventArgs{value});
    });
}

}  // namespace fh::ads_sdk
