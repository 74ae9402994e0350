// Lifecycle order of components: waking after a build, start before the first update, enable and
// disable with the hierarchy, destruction at the end of the frame.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace fh {
namespace {

using test::Probe;
using Journal = std::vector<std::string>;

TEST(Lifecycle, BuiltComponentsWakeWhenTheBuildEndsAndStartBeforeTheirFirstUpdate) {
    Journal j;  // outlives the app, whose teardown still reports
    auto app = test::makeApp();
    {
        App::BuildScope scope(*app);
        GameObject& o = app->createObject("o");
        o.addComponent<Probe>(j, "a");
        o.addComponent<Probe>(j, "b");
        EXPECT_TRUE(j.empty()) << "nothing wakes while the builder still sets fields";
    }
    EXPECT_EQ(j, (Journal{"a:awake", "a:onEnable", "b:awake", "b:onEnable"}));
    j.clear();
    app->frame();
    EXPECT_EQ(j, (Journal{"a:start", "b:start", "a:update", "b:update"}));
}

TEST(Lifecycle, ComponentAddedOutsideABuildWakesAtOnce) {
    Journal j;  // outlives the app, whose teardown still reports
    auto app = test::makeApp();
    app->createObject("o").addComponent<Probe>(j);
    EXPECT_EQ(j, (Journal{"probe:awake", "probe:onEnable"}));
}

TEST(Lifecycle, ObjectUnderAnInactiveParentWakesOnlyWhenActivated) {
    Journal j;  // outlives the app, whose teardown still reports
    auto app = test::makeApp();
    GameObject& parent = app->createObject("parent");
    parent.setActive(false);
    GameObject& child = app->createObject("child", &parent);
    child.addComponent<Probe>(j);
    app->frame();
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    parent.setActive(true);
    EXPECT_EQ(j, (Journal{"probe:awake", "probe:onEnable"}));
    j.clear();
    app->frame();
    EXPECT_EQ(j, (Journal{"probe:start", "probe:update"}));
}

TEST(Lifecycle, DeactivatingAndReactivatingRunsDisableAndEnableButNeverASecondAwakeOrStart) {
    Journal j;  // outlives the app, whose teardown still reports
    auto app = test::makeApp();
    GameObject& root = app->createObject("root");
    GameObject& child = app->createObject("child", &root);
    auto& p = child.addComponent<Probe>(j);
    p.recordUpdates = false;
    app->frame();
    j.clear();

    root.setActive(false);
    EXPECT_EQ(j, (Journal{"probe:onDisable"}));
    app->frame();
    root.setActive(true);
    app->frame();
    EXPECT_EQ(j, (Journal{"probe:onDisable", "probe:onEnable"}));

    // A child that is itself inactive stays quiet when its parent toggles.
    j.clear();
    child.setActive(false);
    root.setActive(false);
    root.setActive(true);
    EXPECT_EQ(j, (Journal{"probe:onDisable"}));
}

TEST(Lifecycle, DisablingTheComponentStopsUpdatesAndPairsEnableWithDisable) {
    Journal j;  // outlives the app, whose teardown still reports
    auto app = test::makeApp();
    auto& p = app->createObject("o").addComponent<Probe>(j);
    app->frame();
    j.clear();
    p.setEnabled(false);
    p.setEnabled(false);
    app->frame();
    p.setEnabled(true);
    app->frame();
    EXPECT_EQ(j, (Journal{"probe:onDisable", "probe:onEnable", "probe:update"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameChildrenIncluded) {
    Journal j;  // outlives the app, whose teardown still reports
    auto app = test::makeApp();
    GameObject& root = app->createObject("root");
    root.addComponent<Probe>(j, "root").recordUpdates = false;
    app->createObject("child", &root).addComponent<Probe>(j, "child").recordUpdates = false;
    app->frame();
    j.clear();

    app->destroy(root);
    EXPECT_NE(app->findObject("root"), nullptr) << "still there until the frame ends";
    app->frame();
    EXPECT_EQ(j, (Journal{"child:onDisable", "child:onDestroy", "root:onDisable", "root:onDestroy"}));
    EXPECT_EQ(app->findObject("root"), nullptr);
    EXPECT_TRUE(app->liveComponents().empty());
}

TEST(Lifecycle, DestroyAfterADelayFollowsGameTime) {
    auto app = test::makeApp();
    GameObject& o = app->createObject("o");
    const auto id = o.id();
    app->destroy(o, 1.0);
    test::runSeconds(*app, 0.5);
    app->time().setTimeScale(0);
    test::runSeconds(*app, 5);
    EXPECT_NE(app->objectById(id), nullptr) << "a stopped clock holds the timer";
    app->time().setTimeScale(1);
    test::runSeconds(*app, 0.6);
    EXPECT_EQ(app->objectById(id), nullptr);
}

TEST(Lifecycle, ComponentsAddedDuringUpdateStartOnTheNextFrame) {
    struct Spawner : Component {
        Journal* j = nullptr;
        void update() override {
            if (!done) gameObject().addComponent<Probe>(*j, "late");
            done = true;
        }
        bool done = false;
    };
    Journal j;  // outlives the app, whose teardown still reports
    auto app = test::makeApp();
    auto& s = app->createObject("o").addComponent<Spawner>();
    s.j = &j;
    app->frame();
    EXPECT_EQ(j, (Journal{"late:awake", "late:onEnable"}));
    app->frame();
    EXPECT_EQ(j, (Journal{"late:awake", "late:onEnable", "late:start", "late:update"}));
}

// The frame visits only components with frame callbacks of their own; one that has some of them,
// or gets them from a base between it and Component, is still visited, in creation order among the
// rest, and one without any is still woken, enabled and destroyed.
TEST(Lifecycle, ComponentsWithSomeOrInheritedFrameCallbacksRunInCreationOrder) {
    struct StartOnly : Component {
        Journal* j = nullptr;
        void start() override { j->push_back("startOnly:start"); }
    };
    struct LateOnly : Component {
        Journal* j = nullptr;
        void lateUpdate() override { j->push_back("lateOnly:lateUpdate"); }
    };
    struct Inherited : Probe {
        using Probe::Probe;
    };
    struct Silent : Component {
        Journal* j = nullptr;
        void onEnable() override { j->push_back("silent:onEnable"); }
    };
    Journal j;  // outlives the app, whose teardown still reports
    auto app = test::makeApp();
    Inherited* inherited = nullptr;
    {
        App::BuildScope scope(*app);
        GameObject& o = app->createObject("o");
        o.addComponent<Silent>().j = &j;
        o.addComponent<LateOnly>().j = &j;
        o.addComponent<Silent>().j = &j;
        inherited = &o.addComponent<Inherited>(j, "inherited");
        inherited->recordLateUpdates = true;
        o.addComponent<StartOnly>().j = &j;
    }
    EXPECT_EQ(j, (Journal{"silent:onEnable", "silent:onEnable", "inherited:awake", "inherited:onEnable"}));
    j.clear();

    app->frame();
    EXPECT_EQ(j, (Journal{"inherited:start", "startOnly:start", "inherited:update", "lateOnly:lateUpdate",
                          "inherited:lateUpdate"}));
    j.clear();
    app->frame();
    EXPECT_EQ(j, (Journal{"inherited:update", "lateOnly:lateUpdate", "inherited:lateUpdate"}));

    // Once destroyed it is not visited again.
    app->destroy(*inherited);
    app->frame();
    j.clear();
    app->frame();
    EXPECT_EQ(j, (Journal{"lateOnly:lateUpdate"}));
}

// Objects shown by a start, an update or a late update in the middle of the frame's walk: a
// component made before the one that showed it waits for the next frame to start, one made after
// starts in this frame, and every other component is still visited exactly once.
TEST(Lifecycle, ComponentsWokenDuringTheWalkStartWhereTheirCreationOrderPutsThem) {
    enum class When { Start, Update, LateUpdate };
    struct Shower : Component {
        Journal* j = nullptr;
        When when = When::Start;
        std::vector<GameObject*> show;
        void start() override { at(When::Start, "shower:start"); }
        void update() override { at(When::Update, "showerOnUpdate:update"); }
        void lateUpdate() override { at(When::LateUpdate, "showerOnLateUpdate:lateUpdate"); }
        void at(When w, const char* what) {
            if (w != when) return;
            j->push_back(what);
            for (GameObject* o : show)
                o->setActive(true);
            show.clear();
        }
    };
    Journal j;  // outlives the app, whose teardown still reports
    auto app = test::makeApp();
    auto hidden = [&](const char* name) -> GameObject& {
        GameObject& o = app->createObject(name);
        o.setActive(false);
        o.addComponent<Probe>(j, name);
        return o;
    };
    auto shower = [&](When when) -> Shower& {
        auto& s = app->createObject("shower").addComponent<Shower>();
        s.j = &j;
        s.when = when;
        return s;
    };
    // Two before each shower: one joining before it would only bring the walk back to the shower.
    GameObject& early = hidden("early");
    GameObject& early2 = hidden("early2");
    GameObject& byUpdate = hidden("byUpdate");
    GameObject& byUpdate2 = hidden("byUpdate2");
    GameObject& byLate = hidden("byLate");
    GameObject& byLate2 = hidden("byLate2");
    Shower& atStart = shower(When::Start);
    shower(When::Update).show = {&byUpdate, &byUpdate2};
    shower(When::LateUpdate).show = {&byLate, &byLate2};
    app->createObject("between").addComponent<Probe>(j, "between");
    GameObject& late = hidden("late");  // made after the shower that shows it: starts in this frame
    atStart.show = {&early, &early2, &late};
    j.clear();

    app->frame();
    EXPECT_EQ(j, (Journal{"shower:start",
                          "early:awake",
                          "early:onEnable",
                          "early2:awake",
                          "early2:onEnable",
                          "late:awake",
                          "late:onEnable",
                          "between:start",
                          "late:start",
                          "showerOnUpdate:update",
                          "byUpdate:awake",
                          "byUpdate:onEnable",
                          "byUpdate2:awake",
                          "byUpdate2:onEnable",
                          "between:update",
                          "late:update",
                          "showerOnLateUpdate:lateUpdate",
                          "byLate:awake",
                          "byLate:onEnable",
                          "byLate2:awake",
                          "byLate2:onEnable"}));
    j.clear();
    app->frame();
    EXPECT_EQ(j, (Journal{"early:start", "early2:start", "byUpdate:start", "byUpdate2:start", "byLate:start",
                          "byLate2:start", "early:update", "early2:update", "byUpdate:update",
                          "byUpdate2:update", "byLate:update", "byLate2:update", "showerOnUpdate:update",
                          "between:update", "late:update", "showerOnLateUpdate:lateUpdate"}));
}

TEST(Lookups, FindComponentsOnObjectsParentsChildrenAndTheWholeApp) {
    struct A : Component {};
    struct B : Component {};
    auto app = test::makeApp();
    GameObject& root = app->createObject("root");
    auto& a = root.addComponent<A>();
    GameObject& mid = app->createObject("mid", &root);
    GameObject& leaf = app->createObject("leaf", &mid);
    auto& b = leaf.addComponent<B>();

    EXPECT_EQ(leaf.getComponentInParent<A>(), &a);
    EXPECT_EQ(root.getComponentInChildren<B>(), &b);
    EXPECT_EQ(app->findFirst<B>(), &b);
    EXPECT_EQ(app->findObject("root/mid/leaf"), &leaf);
    EXPECT_EQ(app->findObject("root/nope"), nullptr);

    mid.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<B>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<B>(true), &b);
    EXPECT_EQ(app->findFirst<B>(), nullptr);
    EXPECT_EQ(app->findFirst<B>(true), &b);

    app->destroy(b);
    app->frame();
    EXPECT_EQ(app->findFirst<B>(true), nullptr);
    EXPECT_EQ(leaf.getComponent<B>(), nullptr);
}

TEST(Transforms, WorldPlacementGoesThroughParents) {
    auto app = test::makeApp();
    GameObject& parent = app->createObject("parent");
    parent.transform.setLocalPosition({10, 0, 0});
    parent.transform.setEulerAngles({0, 90, 0});
    GameObject& child = app->createObject("child", &parent);
    child.transform.setLocalPosition({0, 0, 2});  // two ahead of the parent

    const glm::vec3 p = child.transform.position();
    EXPECT_NEAR(p.x, 12, 1e-4);  // the parent faces +x
    EXPECT_NEAR(p.z, 0, 1e-4);

    child.transform.setPosition({10, 5, 0});
    EXPECT_NEAR(child.transform.localPosition().y, 5, 1e-4);
    EXPECT_NEAR(child.transform.localPosition().z, 0, 1e-4);

    const glm::vec3 e = quatFromEuler({30, 45, 0}) * glm::vec3(0, 0, 1);
    EXPECT_LT(e.y, 0) << "positive pitch looks down";
    const glm::vec3 round = eulerFromQuat(quatFromEuler({30, 45, 10}));
    EXPECT_NEAR(round.x, 30, 1e-3);
    EXPECT_NEAR(round.y, 45, 1e-3);
    EXPECT_NEAR(round.z, 10, 1e-3);
}

TEST(Randoms, TheSameSeedGivesTheSameSequenceInRange) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        const int x = a.range(10, 30);
        EXPECT_EQ(x, b.range(10, 30));
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 30);
        const float f = a.range(10.f, 30.f);
        EXPECT_FLOAT_EQ(f, b.range(10.f, 30.f));
        EXPECT_GE(f, 10.f);
        EXPECT_LE(f, 30.f);
        differs |= x != c.range(10, 30);
        c.range(0.f, 1.f);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace
}  // namespace fh
