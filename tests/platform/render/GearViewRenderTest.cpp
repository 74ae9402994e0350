// What the window draws for the hunting gear (skipped without a display): the camera of highest
// depth draws the world, a trail camera's picture has its green cast and grain, and a particle
// emitter shows as a ring of its start colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/render/WindowBackend.h"
#include "platform/visual/Camera.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/Shape.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

class GearView : public ::testing::Test {
protected:
    std::unique_ptr<App> app;
    std::unique_ptr<WindowBackend> window;
    test::TempDir dir;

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
        std::string error;
        ASSERT_TRUE(window->open(o, error)) << error;
    }
    void TearDown() override {
        window.reset();
        app.reset();
    }
    void box(glm::vec3 at, glm::vec4 color) {
        GameObject& o = app->createObject("Box");
        o.transform.setPosition(at);
        auto& s = o.addComponent<Shape>();
        s.size = glm::vec3(3.f);
        s.color = color;
    }
    Camera& camera(glm::vec3 at, float yaw, int depth) {
        GameObject& o = app->createObject("Camera");
        o.transform.setPosition(at);
        o.transform.setEulerAngles({0.f, yaw, 0.f});
        auto& c = o.addComponent<Camera>();
        c.depth = depth;
        return c;
    }
    struct Frame {
        int w = 0, h = 0;
        std::vector<glm::ivec3> px;
        glm::ivec3 at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
        // Share of the pixels where `channel` leads the other two by a clear margin.
        double leading(int channel) const {
            long n = 0;
            for (const auto& p : px)
                if (p[channel] > p[(channel + 1) % 3] + 40 && p[channel] > p[(channel + 2) % 3] + 40) ++n;
            return static_cast<double>(n) / static_cast<double>(px.size());
        }
    };
    Frame shoot() {
        Frame f;
        std::string error;
        auto path = dir.path() / "frame.png";
        EXPECT_TRUE(window->screenshot(path, error)) << error;
        SDL_Surface* raw = IMG_Load(path.string().c_str());
        if (!raw) return f;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(raw);
        f.w = s->w;
        f.h = s->h;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const auto* p = static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 3;
                f.px.emplace_back(p[0], p[1], p[2]);
            }
        SDL_FreeSurface(s);
        return f;
    }
};

TEST_F(GearView, ATrailCameraTakesTheScreenWithAGreenCastAndGrain) {
    camera({0, 1.7f, 0}, 0, 0);  // looks at the red box
    box({0, 1.7f, 8}, {0.95f, 0.1f, 0.1f, 1});
    box({40, 1.7f, 8}, {0.95f, 0.95f, 0.95f, 1});
    Camera& trail = camera({40, 1.7f, 0}, 0, 1);  // looks at the white one
    trail.setEnabled(false);
    Frame own = shoot();
    ASSERT_GT(own.w, 0);
    EXPECT_GT(own.leading(0), 0.05) << "the red box fills the middle";
    EXPECT_LT(own.leading(1), 0.01);

    trail.setEnabled(true);
    trail.nightVision = true;
    Frame cam = shoot();
    EXPECT_LT(cam.leading(0), 0.001) << "the red box is out of this camera's sight";
    EXPECT_GT(cam.leading(1), 0.5) << "green over most of the picture";
    // Grain: along the middle of the white box neighbours differ.
    int changes = 0;
    for (int x = cam.w / 2 - 20; x < cam.w / 2 + 20; ++x)
        if (cam.at(x, cam.h / 2) != cam.at(x + 1, cam.h / 2)) ++changes;
    EXPECT_GT(changes, 10);

    trail.nightVision = false;
    Frame plain = shoot();
    EXPECT_LT(plain.leading(1), 0.5) << "without the cast the same view is not green";
}

TEST_F(GearView, AParticleEmitterIsARingInItsStartColour) {
    GameObject& eye = app->createObject("Eye");
    eye.transform.setPosition({0, 2.5f, -3});
    eye.transform.setEulerAngles({35.f, 0.f, 0.f});
    eye.addComponent<Camera>();
    GameObject& marker = app->createObject("Marker");
    auto& ring = marker.addComponent<ParticleSystem>();
    ring.startColor = {0.1f, 0.1f, 0.95f, 1.f};
    ring.radius = 0.8f;
    ring.particleSize = 0.25f;
    Frame f = shoot();
    ASSERT_GT(f.w, 0);
    EXPECT_GT(f.leading(2), 0.003);
    // A ring: its middle shows what lies behind, not the particles.
    EXPECT_LE(f.at(f.w / 2, f.h / 2)[2], f.at(f.w / 2, f.h / 2)[1] + 40);
    ring.startColor = {0.95f, 0.1f, 0.1f, 1.f};
    Frame red = shoot();
    EXPECT_LT(red.leading(2), 0.001);
    EXPECT_GT(red.leading(0), 0.003);
}

}  // namespace
}  // namespace fh
