// The live waterfall overlay, for whoever tunes the mediation: one line per ad format with its current
// tier, its status, the subscriptions in its next-tier hooks, the last no fill's text, the last answer's
// latency and any backoff wait, drawn over the game. F3 toggles it; it starts hidden (the program's
// --ad-overlay starts it shown). It lives for the run beside the ad manager.
#pragma once

#include <string>
#include <vector>

#include "ads/AdmobAdsManager.h"
#include "platform/core/Component.h"

namespace fh {

class GameObject;
class Text;

class WaterfallOverlay : public Component {
public:
    GameObject* panel = nullptr;  // active while the overlay is shown
    std::vector<Text*> rows;      // one per format, in the order of formats()
    bool shown = false;

    void start() override;
    void update() override;  // F3
    void lateUpdate() override;
    void toggle();

    // The formats in the overlay's order, with their log tags ("iad", "mediumBanner", ...).
    struct Format {
        AdmobAdsManager::WaterfallFormat format;
        const char* tag;
    };
    static const std::vector<Format>& formats();
    // One line: "rad  Medium  Loading  hooks 1/0  0.20 s  no fill: AdFailedToLoadEventArgs".
    static std::string describe(const AdmobAdsManager& manager, const Format& format, double now);
};

}  // namespace fh
