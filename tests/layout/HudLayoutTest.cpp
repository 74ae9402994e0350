// The level's HUD as the real Gameplay builder lays it out, on the screens it is played on: landscape
// phones of several sizes and pixel ratios (with and without a notch and a home bar), the desktop
// window, and a portrait one. Headless: the window's layout code needs no display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/Game_UI_Main.h"
#include "platform/core/App.h"
#include "platform/ui/Display.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"
#include "support/GameApp.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

struct Screen {
    const char* what;
    glm::vec2 css;     // CSS pixels, as the page measures them
    float ratio;       // device pixels per CSS pixel: the window is css x ratio
    glm::vec4 insets;  // CSS pixels: left, top, right, bottom
    bool touch;        // the touch-only controls are shown
};

// A phone held on its side with the notch to the left: the page reports both sides, the home bar below.
constexpr glm::vec4 kNotch{47.f, 0.f, 47.f, 21.f};
constexpr glm::vec4 kPunchHole{32.f, 0.f, 0.f, 16.f};

std::vector<Screen> phones() {
    std::vector<Screen> out;
    const struct {
        glm::vec2 css;
        glm::vec4 insets;
    } sizes[] = {{{844, 390}, kNotch}, {{780, 360}, kPunchHole}, {{926, 428}, kNotch}, {{667, 375}, {}}};
    for (const auto& s : sizes)
        for (float ratio : {1.f, 2.f, 3.f})
            out.push_back({"phone", s.css, ratio, s.insets, true});
    return out;
}

bool under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

template <class T>
bool hasAbove(const GameObject* o) {
    for (; o; o = o->parent())
        if (o->getComponent<T>()) return true;
    return false;
}

bool overlap(const UiRect& a, const UiRect& b) {
    constexpr float kSlack = 0.5f;  // rounding of window pixels
    return a.min.x + kSlack < b.max().x && b.min.x + kSlack < a.max().x && a.min.y + kSlack < b.max().y &&
           b.min.y + kSlack < a.max().y;
}

UiRect boundsOf(const std::vector<UiRect>& rects) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const UiRect& r : rects) {
        lo = glm::min(lo, r.min);
        hi = glm::max(hi, r.max());
    }
    return {lo, hi - lo};
}

std::string describe(const Screen& s) {
    return std::string(s.what) + " " + std::to_string(static_cast<int>(s.css.x)) + "x" +
           std::to_string(static_cast<int>(s.css.y)) + " at " + std::to_string(static_cast<int>(s.ratio)) +
           "x" + (s.insets != glm::vec4(0.f) ? " with insets" : "") + (s.touch ? ", touch" : ", mouse");
}

class HudLayout : public ::testing::Test {
protected:
    std::unique_ptr<App> app;
    GameObject* hud = nullptr;

    // A level in play, with everything it may show at once shown: the pick-up button, the headshot
    // sign, the reload's bar, the last wave's note and a health bar for every creature.
    void SetUp() override {
        app = test::makeGameApp();
        ASSERT_TRUE(app->loadSceneNow("Gameplay"));
        app->frame();
        auto* ui = app->findFirst<Game_UI_Main>(true);
        ASSERT_NE(ui, nullptr);
        ui->OnCLickLevelStart();
        app->frame();
        hud = &ui->gameObject();
        for (const char* name : {"PickUp", "Headshot", "ReloadIndicator", "AllWavesDone"})
            hud->child(name)->setActive(true);
        for (GameObject* bar : hud->child("EnemyHealth")->children())
            bar->setActive(true);
    }

    struct Laid {
        UiLayout layout;
        glm::vec2 window{0.f};
        UiRect safe;  // window pixels
    };
    Laid layOut(const Screen& s) {
        Laid l;
        l.window = s.css * s.ratio;
        const glm::vec4 insets = s.insets * s.ratio;
        displayFor(*app).safeInsets = insets;
        l.safe = {{insets.x, insets.y}, l.window - glm::vec2(insets.x + insets.z, insets.y + insets.w)};
        l.layout.build(*app, l.window);
        return l;
    }
    // What a screen shows of the HUD: its items, less the touch-only ones for a mouse player and the
    // touch areas, which the layout keeps for the hit test but which draw nothing.
    std::vector<const UiItem*> shown(const Laid& l, const Screen& s) const {
        std::vector<const UiItem*> out;
        for (const UiItem& it : l.layout.items()) {
            const bool area = it.object->getComponent<TouchStick>() || it.object->getComponent<TouchLook>();
            if (under(it.object, hud) && it.object != hud && !area &&
                (s.touch || !hasAbove<TouchControl>(it.object)))
                out.push_back(&it);
        }
        return out;
    }
    // The HUD's pieces, each one of the canvas's children drawn as the box around all it shows.
    std::vector<std::pair<std::string, UiRect>> pieces(const Laid& l, const Screen& s) const {
        std::vector<std::pair<std::string, UiRect>> out;
        const std::vector<const UiItem*> items = shown(l, s);
        for (GameObject* piece : hud->children()) {
            std::vector<UiRect> rects;
            for (const UiItem* it : items)
                if (under(it->object, piece)) rects.push_back(it->rect);
            if (!rects.empty()) out.emplace_back(piece->name(), boundsOf(rects));
        }
        return out;
    }
    UiRect rectOf(const Laid& l, const Screen& s, const std::string& name) const {
        for (const auto& [piece, rect] : pieces(l, s))
            if (piece == name) return rect;
        ADD_FAILURE() << name << " is not laid out";
        return {};
    }
    // A touch area, placed as the layout places it.
    UiRect areaOf(const Laid& l, const std::string& name) const {
        const CanvasFit fit = fitCanvas(hud->getComponent<Canvas>()->referenceSize, l.window);
        const UiRect r = hud->child(name)->getComponent<RectTransform>()->screenRect(fit.size);
        return {r.min * fit.scale, r.size * fit.scale};
    }
};

// Everything in play sits inside the screen clear of the notch and the home bar, no two pieces
// overlap, and every text reads at 12 CSS pixels or more.
TEST_F(HudLayout, EveryPieceInPlayIsOnScreenClearOfTheInsetsApartAndReadable) {
    std::vector<Screen> screens = phones();
    screens.push_back({"desktop", {1280, 720}, 1, {}, false});
    screens.push_back({"desktop", {1920, 1080}, 1, {}, false});
    screens.push_back({"portrait window", {720, 1280}, 1, {}, false});
    screens.push_back({"portrait window", {405, 720}, 1, {}, false});
    for (const Screen& s : screens) {
        SCOPED_TRACE(describe(s));
        const Laid l = layOut(s);
        for (const UiItem* it : shown(l, s)) {
            const UiRect& r = it->rect;
            const std::string name = it->object->path();
            EXPECT_GE(r.min.x, l.safe.min.x - 0.5f) << name;
            EXPECT_GE(r.min.y, l.safe.min.y - 0.5f) << name;
            EXPECT_LE(r.max().x, l.safe.max().x + 0.5f) << name;
            EXPECT_LE(r.max().y, l.safe.max().y + 0.5f) << name;
            if (it->text) {
                const float cssPixels = static_cast<float>(it->text->fontSize) * it->scale / s.ratio;
                EXPECT_GE(cssPixels, 12.f) << name << " is drawn at " << cssPixels << " CSS px";
            }
        }
        const auto all = pieces(l, s);
        EXPECT_GE(all.size(), 20u) << "the HUD's pieces are laid out";
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                // The camera's and the gun's gear buttons share a place; one of them is shown at a time.
                EXPECT_FALSE(overlap(all[i].second, all[j].second))
                    << all[i].first << " and " << all[j].first;
            }
    }
}

// The thumbs' zones: the stick owns the lower-left quarter of the screen and nothing that takes a
// finger sits there; the large trigger is in the lower-right quarter, the gun's and the gear's buttons
// in the right half, the second trigger above the stick's quarter; a drag turns the view on the right.
TEST_F(HudLayout, TheThumbsZonesHoldTheirControlsOnEveryPhone) {
    for (const Screen& s : phones()) {
        SCOPED_TRACE(describe(s));
        const Laid l = layOut(s);
        const glm::vec2 half = l.window * 0.5f;
        const UiRect stick = areaOf(l, "TouchStick");
        EXPECT_NEAR(stick.min.x, 0.f, 0.5f);
        EXPECT_NEAR(stick.min.y, half.y, 0.5f);
        EXPECT_NEAR(stick.max().x, half.x, 0.5f);
        EXPECT_NEAR(stick.max().y, l.window.y, 0.5f);
        const UiRect look = areaOf(l, "TouchLook");
        EXPECT_NEAR(look.min.x, half.x, 0.5f);
        EXPECT_NEAR(look.max().x, l.window.x, 0.5f);
        EXPECT_NEAR(look.size.y, l.window.y, 0.5f);

        for (const UiItem* it : shown(l, s)) {
            if (it->button) {
                EXPECT_FALSE(overlap(it->rect, stick)) << it->object->path() << " in the stick's quarter";
            }
        }
        const UiRect fire = rectOf(l, s, "Shoot1");
        EXPECT_GE(fire.min.x, half.x);
        EXPECT_GE(fire.min.y, half.y);
        EXPECT_GE(fire.size.y, 80.f * s.ratio) << "large: half an inch or more";
        for (const char* name : {"Zoom", "Reload", "SwitchWeapon", "GearCamera", "LookCameras", "PlaceMeat",
                                 "PlaceTrap", "PickUp"})
            EXPECT_GE(rectOf(l, s, name).min.x, half.x) << name;
        const UiRect second = rectOf(l, s, "Shoot2");
        EXPECT_LE(second.max().x, half.x);
        EXPECT_LE(second.max().y, half.y);
        // Along the top edge: the health bar, the minimap, the ammunition, the clock and the pause.
        for (const char* name : {"PlayerHealth", "Minimap", "Ammo", "Time", "Pause", "Wave", "Headshots"})
            EXPECT_LE(rectOf(l, s, name).max().y, l.window.y * 0.4f) << name;
    }
}

// The touch controls are the shooting controls and the stick; the triggers fire while held and still
// answer a script's press.
TEST_F(HudLayout, TheTouchOnlyControlsAreMarkedAndTheTriggersHeld) {
    for (const char* name : {"Shoot1", "Shoot2", "Zoom", "Reload", "SwitchWeapon", "TouchStick"})
        EXPECT_NE(hud->child(name)->getComponent<TouchControl>(), nullptr) << name;
    for (const char* name : {"Pause", "GearCamera", "PlaceMeat", "PickUp", "Minimap", "TouchLook"})
        EXPECT_EQ(hud->child(name)->getComponent<TouchControl>(), nullptr) << name;
    for (const char* name : {"Shoot1", "Shoot2"}) {
        const Button* b = hud->child(name)->getComponent<Button>();
        EXPECT_EQ(b->holdKey, "TouchFire") << name;
        ASSERT_EQ(b->onClick.size(), 1u) << name;
        EXPECT_EQ(b->onClick[0].op, "Fire") << name;
    }
}

}  // namespace
}  // namespace fh
