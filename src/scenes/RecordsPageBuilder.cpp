// The records page: across the game on the left (cash earned, hits, headshot rate, kills per kind),
// a row per level on the right (stars, best time, most headshots), in one column or two as the count
// of levels needs, the Back button along the foot.
#include "scenes/RecordsPageBuilder.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/json/JsonReader.h"
#include "platform/text/OutsideText.h"
#include "progress/RecordsPage.h"
#include "scenes/LevelButtons.h"
#include "scenes/UiBuilder.h"

namespace fh {

namespace {

constexpr int kRowsPerColumn = 15;
constexpr int kMostRowsPerColumn = 20;  // past kRowsPerColumn the rows close up to fit the same height
constexpr float kRowHeight = 34.f;
constexpr float kTableTop = 150.f;

// The kinds the creatures file names, in its order. The page only shows them: a file it cannot
// read leaves the kills out, with a warning, and the game's own loading says what is wrong.
std::vector<std::string> creatureKinds(const App& app) {
    const auto file = app.config().contentFile(app.config().creaturesFile, "creatures.json");
    std::string error;
    auto doc = readJsonFile(file, error);
    std::vector<std::string> kinds;
    auto list = doc ? doc->get("kinds") : std::nullopt;
    if (!list || !list->isArray()) {
        Log::warning("Records page: no creature kinds to show (" + (doc ? file.string() : error) + ")");
        return kinds;
    }
    for (std::size_t i = 0; i < list->size(); ++i)
        if (auto name = list->at(i)->textOf("name"); name && !name->empty()) kinds.push_back(*name);
    return kinds;
}

// "beast" as a heading: "Beast", the name cut and its control characters escaped like any outside text.
std::string heading(const std::string& kind) {
    std::string h = quote(kind);
    if (!h.empty()) h[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(h[0])));
    return h;
}

Text& cell(App& app, GameObject& parent, const std::string& name, const std::string& value, glm::vec2 at,
           float width, Text::Align align, int size = 24) {
    Text& t = ui::text(app, parent, name, value, {0.f, 0.f}, at, {width, kRowHeight}, size);
    t.align = align;
    return t;
}

// A label and its value on the left-hand list.
Text& stat(App& app, GameObject& box, const std::string& name, const std::string& label, float y) {
    cell(app, box, name + "Label", label, {0.f, y}, 230.f, Text::Align::Left, 26);
    return cell(app, box, name, "0", {230.f, y}, 190.f, Text::Align::Right, 26);
}

void buildGameColumn(App& app, GameObject& content, RecordsPage& page,
                     const std::vector<std::string>& kinds) {
    GameObject& box = ui::element(app, content, "Game", {0.f, 0.f}, {40.f, 100.f}, {420.f, 560.f});
    cell(app, box, "Heading", "Across the game", {0.f, 0.f}, 420.f, Text::Align::Left, 30);
    page.cashEarned = &stat(app, box, "CashEarned", "Cash earned", 50.f);
    page.hits = &stat(app, box, "Hits", "Hits", 90.f);
    page.headshotRate = &stat(app, box, "HeadshotRate", "Headshot rate", 130.f);
    cell(app, box, "KillsHeading", "Kills", {0.f, 190.f}, 420.f, Text::Align::Left, 30);
    float y = 240.f;
    for (std::size_t i = 0; i < kinds.size() && y < 520.f; ++i, y += 40.f) {
        page.kinds.push_back(kinds[i]);
        page.kills.push_back(&stat(app, box, "Kills" + std::to_string(i + 1), heading(kinds[i]), y));
    }
}

void buildLevelTable(App& app, GameObject& content, RecordsPage& page, int levels) {
    const int columns = levels > kRowsPerColumn ? 2 : 1;
    const int perColumn = (levels + columns - 1) / columns;
    const float width = columns == 2 ? 380.f : 560.f;
    GameObject& table = ui::element(app, content, "Levels", {0.f, 0.f}, {500.f, 100.f}, {760.f, 560.f});
    for (int c = 0; c < columns; ++c) {
        const float x = static_cast<float>(c) * (width + 10.f);
        cell(app, table, "Level" + std::to_string(c), "Level", {x, 0.f}, 80.f, Text::Align::Left, 22);
        cell(app, table, "Best" + std::to_string(c), "Best time", {x + width - 270.f, 0.f}, 130.f,
             Text::Align::Right, 22);
        cell(app, table, "Heads" + std::to_string(c), "Headshots", {x + width - 130.f, 0.f}, 130.f,
             Text::Align::Right, 22);
    }
    for (int n = 0; n < levels; ++n) {
        const int column = n / perColumn, line = n % perColumn;
        const float x = static_cast<float>(column) * (width + 10.f);
        const float rowStep =
            std::min(kRowHeight, kRowHeight * kRowsPerColumn / static_cast<float>(perColumn));
        const float y = kTableTop - 100.f + static_cast<float>(line) * rowStep;
        GameObject& row =
            ui::element(app, table, "Row" + std::to_string(n + 1), {0.f, 0.f}, {x, y}, {width, kRowHeight});
        cell(app, row, "Number", std::to_string(n + 1), {0.f, 0.f}, 50.f, Text::Align::Left);
        RecordsPage::LevelRow r;
        r.stars = ui::starSlots(app, row, "Stars", {0.f, 0.f}, {60.f, 4.f}, 26.f);
        r.bestTime = &cell(app, row, "BestTime", "--", {width - 270.f, 0.f}, 130.f, Text::Align::Right);
        r.mostHeadshots =
            &cell(app, row, "MostHeadshots", "--", {width - 130.f, 0.f}, 130.f, Text::Align::Right);
        page.levels.push_back(r);
    }
}

}  // namespace

RecordsPage& buildRecordsPage(App& app, GameObject& root, GameObject& menu, int levels) {
    GameObject& panel = ui::panel(app, root, "RecordsPage", {0.04f, 0.1f, 0.06f, 1.f});
    panel.setActive(false);
    auto& page = panel.addComponent<RecordsPage>();
    page.menu = &menu;
    // Drawn for the reference screen, shown whole on any other.
    GameObject& content = ui::fittedLayer(app, panel, "Content", {1280.f, 720.f});
    ui::text(app, content, "Title", "Records", {0.5f, 0.f}, {0.f, 20.f}, {600.f, 70.f}, 52);
    buildGameColumn(app, content, page, creatureKinds(app));
    buildLevelTable(app, content, page, std::clamp(levels, 0, 2 * kMostRowsPerColumn));
    ui::button(app, content, "Back", "Back", {0.5f, 1.f}, {0.f, -20.f}, {260.f, 72.f})
        .wire(page, "OnClickBack");
    return page;
}

}  // namespace fh
