// The renderer in a real window (skipped without a display; CI runs it under Xvfb): the game's
// left-handed axes come out right on screen, UI anchors land where the layout says, a text's
// texture is made again only when its text changes, the deepest camera draws (a trail camera with
// its green cast and grain), and a particle emitter is a ring of its start colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/App.h"
#include "platform/device/Device.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Display.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/visual/Camera.h"
#include "platform/visual/CreatureFigure.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/Shape.h"
#include "platform/visual/WorldLight.h"
#include "platform/window/WindowBackend.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

class WindowRender : public ::testing::Test {
protected:
    std::unique_ptr<App> app;
    std::unique_ptr<WindowBackend> window;
    test::TempDir dir;
    std::optional<bool> worldAtFirstSwap;  // whether the world was built when the first frame went out

    void SetUp() override {
        if (std::string why = test::glWindowUnavailable(); !why.empty()) GTEST_SKIP() << why;
        AppConfig c;
        c.headless = false;
        app = std::make_unique<App>(c);
        window = std::make_unique<WindowBackend>(*app);
        WindowOptions o;
        o.width = 320;
        o.height = 180;
        o.vsync = false;
        o.phase = [this](std::string_view name) {
            if (name == "first-swap") worldAtFirstSwap = window->worldPrepared();
        };
        std::string error;
        ASSERT_TRUE(window->open(o, error)) << error;
    }
    void TearDown() override {
        window.reset();
        app.reset();
    }
    void box(const std::string& name, glm::vec3 at, glm::vec4 color) {
        GameObject& o = app->createObject(name);
        o.transform.setPosition(at);
        auto& s = o.addComponent<Shape>();
        s.size = glm::vec3(2.f);
        s.color = color;
    }
    // A blue panel over the whole window, as a start-up splash covers it.
    GameObject& blueSplash() {
        GameObject& c = app->createObject("Canvas");
        c.addComponent<Canvas>();
        c.addComponent<RectTransform>().stretch();
        GameObject& splash = app->createObject("Splash", &c);
        splash.addComponent<RectTransform>().stretch();
        splash.addComponent<Image>().color = {0.1f, 0.1f, 0.9f, 1.f};
        return splash;
    }
    // Centre of the pixels where `channel` clearly leads the other two; x < 0 when there are none.
    static glm::vec2 centroid(SDL_Surface* s, int channel) {
        double sx = 0, sy = 0;
        long n = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const auto* p = static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 3;
                int c = p[channel], o1 = p[(channel + 1) % 3], o2 = p[(channel + 2) % 3];
                if (c > 120 && c > o1 + 60 && c > o2 + 60) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        return n ? glm::vec2(sx / n, sy / n) : glm::vec2(-1.f);
    }
    Camera& camera(glm::vec3 at, int depth) {
        GameObject& o = app->createObject("Camera");
        o.transform.setPosition(at);
        auto& c = o.addComponent<Camera>();
        c.depth = depth;
        return c;
    }
    static glm::ivec3 pixel(SDL_Surface* s, int x, int y) {
        const auto* p = static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 3;
        return {p[0], p[1], p[2]};
    }
    // Share of the pixels where `channel` leads the other two by a clear margin.
    static double leading(SDL_Surface* s, int channel) {
        long n = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                glm::ivec3 p = pixel(s, x, y);
                if (p[channel] > p[(channel + 1) % 3] + 40 && p[channel] > p[(channel + 2) % 3] + 40) ++n;
            }
        return static_cast<double>(n) / (s->w * s->h);
    }
    SDL_Surface* shoot() {
        std::string error;
        auto path = dir.path() / "frame.png";
        EXPECT_TRUE(window->screenshot(path, error)) << error;
        SDL_Surface* raw = IMG_Load(path.string().c_str());
        EXPECT_NE(raw, nullptr);
        if (!raw) return nullptr;
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(raw);
        return rgb;
    }
};

TEST_F(WindowRender, RightIsRightAndUpIsUpFromTheDefaultView) {
    // The default view stands at z = -12 looking along +z.
    box("Right", {4.f, 1.7f, 0.f}, {0.95f, 0.1f, 0.1f, 1.f});
    box("Left", {-4.f, 1.7f, 0.f}, {0.1f, 0.1f, 0.95f, 1.f});
    box("Up", {0.f, 5.f, 0.f}, {0.1f, 0.95f, 0.1f, 1.f});
    // It has the same red as the box on the right, so if it were drawn it would pull the red
    // centre towards the middle and the test on red.x would notice.
    box("Behind", {0.f, 1.7f, -20.f}, {0.95f, 0.1f, 0.1f, 1.f});  // must not be seen
    SDL_Surface* s = shoot();
    ASSERT_NE(s, nullptr);
    glm::vec2 red = centroid(s, 0), green = centroid(s, 1), blue = centroid(s, 2);
    const float w = float(s->w), h = float(s->h);
    // Everything needed has been copied out by now. Freeing before the assertions means a failed
    // one, which returns at once, leaves nothing behind.
    SDL_FreeSurface(s);
    // These checks come first because a missing colour gives -1, and a missing blue box would then
    // pass the "left of 40%" test below.
    ASSERT_GE(red.x, 0.f);
    ASSERT_GE(blue.x, 0.f);
    ASSERT_GE(green.x, 0.f);
    EXPECT_GT(red.x, w * 0.6f);
    EXPECT_LT(blue.x, w * 0.4f);
    EXPECT_NEAR(green.x, w * 0.5f, w * 0.05f);
    // Surface rows count from the top, so higher in the world means a smaller y. The green box
    // stands at height 5, the red one at 1.7.
    EXPECT_LT(green.y, red.y);
    EXPECT_LT(green.y, h * 0.5f);
}

TEST_F(WindowRender, UiLandsWhereTheLayoutPutsItAndTextIsRenderedOnlyWhenItChanges) {
    GameObject& c = app->createObject("Canvas");
    c.addComponent<Canvas>();
    c.addComponent<RectTransform>().stretch();
    GameObject& corner = app->createObject("Corner", &c);
    auto& rt = corner.addComponent<RectTransform>();
    // Anchors and pivot all at 1, 1 pin the image to the right and bottom edges: y grows downwards
    // here, as the expected centre near the last rows shows.
    rt.anchorMin = rt.anchorMax = rt.pivot = {1.f, 1.f};
    rt.sizeDelta = {200.f, 200.f};  // reference pixels: a quarter of that in a 320x180 window
    corner.addComponent<Image>().color = {1.f, 0.f, 0.f, 1.f};
    GameObject& label = app->createObject("Label", &c);
    label.addComponent<RectTransform>().stretch();
    auto& text = label.addComponent<Text>();
    text.text = "Wave 1";

    SDL_Surface* s = shoot();
    ASSERT_NE(s, nullptr);
    glm::vec2 red = centroid(s, 0);
    // 200 reference pixels become 50 in the window, so the centre lies 25 in from both edges, at
    // 295, 155. The 3 pixels of slack cover rounding at the edges.
    EXPECT_NEAR(red.x, 320 - 25, 3);
    EXPECT_NEAR(red.y, 180 - 25, 3);
    SDL_FreeSurface(s);

    // The count is taken after the first frame, which has already made the texture for "Wave 1".
    // Two draws with the same text must leave it alone, and the new text must add exactly one.
    const int made = window->textRenders();
    window->draw(true);
    window->draw(true);
    EXPECT_EQ(window->textRenders(), made);
    text.text = "Wave 2";
    window->draw(true);
    EXPECT_EQ(window->textRenders(), made + 1);
}

TEST_F(WindowRender, EachGunKindIsASilhouetteOfItsOwnAndAnUnknownOneDrawsTheRifle) {
    GameObject& c = app->createObject("Canvas");
    c.addComponent<Canvas>();
    c.addComponent<RectTransform>().stretch();
    const std::vector<std::string> kinds = {"rifle", "shotgun", "carbine", "marksman", "bazooka"};
    const GunSilhouette silhouettes[] = {GunSilhouette::Rifle, GunSilhouette::Shotgun, GunSilhouette::Carbine,
                                         GunSilhouette::Marksman, GunSilhouette::Rifle};
    // One row per kind, 1280x144 reference pixels each: 320x36 in the window.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        GameObject& g = app->createObject(kinds[i], &c);
        auto& rt = g.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.f, 0.f};
        rt.anchoredPosition = {0.f, 144.f * static_cast<float>(i)};
        rt.sizeDelta = {1280.f, 144.f};
        auto& img = g.addComponent<Image>();
        img.sprite = "Gun:" + kinds[i];
        img.shape = SpriteShape::Gun;
        img.gun = silhouettes[i];
        img.color = {1.f, 0.f, 0.f, 1.f};
    }
    SDL_Surface* s = shoot();
    ASSERT_NE(s, nullptr);
    std::vector<std::vector<bool>> masks;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        std::vector<bool> m;
        long lit = 0;
        for (int y = static_cast<int>(i) * 36; y < static_cast<int>(i + 1) * 36; ++y)
            for (int x = 0; x < s->w; ++x) {
                const auto* p = static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 3;
                const bool red = p[0] > 120 && p[0] > p[1] + 60 && p[0] > p[2] + 60;
                m.push_back(red);
                lit += red;
            }
        // A shape, not the plain box other sprite names fall back to.
        const long cell = 36L * s->w;
        EXPECT_GT(lit, cell / 20) << kinds[i];
        EXPECT_LT(lit, cell / 2) << kinds[i];
        masks.push_back(std::move(m));
    }
    SDL_FreeSurface(s);
    for (std::size_t a = 0; a < 4; ++a)
        for (std::size_t b = a + 1; b < 4; ++b)
            EXPECT_NE(masks[a], masks[b]) << kinds[a] << " and " << kinds[b];
    EXPECT_EQ(masks[4], masks[0]) << "an unknown kind draws the rifle";
}

// A small fixed scene against a stored picture. llvmpipe draws the same pixels with any number of
// threads, so only a real change in the renderer moves them; a missing picture is written, for a
// person to look at and check in.
TEST_F(WindowRender, AFixedSceneLooksAsItDidWhenTheGoldenPictureWasTaken) {
    auto add = [&](const std::string& name, glm::vec3 at, ShapeKind kind, glm::vec3 size, glm::vec3 offset,
                   glm::vec4 color, ShapeMesh mesh, GameObject* parent = nullptr) -> GameObject& {
        GameObject& o = app->createObject(name, parent);
        if (!parent)
            o.transform.setPosition(at);
        else
            o.transform.setLocalPosition(at);
        auto& sh = o.addComponent<Shape>();
        sh.kind = kind;
        sh.size = size;
        sh.offset = offset;
        sh.color = color;
        sh.mesh = mesh;
        sh.lowersWhileShying = mesh == ShapeMesh::Head;
        return o;
    };
    add("Ground", {0, 0, 0}, ShapeKind::Plane, {60, 0, 60}, {0, 0, 0}, {0.27f, 0.4f, 0.2f, 1},
        ShapeMesh::Ground);
    GameObject& tree = add("Tree", {-3, 0, 4}, ShapeKind::Cylinder, {0.5f, 3.f, 0.5f}, {0, 1.5f, 0},
                           {0.36f, 0.25f, 0.15f, 1}, ShapeMesh::Trunk);
    auto& crown = tree.addComponent<Shape>();
    crown.kind = ShapeKind::Cone;
    crown.size = {2.6f, 4.f, 2.6f};
    crown.offset = {0, 4.5f, 0};
    crown.color = {0.13f, 0.35f, 0.16f, 1};
    crown.mesh = ShapeMesh::Crown;
    add("Rock", {2, 0, 2}, ShapeKind::Sphere, glm::vec3(1.2f), {0, 0.3f, 0}, {0.45f, 0.45f, 0.42f, 1},
        ShapeMesh::Rock);
    GameObject& deer = app->createObject("Deer");
    deer.transform.setPosition({1.5f, 0, -2});
    deer.transform.setEulerAngles({0, -60, 0});
    add("Body", {0, 0.7f, 0}, ShapeKind::Box, {0.6f, 0.84f, 1.4f}, {0, 0, 0}, {0.6f, 0.45f, 0.3f, 1},
        ShapeMesh::DeerBody, &deer);
    add("Head", {0, 1.2f, 0.85f}, ShapeKind::Sphere, glm::vec3(0.36f), {0, 0, 0}, {0.6f, 0.45f, 0.3f, 1},
        ShapeMesh::Head, &deer);
    add("Sky", {0, 0, 0}, ShapeKind::Box, glm::vec3(1), {0, 0, 0}, {0.5f, 0.68f, 0.85f, 1}, ShapeMesh::Sky);
    GameObject& c = app->createObject("Canvas");
    c.addComponent<Canvas>();
    c.addComponent<RectTransform>().stretch();
    GameObject& label = app->createObject("Label", &c);
    auto& rt = label.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.f, 0.f};
    rt.sizeDelta = {600, 120};
    label.addComponent<Text>().text = "Wave 1";
    label.getComponent<Text>()->fontSize = 60;

    SDL_Surface* s = shoot();
    ASSERT_NE(s, nullptr);
    const std::filesystem::path golden =
        std::filesystem::path(FH_TEST_DIR) / "platform/render/golden_scene.png";
    if (!std::filesystem::exists(golden)) {
        IMG_SavePNG(s, golden.string().c_str());
        SDL_FreeSurface(s);
        FAIL() << "no golden picture: wrote " << golden << "; look at it and check it in";
    }
    SDL_Surface* raw = IMG_Load(golden.string().c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* g = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(g->w, s->w);
    ASSERT_EQ(g->h, s->h);
    long off = 0;
    double sum = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w * 3; ++x) {
            int a = static_cast<const unsigned char*>(s->pixels)[y * s->pitch + x];
            int b = static_cast<const unsigned char*>(g->pixels)[y * g->pitch + x];
            sum += std::abs(a - b);
            if (std::abs(a - b) > 24) ++off;
        }
    const double channels = 3.0 * s->w * s->h;
    SDL_FreeSurface(s);
    SDL_FreeSurface(g);
    EXPECT_LT(sum / channels, 1.5) << "mean difference per channel";
    EXPECT_LT(off / channels, 0.01) << "share of channels off by more than 24";
}

// At 50 m the fog has taken most of a red box's colour; a red animal beside it, whose fog begins at
// 40 m, keeps most of its own.
TEST_F(WindowRender, ACreatureKeepsMoreOfItsColourInTheFogThanTheSceneryBesideIt) {
    auto& light = app->createObject("Light").addComponent<WorldLight>();
    light.fogColor = light.horizon = glm::vec3(0.6f);
    light.fogStart = 0;
    light.fogEnd = 100;
    light.creatureFogStart = 40;
    const glm::vec4 red{0.9f, 0.05f, 0.05f, 1.f};
    box("Scenery", {-4.f, 1.f, 38.f}, red);  // 50 m from the default view
    GameObject& animal = app->createObject("Animal");
    animal.transform.setPosition({4.f, 0.f, 38.f});
    animal.transform.setEulerAngles({0.f, 90.f, 0.f});
    auto& figure = animal.addComponent<CreatureFigure>();
    figure.model.fur = figure.model.underside = red;
    SDL_Surface* s = shoot();
    ASSERT_NE(s, nullptr);
    // How far red leads green at its reddest, in each half of the picture.
    int scenery = 0, creature = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const glm::ivec3 p = pixel(s, x, y);
            int& half = x < s->w / 2 ? scenery : creature;
            half = std::max(half, p.r - p.g);
        }
    SDL_FreeSurface(s);
    EXPECT_GT(scenery, 20) << "the box is drawn, though faint";
    EXPECT_LT(scenery, 90) << "the fog has most of the box's colour";
    EXPECT_GT(creature, 2 * scenery) << "the animal keeps most of its own";
}

TEST_F(WindowRender, ATrailCameraTakesTheScreenWithAGreenCastAndGrain) {
    camera({0, 1.7f, -4}, 0);  // sees the red box
    box("Red", {0, 1.7f, 2}, {0.95f, 0.1f, 0.1f, 1});
    box("White", {40, 1.7f, 2}, {0.95f, 0.95f, 0.95f, 1});
    Camera& trail = camera({40, 1.7f, -1}, 1);  // sees the white one, close up
    // With the deeper camera disabled, the one at depth 0 must draw. The two boxes stand 40 apart,
    // so the colour tells which camera made the picture.
    trail.setEnabled(false);
    SDL_Surface* own = shoot();
    ASSERT_NE(own, nullptr);
    EXPECT_GT(leading(own, 0), 0.05) << "the red box in the middle";
    EXPECT_LT(leading(own, 1), 0.01);
    SDL_FreeSurface(own);

    trail.setEnabled(true);
    trail.nightVision = true;
    SDL_Surface* cam = shoot();
    ASSERT_NE(cam, nullptr);
    EXPECT_LT(leading(cam, 0), 0.001) << "the red box is out of this camera's sight";
    EXPECT_GT(leading(cam, 1), 0.5) << "green over most of the picture";
    int changes = 0;  // grain: across the white box neighbours differ
    // Compares 40 neighbouring pairs on the middle line, x from 140 to 179. On an evenly lit white
    // face neighbours would be equal, so more than 10 changes means noise.
    for (int x = cam->w / 2 - 20; x < cam->w / 2 + 20; ++x)
        if (pixel(cam, x, cam->h / 2) != pixel(cam, x + 1, cam->h / 2)) ++changes;
    EXPECT_GT(changes, 10);
    SDL_FreeSurface(cam);

    // Only this flag changes between the two shots, so the loss of green can be put down to it and
    // not to the camera's place.
    trail.nightVision = false;
    SDL_Surface* plain = shoot();
    ASSERT_NE(plain, nullptr);
    EXPECT_LT(leading(plain, 1), 0.5) << "without the cast the same view is not green";
    SDL_FreeSurface(plain);
}

TEST_F(WindowRender, AParticleEmitterIsARingInItsStartColour) {
    Camera& eye = camera({0, 2.5f, -3}, 0);
    // Tilted 35 degrees down from height 2.5 and z = -3, the line through the picture's centre
    // reaches height 0 at about z = 0.57. That is inside the ring's radius of 0.8, so the middle
    // pixel looks through the hole.
    eye.transform().setEulerAngles({35.f, 0.f, 0.f});
    GameObject& marker = app->createObject("Marker");
    auto& ring = marker.addComponent<ParticleSystem>();
    ring.startColor = {0.1f, 0.1f, 0.95f, 1.f};
    ring.radius = 0.8f;
    ring.particleSize = 0.25f;
    SDL_Surface* blue = shoot();
    ASSERT_NE(blue, nullptr);
    // The particles are small on screen: 0.003 of 57600 pixels is about 173.
    EXPECT_GT(leading(blue, 2), 0.003);
    // A ring: its middle shows what lies behind, not the particles.
    const glm::ivec3 middle = pixel(blue, blue->w / 2, blue->h / 2);
    EXPECT_LE(middle[2], middle[1] + 40);
    SDL_FreeSurface(blue);
    // Recolouring the live emitter must show in the next frame. That the blue then vanishes also
    // proves that the blue counted before came from the particles and not from the background.
    ring.startColor = {0.95f, 0.1f, 0.1f, 1.f};
    SDL_Surface* red = shoot();
    ASSERT_NE(red, nullptr);
    EXPECT_LT(leading(red, 2), 0.001);
    EXPECT_GT(leading(red, 0), 0.003);
    SDL_FreeSurface(red);
}

// The UI's texts share one atlas texture that is repacked when the texts that came and went have
// filled it: what stays on screen looks exactly as it did, plain shapes included (they draw from a
// white block of the same atlas), and a text too wide for the atlas is drawn from a texture of its own.
TEST_F(WindowRender, TextsAndShapesLookTheSameAfterTheAtlasIsRepackedAndAHugeTextIsStillDrawn) {
    GameObject& c = app->createObject("Canvas");
    c.addComponent<Canvas>();
    c.addComponent<RectTransform>().stretch();
    GameObject& corner = app->createObject("Corner", &c);
    auto& crt = corner.addComponent<RectTransform>();
    crt.anchorMin = crt.anchorMax = crt.pivot = {1.f, 1.f};
    crt.sizeDelta = {200.f, 200.f};
    corner.addComponent<Image>().color = {1.f, 0.f, 0.f, 0.8f};
    // One label stays as it is; the other grows out of its place in the atlas and comes back.
    auto label = [&](const char* name, float y) -> Text& {
        GameObject& o = app->createObject(name, &c);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.f, 0.f};
        rt.anchoredPosition = {0.f, y};
        rt.sizeDelta = {900.f, 200.f};
        auto& t = o.addComponent<Text>();
        t.text = name;
        t.fontSize = 120;
        return t;
    };
    label("Wave 1", 0.f);
    Text& text = label("Enemies 3", 300.f);
    auto pixels = [](SDL_Surface* s) {
        std::vector<unsigned char> p;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
            p.insert(p.end(), row, row + s->w * 3);
        }
        SDL_FreeSurface(s);
        return p;
    };
    SDL_Surface* first = shoot();
    ASSERT_NE(first, nullptr);
    const std::vector<unsigned char> before = pixels(first);

    // Big texts that come for a frame each, about sixteen to a full atlas.
    for (int i = 0; i < 80; ++i) {
        GameObject& passing = app->createObject("Passing" + std::to_string(i), &c);
        auto& prt = passing.addComponent<RectTransform>();
        prt.anchorMin = prt.anchorMax = prt.pivot = {0.5f, 0.5f};
        prt.sizeDelta = {8000.f, 2000.f};
        auto& t = passing.addComponent<Text>();
        t.text = "Passing " + std::to_string(i);
        t.fontSize = 400;
        text.text = "Enemies " + std::string(static_cast<std::size_t>(i % 7 + 1), '2');
        window->draw(true);
        passing.setActive(false);
    }
    text.text = "Enemies 3";
    SDL_Surface* again = shoot();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pixels(again), before);

    // Wider than the atlas: drawn all the same, across the window.
    GameObject& huge = app->createObject("Huge", &c);
    auto& hrt = huge.addComponent<RectTransform>();
    hrt.anchorMin = hrt.anchorMax = hrt.pivot = {0.5f, 0.5f};
    hrt.sizeDelta = {40000.f, 2000.f};
    auto& ht = huge.addComponent<Text>();
    ht.text = "A line far too long for any atlas";
    ht.fontSize = 1200;
    ht.color = {0.f, 0.f, 1.f, 1.f};
    SDL_Surface* withHuge = shoot();
    ASSERT_NE(withHuge, nullptr);
    EXPECT_GT(leading(withHuge, 2), 0.05);
    SDL_FreeSurface(withHuge);
}

// Under a full-window opaque panel the world is not drawn; once the panel goes it is drawn again
// from where the camera is by then.
TEST_F(WindowRender, AWorldHiddenByAPanelIsNotDrawnAndComesBackWhenThePanelGoes) {
    box("Ahead", {0.f, 1.7f, 0.f}, {0.95f, 0.1f, 0.1f, 1.f});
    GameObject& splash = blueSplash();

    window->draw(false);
    const int hiddenCalls = window->lastDrawCalls();
    SDL_Surface* s = shoot();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(leading(s, 2), 1.0);  // all of it the panel's blue
    SDL_FreeSurface(s);

    splash.setActive(false);
    window->draw(false);
    EXPECT_GT(window->lastDrawCalls(), hiddenCalls);
    s = shoot();
    ASSERT_NE(s, nullptr);
    const glm::vec2 red = centroid(s, 0);
    const float w = float(s->w);
    SDL_FreeSurface(s);
    EXPECT_NEAR(red.x, w * 0.5f, w * 0.05f);
}

// The start-up splash covers the whole window, so its first frame goes out before the world's
// shaders and meshes are built; they are built right after it. A first frame that shows the world
// builds them first and shows it.
TEST_F(WindowRender, TheWorldIsBuiltAfterAFirstFrameItsSplashHidesAndBeforeOneThatShowsIt) {
    for (const bool splashed : {true, false}) {
        SCOPED_TRACE(splashed ? "under a splash" : "no splash");
        TearDown();
        SetUp();
        box("Ahead", {0.f, 1.7f, 0.f}, {0.95f, 0.1f, 0.1f, 1.f});
        if (splashed) blueSplash();
        worldAtFirstSwap.reset();
        EXPECT_FALSE(window->worldPrepared()) << "opening the window builds none of the world";
        window->draw(true);
        EXPECT_EQ(worldAtFirstSwap, std::optional<bool>(!splashed));
        EXPECT_TRUE(window->worldPrepared());
        SDL_Surface* s = shoot();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(leading(s, 2) == 1.0, splashed) << "the splash's blue, all over";
        EXPECT_EQ(centroid(s, 0).x >= 0.f, !splashed) << "the red box ahead";
        SDL_FreeSurface(s);
    }
}

// The desktop's screen saver follows the game's ask to keep the screen awake, from the first frame
// (SDL itself stops it as soon as video starts), and the game learns the window's size.
// The house style's surfaces and icons over a black ground: `place` an element centred at `centre`
// with `size` (reference pixels of the 1280x720 canvas, a quarter of that in the 320x180 window).
class StyleRender : public WindowRender {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        WindowRender::SetUp();
        if (IsSkipped() || !app) return;
        canvas = &app->createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>().stretch();
        GameObject& ground = app->createObject("Ground", canvas);
        ground.addComponent<RectTransform>().stretch();
        ground.addComponent<Image>().color = {0.f, 0.f, 0.f, 1.f};
    }
    GameObject& place(const std::string& name, glm::vec2 centre, glm::vec2 size) {
        GameObject& o = app->createObject(name, canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.f, 0.f};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        return o;
    }
    static glm::vec3 mean(SDL_Surface* s, glm::ivec2 min, glm::ivec2 max) {
        glm::dvec3 sum(0.0);
        for (int y = min.y; y < max.y; ++y)
            for (int x = min.x; x < max.x; ++x)
                sum += glm::dvec3(pixel(s, x, y));
        return glm::vec3(sum / double((max.x - min.x) * (max.y - min.y)));
    }
    static int brightestOutside(SDL_Surface* s, glm::ivec2 min, glm::ivec2 max) {
        int most = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (x < min.x || y < min.y || x >= max.x || y >= max.y) {
                    const glm::ivec3 c = pixel(s, x, y);
                    most = std::max(most, std::max(c.r, std::max(c.g, c.b)));
                }
        return most;
    }
};

// Normal, under the mouse, held down and disabled: four looks a player tells apart, each drawn
// within the button's rect (the finger's target): held, the face sinks rather than moving out.
TEST_F(StyleRender, AButtonsStatesLookTheirOwnAndStayOnTheButton) {
    GameObject& o = place("Button", {640.f, 360.f}, {800.f, 240.f});
    auto& face = o.addComponent<Image>();
    face.color = {0.22f, 0.47f, 0.3f, 1.f};
    face.surface = Surface::Button;
    face.icon = Icon::Play;
    auto& b = o.addComponent<Button>();
    const glm::ivec2 min(60, 60), max(260, 120);  // the button in the window
    struct Look {
        glm::vec3 whole, upper, lower;  // the whole button, the face's top and bottom bands
    };
    std::vector<Look> looks;
    for (const auto& [what, hovered, pressed, interactable] :
         {std::tuple{"normal", false, false, true}, std::tuple{"hovered", true, false, true},
          std::tuple{"pressed", true, true, true}, std::tuple{"disabled", false, false, false}}) {
        b.hovered = hovered;
        b.pressed = pressed;
        b.interactable = interactable;
        SDL_Surface* s = shoot();
        ASSERT_NE(s, nullptr);
        EXPECT_LE(brightestOutside(s, min, max), 2) << what << ": the look spills off the button";
        looks.push_back({mean(s, min, max), mean(s, {min.x + 20, min.y + 4}, {max.x - 20, min.y + 14}),
                         mean(s, {min.x + 20, max.y - 14}, {max.x - 20, max.y - 4})});
        SDL_FreeSurface(s);
    }
    auto light = [](glm::vec3 c) { return c.r + c.g + c.b; };
    auto chroma = [](glm::vec3 c) {
        return std::max(c.r, std::max(c.g, c.b)) - std::min(c.r, std::min(c.g, c.b));
    };
    EXPECT_GT(light(looks[1].whole), light(looks[0].whole) + 6.f) << "hover lights the face";
    EXPECT_LT(light(looks[2].whole), light(looks[0].whole) - 6.f) << "a press darkens it";
    EXPECT_LT(chroma(looks[3].whole), chroma(looks[0].whole) * 0.5f) << "disabled is grey";
    // The face's gradient runs light to dark, and its lip is darker still.
    EXPECT_GT(light(looks[0].upper), light(looks[0].lower));
}

// Each icon draws something inside its square, and no two draw the same picture: a missing or
// swapped drawing shows.
TEST_F(StyleRender, EveryIconIsAPictureOfItsOwn) {
    const Icon icons[] = {Icon::Cash,     Icon::StarFilled,  Icon::StarEmpty, Icon::Padlock,  Icon::Health,
                          Icon::Ammo,     Icon::TrailCamera, Icon::MeatBait,  Icon::Trap,     Icon::Pause,
                          Icon::Settings, Icon::Back,        Icon::Play,      Icon::Previous, Icon::Next};
    auto& img = place("Icon", {640.f, 360.f}, {600.f, 600.f}).addComponent<Image>();
    std::set<std::vector<int>> seen;
    for (Icon icon : icons) {
        img.icon = icon;
        SDL_Surface* s = shoot();
        ASSERT_NE(s, nullptr);
        std::vector<int> inked;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const glm::ivec3 c = pixel(s, x, y);
                if (c.r + c.g + c.b > 60) inked.push_back(y * s->w + x);
            }
        const int i = static_cast<int>(icon);
        EXPECT_GT(inked.size(), 400u) << "icon " << i << " draws next to nothing";
        EXPECT_TRUE(seen.insert(inked).second) << "icon " << i << " looks like another";
        EXPECT_LE(brightestOutside(s, {84, 14}, {236, 166}), 2) << "icon " << i << " leaves its square";
        SDL_FreeSurface(s);
    }
}

TEST_F(WindowRender, TheScreenSaverFollowsKeepScreenAwakeAndTheGameKnowsTheWindowsSize) {
    window->draw(true);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "a game that asks nothing lets the screen sleep";
    EXPECT_EQ(displayFor(*app).windowSize, glm::vec2(320.f, 180.f));
    deviceFor(*app).keepScreenAwake = true;
    window->draw(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    deviceFor(*app).keepScreenAwake = false;
    window->draw(true);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// What a frame drew, read back for a benchmark that redraws it elsewhere: the instances in drawing
// order (the solids near to far, the ground after them, then the translucent ones), without what the
// view culled.
TEST_F(WindowRender, TheDrawnInstancesAreTheFramesInItsDrawingOrder) {
    box("Far", {0.f, 1.7f, 30.f}, {0.1f, 0.95f, 0.1f, 1.f});
    box("Glass", {3.f, 1.7f, 0.f}, {0.1f, 0.1f, 0.95f, 0.5f});
    box("Near", {0.f, 1.7f, 0.f}, {0.95f, 0.1f, 0.1f, 1.f});
    box("Behind", {0.f, 1.7f, -30.f}, {0.95f, 0.1f, 0.1f, 1.f});
    GameObject& ground = app->createObject("Ground");
    auto& floor = ground.addComponent<Shape>();
    floor.mesh = ShapeMesh::Ground;
    floor.size = glm::vec3(100.f, 1.f, 100.f);
    GameObject& stone = app->createObject("Stone");  // a mesh listed after the ground's
    stone.transform.setPosition({-3.f, 0.5f, 10.f});
    stone.addComponent<Shape>().mesh = ShapeMesh::Rock;
    SDL_FreeSurface(shoot());
    std::vector<SceneRenderer::DrawnInstance> drawn;
    window->sceneRenderer().drawnInstances(drawn);
    ASSERT_EQ(drawn.size(), 5u);
    const std::vector<std::tuple<MeshId, float, float>> expected = {{MeshId::Box, 0.f, 1.f},
                                                                    {MeshId::Box, 30.f, 1.f},
                                                                    {MeshId::Rock, 10.f, 1.f},
                                                                    {MeshId::Ground, 0.f, 1.f},
                                                                    {MeshId::Box, 0.f, 0.5f}};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto [mesh, z, alpha] = expected[i];
        EXPECT_EQ(drawn[i].mesh, mesh) << i;
        EXPECT_FLOAT_EQ(drawn[i].model[3].z, z) << i;
        EXPECT_FLOAT_EQ(drawn[i].color.a, alpha) << i;
    }
    EXPECT_EQ(window->sceneRenderer().instances(), 5);
}

}  // namespace
}  // namespace fh
