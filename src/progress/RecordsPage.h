// The records page of the main menu: the hunt record read from the store each time the page opens,
// per level (stars, best time, most headshots) and across the game (cash earned, hits, headshot rate,
// kills per kind). It takes the main panel's place; Back (the key or the button) brings the panel back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace fh {

class GameObject;
class Text;

class RecordsPage : public Component {
public:
    // One level's row.
    struct LevelRow {
        std::vector<GameObject*> stars;  // the lit stars, three
        Text* bestTime = nullptr;
        Text* mostHeadshots = nullptr;
    };
    std::vector<LevelRow> levels;
    std::vector<std::string> kinds;  // whose kills show, in the creatures file's order
    std::vector<Text*> kills;        // one per kind
    Text* cashEarned = nullptr;
    Text* hits = nullptr;
    Text* headshotRate = nullptr;
    // The menu's panel the page stands in for while it shows.
    GameObject* menu = nullptr;

    // The page's object is the page. A press runs once: a second in the same or the next frame, or
    // one that finds the page already as it would leave it, does nothing.
    void OnClickRecords();
    void OnClickBack();
    void refresh();

    // Back closes the page after every component's update, so the menu, which finds none of its
    // panels showing, does not take the same key for its own.
    void lateUpdate() override;

private:
    bool pressedJustNow();
    std::optional<std::uint64_t> lastPress_;
};

}  // namespace fh
