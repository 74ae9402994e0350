// Test ads on screen.
#include "platform/render/AdOverlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/ads_sim/SdkSimulation.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/render/UiRenderer.h"

namespace fh {

// Each capital becomes a space and its lower-case letter, so "rewardedInterstitial" gives
// "rewarded interstitial"; a word that began with a capital would start with a space.
std::string AdOverlay::formatName(const std::string& word) {
    std::string out;
    for (char c : word) {
        // The cast matters: the character functions are undefined for a negative char, which a
        // byte above 127 can be.
        if (std::isupper(static_cast<unsigned char>(c))) {
            out.push_back(' ');
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string AdOverlay::caption(const std::string& formatWord, ads_sdk::AdTier tier) {
    // The two escaped bytes are the UTF-8 middle dot. The space after them also ends the hex
    // escape, which would otherwise take in a following hex digit.
    std::string c = "Test ad \xC2\xB7 " + formatName(formatWord);
    if (tier != ads_sdk::AdTier::None) c += std::string(" \xC2\xB7 ") + ads_sdk::adTierName(tier);
    return c;
}

// State is reset before the SDK is looked up, so without one nothing is drawn, reserved or
// covered. close_ keeps its old place, which is harmless because closeOffered() needs fullScreen_.
void AdOverlay::build(const App& app, glm::vec2 window) {
    std::size_t filled = 0;
    reserved_.clear();
    fullScreen_.reset();
    countdownLeft_ = 0;
    rewarded_ = false;
    auto* sdk = app.findService<ads_sdk::SdkSimulation>();
    if (!sdk) {
        banners_.clear();
        return;
    }
    // The SDK's screen is in dp; keep its proportions inside the window.
    const float sw = static_cast<float>(std::max(1, sdk->screenWidth()));
    const float sh = static_cast<float>(std::max(1, sdk->screenHeight()));
    // The smaller ratio lets both dimensions fit: a 400 x 800 dp screen in a 1200 x 1600 window
    // gives min(3, 2) = 2 pixels per dp, so a 50 dp high banner is 100 pixels high.
    const float dp = std::min(window.x / sw, window.y / sh);
    sdk->visibleBanners(visible_);
    for (const ads_sdk::BannerInfo& b : visible_) {
        // A negative width stands for the whole SDK screen width. That can be narrower than the
        // window when the height sets the scale.
        glm::vec2 size(b.size.width < 0 ? sw : static_cast<float>(b.size.width),
                       static_cast<float>(b.size.height));
        size *= dp;
        size.x = std::min(size.x, window.x);
        glm::vec2 p;
        using P = ads_sdk::AdPosition;
        const bool left = b.position == P::TopLeft || b.position == P::BottomLeft;
        const bool right = b.position == P::TopRight || b.position == P::BottomRight;
        const bool top = b.position == P::Top || b.position == P::TopLeft || b.position == P::TopRight;
        const bool bottom =
            b.position == P::Bottom || b.position == P::BottomLeft || b.position == P::BottomRight;
        // A position that names no side is centred on that axis, so Top is centred across and a
        // position outside these six is centred both ways.
        p.x = left ? 0.f : right ? window.x - size.x : (window.x - size.x) * 0.5f;
        p.y = top ? 0.f : bottom ? window.y - size.y : (window.y - size.y) * 0.5f;
        // A shown view holds its place while it waits for its ad, so the screen does not shift when
        // the ad arrives.
        reserved_.push_back({p, size});
        // Views still waiting end here, so an index into reserved_ need not match one into
        // banners_.
        if (!b.filled) continue;
        // Grow before taking the reference below, since growing the vector can move its boxes.
        if (filled == banners_.size()) banners_.emplace_back();
        AdBox& box = banners_[filled++];
        box.rect = {p, size};
        // Slots are matched by order, not by banner: when an earlier banner goes, the next one
        // takes its slot, and this comparison renews the caption if it differs.
        if (box.caption.empty() || box.formatWord != b.formatWord || box.tier != b.tier) {
            box.caption = caption(b.formatWord, b.tier);
            box.formatWord = b.formatWord;
            box.tier = b.tier;
        }
    }
    // Drops boxes left from a frame with more filled banners; covers() would go on taking presses
    // there.
    banners_.resize(filled);
    if (auto f = sdk->presentedAd()) {
        fullScreen_ = AdBox{{{0.f, 0.f}, window}, caption(f->formatWord, f->tier), f->formatWord};
        countdownLeft_ = f->countdownLeft;
        countdownTotal_ = sdk->rewardCountdown();
        rewarded_ = f->formatWord == "rewarded" || f->formatWord == "rewardedInterstitial";
        // The button's side is 8% of the window's shorter side, within 28 to 72 pixels. At 1080 x
        // 1920 that is 86.4, cut to 72, with a margin of 28.8 from the top and right edges.
        const float s = std::clamp(std::min(window.x, window.y) * 0.08f, 28.f, 72.f);
        close_ = {{window.x - s - s * 0.4f, s * 0.4f}, {s, s}};
    }
}

bool AdOverlay::covers(glm::vec2 point) const {
    if (fullScreen_) return true;
    for (const AdBox& b : banners_)
        if (b.rect.contains(point)) return true;
    return false;
}

// Works on the rectangles of the last build(). Closing goes through the SDK alone, so fullScreen_
// stays set until the next build() asks again.
bool AdOverlay::press(App& app, glm::vec2 point) const {
    if (fullScreen_) {
        // Before the count-down ends, a press on the button's place is still taken but closes
        // nothing.
        if (closeOffered() && close_.contains(point)) {
            if (auto* sdk = app.findService<ads_sdk::SdkSimulation>()) {
                std::string error;
                if (!sdk->userCloses(error)) Log::warning("Closing the test ad: " + error);
            }
        }
        return true;  // the ad takes every press while it is on screen
    }
    return covers(point);
}

void AdOverlay::draw(UiRenderer& ui) const {
    // Texts take successive keys in drawing order. With one banner its badge and caption use the
    // first two and the full-screen caption the third, so later keys shift when the number of
    // banners changes.
    std::uint64_t key = 0xAD000000u;
    for (const AdBox& b : banners_) {
        ui.rect(b.rect, {0.96f, 0.94f, 0.82f, 1.f});
        ui.frame(b.rect, 3.f, {0.85f, 0.55f, 0.05f, 1.f});
        UiRect badge{b.rect.min + glm::vec2(4.f), {std::min(40.f, b.rect.size.x * 0.3f), 18.f}};
        ui.rect(badge, {0.85f, 0.55f, 0.05f, 1.f});
        ui.text(++key, "Ad", badge, 13, {1, 1, 1, 1});
        // Caption height follows the banner within limits: 50 pixels high gives 15, and 100 gives
        // 26 rather than 30.
        const int px = static_cast<int>(std::clamp(b.rect.size.y * 0.3f, 11.f, 26.f));
        // In a strip as low as the badge the caption keeps clear of it on both sides, so it stays
        // centred; in a taller banner it sits below the badge anyway.
        const float pad = b.rect.size.y < badge.size.y * 3 ? badge.size.x + 8.f : 6.f;
        ui.text(++key, b.caption, {b.rect.min + glm::vec2(pad, 0.f), b.rect.size - glm::vec2(2 * pad, 0.f)},
                px, {0.2f, 0.16f, 0.05f, 1.f});
    }
    // Drawn after the banners so that it lies over them.
    if (fullScreen_) {
        const UiRect& r = fullScreen_->rect;
        ui.rect(r, {0.1f, 0.1f, 0.16f, 1.f});
        ui.frame({r.min + glm::vec2(12.f), r.size - glm::vec2(24.f)}, 4.f, {0.85f, 0.55f, 0.05f, 1.f});
        const int px = static_cast<int>(std::clamp(r.size.y * 0.06f, 16.f, 48.f));
        ui.text(++key, fullScreen_->caption, {r.min, {r.size.x, r.size.y * 0.9f}}, px,
                {1.f, 0.92f, 0.7f, 1.f});
        ui.text(++key, "Simulated ads SDK: nothing here is a real advertisement",
                {{r.min.x, r.min.y + r.size.y * 0.5f}, {r.size.x, r.size.y * 0.2f}}, px / 2,
                {0.8f, 0.8f, 0.85f, 1.f});
        if (rewarded_) {
            // Where the video would play: a bar that fills as the count-down runs, and what it pays.
            const UiRect bar{{r.min.x + r.size.x * 0.2f, r.min.y + r.size.y * 0.72f},
                             {r.size.x * 0.6f, 14.f}};
            // With 2 of 5 seconds left this is 0.6. A total of zero counts as finished, which also
            // avoids the division.
            const float done =
                countdownTotal_ > 0 ? static_cast<float>(1.0 - countdownLeft_ / countdownTotal_) : 1.f;
            ui.rect({{bar.min.x - 16.f, bar.min.y - 16.f}, {bar.size.x + 32.f, r.size.y * 0.2f}},
                    {0.16f, 0.17f, 0.25f, 1.f});
            ui.rect(bar, {0.25f, 0.25f, 0.32f, 1.f});
            // The clamp keeps the bar inside its track even if the time left exceeds the total.
            ui.rect({bar.min, {bar.size.x * std::clamp(done, 0.f, 1.f), bar.size.y}},
                    {0.85f, 0.55f, 0.05f, 1.f});
            // Rounded up, so 0.2 seconds left still reads "1 s" and never "0 s". The text changes
            // on the same condition that offers the close button.
            const std::string status =
                countdownLeft_ > 0
                    ? "Reward in " + std::to_string(static_cast<int>(std::ceil(countdownLeft_))) + " s"
                    : "Reward earned";
            ui.text(++key, status, {{r.min.x, bar.min.y + 22.f}, {r.size.x, r.size.y * 0.1f}}, px / 2 + 4,
                    {1.f, 0.92f, 0.7f, 1.f});
        }
        // Only the close button is drawn below this point.
        if (!closeOffered()) return;
        ui.disc(close_.min + close_.size * 0.5f, close_.size.x * 0.5f, {0.9f, 0.9f, 0.9f, 1.f}, 24);
        const glm::vec2 c = close_.min + close_.size * 0.5f;
        const float a = close_.size.x * 0.25f, t = std::max(2.f, close_.size.x * 0.07f);
        // The cross has two diagonals, d1 and d2, each with a perpendicular n: (a, a) and (t, -t)
        // have dot product 0. For a 72 pixel button a is 18 and t about 5, so each stroke is about
        // 7 pixels wide.
        const glm::vec2 d1(a, a), d2(a, -a), n1(t, -t), n2(t, t);
        auto bar = [&](glm::vec2 d, glm::vec2 n) {
            glm::vec2 p0 = c - d, p1 = c + d;
            glm::vec2 o = n * 0.5f;
            // The two triangles share the diagonal from p0 - o to p1 + o and together fill the
            // stroke's rectangle.
            ui.triangle(p0 - o, p1 - o, p1 + o, {0.15f, 0.15f, 0.15f, 1.f});
            ui.triangle(p0 - o, p1 + o, p0 + o, {0.15f, 0.15f, 0.15f, 1.f});
        };
        bar(d1, n1);
        bar(d2, n2);
    }
}

}  // namespace fh
