// The simulated ads SDK's views on screen: every shown, filled banner at its position and size, and
// the full-screen ad with its close button, each plainly marked as a test ad. A rewarded test ad plays
// a count-down first, as a video would: its reward is earned when it ends, and only then is the close
// button offered.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ads_sdk/AdTypes.h"
#include "platform/ads_sim/SdkSimulation.h"
#include "platform/ui/RectTransform.h"

namespace fh {

class App;
class UiRenderer;

struct AdBox {
    UiRect rect;
    std::string caption;  // "Test ad · medium banner · High"
    std::string formatWord;
    ads_sdk::AdTier tier = ads_sdk::AdTier::None;  // the caption's
};

class AdOverlay {
public:
    // Where the SDK's banners and full-screen ad are for a window of `window` pixels.
    void build(const App& app, glm::vec2 window);
    void draw(UiRenderer& ui) const;

    const std::vector<AdBox>& banners() const { return banners_; }
    // Where every shown banner view is, with an ad in it or still waiting for one: the screens'
    // layout keeps clear of these.
    const std::vector<UiRect>& reserved() const { return reserved_; }
    const std::optional<AdBox>& fullScreen() const { return fullScreen_; }
    // Offered once a rewarded ad's count-down has ended (at once for the other formats).
    UiRect closeButton() const { return close_; }
    bool closeOffered() const { return fullScreen_ && countdownLeft_ <= 0; }
    // Whether a press at `point` lands on an ad (and so not on the game beneath).
    bool covers(glm::vec2 point) const;
    // A press at `point`: on the close button of a full-screen ad it dismisses the ad through the
    // SDK (which raises the closed event). True when the press was taken by an ad.
    bool press(App& app, glm::vec2 point) const;

    // "mediumBanner" -> "medium banner".
    static std::string formatName(const std::string& formatWord);
    // "Test ad · medium banner · High": the format and the tier the ads layer gave the unit (none for
    // a unit outside its waterfall), never anything read from the unit's name.
    static std::string caption(const std::string& formatWord, ads_sdk::AdTier tier);

private:
    // Built every frame: the boxes and the SDK's list are kept and written over, and a caption is
    // made again only when its banner's format or tier changed, so a steady screen makes no strings.
    std::vector<ads_sdk::BannerInfo> visible_;
    std::vector<AdBox> banners_;
    std::vector<UiRect> reserved_;
    std::optional<AdBox> fullScreen_;
    UiRect close_;
    double countdownLeft_ = 0, countdownTotal_ = 0;
    bool rewarded_ = false;
};

}  // namespace fh
