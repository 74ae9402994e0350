// The records page of the main menu: the hunt record read from the store each time the page opens,
// per level (stars, best time, most headshots) and across the game (cash earned, hits, headshot rate,
// kills per kind). Back (the key or the button) returns to the menu, whose buttons it holds still
// meanwhile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace fh {

class CanvasGroup;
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
    // The screen the page opens over: not interactive while the page shows.
    CanvasGroup* below = nullptr;

    // The page's object is the page. A press runs once: a second in the same or the next frame, or
    // one that finds the page already as it would leave it, does nothing.
    void OnClickRecords();
    void OnClickBack();
    void refresh();

    // Back closes the page after every component's update, so the menu below finds its buttons still
    // held and does not take the same key for its own.
    void lateUpdate() override;

private:
    bool pressedJustNow();
    std::optional<std::uint64_t> lastPress_;
    bool belowWasInteractable_ = true;
};

}  // namespace fh
