// The forest a level is built in: its trees stand where the layout has always put them, with the
// colliders shots and movement meet, whatever kind the look makes each; the undergrowth, the ground
// cover and the shadows are for the picture only.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "level/LevelData.h"
#include "platform/core/Random.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/visual/BlobShadow.h"
#include "platform/visual/GroundCover.h"
#include "platform/visual/Shape.h"
#include "scenes/GameRegistration.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

TEST(Forest, TreesKeepTheLayoutsPlacesAndCollidersAndTheRestHasNone) {
    AppConfig config;
    config.contentDir = FH_CONTENT_DIR;
    App app(config);
    registerGame(app);
    ASSERT_TRUE(app.loadSceneNow("Gameplay"));
    const EnvironmentDef env;  // the shipped file's environment is the default one
    // The forest's parts by what they hold, not by where the scene puts them.
    auto* cover = app.findFirst<GroundCover>(true);
    ASSERT_NE(cover, nullptr);
    EXPECT_GT(cover->size(), 1000u);
    GameObject* under = cover->gameObject().parent();
    ASSERT_NE(under, nullptr);
    ASSERT_NE(under->parent(), nullptr);
    GameObject* trees = under->parent()->child("Trees");
    ASSERT_NE(trees, nullptr);
    ASSERT_EQ(trees->children().size(), static_cast<std::size_t>(env.trees));

    // The layout's own sequence, drawn as the forest has always drawn it: a place, a height, a turn.
    Random rng(env.seed);
    std::set<ShapeMesh> kinds;
    for (GameObject* t : trees->children()) {
        glm::vec3 p(0.f);
        for (int tries = 0; tries < 32; ++tries) {
            p = {rng.range(-env.radius, env.radius), 0.f, rng.range(-env.radius, env.radius)};
            if (std::sqrt(p.x * p.x + p.z * p.z) >= env.clearingRadius) break;
        }
        const float height = rng.range(5.f, 9.f);
        rng.range(0.f, 360.f);
        // Standing on the ground: the shipped forest's hills raise the trees beyond the clearing.
        p.y = PhysicsWorld::of(app).ground().heightAt(p.x, p.z);
        EXPECT_EQ(t->transform.position(), p) << t->name();
        auto* c = t->getComponent<CapsuleCollider>();
        ASSERT_NE(c, nullptr) << t->name();
        EXPECT_FLOAT_EQ(c->height(), height) << t->name();
        EXPECT_FLOAT_EQ(c->radius(), 0.3f) << t->name();
        EXPECT_NE(t->getComponent<BlobShadow>(), nullptr) << t->name();
        kinds.insert(t->getComponent<Shape>()->mesh);
    }
    EXPECT_EQ(kinds, (std::set<ShapeMesh>{ShapeMesh::Trunk, ShapeMesh::BirchTrunk, ShapeMesh::DeadTrunk}));

    std::set<ShapeMesh> undergrowth;
    for (GameObject* o : under->children()) {
        EXPECT_EQ(o->getComponentInChildren<Collider>(true), nullptr) << o->name();
        if (auto* s = o->getComponent<Shape>()) undergrowth.insert(s->mesh);
    }
    EXPECT_EQ(undergrowth, (std::set<ShapeMesh>{ShapeMesh::Bush, ShapeMesh::Log, ShapeMesh::Rock}));
}

}  // namespace
}  // namespace fh
