// The house style as the window draws it: a button's states each look their own and stay on the
// button, and every icon is a picture of its own.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/App.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/window/WindowBackend.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

class UiLook : public ::testing::Test {
protected:
    std::unique_ptr<App> app;
    std::unique_ptr<WindowBackend> window;
    test::TempDir dir;
    GameObject* canvas = nullptr;

    void SetUp() override {
        if (std::string why = test::glWindowUnavailable(); !why.empty()) GTEST_SKIP() << why;
        AppConfig c;
        c.headless = false;
        app = std::make_unique<App>(c);
        window = std::make_unique<WindowBackend>(*app);
        WindowOptions o;
        o.width = 640;
        o.height = 360;
        o.vsync = false;
        std::string error;
        ASSERT_TRUE(window->open(o, error)) << error;
        // A black ground over the whole window: what the style draws shows against it.
        canvas = &app->createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>().stretch();
        GameObject& ground = app->createObject("Ground", canvas);
        ground.addComponent<RectTransform>().stretch();
        ground.addComponent<Image>().color = {0.f, 0.f, 0.f, 1.f};
    }
    void TearDown() override {
        window.reset();
        app.reset();
    }
    // An element at `centre` (reference pixels of the 1280x720 canvas: half in this window).
    GameObject& element(const std::string& name, glm::vec2 centre, glm::vec2 size) {
        GameObject& o = app->createObject(name, canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.f, 0.f};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        return o;
    }
    struct Picture {
        int w = 0, h = 0;
        std::vector<glm::ivec3> pixels;
        glm::ivec3 at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
    };
    Picture shoot() {
        Picture p;
        std::string error;
        auto path = dir.path() / "frame.png";
        EXPECT_TRUE(window->screenshot(path, error)) << error;
        SDL_Surface* raw = IMG_Load(path.string().c_str());
        EXPECT_NE(raw, nullptr);
        if (!raw) return p;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(raw);
        p.w = s->w;
        p.h = s->h;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const auto* q = static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 3;
                p.pixels.emplace_back(q[0], q[1], q[2]);
            }
        SDL_FreeSurface(s);
        return p;
    }
    // The mean colour over a window rect, and the brightest pixel outside it.
    static glm::vec3 mean(const Picture& p, glm::ivec2 min, glm::ivec2 max) {
        glm::dvec3 sum(0.0);
        for (int y = min.y; y < max.y; ++y)
            for (int x = min.x; x < max.x; ++x)
                sum += glm::dvec3(p.at(x, y));
        return glm::vec3(sum / double((max.x - min.x) * (max.y - min.y)));
    }
    static int brightestOutside(const Picture& p, glm::ivec2 min, glm::ivec2 max) {
        int most = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (x < min.x || y < min.y || x >= max.x || y >= max.y) {
                    const glm::ivec3 c = p.at(x, y);
                    most = std::max(most, std::max(c.r, std::max(c.g, c.b)));
                }
        return most;
    }
};

// Normal, under the mouse, held down and disabled: four looks a player tells apart, each drawn
// within the button's rect (the finger's target), the face sinking when held rather than moving out.
TEST_F(UiLook, AButtonsStatesLookTheirOwnAndStayOnTheButton) {
    GameObject& o = element("Button", {640.f, 360.f}, {400.f, 120.f});
    auto& face = o.addComponent<Image>();
    face.color = {0.22f, 0.47f, 0.3f, 1.f};
    face.surface = Surface::Button;
    face.icon = Icon::Play;
    auto& b = o.addComponent<Button>();
    // The button covers x 220..420, y 150..210 of the 640x360 window.
    const glm::ivec2 min(220, 150), max(420, 210);
    struct Look {
        const char* what;
        glm::vec3 colour;
        glm::vec3 upper, lower;  // the face's top and bottom bands
    };
    std::vector<Look> looks;
    auto take = [&](const char* what, bool hovered, bool pressed, bool interactable) {
        b.hovered = hovered;
        b.pressed = pressed;
        b.interactable = interactable;
        const Picture p = shoot();
        EXPECT_LE(brightestOutside(p, min, max), 2) << what << ": the look spills off the button";
        looks.push_back({what, mean(p, min, max), mean(p, {min.x + 20, min.y + 4}, {max.x - 20, min.y + 14}),
                         mean(p, {min.x + 20, max.y - 14}, {max.x - 20, max.y - 4})});
    };
    take("normal", false, false, true);
    take("hovered", true, false, true);
    take("pressed", true, true, true);
    take("disabled", false, false, false);
    auto light = [](glm::vec3 c) { return c.r + c.g + c.b; };
    auto chroma = [](glm::vec3 c) {
        return std::max(c.r, std::max(c.g, c.b)) - std::min(c.r, std::min(c.g, c.b));
    };
    EXPECT_GT(light(looks[1].colour), light(looks[0].colour) + 6.f) << "hover lights the face";
    EXPECT_LT(light(looks[2].colour), light(looks[0].colour) - 6.f) << "a press darkens it";
    EXPECT_LT(chroma(looks[3].colour), chroma(looks[0].colour) * 0.5f) << "disabled is grey";
    // The face's gradient runs light to dark, and its lip is darker still.
    EXPECT_GT(light(looks[0].upper), light(looks[0].lower));
}

// Each icon draws something, and no two draw the same picture: a missing or swapped drawing shows.
TEST_F(UiLook, EveryIconIsAPictureOfItsOwn) {
    const Icon icons[] = {Icon::Cash,     Icon::StarFilled,  Icon::StarEmpty, Icon::Padlock,  Icon::Health,
                          Icon::Ammo,     Icon::TrailCamera, Icon::MeatBait,  Icon::Trap,     Icon::Pause,
                          Icon::Settings, Icon::Back,        Icon::Play,      Icon::Previous, Icon::Next};
    GameObject& o = element("Icon", {640.f, 360.f}, {300.f, 300.f});
    auto& img = o.addComponent<Image>();
    std::set<std::vector<int>> seen;
    for (Icon icon : icons) {
        img.icon = icon;
        const Picture p = shoot();
        std::vector<int> inked;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const glm::ivec3 c = p.at(x, y);
                if (c.r + c.g + c.b > 60) inked.push_back(y * p.w + x);
            }
        EXPECT_GT(inked.size(), 400u) << "icon " << static_cast<int>(icon) << " draws next to nothing";
        EXPECT_TRUE(seen.insert(inked).second) << "icon " << static_cast<int>(icon) << " looks like another";
        EXPECT_LE(brightestOutside(p, {145, 105}, {495, 255}), 2) << "icon " << static_cast<int>(icon);
    }
}

}  // namespace
}  // namespace fh
