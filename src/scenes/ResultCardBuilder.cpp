// The level-complete and game-over dialogs and their result card: two columns, the play on the left
// (stars and why they went, time, headshots), the pay and the record on the right, the buttons along
// the foot.
#include "scenes/ResultCardBuilder.h"

#include "level/Game_UI_Main.h"
#include "level/ResultCard.h"
#include "scenes/LevelButtons.h"
#include "scenes/UiBuilder.h"

namespace fh {

namespace {

const glm::vec2 kBox{900.f, 580.f};
constexpr float kLeft = -215.f;  // the columns' middles, from the box's middle
constexpr float kRight = 215.f;
const glm::vec4 kLostColor{1.f, 0.62f, 0.5f, 1.f};
const glm::vec4 kRecordColor{1.f, 0.85f, 0.3f, 1.f};

// A line of small text across a column, centred on `x`.
Text& note(App& app, GameObject& box, const std::string& name, float x, float y, float width = 420.f,
           int size = 22) {
    return ui::text(app, box, name, "", {0.5f, 0.f}, {x, y}, {width, 32.f}, size);
}

// A number in a column: its label right-aligned before it, its unit after it.
Text& row(App& app, GameObject& box, const std::string& name, const std::string& label, float x, float y,
          const std::string& unit = "") {
    ui::text(app, box, name + "Label", label, {0.5f, 0.f}, {x - 110.f, y}, {200.f, 40.f}, 26).align =
        Text::Align::Right;
    Text& v = ui::text(app, box, name, "0", {0.5f, 0.f}, {x + 50.f, y}, {100.f, 40.f}, 30);
    v.align = Text::Align::Right;
    if (!unit.empty())
        ui::text(app, box, name + "Unit", unit, {0.5f, 0.f}, {x + 150.f, y}, {90.f, 40.f}, 26).align =
            Text::Align::Left;
    return v;
}

// The stars, a line under them per star that can be lost, the time with its limits and the headshots
// with their quota, down the left column from `top`.
ResultCard::Lines playLines(App& app, GameObject& box, float top, float starSize, Game_UI_Main& hud,
                            bool won) {
    ResultCard::Lines l;
    l.stars = ui::starSlots(app, box, "Stars", {0.5f, 0.f}, {kLeft, top}, starSize);
    float y = top + starSize + 10.f;
    for (int i = 0; i < 3; ++i, y += 28.f) {
        Text& reason = note(app, box, "StarLost" + std::to_string(i + 1), kLeft, y);
        reason.color = kLostColor;
        reason.gameObject().setActive(false);
        l.starReasons.push_back(&reason);
    }
    y += 12.f;
    // The level-complete dialog's time and headshots are the HUD's own result fields.
    l.time = &row(app, box, "UsedTime", "Time", won ? kLeft : kRight, won ? y : top, "sec");
    l.timeLimits =
        &note(app, box, "TimeLimits", won ? kLeft : kRight, won ? y + 40.f : top + 40.f, 430.f, 19);
    const float shots = won ? y + 80.f : top + 76.f;
    l.headshots = &row(app, box, "Headshot", "Headshots", won ? kLeft : kRight, shots);
    l.headshotQuota = &note(app, box, "HeadshotQuota", won ? kLeft : kRight, shots + 36.f, 420.f, 20);
    if (won) {
        hud.playerLevelStar = l.stars;
        hud.usedTimeText = l.time;
        hud.headshotText = l.headshots;
    }
    return l;
}

void buildLevelComplete(App& app, GameObject& canvas, Game_UI_Main& hud, ResultCard& card) {
    GameObject& done =
        ui::dialog(app, canvas, "LevelCompleteDialog", "Level Complete", {0.5f, 0.5f}, {0.f, 0.f}, kBox);
    GameObject& box = *done.child("Box");
    card.won = playLines(app, box, 92.f, 56.f, hud, true);

    ui::text(app, box, "CashTitle", "Cash", {0.5f, 0.f}, {kRight, 92.f}, {420.f, 40.f}, 30);
    float y = 136.f;
    for (int i = 0; i < 3; ++i, y += 36.f) {
        const std::string n = "CashLine" + std::to_string(i + 1);
        Text& label = ui::text(app, box, n + "Label", "", {0.5f, 0.f}, {kRight - 40.f, y}, {300.f, 34.f}, 22);
        label.align = Text::Align::Right;
        Text& amount = ui::text(app, box, n, "", {0.5f, 0.f}, {kRight + 155.f, y}, {80.f, 34.f}, 26);
        amount.align = Text::Align::Right;
        card.cashLabels.push_back(&label);
        card.cashAmounts.push_back(&amount);
    }
    // The total, what the store was paid: the HUD's cash field.
    hud.CashText = &row(app, box, "Cash", "Paid", kRight + 40.f, y + 8.f);
    card.paid = hud.CashText;
    card.won.bestTime = &row(app, box, "BestTime", "Best time", kRight, y + 70.f, "sec");
    Text& mark =
        ui::text(app, box, "NewRecord", "New record!", {0.5f, 0.f}, {kRight, y + 112.f}, {300.f, 40.f}, 32);
    mark.color = kRecordColor;
    mark.gameObject().setActive(false);
    card.newRecord = &mark.gameObject();

    ui::button(app, box, "NextLevel", "Next Level", {0.5f, 1.f}, {0.f, -30.f}, {220.f, 72.f})
        .wire(hud, "OnCLickNextLevel");
    ui::button(app, box, "Replay", "Replay", {0.f, 1.f}, {30.f, -30.f}, {160.f, 72.f})
        .wire(hud, "OnCLickReplay");
    ui::button(app, box, "Home", "Home", {1.f, 1.f}, {-30.f, -30.f}, {160.f, 72.f}).wire(hud, "OnCLickHome");
    hud.levelCompleteDialog = &done;
}

void buildGameOver(App& app, GameObject& canvas, Game_UI_Main& hud, ResultCard& card) {
    GameObject& over = ui::dialog(app, canvas, "GameOverDialog", "Game Over", {0.5f, 0.5f}, {0.f, 0.f}, kBox);
    GameObject& box = *over.child("Box");
    hud.gameOverMessage = &ui::text(app, box, "Message", "", {0.5f, 0.f}, {0.f, 84.f}, {820.f, 44.f}, 30);
    card.cause = &ui::text(app, box, "Cause", "", {0.5f, 0.f}, {0.f, 130.f}, {820.f, 40.f}, 30);
    card.cause->color = kLostColor;
    card.hint = &ui::text(app, box, "Hint", "", {0.5f, 0.f}, {0.f, 172.f}, {820.f, 60.f}, 22);
    card.lost = playLines(app, box, 244.f, 48.f, hud, false);
    card.lost.bestTime = &row(app, box, "BestTime", "Best time", kRight, 392.f, "sec");

    ui::button(app, box, "Replay", "Replay", {0.f, 1.f}, {30.f, -30.f}, {200.f, 72.f})
        .wire(hud, "OnCLickReplay");
    ui::button(app, box, "WatchVideo", "Continue (video)", {0.5f, 1.f}, {0.f, -30.f}, {320.f, 72.f})
        .wire(hud, "OnCLickWatchVideo");
    ui::button(app, box, "Home", "Home", {1.f, 1.f}, {-30.f, -30.f}, {200.f, 72.f}).wire(hud, "OnCLickHome");
    hud.gameOverDialog = &over;
}

}  // namespace

void buildResultDialogs(App& app, GameObject& canvas, Game_UI_Main& hud) {
    auto& card = canvas.addComponent<ResultCard>();
    buildGameOver(app, canvas, hud, card);
    buildLevelComplete(app, canvas, hud, card);
    hud.resultCard = &card;
}

}  // namespace fh
