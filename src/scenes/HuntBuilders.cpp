// Builders of the forest, the player and the creatures.
#include "scenes/HuntBuilders.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "level/HuntHooks.h"
#include "level/InvisiblePlayer.h"
#include "level/LocationDamage.h"
#include "level/PlaceRelief.h"
#include "level/WaveController.h"
#include "platform/core/Log.h"
#include "platform/kit/Animator.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/GunViewModel.h"
#include "platform/kit/MinimapMarker.h"
#include "platform/kit/NavAgent.h"
#include "platform/kit/WeaponSet.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/visual/BlobShadow.h"
#include "platform/visual/CreatureFigure.h"
#include "platform/visual/GroundCover.h"
#include "platform/visual/Shape.h"
#include "platform/visual/Terrain.h"
#include "platform/visual/WorldLight.h"
#include "progress/CarriedGun.h"
#include "scenes/ForestLook.h"

namespace fh {

namespace {

// Sets which layer pairs may touch, before buildForest makes any object. Pairs not named here keep
// whatever setting they already have, so a new layer needs its own line if it must be ignored.
void setUpPhysics(App& app) {
    PhysicsWorld& w = PhysicsWorld::of(app);
    w.setLayerCollision(HuntLayer::Creature, HuntLayer::Creature, false);
    // Creatures are the one layer the radar still meets. The loop switches off its pairing with
    // the other 31, its own included, so the player's 40-unit sphere does not react to trees,
    // rocks or trigger volumes.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != HuntLayer::Creature) w.setLayerCollision(HuntLayer::Radar, layer, false);
    w.setLayerCollision(HuntLayer::Volume, HuntLayer::Creature, false);
    w.setLayerCollision(HuntLayer::Volume, HuntLayer::Scenery, false);
}

// Adds the picture only; callers add colliders themselves, so a drawn size and a solid size can
// differ. The offset is the shape's centre from the object's origin, and the returned reference
// lets a caller set more, as the creature's head does.
Shape& addShape(GameObject& o, ShapeKind kind, glm::vec3 size, glm::vec3 offset, glm::vec4 color,
                ShapeMesh mesh) {
    auto& s = o.addComponent<Shape>();
    s.kind = kind;
    s.size = size;
    s.offset = offset;
    s.color = color;
    s.mesh = mesh;
    return s;
}

// The forest floor's picture only: bushes, fallen logs and stones without colliders (creatures and
// shots pass as through grass), and the ground cover near the eye.
template <class Spot, class Vary>
void buildUndergrowth(App& app, GameObject& parent, const EnvironmentDef& env, const ForestLook& look,
                      Random& variety, Spot&& spotFrom, Vary&& vary) {
    GameObject& under = app.createObject("Undergrowth", &parent);
    for (int i = 0; i < look.bushes; ++i) {
        GameObject& b = app.createObject("Bush" + std::to_string(i), &under);
        // Spots come from the looks' generator here, so changing the number of bushes, logs or
        // stones moves no tree or rock.
        b.transform.setPosition(spotFrom(variety));
        b.transform.setEulerAngles({0.f, variety.range(0.f, 360.f), 0.f});
        // The centre is raised by less than half the height, which sinks the bush slightly. With w
        // = 2 and a factor of 0.6, h is 1.2 and the centre 0.54, so the underside lies 0.06 below
        // the ground.
        const float w = variety.range(1.1f, 2.2f), h = w * variety.range(0.5f, 0.75f);
        addShape(b, ShapeKind::Sphere, {w, h, w * variety.range(0.8f, 1.1f)}, {0.f, h * 0.45f, 0.f},
                 vary(look.bush), ShapeMesh::Bush);
    }
    for (int i = 0; i < look.logs; ++i) {
        GameObject& l = app.createObject("Log" + std::to_string(i), &under);
        l.transform.setPosition(spotFrom(variety));
        l.transform.setEulerAngles({0.f, variety.range(0.f, 360.f), 0.f});
        const float d = variety.range(0.3f, 0.55f), length = variety.range(2.5f, 6.f);
        addShape(l, ShapeKind::Cylinder, {d, d, length}, {0.f, d * 0.4f, 0.f}, vary(look.log),
                 ShapeMesh::Log);
    }
    for (int i = 0; i < look.stones; ++i) {
        GameObject& s = app.createObject("Stone" + std::to_string(i), &under);
        s.transform.setPosition(spotFrom(variety));
        s.transform.setEulerAngles({0.f, variety.range(0.f, 360.f), 0.f});
        // Stones are half buried: size 0.5 gives a height of 0.3 and a centre at 0.075, leaving
        // 0.075 below the ground.
        const float size = variety.range(0.2f, 0.55f);
        addShape(s, ShapeKind::Sphere, {size, size * 0.6f, size * 0.9f}, {0.f, size * 0.15f, 0.f},
                 vary(look.rock), ShapeMesh::Rock);
    }

    // Grass and ferns on a jittered grid, thinned in broad patches so the floor is not an even lawn.
    const HeightField& ground = PhysicsWorld::of(app).ground();
    const float side = env.radius * 2;
    // The grid step that gives the wanted density: 4 clumps per square metre make a step of 0.5,
    // and a radius of 50 then gives 200 by 200 cells. The floor of 0.01 prevents a division by
    // zero and limits the step to 10.
    const float step = 1.f / std::sqrt(std::max(look.clumpsPerSquareMetre, 0.01f));
    const int n = static_cast<int>(side / step);
    std::vector<CoverClump> clumps;
    clumps.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) / 2);
    for (int zi = 0; zi < n; ++zi)
        for (int xi = 0; xi < n; ++xi) {
            // The random part is less than a cell wide or just reaches its edge, so a clump stays
            // in its own cell and the cover is uneven without large clusters or holes.
            const float x = -env.radius + (static_cast<float>(xi) + variety.range(0.f, 1.f)) * step;
            const float z = -env.radius + (static_cast<float>(zi) + variety.range(0.f, 1.f)) * step;
            // The product of sine and cosine lies between -1 and 1, so patch runs from 0 in the
            // thinnest places to 1 in the thickest. It depends on position alone and uses no
            // random draw.
            const float patch = 0.5f + 0.5f * std::sin(x * 0.11f + 1.7f * std::sin(z * 0.07f)) *
                                           std::cos(z * 0.09f - 0.6f * std::sin(x * 0.05f));
            // All seven draws for a cell are made before the test that may skip it. A change to
            // the thinning therefore removes or adds clumps without altering the others.
            const float keep = variety.range(0.f, 1.f);
            CoverClump c;
            c.rank = variety.range(0.f, 0.999f);
            c.yaw = variety.range(0.f, 6.2831853f);
            const bool fern = variety.range(0.f, 1.f) < look.fernShare;
            const float tone = variety.range(0.f, 1.f);
            // A quarter of the clumps survive where patch is 0, 62.5 percent at 0.5, and all of
            // them at 1.
            if (keep > 0.25f + 0.75f * patch) continue;
            c.kind = fern ? CoverKind::Fern : CoverKind::Grass;
            c.position = {x, ground.heightAt(x, z), z};
            // One tone sets both size and colour, so taller grass is also drier: tone 0.5 gives
            // scale 0.45 and a 20 percent mix of dry grass, tone 1 gives 0.6 and 80 percent.
            c.scale = fern ? 0.45f + 0.35f * tone : 0.3f + 0.3f * tone;
            c.color = fern ? look.fern * (0.85f + 0.3f * tone)
                           : glm::mix(look.grass, look.dryGrass, tone * tone * 0.8f);
            clumps.push_back(c);
        }
    GameObject& cover = app.createObject("GroundCover", &under);
    cover.addComponent<GroundCover>().lay(std::move(clumps), side, 8.f);
}

// The forest floor as drawn: the relief's heights at the drawn grid's points, so the ground seen is
// the ground walked on, and the place's colours for its texture.
void addGround(App& app, GameObject& parent, const PlaceDef& place, const HeightField& floor) {
    GameObject& ground = app.createObject("Ground", &parent);
    auto& t = ground.addComponent<Terrain>();
    const float half = place.environment.radius;
    // A relief is sampled at its own cell size; a flat floor has no detail to match, so a cell of
    // 2 is enough.
    const float cell = floor.flat() ? 2.f : floor.cell();
    // Counts points, one more than the cells. Radius 50 with cell 2 gives 51 points a side; with
    // cell 3 the rounding up gives 35, the last at 52, so the drawn ground always reaches the far
    // edge.
    const int side = static_cast<int>(std::ceil(2 * half / cell)) + 1;
    t.halfSize = half;
    t.origin = glm::vec2(-half);
    t.cell = cell;
    t.columns = t.rows = side;
    // Heights are stored row by row: r steps along z, c along x, and a point's index is r * side +
    // c. Both axes start at minus the radius, matching the origin set above.
    t.heights.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            t.heights[static_cast<std::size_t>(r) * static_cast<std::size_t>(side) +
                      static_cast<std::size_t>(c)] =
                floor.heightAt(-half + static_cast<float>(c) * cell, -half + static_cast<float>(r) * cell);
    t.grass = place.groundColors.grass;
    t.dirt = place.groundColors.dirt;
    t.litter = place.groundColors.litter;
    t.seed = place.environment.seed;
    // Raised last, once the heights, colours and seed hold their new values.
    ++t.revision;
}

// The scenery's look as the place says it: its tree kinds' shares, how many bushes, and the grass
// clumps tinted after the ground's own grass and litter.
ForestLook forestLookOf(const PlaceDef& place) {
    ForestLook look;
    const TreeKindWeights& w = place.treeKinds;
    look.pine.weight = w.pine;
    look.birch.weight = w.birch;
    look.dead.weight = w.dead;
    // The weight multiplies the look's default count and is rounded to the nearest whole bush: 30
    // bushes at 1.5 become 45, and a weight of 0 leaves none.
    look.bushes = static_cast<int>(std::lround(static_cast<float>(look.bushes) * w.bush));
    const GroundColors shipped;
    const auto tint = [](glm::vec3 drawn, glm::vec3 shippedGround, glm::vec3 ground) {
        // Scales each channel by how far the place's ground departs from the default ground. A
        // drawn 0.4 over a default of 0.2 and a place's 0.3 becomes 0.6. The floor of 0.01 avoids
        // dividing by zero, and the clamp keeps bright grounds within the colour range.
        return glm::clamp(drawn * ground / glm::max(shippedGround, glm::vec3(0.01f)), glm::vec3(0.f),
                          glm::vec3(1.f));
    };
    look.grass = tint(look.grass, shipped.grass, place.groundColors.grass);
    look.dryGrass = tint(look.dryGrass, shipped.litter, place.groundColors.litter);
    look.fern = tint(look.fern, shipped.grass, place.groundColors.grass);
    return look;
}

}  // namespace

// The order matters: layers are set before objects exist, and the ground is shaped before anything
// is placed on it. Trees and rocks come next, then the undergrowth, then the level's hiding
// places.
void buildForest(App& app, GameObject& parent, const PlaceDef& place, const LevelDef& level) {
    installHuntHooks(app);
    setUpPhysics(app);
    const EnvironmentDef& env = place.environment;
    // A reference, not a copy: it is taken before the relief is shaped, and the later height
    // lookups must see the shaped ground.
    const HeightField& floor = PhysicsWorld::of(app).ground();
    shapeGround(place, PhysicsWorld::of(app).ground());

    addGround(app, parent, place, floor);

    // The layout has its own seed, so the forest is the same whatever the run's seed.
    Random rng(env.seed);
    // The looks (tree kinds, colours, the undergrowth, the grass) draw from their own sequence, so the
    // layout's trees and rocks, which the simulation meets, stand where they always have.
    Random variety(env.seed * 2654435761u + 0x9e3779b9u);
    const ForestLook look = forestLookOf(place);
    auto spotFrom = [&](Random& r) {
        // Draws points in the square until one falls outside the clearing. After 32 tries the last
        // point is used even if it is inside, so an oversized clearing cannot hang the build. Each
        // try takes two draws, so the clearing's radius also affects what the generator gives
        // afterwards.
        glm::vec3 p(0.f);
        for (int tries = 0; tries < 32; ++tries) {
            p = {r.range(-env.radius, env.radius), 0.f, r.range(-env.radius, env.radius)};
            if (std::sqrt(p.x * p.x + p.z * p.z) >= env.clearingRadius) break;
        }
        return floor.raised(p);
    };
    auto spot = [&]() { return spotFrom(rng); };
    auto vary = [&](glm::vec3 c) {
        // Brightness varies by the whole spread, while red and green each shift by up to a quarter
        // of it. A spread of 0.2 gives a factor of 0.8 to 1.2 and shifts of up to 0.05. Each call
        // advances the looks' generator, never the layout's.
        const float s = look.colourSpread;
        return glm::vec4(
            glm::clamp(c * variety.range(1.f - s, 1.f + s) +
                           glm::vec3(variety.range(-s, s) * 0.25f, variety.range(-s, s) * 0.25f, 0.f),
                       glm::vec3(0.f), glm::vec3(1.f)),
            1.f);
    };
    auto shadow = [](GameObject& o, float radius, float darkness) {
        auto& b = o.addComponent<BlobShadow>();
        b.radius = radius;
        b.darkness = darkness;
    };
    GameObject& trees = app.createObject("Trees", &parent);
    const float kinds = look.pine.weight + look.birch.weight + look.dead.weight;
    for (int i = 0; i < env.trees; ++i) {
        GameObject& t = app.createObject("Tree" + std::to_string(i), &trees);
        t.setLayer(HuntLayer::Scenery);
        // Position, height and yaw are drawn from the layout's generator in this order. Adding,
        // removing or swapping a draw here would move the trees after it and the rocks.
        t.transform.setPosition(spot());
        float height = rng.range(5.f, 9.f);
        t.transform.setEulerAngles({0.f, rng.range(0.f, 360.f), 0.f});
        // Picks a kind in proportion to its weight. With pine 3, birch 1 and dead 1 the draw runs
        // to 5: below 3 is a pine, below 4 a birch, the rest dead trees.
        const float pick = variety.range(0.f, kinds);
        const float girth = variety.range(0.85f, 1.2f);
        if (pick < look.pine.weight) {
            const float width = 2.6f * variety.range(0.85f, 1.15f);
            addShape(t, ShapeKind::Cylinder, {0.5f * girth, height * 0.45f, 0.5f * girth},
                     {0.f, height * 0.225f, 0.f}, vary(look.pine.trunk), ShapeMesh::Trunk);
            // The cone starts exactly where the trunk ends and rises a tenth above the nominal
            // height. At height 8 the trunk ends at 3.6 and the crown reaches 8.8, while the
            // collider stops at 8.
            addShape(t, ShapeKind::Cone, {width, height * 0.65f, width},
                     {0.f, height * 0.45f + height * 0.325f, 0.f}, vary(look.pine.crown), ShapeMesh::Crown);
            shadow(t, look.pine.shadowRadius * width / 2.6f, 0.45f);
        } else if (pick < look.pine.weight + look.birch.weight) {
            const float width = height * variety.range(0.36f, 0.48f);
            addShape(t, ShapeKind::Cylinder, {0.3f * girth, height * 0.8f, 0.3f * girth},
                     {0.f, height * 0.4f, 0.f}, vary(look.birch.trunk), ShapeMesh::BirchTrunk);
            // The crown overlaps the trunk and hides its top: at height 8 the trunk ends at 6.4
            // and the crown spans 3.92 to 7.92.
            addShape(t, ShapeKind::Sphere, {width, height * 0.5f, width}, {0.f, height * 0.74f, 0.f},
                     vary(look.birch.crown), ShapeMesh::LeafyCrown);
            shadow(t, look.birch.shadowRadius * width / 2.8f, 0.4f);
        } else {
            const float spread = height * variety.range(0.3f, 0.42f);
            addShape(t, ShapeKind::Cylinder, {spread * girth, height * 0.8f, spread * girth},
                     {0.f, height * 0.4f, 0.f}, vary(look.dead.trunk), ShapeMesh::DeadTrunk);
            shadow(t, look.dead.shadowRadius, 0.3f);
        }
        // The capsule is the same for all three kinds and uses only the layout's height, so
        // changing the tree mix or girth does not change what bodies bump into.
        auto& c = t.addComponent<CapsuleCollider>();
        c.setRadius(0.3f);
        c.setHeight(height);
        c.setCenter({0.f, height / 2, 0.f});
    }
    GameObject& rocks = app.createObject("Rocks", &parent);
    for (int i = 0; i < env.rocks; ++i) {
        GameObject& r = app.createObject("Rock" + std::to_string(i), &rocks);
        r.setLayer(HuntLayer::Scenery);
        // Size comes from the layout's generator because it sets the collider; the yaw below only
        // turns the picture, so it comes from the looks' generator.
        float size = rng.range(0.6f, 1.8f);
        r.transform.setPosition(spot());
        r.transform.setEulerAngles({0.f, variety.range(0.f, 360.f), 0.f});
        addShape(r, ShapeKind::Sphere, glm::vec3(size), {0.f, size * 0.3f, 0.f}, vary(look.rock),
                 ShapeMesh::Rock);
        auto& c = r.addComponent<SphereCollider>();
        // The sphere matches the drawn rock and is partly sunk: a rock of size 1 reaches 0.2 below
        // the ground and 0.8 above it.
        c.setRadius(size / 2);
        c.setCenter({0.f, size * 0.3f, 0.f});
    }
    buildUndergrowth(app, parent, env, look, variety, spotFrom, vary);
    for (std::size_t i = 0; i < level.hidingPlaces.size(); ++i) {
        const HidingPlaceDef& h = level.hidingPlaces[i];
        GameObject& o = app.createObject("HidingPlace" + std::to_string(i), &parent);
        o.setLayer(HuntLayer::Volume);
        o.transform.setPosition(floor.raised(h.position));
        addShape(o, ShapeKind::Box, h.size, {0.f, 0.f, 0.f}, {0.2f, 0.3f, 0.15f, 0.6f}, ShapeMesh::Bush);
        auto& c = o.addComponent<BoxCollider>();
        // A trigger rather than a solid box, so the player can walk in. It has the same size and
        // centre as the drawn bush, so the cover seen is the cover that counts.
        c.setTrigger(true);
        c.setSize(h.size);
        o.addComponent<InvisiblePlayer>();
    }
}

void addLevelLight(GameObject& level, const LightDef& light) {
    // The light is a component of the level's own object, so it belongs to that level and not to
    // the shared forest.
    copyLight(light, level.addComponent<WorldLight>());
}

bool loadGuns(App& app, GunsFile& out) {
    const std::filesystem::path guns = app.config().contentFile(app.config().gunsFile, "guns.json");
    std::string error;
    if (loadGunsFile(guns, out, error)) return true;
    // The loader's message is logged here; the caller learns only that loading failed.
    Log::error(error);
    return false;
}

// Needs the shaped ground for the start height. The gear builders run after it: they look up the
// FPSPlayer and WeaponSet added here, and use them without a check in places.
GameObject& buildPlayer(App& app, const LevelDef& level, const std::vector<Weapon>& guns) {
    GameObject& player = app.createObject("Player");
    player.setTag("Player");
    player.setLayer(HuntLayer::Player);
    player.transform.setPosition(PhysicsWorld::of(app).ground().raised(level.startPosition));
    player.transform.setEulerAngles(level.startRotation);
    // The name matters: buildPlayerGear finds this child by it and adds the viewing camera to it.
    // The height of 1.6 must agree with eyeHeight below.
    GameObject& camera = app.createObject("Camera", &player);
    camera.transform.setLocalPosition({0.f, 1.6f, 0.f});
    camera.addComponent<GunViewModel>();

    player.addComponent<Rigidbody>().followsGround = true;
    auto& body = player.addComponent<CapsuleCollider>();
    body.setRadius(0.4f);
    body.setHeight(1.8f);
    // Half the capsule's height, which puts its lower end at the player's origin, on the ground.
    body.setCenter({0.f, 0.9f, 0.f});
    auto& fps = player.addComponent<FPSPlayer>();
    fps.eyeHeight = 1.6f;
    auto& weapons = player.addComponent<WeaponSet>();

    CarriedGuns carried = carriedGuns(prefsFor(app), guns);
    // With no carried gun the set gets one default Weapon, so it is never empty. Only the list is
    // moved out of carried, so reading its current index afterwards is still valid.
    weapons.weapons = carried.weapons.empty() ? std::vector<Weapon>{Weapon{}} : std::move(carried.weapons);
    weapons.currentWeapon = carried.current;

    // A separate child, so the wide trigger follows the player but has its own layer; on the
    // player's layer it would meet far more than creatures.
    GameObject& radar = app.createObject("Radar", &player);
    radar.setTag("Radar");
    radar.setLayer(HuntLayer::Radar);
    auto& range = radar.addComponent<SphereCollider>();
    range.setTrigger(true);
    range.setRadius(40);
    return player;
}

// Builds one animal as a root that moves and thinks, with body and head children that take hits. A
// null model means plain shapes are drawn on those children; the colliders are the same either
// way.
GameObject& buildCreature(App& app, GameObject& waveParent, const CreaturePlacement& placement,
                          const CreatureKind& kind, const CreatureLook& look, const FigureModel* model,
                          int barIndex) {
    GameObject& c = app.createObject(placement.name, &waveParent);
    c.setTag("NPC");
    c.setLayer(HuntLayer::Creature);
    c.transform.setPosition(PhysicsWorld::of(app).ground().raised(placement.position));
    c.transform.setEulerAngles({0.f, placement.yaw, 0.f});

    c.addComponent<Rigidbody>().followsGround = true;
    auto& agent = c.addComponent<NavAgent>();
    agent.speed = kind.walkSpeed;
    c.addComponent<Animator>();
    auto& damage = c.addComponent<CreatureDamage>();
    damage.hitPoints = kind.health;
    damage.initialHitPoints = kind.health;
    damage.isFriendly = placement.friendly;
    damage.characterNumber = barIndex;
    damage.removeBodyDelay = -1;  // a kill lies where it fell until the level ends
    auto& ai = c.addComponent<CreatureAI>();
    ai.walkSpeed = kind.walkSpeed;
    ai.runSpeed = kind.runSpeed;
    ai.injuredSpeed = kind.injuredSpeed;
    ai.attackDamage = kind.attackDamage;
    ai.behaviour = kind.behaviour;
    ai.chargeClip = look.sounds.charge;
    ai.hurtClip = look.sounds.hurt;
    ai.deathClip = look.sounds.death;
    ai.stepClip = look.sounds.step;
    // Measured from the middle of the body, which its head reaches beyond. It bites from most of a
    // metre off its nose and is never let nearer than half a metre of it to the player's eyes.
    const float headRadius = std::max(0.15f, kind.size.x * 0.3f);
    // Reaches a little past the front of the head. A body 0.6 wide and 1.6 long has a head radius
    // of 0.18 and a reach of about 1.2, so it attacks from about 1.9 and stops at about 1.5. The
    // stopping distance must stay below the attack range, or the creature could never get close
    // enough to bite.
    const float reach = kind.size.z / 2 + headRadius * 2.2f;
    ai.attackRange = reach + 0.7f;
    ai.closestApproach = reach + 0.3f;
    ai.home = placement.position;
    auto& marker = c.addComponent<MinimapMarker>();
    marker.color = look.mark;
    marker.setEnabled(false);

    const glm::vec3 size = kind.size;
    auto& shadow = c.addComponent<BlobShadow>();
    shadow.radius = 0.55f * std::max(size.x, size.z);
    shadow.darkness = 0.5f;
    GameObject& bodyObj = app.createObject("Body", &c);
    bodyObj.setTag("NPC");
    bodyObj.setLayer(HuntLayer::Creature);
    bodyObj.transform.setLocalPosition({0.f, size.y * 0.5f, 0.f});
    // Centred at half the height and 0.6 of it tall, the body spans 0.2 to 0.8 of the creature's
    // height, which leaves the legs outside the hit zone.
    glm::vec3 bodySize{size.x, size.y * 0.6f, size.z};
    if (!model) addShape(bodyObj, ShapeKind::Box, bodySize, {0.f, 0.f, 0.f}, look.fur, look.body);
    bodyObj.addComponent<BoxCollider>().setSize(bodySize);
    auto& bodyZone = bodyObj.addComponent<LocationDamage>();
    // Both zones point to the same AI, so hits on either child reach one creature.
    bodyZone.AIComponent = &ai;

    GameObject& headObj = app.createObject("Head", &c);
    headObj.setTag("NPC");
    headObj.setLayer(HuntLayer::Creature);
    // Set less than one radius ahead of the body's front, so the two colliders overlap and no gap
    // lies between them.
    headObj.transform.setLocalPosition({0.f, size.y * 0.85f, size.z / 2 + headRadius * 0.6f});
    if (!model)
        addShape(headObj, ShapeKind::Sphere, glm::vec3(headRadius * 2), {0.f, 0.f, 0.f}, look.fur,
                 ShapeMesh::Head)
            .lowersWhileShying = true;
    headObj.addComponent<SphereCollider>().setRadius(headRadius);
    auto& headZone = headObj.addComponent<LocationDamage>();
    headZone.AIComponent = &ai;
    headZone.isHead = true;
    headZone.damageMultiplier = 3;
    headZone.headShot = "headshot";
    headZone.sloMoKillChance = 0.25f;
    headZone.sloMoTime = 0.9f;

    if (model) {
        // Drawn as the kind's animal, fitted to the body and head zones made above.
        auto& figure = c.addComponent<CreatureFigure>();
        figure.model = *model;
        figure.size = size;
        // Read from the head object, so the head must be placed before this; the figure then
        // matches the zone that takes the hits.
        figure.headCentre = headObj.transform.localPosition();
        figure.headRadius = headRadius;
        figure.headZone = headObj.id();
        figure.mark = look.mark;
        // The midpoint of the two speeds: walking at 2 and running at 8 puts the change at 5.
        figure.runAbove = (kind.walkSpeed + kind.runSpeed) / 2;
        figure.hostile = !placement.friendly;
    }

    // Friendly animals are never added to the wave. The controller is made with the first hostile
    // creature and reused for later ones, so a parent with only friendly animals gets none from
    // here.
    if (!placement.friendly) {
        auto* wave = waveParent.getComponent<WaveController>();
        if (!wave) wave = &waveParent.addComponent<WaveController>();
        wave->addEnemy(ai);
    }
    return c;
}

}  // namespace fh
