// The physics layer: shape overlaps at the edges, trigger and collision events, removal inside a
// volume, ray casts, ignored pairs, layers and the fixed step.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Checks the physics layer from two sides: free shape functions called directly, and a whole test
// app stepped frame by frame. Components hung on the test objects write each trigger or collision
// callback as text into one shared log. A test places objects, runs frames, then takes the log and
// compares it with an exact list, so the order of delivery is checked as well as the events.
// Queries such as ray casts go straight to the world of the same app. The last test builds a
// random scene and compares the world's answers with a brute-force search over its colliders.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void onTriggerEnter(Collider& o) override { note("enter", o); }
    void onTriggerStay(Collider& o) override { note("stay", o); }
    void onTriggerExit(Collider& o) override { note("exit", o); }
    void onCollisionEnter(const Collision& c) override {
        // The receiver is named first and the other object last, so one contact gives two distinct
        // lines, such as "Rock:hit:Ball" and "Ball:hit:Rock".
        log_.push_back(gameObject().name() + ":hit:" + c.gameObject->name());
        lastRelative = c.relativeVelocity;
    }
    // Overwritten by each new collision, so it holds the latest one only. It is the receiver's
    // velocity minus the other's: a rock at rest hit by a ball moving at -6 along x reads +6.
    glm::vec3 lastRelative{0.f};

private:
    void note(const char* what, Collider& o) {
        log_.push_back(gameObject().name() + ":" + what + ":" + o.gameObject().name());
    }
    // A reference to a log owned elsewhere, so that log has to live longer than the component.
    // Sharing one log among objects is what lets a test check the order of callbacks between them.
    std::vector<std::string>& log_;
};

WorldShape sphere(glm::vec3 c, float r) {
    WorldShape s;
    s.type = ShapeType::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}
// The points a and b are the ends of the inner segment, and the round caps reach r beyond them.
// With ends at y = 0 and y = 2 and r = 0.5 the capsule fills y from -0.5 to 2.5.
WorldShape capsule(glm::vec3 a, glm::vec3 b, float r) {
    WorldShape s;
    s.type = ShapeType::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = r;
    return s;
}
// Takes half extents, unlike the collider's size, which is the full edge length. A half of 1
// matches a size of 2.
WorldShape box(glm::vec3 c, glm::vec3 half, float yawDegrees = 0) {
    WorldShape s;
    s.type = ShapeType::Box;
    s.center = c;
    s.half = half;
    s.axes = glm::mat3_cast(quatFromEuler({0.f, yawDegrees, 0.f}));
    return s;
}

TEST(Geometry, OverlapsAtTheEdges) {
    struct Case {
        const char* name;
        WorldShape a, b;
        bool overlap;
    };
    const Case cases[] = {
        {"spheres touching", sphere({0, 0, 0}, 1), sphere({2, 0, 0}, 1), true},
        {"spheres just apart", sphere({0, 0, 0}, 1), sphere({2.01f, 0, 0}, 1), false},
        {"sphere on capsule side", sphere({1.5f, 1, 0}, 1), capsule({0, 0, 0}, {0, 2, 0}, 0.5f), true},
        {"sphere above capsule cap", sphere({0, 3.6f, 0}, 1), capsule({0, 0, 0}, {0, 2, 0}, 0.5f), false},
        {"sphere touching box face", sphere({2, 0, 0}, 1), box({0, 0, 0}, {1, 1, 1}), true},
        {"sphere near box corner", sphere({1.8f, 1.8f, 0}, 1), box({0, 0, 0}, {1, 1, 1}), false},
        {"capsules crossing", capsule({-1, 0, 0}, {1, 0, 0}, 0.2f),
         capsule({0, -1, 0.3f}, {0, 1, 0.3f}, 0.2f), true},
        {"capsules parallel apart", capsule({0, 0, 0}, {0, 2, 0}, 0.4f), capsule({1, 0, 0}, {1, 2, 0}, 0.4f),
         false},
        {"capsule through box", capsule({0, -5, 0}, {0, 5, 0}, 0.1f), box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule beside box", capsule({1.6f, -5, 0}, {1.6f, 5, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}), false},
        {"capsule grazing a box face", capsule({1.5f, -5, 0}, {1.5f, 5, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}),
         true},
        {"capsule a hair from a box face", capsule({1.502f, -5, 0}, {1.502f, 5, 0}, 0.5f),
         box({0, 0, 0}, {1, 1, 1}), false},
        {"capsule in a turned box's bounds but clear of it", capsule({1.3f, -1, 1.3f}, {1.3f, 3, 1.3f}, 0.2f),
         box({0, 0, 0}, {1, 1, 1}, 45), false},
        {"capsule whose ends lie past both sides and whose middle skims the box",
         capsule({-3, 1.3f, 0}, {3, 1.3f, 0}, 0.35f), box({0, 0, 0}, {1, 1, 1}), true},
        // Off a corner along the diagonal no one axis of the box keeps the capsule out: only the two
        // gaps together do.
        {"capsule off a box's edge, within reach",
         capsule({1.3465f, -5, 1.3465f}, {1.3465f, 5, 1.3465f}, 0.5f), box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule off a box's edge, a hair out", capsule({1.357f, -5, 1.357f}, {1.357f, 5, 1.357f}, 0.5f),
         box({0, 0, 0}, {1, 1, 1}), false},
        {"capsule off a box's edge, clear", capsule({1.37f, -5, 1.37f}, {1.37f, 5, 1.37f}, 0.5f),
         box({0, 0, 0}, {1, 1, 1}), false},
        {"capsule standing in a box", capsule({0.2f, 0, 0}, {0.2f, 5, 0}, 0.3f), box({0, 0, 0}, {1, 1, 1}),
         true},
        {"capsule's lower end just above a box", capsule({0, 1.45f, 0}, {0, 4, 0}, 0.5f),
         box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule's lower end above a box by more than its radius", capsule({0, 1.52f, 0}, {0, 4, 0}, 0.5f),
         box({0, 0, 0}, {1, 1, 1}), false},
        {"boxes touching", box({0, 0, 0}, {1, 1, 1}), box({2, 0, 0}, {1, 1, 1}), true},
        {"turned box reaches", box({0, 0, 0}, {1, 1, 1}), box({2.3f, 0, 0}, {1, 1, 1}, 45), true},
        {"turned box apart", box({0, 0, 0}, {1, 1, 1}), box({2.5f, 0, 0}, {1, 1, 1}, 45), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(overlaps(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(overlaps(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

struct World {
    std::vector<std::string> log;  // outlives the app, whose teardown still delivers exits
    std::unique_ptr<App> app = test::makeApp();

    GameObject& volume(const std::string& name, glm::vec3 at, glm::vec3 size) {
        GameObject& o = app->createObject(name);
        o.transform.setPosition(at);
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.setTrigger(true);
        o.addComponent<Recorder>(log);
        return o;
    }
    GameObject& ball(const std::string& name, glm::vec3 at, float r = 0.5f, bool body = true) {
        GameObject& o = app->createObject(name);
        o.transform.setPosition(at);
        if (body) o.addComponent<Rigidbody>();
        o.addComponent<SphereCollider>().setRadius(r);
        o.addComponent<Recorder>(log);
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app->frame();
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

// The box reaches x = 1 and the ball has radius 0.5, so contact ends beyond x = 1.5. The step that
// reports an enter reports no stay for that pair; stays begin with the next step.
TEST(PhysicsWorld, TriggerEnterStayExitReachBothSides) {
    World w;
    w.volume("Hide", {0, 0, 0}, {2, 2, 2});
    GameObject& b = w.ball("Ball", {5, 0, 0});
    w.frames(1);
    EXPECT_TRUE(w.take().empty());
    b.transform.setPosition({1.5f, 0, 0});  // touching the face exactly
    w.frames(1);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"Hide:enter:Ball", "Ball:enter:Hide"}));
    w.frames(2);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"Hide:stay:Ball", "Ball:stay:Hide", "Hide:stay:Ball",
                                                  "Ball:stay:Hide"}));
    // The ball's near side is now at 1.02, just clear of the face at 1. A step that reports the
    // exit adds no stay.
    b.transform.setPosition({1.52f, 0, 0});
    w.frames(1);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"Hide:exit:Ball", "Ball:exit:Hide"}));
}

// A stay reaches a handler a type has from a base of its own, as it reaches one it declares; a type
// with none of its own is passed over.
class InheritedRecorder : public Recorder {
public:
    using Recorder::Recorder;
};
static_assert(hasTriggerStay<Recorder>() && hasTriggerStay<InheritedRecorder>());
static_assert(!hasTriggerStay<Component>() && !hasTriggerStay<Rigidbody>());

TEST(PhysicsWorld, StaysReachHandlersInheritedFromABase) {
    World w;
    w.volume("Hide", {0, 0, 0}, {2, 2, 2});
    GameObject& b = w.app->createObject("Ball");
    b.addComponent<Rigidbody>();
    b.addComponent<SphereCollider>().setRadius(0.5f);
    b.addComponent<InheritedRecorder>(w.log);
    w.frames(2);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"Hide:enter:Ball", "Ball:enter:Hide", "Hide:stay:Ball",
                                                  "Ball:stay:Hide"}));
}

// Listeners are found again whenever components come: one added to either side of a contact that
// was heard by nobody hears its next stay.
TEST(PhysicsWorld, AStayHandlerAddedDuringAContactHearsTheNextStay) {
    World w;
    GameObject& hide = w.app->createObject("Hide");
    auto& box = hide.addComponent<BoxCollider>();
    box.setSize({2, 2, 2});
    box.setTrigger(true);
    GameObject& ball = w.app->createObject("Ball");
    ball.addComponent<Rigidbody>();
    ball.addComponent<SphereCollider>().setRadius(0.5f);
    w.frames(3);
    ball.addComponent<Recorder>(w.log);
    w.frames(1);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"Ball:stay:Hide"}));
    hide.addComponent<Recorder>(w.log);
    w.frames(1);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"Hide:stay:Ball", "Ball:stay:Hide"}));
}

// A crowd in one grid cell on a layer that does not meet itself is passed over as a whole, while
// each of its members still meets what shares the cell on the layers after it: scenery beyond a
// piece on the crowd's own layer, and a body made after the crowd.
TEST(PhysicsWorld, ACrowdOnALayerThatDoesNotMeetItselfStillMeetsItsCellmates) {
    World w;
    auto& world = PhysicsWorld::of(*w.app);
    world.setLayerCollision(3, 3, false);
    GameObject& low = w.volume("Low", {0.5f, 0, 0.5f}, {3, 2, 3});
    low.setLayer(1);
    GameObject& rock = w.ball("Rock", {1, 0, 1}, 1.f, false);
    rock.setLayer(3);
    GameObject& high = w.ball("High", {1, 0, 1}, 1.f, false);
    high.setLayer(5);
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 40; ++i) {
        crowd.push_back(&w.ball("C" + std::to_string(i), {1 + 0.01f * i, 0, 1}));
        crowd.back()->setLayer(3);
    }
    GameObject& walker = w.ball("Walker", {1.5f, 0, 1.5f});
    walker.setLayer(4);
    w.frames(1);
    const auto collider = [](GameObject* o) -> Collider& { return *o->getComponent<Collider>(); };
    for (GameObject* c : crowd) {
        for (GameObject* other : {&low, &high, &walker})
            EXPECT_TRUE(world.touching(collider(c), collider(other)))
                << c->name() << " and " << other->name();
        EXPECT_FALSE(world.touching(collider(c), collider(&rock))) << c->name();
    }
    // And the walker with the three pieces of scenery.
    EXPECT_EQ(world.contactCount(), 3 * crowd.size() + 3);
}

TEST(PhysicsWorld, DeactivatedOrDestroyedInsideGetsItsExit) {
    World w;
    w.volume("Hide", {0, 0, 0}, {4, 4, 4});
    GameObject& a = w.ball("A", {0, 0, 0});
    GameObject& b = w.ball("B", {0.5f, 0, 0});
    w.frames(1);
    // A and B also overlap each other, with centres 0.5 apart and radii summing to 1, so this
    // drops their collision lines along with the enters.
    w.take();
    a.setActive(false);
    // No frame has run since the call: switching an object off delivers its exits at once, to both
    // sides.
    EXPECT_EQ(w.take(), (std::vector<std::string>{"Hide:exit:A", "A:exit:Hide"}));
    w.app->destroy(b);
    w.frames(1);
    auto log = w.take();
    ASSERT_FALSE(log.empty());
    // Only the presence of both exits is checked, and that the destroyed object's own comes last.
    // The destroyed object has to be still able to take its callback and give its name at that
    // point.
    EXPECT_EQ(log.back(), "B:exit:Hide");
    EXPECT_NE(std::find(log.begin(), log.end(), "Hide:exit:B"), log.end());
    // Back in the volume after reactivation: a fresh enter.
    a.setActive(true);
    w.frames(1);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"Hide:enter:A", "A:enter:Hide"}));
}

// H1 covers x from -1 to 1 and H2 from 0.5 to 2.5. The ball first spans 0.6 to 1.0, inside both,
// then 1.8 to 2.2, inside H2 alone. Game code that sets a flag on stay and clears it on exit
// depends on this order: the exit from H1 has the last word in this step, and the stay in H2 sets
// the flag again in the next.
TEST(PhysicsWorld, ExitsComeAfterStaysSoAnOverlappingVolumeSetsItsFlagNextStep) {
    World w;
    w.volume("H1", {0, 0, 0}, {2, 2, 2});
    w.volume("H2", {1.5f, 0, 0}, {2, 2, 2});
    GameObject& b = w.ball("P", {0.8f, 0, 0}, 0.2f);
    w.frames(1);
    w.take();
    b.transform.setPosition({2.0f, 0, 0});  // leaves H1, still in H2
    w.frames(1);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"H2:stay:P", "P:stay:H2", "H1:exit:P", "P:exit:H1"}));
}

TEST(PhysicsWorld, CollisionBeginsOnceWithRelativeVelocity) {
    World w;
    GameObject& wall = w.ball("Rock", {0, 0, 0}, 1, false);
    GameObject& b = w.ball("Ball", {3, 0, 0}, 0.5f);
    w.frames(1);
    // Surfaces meet when the centres are 1.5 apart, about 15 frames in, and the ball goes on to x
    // = 1. The later frames run while the two overlap, and they must not log a second hit.
    for (int i = 0; i < 20; ++i) {
        b.transform.setPosition(b.transform.position() - glm::vec3(0.1f, 0, 0));  // 6 units per second
        w.frames(1);
    }
    auto log = w.take();
    EXPECT_EQ(log, (std::vector<std::string>{"Rock:hit:Ball", "Ball:hit:Rock"}));
    auto* rec = wall.getComponent<Recorder>();
    // The two sides see opposite signs. The ball moves 0.1 per frame at 60 steps per second, so
    // its velocity is -6: the rock reads 0 - (-6) = 6 and the ball reads -6 - 0 = -6.
    EXPECT_NEAR(rec->lastRelative.x, 6.f, 1e-3f);
    EXPECT_NEAR(b.getComponent<Recorder>()->lastRelative.x, -6.f, 1e-3f);
}

TEST(PhysicsWorld, PairsThatNeverTouch) {
    World w;
    w.ball("StaticA", {0, 0, 0}, 1, false);
    w.ball("StaticB", {0.5f, 0, 0}, 1, false);
    w.volume("V1", {10, 0, 0}, {2, 2, 2});
    GameObject& trig = w.app->createObject("V2");
    trig.transform.setPosition({10, 0, 0});
    trig.addComponent<Rigidbody>();
    trig.addComponent<SphereCollider>().setTrigger(true);
    // Two colliders on one body.
    GameObject& body = w.ball("Body", {20, 0, 0});
    GameObject& part = w.app->createObject("Part", &body);
    part.addComponent<SphereCollider>();
    part.addComponent<Recorder>(w.log);
    w.frames(2);
    EXPECT_TRUE(w.take().empty());
}

TEST(PhysicsWorld, IgnoredPairsAndLayers) {
    World w;
    GameObject& v = w.volume("V", {0, 0, 0}, {2, 2, 2});
    GameObject& a = w.ball("A", {0, 0, 0});
    auto& world = PhysicsWorld::of(*w.app);
    w.frames(1);
    w.take();
    world.ignoreCollision(*v.getComponent<Collider>(), *a.getComponent<Collider>());
    EXPECT_EQ(w.take(), (std::vector<std::string>{"V:exit:A", "A:exit:V"}));
    w.frames(2);
    EXPECT_TRUE(w.take().empty());
    world.ignoreCollision(*v.getComponent<Collider>(), *a.getComponent<Collider>(), false);
    w.frames(1);
    EXPECT_EQ(w.take().size(), 2u);
    a.setLayer(3);
    world.setLayerCollision(0, 3, false);
    w.frames(1);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"V:exit:A", "A:exit:V"}));
}

// Scenery costs a step nothing while no watched transform is edited: writing a value as it was is
// no edit, an edit undone before the step rebuilds nothing, and scenery that became a body is no
// longer watched.
TEST(PhysicsWorld, SceneryEditedBackAsItWasIsNotRebuiltAndABodyIsNotWatched) {
    World w;
    GameObject& holder = w.app->createObject("Holder");
    GameObject& v = w.volume("Hide", {0, 0, 0}, {2, 2, 2});
    v.setParent(&holder, false);
    auto& world = PhysicsWorld::of(*w.app);
    w.frames(2);
    ASSERT_EQ(world.sceneryBuilds(), 1u);
    EXPECT_TRUE(v.transform.watched());
    EXPECT_TRUE(holder.transform.watched()) << "what is above scenery is watched too";
    const std::uint64_t edits = Transform::watchedEdits();
    v.transform.setPosition(v.transform.position());
    v.getComponent<BoxCollider>()->setSize({2, 2, 2});
    v.getComponent<BoxCollider>()->setTrigger(true);
    v.setLayer(v.layer());
    v.setParent(&holder);
    EXPECT_EQ(Transform::watchedEdits(), edits) << "values written as they were";
    holder.transform.setLocalPosition({1, 0, 0});
    holder.transform.setLocalPosition({0, 0, 0});
    EXPECT_EQ(Transform::watchedEdits(), edits + 2);
    w.frames(1);
    EXPECT_EQ(world.sceneryBuilds(), 1u) << "moved away and back between two steps";

    v.addComponent<Rigidbody>();
    w.frames(1);
    EXPECT_EQ(world.sceneryBuilds(), 2u);
    EXPECT_FALSE(v.transform.watched());
    EXPECT_FALSE(holder.transform.watched());
    const std::uint64_t later = Transform::watchedEdits();
    v.transform.setPosition({3, 0, 0});
    EXPECT_EQ(Transform::watchedEdits(), later) << "a body's moves are not counted";
}

// At half speed 60 frames add only 30 steps, taking the count from 60 to 90, and at scale 0 it
// stands still.
TEST(PhysicsWorld, FixedStepFollowsScaledTime) {
    World w;
    auto& world = PhysicsWorld::of(*w.app);
    w.frames(60);
    EXPECT_EQ(world.stepCount(), 60u);
    w.app->time().setTimeScale(0.5);
    w.frames(60);
    EXPECT_EQ(world.stepCount(), 90u);
    w.app->time().setTimeScale(0);
    w.frames(60);
    EXPECT_EQ(world.stepCount(), 90u);
}

TEST(PhysicsWorld, RaycastFindsTheNearestHit) {
    World w;
    w.ball("Far", {0, 0, 10}, 1, false);
    w.ball("Near", {0, 0, 5}, 1, false);
    w.volume("Volume", {0, 0, 2}, {2, 2, 2});
    GameObject& self = w.ball("Self", {0, 0, 0}, 0.5f);
    GameObject& cap = w.app->createObject("Pole");
    cap.transform.setPosition({3, 0, 0});
    auto& c = cap.addComponent<CapsuleCollider>();
    c.setRadius(0.5f);
    c.setHeight(4);
    auto& world = PhysicsWorld::of(*w.app);

    RayFilter skipSelf;
    skipSelf.ignoreRoot = &self;
    auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100, skipSelf);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Near");
    EXPECT_NEAR(hit->distance, 4.f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.f, 1e-4f);

    auto inside = world.raycast({0, 0, 0}, {0, 0, 1}, 100);  // starts inside Self
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->collider->gameObject().name(), "Self");
    EXPECT_EQ(inside->distance, 0.f);

    RayFilter withTriggers = skipSelf;
    withTriggers.includeTriggers = true;
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 100, withTriggers)->collider->gameObject().name(),
              "Volume");
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 3.9f, skipSelf));

    auto side = world.raycast({0, 1.2f, 0}, {1, 0, 0}, 100, skipSelf);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->collider->gameObject().name(), "Pole");
    EXPECT_NEAR(side->distance, 2.5f, 1e-4f);

    RayFilter noLayer0 = skipSelf;
    noLayer0.layerMask = ~1u;
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 100, noLayer0));
}

TEST(PhysicsWorld, ContactsAcrossCellBordersAndNegativeCoordinates) {
    World w;
    w.volume("West", {-8.05f, 0, -0.05f}, {0.2f, 2, 0.2f});  // straddles the cells at x = -8 and z = 0
    GameObject& b = w.ball("Ball", {-12, 0, 0}, 0.1f);
    w.frames(1);
    EXPECT_TRUE(w.take().empty());
    b.transform.setPosition({-7.9f, 0, 0.1f});  // across the borders, near the corner
    w.frames(1);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"West:enter:Ball", "Ball:enter:West"}));
    // Another layer in the same cells, kept apart from the ball's.
    GameObject& other = w.volume("Other", {-7.9f, 0, 0}, {1, 1, 1});
    other.setLayer(4);
    PhysicsWorld::of(*w.app).setLayerCollision(0, 4, false);
    w.frames(1);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"West:stay:Ball", "Ball:stay:West"}));
}

TEST(PhysicsWorld, ManyCellsAndLargeVolumesGiveOneEventPerPair) {
    World w;
    GameObject& big = w.app->createObject("Radar");
    big.addComponent<SphereCollider>().setRadius(60);  // far more cells than the grid takes
    big.getComponent<SphereCollider>()->setTrigger(true);
    big.addComponent<Recorder>(w.log);
    w.volume("Wide", {0, 0, 0}, {9, 2, 9});
    w.ball("Ball", {1, 0, 1}, 3);
    w.frames(1);
    auto log = w.take();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"Ball:enter:Radar", "Ball:enter:Wide", "Radar:enter:Ball",
                                             "Wide:enter:Ball"}));
}

// Scenery between two points is found cell by cell along the segment, in any direction, and the walk
// ends whatever the coordinates: points far up (where t + 1 == t for a float march), far off, or not
// numbers at all once hung or crawled one step per metre.
TEST(PhysicsWorld, SceneryBetweenCrossesEveryCellAndEndsAtAnyCoordinates) {
    World w;
    auto& world = PhysicsWorld::of(*w.app);
    w.ball("Rock", {9, 1, 7}, 0.6f, false);  // static scenery, two cells off each axis from the origin
    w.ball("Walker", {-20, 0, -20}, 0.5f);   // a body: never scenery
    w.frames(1);
    // The rock stands at the midpoint of this segment, and the line below walks the same segment
    // backwards.
    EXPECT_TRUE(world.sceneryBetween({0, 1, 0}, {18, 1, 14}));
    EXPECT_TRUE(world.sceneryBetween({18, 1, 14}, {0, 1, 0}));
    EXPECT_FALSE(world.sceneryBetween({0, 1, 0}, {-18, 1, 14}));
    // This segment passes straight through Walker, which has a body and so doesn't block it.
    EXPECT_FALSE(world.sceneryBetween({-10, 0, -10}, {-30, 0, -30}));

    const float big = 16777216.f;  // 2^24
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        glm::vec3 from, to;
    };
    for (const Case& c :
         {Case{"above 2^24", {9.6f, big * 4, 20}, {9.6f, 1.6f, 20}},
          Case{"ten million up", {9.6f, 1e7f, 20}, {9.6f, 1.6f, 22}},
          Case{"far across", {-1e30f, 0, 3e29f}, {1e30f, 0, -3e29f}},
          Case{"not a number", {nan, 0, 0}, {1, 0, 1}}, Case{"infinite", {0, 0, 0}, {inf, 0, 0}}}) {
        // Names the case in any failure reported inside the loop. The call below has no expected
        // answer: the check is that it comes back.
        SCOPED_TRACE(c.what);
        (void)world.sceneryBetween(c.from, c.to);  // returns, at some answer
    }
    EXPECT_TRUE(world.sceneryBetween({9, big * 4, 7}, {9, 1, 7}));  // straight down onto the rock
    // Ray casts with such values meet nothing instead of reporting a point that is not a number.
    EXPECT_FALSE(world.raycast({nan, 0, 0}, {1, 0, 0}, 100));
    EXPECT_FALSE(world.raycast({0, 1, 0}, {inf, 0, 0}, 100));
    EXPECT_FALSE(world.raycast({0, 1, 0}, {1, 0, 0}, nan));
    // An infinite reach is allowed although a NaN reach is not. The start at 9000 is still within
    // the world limit of 10000.
    auto far = world.raycast({9, 9000, 7}, {0, -1, 0}, inf);  // an endless ray ends at the world
    ASSERT_TRUE(far);
    EXPECT_EQ(far->collider->gameObject().name(), "Rock");
}

// A body carried out of the world (or to NaN) is moved back inside with a warning, keeping the
// coordinates that were sound.
TEST(PhysicsWorld, BodyOutsideTheWorldIsMovedBack) {
    World w;
    LogCapture logs;
    GameObject& b = w.ball("Ball", {1, 2, 3});
    w.frames(1);
    const float lim = PhysicsWorld::kWorldLimit;
    struct Case {
        glm::vec3 to, back;
    };
    // The cases run one after another on the same ball, so their order matters: the NaN height
    // comes back as 2, the height the ball had before. The last case lies inside the world and
    // must come through untouched and without a warning, hence two log lines for three cases.
    for (const Case& c :
         {Case{{1e7f, 2, -1e9f}, {lim, 2, -lim}},
          Case{{4, std::numeric_limits<float>::quiet_NaN(), 5}, {4, 2, 5}}, Case{{5, 6, 7}, {5, 6, 7}}}) {
        b.transform.setPosition(c.to);
        w.frames(1);
        EXPECT_EQ(b.transform.position(), c.back);
    }
    auto lines = logs.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        "W: Physics: Ball was outside the world at 10000000 2 -1000000000; moved back to 10000 2 -10000");
    EXPECT_EQ(lines[1], "W: Physics: Ball was outside the world at 4 nan 5; moved back to 4 2 5");
}

// Scenery (no rigidbody) keeps its shapes from step to step; whatever its shape is made from can
// still change between two steps, and the next step must see the change.
TEST(PhysicsWorld, SceneryThatChangesIsSeenAtTheNextStepAndStillSceneryIsBuiltOnce) {
    struct Case {
        const char* name;
        std::function<void(GameObject& scenery, GameObject& holder)> change;
        std::function<void(GameObject& scenery, PhysicsWorld& world)> prepare = nullptr;
    };
    const Case cases[] = {
        {"taken off a layer kept apart from the ball's", [](GameObject& v, GameObject&) { v.setLayer(0); },
         [](GameObject& v, PhysicsWorld& world) {
             v.setLayer(3);
             v.transform.setLocalPosition({4, 0, 0});
             world.setLayerCollision(0, 3, false);
         }},
        {"moved",
         [](GameObject& v, GameObject&) {
             v.transform.setLocalPosition({4, 0, 0});
         }},
        {"its parent moved",
         [](GameObject&, GameObject& h) {
             h.transform.setLocalPosition({4, 0, 0});
         }},
        {"grown",
         [](GameObject& v, GameObject&) {
             v.getComponent<BoxCollider>()->setSize({10, 2, 2});
         }},
        {"centre shifted",
         [](GameObject& v, GameObject&) {
             v.getComponent<BoxCollider>()->setCenter({4, 0, 0});
         }},
        {"scaled through its parent",
         [](GameObject&, GameObject& h) {
             h.transform.setLocalScale({5, 1, 1});
         }},
        {"moved to a parent placed elsewhere",
         [](GameObject& v, GameObject& h) {
             GameObject& other = h.app().createObject("Other");
             other.transform.setLocalPosition({4, 0, 0});
             v.setParent(&other, false);
         }},
        {"its parent put under a moved one",
         [](GameObject&, GameObject& h) {
             GameObject& other = h.app().createObject("Other");
             other.transform.setLocalPosition({4, 0, 0});
             h.setParent(&other, false);
         }},
    };
    for (const Case& c : cases) {
        World w;
        GameObject& holder = w.app->createObject("Holder");
        GameObject& v = w.volume("Hide", {0, 0, 0}, {2, 2, 2});
        v.setParent(&holder, false);
        w.ball("Ball", {4, 0, 0});
        auto& world = PhysicsWorld::of(*w.app);
        if (c.prepare) c.prepare(v, world);
        w.frames(5);
        EXPECT_TRUE(w.take().empty()) << c.name;
        EXPECT_EQ(world.sceneryBuilds(), 1u) << c.name << ": still scenery is built once";
        c.change(v, holder);
        w.frames(1);
        EXPECT_EQ(w.take(), (std::vector<std::string>{"Hide:enter:Ball", "Ball:enter:Hide"})) << c.name;
    }
}

TEST(PhysicsWorld, SceneryQueriesBetweenStepsSeeItWhereItIsNow) {
    World w;
    GameObject& rock = w.app->createObject("Rock");
    rock.transform.setPosition({0, 0, 10});
    rock.addComponent<BoxCollider>().setSize({2, 2, 2});
    auto& world = PhysicsWorld::of(*w.app);
    w.frames(2);
    auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 50);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9, 1e-4);
    // Moved, with no step since: a ray cast reports the world as it is now.
    rock.transform.setPosition({0, 0, 20});
    hit = world.raycast({0, 0, 0}, {0, 0, 1}, 50);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 19, 1e-4);
    EXPECT_EQ(world.overlapping(sphere({0, 0, 10}, 1)).size(), 0u);
    EXPECT_EQ(world.overlapping(sphere({0, 0, 20}, 1)).size(), 1u);
}

TEST(PhysicsWorld, SceneryThatGainsABodyMovesWithIt) {
    World w;
    GameObject& crate = w.app->createObject("Crate");
    crate.addComponent<BoxCollider>().setSize({1, 1, 1});
    crate.addComponent<Recorder>(w.log);
    w.volume("Hide", {6, 0, 0}, {2, 2, 2});
    w.frames(2);
    crate.addComponent<Rigidbody>();
    crate.transform.setPosition({6, 0, 0});
    w.frames(1);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"Crate:enter:Hide", "Hide:enter:Crate"}));
}

// The grid, its cell tables and the pairing of colliders too large for it, and the ray casts, against
// a plain test of every pair (and every collider) by the rules: a seeded scene of scenery and bodies
// of all three shapes and sizes, near and far from the origin on both sides, some on layers kept
// apart, moved about between steps.
TEST(PhysicsWorld, ContactsAndRayHitsAreThoseOfEveryColliderTestedByTheRules) {
    World w;
    auto& world = PhysicsWorld::of(*w.app);
    world.setLayerCollision(1, 2, false);
    world.setLayerCollision(3, 3, false);
    Random rng(7);
    auto spot = [&](float spread) {
        const float far = rng.range(0.f, 1.f) < 0.2f ? 3000.f : 0.f;
        return glm::vec3(rng.range(-spread, spread) - far, rng.range(-1.f, 1.f),
                         rng.range(-spread, spread) + far);
    };
    std::vector<Collider*> all;
    GameObject& grove = w.app->createObject("Grove");
    for (int i = 0; i < 160; ++i) {
        const bool body = i >= 100;
        GameObject& o = w.app->createObject("C" + std::to_string(i), body ? nullptr : &grove);
        o.transform.setPosition(spot(30));
        o.transform.setEulerAngles({0, rng.range(0.f, 360.f), 0});
        o.setLayer(rng.range(0, 4));
        if (body) o.addComponent<Rigidbody>();
        // Now and then one too large for the grid.
        const float scale = rng.range(0.f, 1.f) < 0.06f ? 30.f : 1.f;
        Collider* c = nullptr;
        switch (i % 3) {
            case 0: {
                auto& s = o.addComponent<SphereCollider>();
                s.setRadius(rng.range(0.2f, 2.5f) * scale);
                c = &s;
                break;
            }
            case 1: {
                auto& s = o.addComponent<CapsuleCollider>();
                s.setRadius(rng.range(0.2f, 1.f) * scale);
                s.setHeight(rng.range(1.f, 6.f) * scale);
                c = &s;
                break;
            }
            default: {
                auto& s = o.addComponent<BoxCollider>();
                s.setSize(glm::vec3(rng.range(0.3f, 5.f), rng.range(0.3f, 3.f), rng.range(0.3f, 5.f)) *
                          scale);
                c = &s;
            }
        }
        c->setTrigger(rng.range(0.f, 1.f) < 0.3f);
        all.push_back(c);
    }
    world.ignoreCollision(*all[100], *all[101]);
    auto shouldTouch = [&](const Collider& a, const Collider& b) {
        const Rigidbody* ra = a.attachedRigidbody();
        const Rigidbody* rb = b.attachedRigidbody();
        if ((!ra && !rb) || ra == rb || (a.isTrigger() && b.isTrigger())) return false;
        if (!world.layersCollide(a.gameObject().layer(), b.gameObject().layer()) || world.ignoring(a, b))
            return false;
        return overlaps(a.worldShape(), b.worldShape());
    };
    // The nearest hit of a ray, by testing every collider in the order they were made (the first
    // made wins a tie), against the world's answer.
    auto checkRays = [&](const char* when, int round) {
        for (int r = 0; r < 60; ++r) {
            const glm::vec3 origin = spot(30);
            const glm::vec3 dir(rng.range(-1.f, 1.f), rng.range(-0.3f, 0.3f), rng.range(-1.f, 1.f));
            // Now and then one across the whole world, longer than the grid is looked along.
            const float reach = r % 3 == 0 ? 4.f : r % 7 == 0 ? 1e5f : 80.f;
            RayFilter f;
            f.includeTriggers = r % 2 == 0;
            f.layerMask = r % 5 == 0 ? ~(1u << 2) : ~0u;
            f.ignoreRoot = r % 4 == 0 ? &grove : nullptr;
            const Collider* expected = nullptr;
            float nearest = 0;
            for (const Collider* c : all) {
                if ((c->isTrigger() && !f.includeTriggers) ||
                    !(f.layerMask & (1u << c->gameObject().layer())))
                    continue;
                if (f.ignoreRoot && c->gameObject().parent() == f.ignoreRoot) continue;
                auto t = raycastShape(c->worldShape(), origin, glm::normalize(dir), reach);
                if (t && (!expected || *t < nearest)) {
                    expected = c;
                    nearest = *t;
                }
            }
            const auto hit = world.raycast(origin, dir, reach, f);
            ASSERT_EQ(hit ? hit->collider : nullptr, expected)
                << when << ", round " << round << ", ray " << r;
            // What overlaps a shape there, in the order the colliders were made.
            WorldShape probe = r % 2 == 0
                                   ? sphere(origin, rng.range(0.5f, 6.f))
                                   : box(origin, glm::vec3(rng.range(0.5f, 8.f)), rng.range(0.f, 90.f));
            if (r % 9 == 0) probe.radius = probe.half.x = 400;  // more cells than a query looks through
            std::vector<Collider*> overlapping;
            for (Collider* c : all)
                if (!(c->isTrigger() && !f.includeTriggers) &&
                    (f.layerMask & (1u << c->gameObject().layer())) &&
                    !(f.ignoreRoot && c->gameObject().parent() == f.ignoreRoot) &&
                    boundsOf(c->worldShape()).overlaps(boundsOf(probe)) && overlaps(c->worldShape(), probe))
                    overlapping.push_back(c);
            ASSERT_EQ(world.overlapping(probe, f), overlapping)
                << when << ", round " << round << ", shape " << r;
        }
    };
    for (int round = 0; round < 4; ++round) {
        w.frames(1);
        checkRays("just after a step", round);
        int touching = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const bool expected = shouldTouch(*all[i], *all[j]);
                touching += expected;
                ASSERT_EQ(world.touching(*all[i], *all[j]), expected)
                    << "round " << round << ": " << all[i]->gameObject().name() << " and "
                    << all[j]->gameObject().name();
            }
        EXPECT_GT(touching, 20) << "round " << round << ": the scene is crowded enough to mean something";
        // Bodies wander; some scenery is moved, and once the whole grove at once.
        for (std::size_t i = 100; i < all.size(); ++i)
            all[i]->transform().setPosition(all[i]->transform().position() + spot(2));
        all[round * 7]->transform().setLocalPosition(all[round * 7]->transform().localPosition() +
                                                     glm::vec3(1.5f, 0, -1.5f));
        if (round == 2) grove.transform.setLocalPosition({2, 0, 2});
        checkRays("moved since the step", round);
    }
}
}  // namespace
}  // namespace fh
