// The promotion strip.
#include "shell/PromotionStrip.h"

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/text/OutsideText.h"
#include "platform/text/Passwords.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/web/Url.h"
#include "shell/MoreGame.h"

namespace fh {

// Shows the pictures MoreGame has downloaded as a row of tiles and opens the matching link on a
// tap. refresh() runs on enabling and on every update, but rebuilds the row only when the set of
// pictures has changed. Entry i of the pictures, of the made tiles and of MoreGame's links belong
// together, and OpenLink puts the link through isPromotionLink before the device gets it.
bool isPromotionLink(std::string_view link) {
    const std::string scheme = schemeOf(link);
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    // Read as unsigned, so bytes from 0x80 up are not negative and do not count as control
    // characters.
    for (unsigned char c : link)
        if (c <= 0x20 || c == 0x7f) return false;
    // "https://play.google.com@elsewhere/" would open elsewhere, and a password has no place in it.
    return passwordInAddress(link).empty();
}

void PromotionStrip::refresh() {
    if (!tiles) return;
    const auto& images = MoreGame::moreGameImage;
    std::vector<const Texture*> now;
    // An entry whose picture has not arrived counts as null, so its arrival makes the lists
    // differ.
    for (const auto& t : images)
        now.push_back(t.get());
    if (now == shown_) return;
    shown_ = now;
    int visible = 0;
    for (const Texture* t : now)
        visible += t != nullptr;
    int slot = 0;
    for (std::size_t i = 0; i < now.size() || i < made_.size(); ++i) {
        // The list has become shorter: surplus tiles are hidden and kept for reuse, not destroyed.
        if (i >= now.size()) {
            made_[i]->setActive(false);
            continue;
        }
        if (i >= made_.size()) {
            GameObject& tile = app().createObject("Tile" + std::to_string(i), tiles);
            tile.addComponent<RectTransform>();
            tile.addComponent<Image>();
            // The entry number is bound once, which holds because a tile keeps its index in made_
            // for good.
            tile.addComponent<Button>().wire(*this, "OpenLink", {std::to_string(i)});
            made_.push_back(&tile);
        }
        GameObject& tile = *made_[i];
        tile.getComponent<Image>()->texture = images[i];
        tile.setActive(images[i] != nullptr);
        if (!images[i]) continue;
        // Centred in the row, in entry order, smaller when they would not fit.
        auto& rt = *tile.getComponent<RectTransform>();
        const float row =
            tiles->getComponent<RectTransform>() ? tiles->getComponent<RectTransform>()->sizeDelta.x : 0.f;
        float w = tileWidth;
        // Three tiles of 192 with gaps of 24 need 624. In a row of 480 each becomes (480 - 48) / 3
        // = 144 wide and 108 * 144 / 192 = 81 high. A row width of 0 means unknown, and nothing
        // shrinks.
        if (row > 0 && visible * tileWidth + (visible - 1) * spacing > row)
            w = (row - (visible - 1) * spacing) / visible;
        rt.sizeDelta = {w, tileHeight * w / tileWidth};
        // Slots count visible tiles only, so missing pictures leave no gap. With three tiles of
        // 144 the centres are at -168, 0 and 168.
        rt.anchoredPosition = {(static_cast<float>(slot) - (visible - 1) * 0.5f) * (w + spacing), 0.f};
        ++slot;
    }
    if (strip) strip->setActive(visible > 0);
}

void PromotionStrip::OpenLink(int index) {
    const auto& links = MoreGame::MoreGameLinks;
    // There may be fewer links than pictures; an index without one gives an empty text, which the
    // check below refuses.
    const std::string link =
        index >= 0 && index < static_cast<int>(links.size()) ? links[index] : std::string();
    if (!isPromotionLink(link)) {
        Log::warning("More games link refused: \"" + quote(link) + "\"");
        return;
    }
    deviceFor(app()).openURL(link);
}

}  // namespace fh
