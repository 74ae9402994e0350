// The menu motion components on the engine's frame: each animates its element whenever it is shown.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Registry.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "shell/ShellRegistration.h"
#include "shell/SimpleFade.h"
#include "shell/SimpleMove.h"
#include "shell/SimpleRotate.h"
#include "shell/SimpleScale.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// A canvas with one panel below it, built the way a scene builder builds it, hidden until shown.
struct Menu {
    // The app owns the objects; `panel` and `rect` only point into it, and are null until `build`
    // has run.
    std::unique_ptr<App> app = test::makeApp();
    GameObject* panel = nullptr;
    RectTransform* rect = nullptr;

    // Makes the canvas, the panel and a T within one BuildScope, so `set` has filled in the fields
    // and the panel is hidden again before the scope closes. A test's first setActive(true) is
    // therefore the first showing. With `ui` false there is no RectTransform and `rect` stays
    // null, so `set` must not use it.
    template <class T>
    T& build(std::function<void(T&)> set, bool ui = true) {
        App::BuildScope scope(*app);
        GameObject& canvas = app->createObject("Canvas");
        canvas.addComponent<Canvas>();
        panel = &app->createObject("Panel", &canvas);
        if (ui) rect = &panel->addComponent<RectTransform>();
        T& c = panel->addComponent<T>();
        set(c);
        panel->setActive(false);
        return c;
    }
    void run(double seconds) { test::runSeconds(*app, seconds); }
};

// `time` counts twice, first as the wait and then as the length of the move: at 0.5 the element
// stands still until 0.5 s and arrives at 1 s.
TEST(SimpleMove, WaitsItsTimeThenMovesInItsTimeAndEveryShowingStartsFromTheFirstPlace) {
    for (bool ui : {true, false}) {
        SCOPED_TRACE(ui ? "UI element" : "3D object");
        Menu m;
        m.build<SimpleMove>(
            [&](SimpleMove& s) {
                s.time = 0.5f;
                s.easeType = Ease::Linear;
                s.finalPosition = {110.f, 20.f, 0.f};
                if (ui)
                    m.rect->anchoredPosition = {10.f, 20.f};
                else
                    s.gameObject().transform.setPosition({10.f, 20.f, 0.f});
            },
            ui);
        // Reads the place the component is expected to write: the anchored position of a UI
        // element, the transform's position of a 3D object.
        auto position = [&] {
            return ui ? glm::vec3(m.rect->anchoredPosition, 0.f) : m.panel->transform.position();
        };
        const glm::vec3 first{10.f, 20.f, 0.f}, final{110.f, 20.f, 0.f};

        // The second showing runs the same checks, which fails if the component starts from where
        // the last showing ended or skips its wait.
        for (int showing = 0; showing < 2; ++showing) {
            m.panel->setActive(true);
            m.run(0.45);
            EXPECT_EQ(position(), first) << "still while it waits";
            m.run(0.3);  // 0.75 s: half way
            // Half of the 0.5 s move has passed, and with a linear curve x is 10 + 0.5 * 100 = 60.
            EXPECT_NEAR(position().x, 60.f, 0.01f);
            m.run(0.25);
            EXPECT_EQ(position(), final);
            m.run(1);
            EXPECT_EQ(position(), final);
            m.panel->setActive(false);
            EXPECT_EQ(position(), first) << "back at its start as soon as it is hidden";
        }

        // Hidden half way, it does not go on moving while hidden, nor carry on from there.
        m.panel->setActive(true);
        // Stops at the half-way point, x = 60, so a tween left running or a place not restored
        // would show in the checks that follow.
        m.run(0.75);
        m.panel->setActive(false);
        m.run(1);
        EXPECT_EQ(position(), first);
        m.panel->setActive(true);
        m.run(0.45);
        EXPECT_EQ(position(), first);
        // 0.45 + 0.55 makes 1 s since this showing began: the whole wait and the whole move are
        // run again, not just the half that was left.
        m.run(0.55);
        EXPECT_EQ(position(), final);
    }
}

TEST(SimpleFade, AtItsDefaultsFadesTheWholeElementFromClearToOpaqueInTwoSeconds) {
    Menu m;
    // No field is set, so the test pins the defaults themselves: from 0 to 1 in 2 s.
    m.build<SimpleFade>([](SimpleFade&) {});
    for (int showing = 0; showing < 2; ++showing) {
        m.panel->setActive(true);
        // Looked up after the panel is shown, because the element was built without a group and
        // the component is what adds it.
        auto* group = m.panel->getComponent<CanvasGroup>();
        ASSERT_NE(group, nullptr) << "a canvas group is added to fade everything inside the element";
        EXPECT_EQ(group->alpha, 0.f) << "transparent from the first frame it is shown";
        m.run(1);
        EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
        m.run(1);
        EXPECT_EQ(group->alpha, 1.f);
        m.run(1);
        EXPECT_EQ(group->alpha, 1.f);
        m.panel->setActive(false);
    }
}

TEST(SimpleFade, UsesTheElementsOwnCanvasGroupWhenItHasOne) {
    // The menu's modal panels carry a group for their interactable flag; the fade must share it.
    Menu m;
    CanvasGroup* own = nullptr;
    m.build<SimpleFade>([&](SimpleFade& f) {
        // Added inside `set`, so the group is there before the element is ever shown and the fade
        // can find it.
        own = &f.gameObject().addComponent<CanvasGroup>();
        own->interactable = false;
        // Runs the other way from the defaults and stops short of clear, which shows that both
        // ends are taken from the fields.
        f.alphaSizeFrom = 1;
        f.alphaSizeTo = 0.2f;
        f.time = 0.3f;
    });
    m.panel->setActive(true);
    m.run(0.3);
    EXPECT_EQ(m.panel->getComponents<CanvasGroup>().size(), 1u);
    EXPECT_NEAR(own->alpha, 0.2f, 1e-6f);
    EXPECT_FALSE(own->interactable);
}

TEST(SimpleRotate, AtItsDefaultsSwingsAQuarterTurnAboutTheWorldsUpAndBackEveryTwoSeconds) {
    Menu m;
    const glm::quat tilted = quatFromEuler({30.f, 0.f, 0.f});  // pitched, so its own up is not the world's
    m.build<SimpleRotate>([&](SimpleRotate& r) { r.transform().setRotation(tilted); }, false);
    // Multiplying from the left turns the tilted object about the world's up; from the right it
    // would turn about the object's own tilted axis and give another rotation.
    const glm::quat swung = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f)) * tilted;
    // q and -q are the same rotation, hence the absolute value. The limit of 0.99999 allows about
    // half a degree of difference.
    auto near = [&](const glm::quat& q) {
        return std::abs(glm::dot(m.panel->transform.rotation(), q)) > 0.99999f;
    };

    m.panel->setActive(true);
    m.run(1);
    // Elastic ease-out: past the quarter turn half way through, then settling on it.
    const float halfWay = glm::degrees(glm::angle(m.panel->transform.rotation() * glm::inverse(tilted)));
    // At half time the elastic curve stands at 1 + 2^-5 * 0.5 = 1.015625, which puts the swing at
    // about 91.4 degrees.
    EXPECT_NEAR(halfWay, 90.f * 1.015625f, 0.05f);
    m.run(1);
    EXPECT_TRUE(near(swung)) << "a quarter turn at 2 s";
    m.run(2);
    EXPECT_TRUE(near(tilted)) << "back at 4 s";
    m.run(2);
    EXPECT_TRUE(near(swung)) << "and on, without end";
    // 60 s are fifteen whole swings there and back of 4 s each, so the object must be at the same
    // end as before.
    m.run(60);
    EXPECT_TRUE(near(swung));
}

TEST(SimpleScale, PopsToItsFinalSizeOnEveryShowing) {
    Menu m;
    m.build<SimpleScale>([&](SimpleScale& s) {
        // The size at build time is the one each showing starts from, so it is set to zero before
        // the component is first shown.
        m.rect->scale = glm::vec2(0.f);
        s.finalSize = glm::vec3(1.f);
        s.time = 0.3f;
        s.easeType = Ease::Linear;
    });
    for (int showing = 0; showing < 2; ++showing) {
        m.panel->setActive(true);
        EXPECT_EQ(m.rect->scale, glm::vec2(0.f));
        // Half of 0.3 s gives half the size: unlike SimpleMove, this component has no wait before
        // it starts.
        m.run(0.15);
        EXPECT_NEAR(m.rect->scale.x, 0.5f, 1e-3f);
        m.run(0.15);
        EXPECT_EQ(m.rect->scale, glm::vec2(1.f));
        m.panel->setActive(false);
        EXPECT_EQ(m.rect->scale, glm::vec2(0.f)) << "hidden, it takes back the size it was made with";
    }
}

TEST(Motion, DestroyingAnAnimatedElementMidwayEndsItsTween) {
    // Each component's tween writes into its own object; under AddressSanitizer a tween that outlived
    // the object would be reported here.
    auto app = test::makeApp();
    {
        App::BuildScope scope(*app);
        GameObject& canvas = app->createObject("Canvas");
        auto element = [&](const char* name) -> GameObject& {
            GameObject& o = app->createObject(name, &canvas);
            o.addComponent<RectTransform>();
            return o;
        };
        element("fade").addComponent<SimpleFade>();
        // A time of 1 s keeps this tween and the other timed ones unfinished at the 0.4 s mark
        // below, where all five are counted.
        element("move").addComponent<SimpleMove>().time = 1;
        element("scale").addComponent<SimpleScale>().time = 1;
        app->createObject("rotate").addComponent<SimpleRotate>();
        app->createObject("move3d").addComponent<SimpleMove>().time = 1;
    }
    test::runSeconds(*app, 0.4);
    // One tween for each component. The two moves are still in their one-second wait and count as
    // playing all the same.
    EXPECT_EQ(Tweener::of(*app).playing(), 5u);
    for (GameObject* r : app->roots())
        app->destroy(*r);
    test::runSeconds(*app, 3);
    // The rotation has no end of its own, so a count of zero shows that destroying the object
    // stopped its tween.
    EXPECT_EQ(Tweener::of(*app).playing(), 0u);
}

TEST(Motion, ScriptsReachTheFieldsAndTheCurveByName) {
    // A registry apart from the app's: the lookups below need only the registered types and the
    // component itself.
    Registry r;
    registerShellTypes(r);
    Menu m;
    auto& move = m.build<SimpleMove>([](SimpleMove&) {});
    const FieldInfo* ease = r.fieldOf(move, "easeType");
    ASSERT_NE(ease, nullptr);
    EXPECT_TRUE(ease->set(move, "EaseInOutBounce"));
    EXPECT_EQ(move.easeType, Ease::EaseInOutBounce);
    EXPECT_EQ(ease->get(move), "EaseInOutBounce");
    // An unknown curve name is refused by the return value, which lets a script report it.
    EXPECT_FALSE(ease->set(move, "Wobbly"));
    EXPECT_TRUE(r.fieldOf(move, "finalPosition")->set(move, "1 -2.5 3"));
    EXPECT_EQ(move.finalPosition, glm::vec3(1.f, -2.5f, 3.f));
    EXPECT_EQ(r.fieldOf(move, "Panel")->get(move), "inactive");
    // An ASSERT, because the next line reads through the separator. It belongs to the first field
    // of its group, and `time` has none.
    ASSERT_TRUE(r.fieldOf(move, "startPosition")->separator);
    EXPECT_EQ(r.fieldOf(move, "startPosition")->separator->title, "Recorded when created");
    EXPECT_FALSE(r.fieldOf(move, "time")->separator);

    const char* names[][2] = {{"SimpleFade", "alphaSizeFrom"}, {"SimpleFade", "alphaSizeTo"},
                              {"SimpleRotate", "easeType"},    {"SimpleScale", "finalSize"},
                              {"SimpleScale", "time"},         {"SimpleFade", "Panel"}};
    for (auto& [type, field] : names) {
        ASSERT_NE(r.byName(type), nullptr) << type;
        EXPECT_EQ(r.byName(type)->fields.count(field), 1u) << type << "." << field;
    }
    EXPECT_NE(r.byName("multiRez"), nullptr);
    EXPECT_NE(r.byName("Test"), nullptr);
}

}  // namespace
}  // namespace fh
