// The menu's "More games" strip: one tile per promotion picture that has arrived, each opening its
// link on a tap. Tiles appear as their pictures come in; with none the strip is hidden.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/visual/Texture.h"

namespace fh {

class PromotionStrip : public Component {
public:
    GameObject* strip = nullptr;  // shown while at least one tile is; holds the title
    GameObject* tiles = nullptr;  // the row the tiles are made in
    float tileWidth = 192, tileHeight = 108, spacing = 24;

    void onEnable() override { refresh(); }
    void update() override { refresh(); }

    // A tile's tap: opens the link of that entry, if the link is one a promotion may open.
    void OpenLink(int index);

private:
    void refresh();
    std::vector<const Texture*> shown_;  // what the tiles show, by entry
    std::vector<GameObject*> made_;
};

// Whether a link from the sheet may be opened: http, https or the store's market scheme, with no
// blanks or control characters.
bool isPromotionLink(std::string_view link);

}  // namespace fh
