// The creature rig: a hostile creature's head stays inside the simulation's head zone in every pose
// (a friendly one lowers it to graze), a foot on the ground does not slide at any pace, and the rest pose is
// what is drawn with the motion switched off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/CreatureModel.h"
#include "platform/render/MeshFactory.h"
#include "platform/visual/CreatureFigure.h"
#include "platform/visual/Posture.h"

namespace fh {
namespace {

// Builds like the shipped kinds, fitted the way the scene builder fits them, with the muzzle at
// its shortest and longest.
struct Build {
    glm::vec3 size;
    float snout;
};

std::vector<Build> builds() {
    std::vector<Build> out;
    for (const glm::vec3 size : {glm::vec3(0.8f, 1.5f, 1.8f), glm::vec3(0.7f, 1.1f, 1.6f),
                                 glm::vec3(1.2f, 1.6f, 2.4f), glm::vec3(1.6f, 2.2f, 3.f)})
        for (const float snout : {0.f, 1.f})
            out.push_back({size, snout});
    return out;
}

void fit(CreatureFigure& f, const Build& b) {
    f.size = b.size;
    f.headRadius = std::max(0.15f, b.size.x * 0.3f);
    f.headCentre = {0.f, b.size.y * 0.85f, b.size.z / 2 + f.headRadius * 0.6f};
    f.model.snout = b.snout;
    f.model.hunch = b.size.x > 1 ? 0.8f : 0;
    f.model.crown = b.size.x > 1.5f ? CrownShape::Horns : CrownShape::Antlers;
    f.runAbove = 3.5f;
    f.hostile = true;
}

struct Pose {
    const char* name;
    float speed;  // m/s over the ground
    std::function<void(Posture&, float t)> set;
};

const std::vector<Pose>& poses() {
    static const std::vector<Pose> all = {
        {"standing", 0, [](Posture&, float) {}},
        {"walking", 1.4f, [](Posture&, float) {}},
        {"running", 7, [](Posture&, float) {}},
        {"charging", 6, [](Posture& p, float) { p.hunting = true; }},
        {"biting", 0,
         [](Posture& p, float) {
             p.hunting = true;
             p.attacking = true;
         }},
        {"flinching", 1.4f, [](Posture& p, float t) { p.sinceHit = std::fmod(t, 0.6f); }},
        {"limping", 0.9f, [](Posture& p, float) { p.injured = true; }},
        {"struggling in a trap", 0, [](Posture& p, float) { p.trapped = true; }},
        {"limping off a trap", 0.8f, [](Posture& p, float) { p.trapped = true; }},
        {"startled", 0, [](Posture& p, float) { p.startled = true; }},
        {"shying", 2, [](Posture& p, float) { p.shying = true; }},
        {"feeding", 0, [](Posture& p, float) { p.grazing = true; }},
    };
    return all;
}

// Plays `seconds` at 60 Hz, calling `each` with the parts of every frame.
void play(const CreatureFigure& figure, const Pose& pose, float seconds,
          const std::function<void(const std::vector<FigurePart>&, float t)>& each, bool animated = true) {
    RigMotion motion;
    std::vector<FigurePart> parts;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        const float t = static_cast<float>(frame) / 60.f;
        Posture posture;
        pose.set(posture, t);
        RigInput in;
        in.dt = 1.f / 60.f;
        in.moved = pose.speed / 60.f;
        in.animated = animated;
        parts.clear();
        CreatureRig::pose(figure, &posture, in, motion, parts);
        each(parts, t);
    }
}

TEST(CreatureRig, TheHeadStaysInsideTheHeadZoneInEveryPoseThatIsShotAt) {
    const std::vector<MeshVertex> skull = MeshFactory::build(MeshId::Sphere);
    const std::vector<MeshVertex> muzzle = MeshFactory::build(MeshId::Snout);
    for (const Build& build : builds())
        for (const Pose& pose : poses()) {
            CreatureFigure figure;
            fit(figure, build);
            float worst = 0;
            int headParts = -1;
            play(figure, pose, 4, [&](const std::vector<FigurePart>& parts, float) {
                int n = 0;
                for (const FigurePart& part : parts) {
                    if (!part.head) continue;
                    ++n;
                    for (const MeshVertex& v : part.mesh == MeshId::Snout ? muzzle : skull) {
                        const glm::vec3 p(part.model * glm::vec4(v.position, 1.f));
                        worst = std::max(worst, glm::length(p - figure.headCentre) / figure.headRadius);
                    }
                }
                headParts = n;
            });
            EXPECT_EQ(headParts, 2) << pose.name;
            EXPECT_LE(worst, 1.f) << pose.name << ": the head reaches " << worst
                                  << " of the zone's radius from its centre (size " << figure.size.x << ")";
        }
}

TEST(CreatureRig, AFootOnTheGroundStaysWhereItWasPutAtEveryPace) {
    const std::vector<MeshVertex> shin = MeshFactory::build(MeshId::Shin);
    float lowest = 0;
    for (const MeshVertex& v : shin)
        lowest = std::min(lowest, v.position.y);
    for (const Build& build : builds())
        for (const float speed : {0.8f, 1.4f, 2.5f, 5.f, 7.5f}) {
            CreatureFigure figure;
            fit(figure, build);
            const Pose pose{"moving", speed, [](Posture&, float) {}};
            std::vector<glm::vec3> last(4, glm::vec3(-1.f));
            float worstSlide = 0;
            int planted = 0;
            int frame = 0;
            play(figure, pose, 4, [&](const std::vector<FigurePart>& parts, float) {
                ++frame;
                const float travelled = speed * static_cast<float>(frame) / 60.f;
                int leg = 0;
                for (const FigurePart& part : parts) {
                    if (part.mesh != MeshId::Shin) continue;
                    // The sole's middle, in the world: the creature has walked `travelled` along +z.
                    glm::vec3 sole(part.model * glm::vec4(0.f, lowest, 0.f, 1.f));
                    sole.z += travelled;
                    const bool down = sole.y < 0.001f;  // a lifting foot is off the ground within a frame
                    // Past the first second and a half, once the gait has settled.
                    if (down && last[leg].y >= 0 && frame > 90) {
                        worstSlide = std::max(worstSlide, std::abs(sole.z - last[leg].z));
                        ++planted;
                    }
                    last[leg] = down ? sole : glm::vec3(-1.f);
                    ++leg;
                }
                EXPECT_EQ(leg, 4);
            });
            EXPECT_GT(planted, 60) << "at " << speed << " m/s a foot is seldom on the ground";
            // Within 4 mm a frame (under half a pixel at 10 m on a 1280 wide screen): the frame a foot
            // lifts or lands it is a hair off the ground.
            EXPECT_LT(worstSlide, 0.004f) << "a foot slides at " << speed << " m/s";
        }
}

TEST(CreatureRig, WithTheMotionOffEveryFrameIsTheRestPose) {
    CreatureFigure figure;
    fit(figure, builds().front());
    std::vector<FigurePart> rest;
    RigMotion still;
    CreatureRig::pose(figure, nullptr, RigInput{0.f, 0.f, 0.f, false}, still, rest);
    for (const Pose& pose : poses())
        play(
            figure, pose, 1,
            [&](const std::vector<FigurePart>& parts, float) {
                ASSERT_EQ(parts.size(), rest.size());
                for (std::size_t i = 0; i < parts.size(); ++i)
                    EXPECT_EQ(parts[i].model, rest[i].model) << pose.name << ", part " << i;
            },
            false);
}

}  // namespace
}  // namespace fh
