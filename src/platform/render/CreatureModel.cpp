// The creature rig's parts and poses. Lengths are worked out from the figure each frame (a few dozen
// multiplications): nothing is cached that a change of the figure could leave stale.
#include "platform/render/CreatureModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/visual/CreatureFigure.h"
#include "platform/visual/Posture.h"

namespace fh {

namespace {

constexpr float kPi = 3.14159265358979f;
// How far the skull and muzzle reach from the head zone's centre, in zone radii, in their rest
// place; rotations about the centre keep it, so only moving the head away from the centre spends
// what is left of the radius.
constexpr float kHeadReach = 0.83f;
constexpr float kHeadSlack = 0.15f;  // kHeadReach + kHeadSlack stays inside the zone
static_assert(kHeadReach + kHeadSlack < 1.f, "the head must stay inside its zone");

float ease(float current, float target, float rate, float dt) {
    return current + (target - current) * std::min(1.f, rate * dt);
}

float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

glm::mat4 rotX(float degrees) {
    return glm::rotate(glm::mat4(1.f), glm::radians(degrees), glm::vec3(1, 0, 0));
}
glm::mat4 rotY(float degrees) {
    return glm::rotate(glm::mat4(1.f), glm::radians(degrees), glm::vec3(0, 1, 0));
}
glm::mat4 rotZ(float degrees) {
    return glm::rotate(glm::mat4(1.f), glm::radians(degrees), glm::vec3(0, 0, 1));
}

glm::mat4 placed(glm::vec3 at, glm::vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1.f), at), size);
}

// A part whose mesh hangs from y = 0 down to y = -1 (or is centred on its axis), stretched from
// `from` along `dir` over `length`, `width` across.
glm::mat4 along(glm::vec3 from, glm::vec3 dir, float length, float width, float depth) {
    const glm::vec3 y = -glm::normalize(dir);
    glm::vec3 ref(1, 0, 0);
    if (std::abs(glm::dot(ref, y)) > 0.95f) ref = glm::vec3(0, 0, 1);
    const glm::vec3 z = glm::normalize(glm::cross(ref, y));
    const glm::vec3 x = glm::cross(y, z);
    glm::mat4 m(1.f);
    m[0] = glm::vec4(x * width, 0);
    m[1] = glm::vec4(y * length, 0);
    m[2] = glm::vec4(z * depth, 0);
    m[3] = glm::vec4(from, 1);
    return m;
}

glm::vec3 point(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.f));
}

// Which way the foot is in its cycle: forward of its rest place (z) and up (y), in metres, for a
// cycle position `p` (0 to 1), the share of the cycle it stands on the ground `duty` and the
// distance the body covers in a cycle `stride`. On the ground the foot goes back exactly as fast as
// the body goes forward, so it does not slide.
glm::vec2 footAt(float p, float duty, float stride, float lift) {
    const float sweep = stride * duty;
    if (p < duty) return {sweep * (0.5f - p / duty), 0.f};
    const float u = (p - duty) / (1 - duty);
    return {sweep * (-0.5f + u * u * (3 - 2 * u)), lift * std::sin(kPi * u)};
}

struct Leg {
    float x, z;  // the hip, across and along the body
    bool front;
};

}  // namespace

float CreatureRig::headSlack(const CreatureFigure& figure) {
    return kHeadSlack * figure.headRadius;
}

glm::vec4 CreatureRig::bounds(const CreatureFigure& f) {
    const float reach =
        std::max({f.size.y, f.size.z * 0.5f + f.headRadius * 2, f.size.x}) + f.model.crownSize * f.size.y;
    return {0.f, f.size.y * 0.5f, f.size.z * 0.1f, reach};
}

glm::mat4 CreatureRig::pose(const CreatureFigure& figure, const Posture* posture, const RigInput& in,
                            RigMotion& m, std::vector<FigurePart>& out) {
    const FigureModel& f = figure.model;
    const glm::vec3 size = figure.size;
    const float r = figure.headRadius;
    const float dt = in.animated ? std::max(0.f, in.dt) : 0.f;
    const bool dead = posture && posture->dead;
    const bool hunting = posture && posture->hunting && !dead;
    const bool attacking = posture && posture->attacking && !dead;
    const bool injured = posture && posture->injured && !dead;
    const bool trapped = posture && posture->trapped && !dead;
    const bool startled = posture && posture->startled && !dead;
    const bool shying = posture && posture->shying && !dead;
    // Only a friendly creature takes its head down to the grass, out of its head zone: a hostile one
    // feeds nose down with its head where the simulation hits it.
    const bool feeding = posture && !dead && !hunting && posture->grazing;
    const bool grazing =
        !figure.hostile && !dead && !hunting && !startled && (feeding || f.idle == IdleHabit::Graze);
    m.clock += dt;
    const float t = static_cast<float>(m.clock);

    // ---- proportions
    const float torsoW = f.torso.x * size.x, torsoH = f.torso.y * size.y, torsoL = f.torso.z * size.z;
    const float belly = f.legHeight * size.y;
    const float torsoY = belly + torsoH * 0.5f;
    const float hipY = belly + torsoH * 0.3f;
    const float legW = f.legWidth * size.x;
    // Longer than the hip is high, so that a leg can reach forward and back of the hip with the foot on
    // the ground: it stands with its joints a little bent.
    const float upper = hipY * 0.58f, lower = hipY * 0.58f;
    const float neckW = f.neckWidth * size.x;

    // ---- motion: ground speed, walking or running, the cycle
    if (in.animated && dt > 0) {
        const float v = std::min(in.moved / dt, 30.f);
        m.speed = ease(m.speed, v, 12.f, dt);
    } else if (!in.animated) {
        m.speed = 0;
    }
    m.running = ease(m.running, m.speed > figure.runAbove ? 1.f : 0.f, 5.f, dt);
    const float moving = dead ? 0.f : smooth(0.1f, 0.45f, m.speed);
    const float stride = std::max(0.05f, (f.walkStride + (f.runStride - f.walkStride) * m.running) * hipY);
    if (in.animated && !dead) m.gait += in.moved / stride;
    const float cycle = static_cast<float>(m.gait - std::floor(m.gait));
    // The share of a cycle a foot is on the ground. The foot sweeps stride * duty under the hip while
    // it is, which the leg's reach bounds: a longer stride is a shorter time on the ground.
    const float reachable = std::sqrt(std::max(0.f, (upper + lower) * (upper + lower) * 0.9f - hipY * hipY));
    const float duty = std::min(0.62f + (0.38f - 0.62f) * m.running, 2 * reachable / stride);
    // Walking: one foot after another, hind then fore on each side; running: a gallop, the hind
    // pair then the fore pair.
    const std::array<float, 4> walkOffset{0.25f, 0.75f, 0.f,
                                          0.5f};  // left fore, right fore, left hind, right hind
    const std::array<float, 4> runOffset{0.55f, 0.65f, 0.f, 0.1f};
    const float lift = hipY * (0.14f + 0.1f * m.running);

    // ---- the whole body: bob, pitch, roll, surge
    float bob = 0, pitch = 0, roll = 0, surge = 0;
    const float swing = 2 * kPi * cycle;
    bob += moving * ((1 - m.running) * 0.012f * size.y * std::cos(2 * swing) +
                     m.running * -0.03f * size.y * std::sin(swing) * std::sin(swing));
    pitch += moving * m.running * 4.f * std::sin(swing);
    float headPitch = 0, headYaw = 0, earPitch = 0, tailLift = 0, tailWag = 0;
    glm::vec3 headShift(0.f);
    const int badLeg = 3;  // the right hind, lamed
    const float limp = trapped ? 1.f : injured ? 0.7f : 0.f;
    if (limp > 0 && moving > 0.05f) {
        // It drops onto the bad leg while that leg bears it, and rolls off it.
        const float p =
            std::fmod(cycle + walkOffset[badLeg] * (1 - m.running) + runOffset[badLeg] * m.running, 1.f);
        const float bearing = p < duty ? std::sin(kPi * p / duty) : 0.f;
        bob -= limp * moving * 0.05f * size.y * bearing;
        roll += limp * moving * 5.f * bearing;
        headPitch += limp * moving * 14.f * bearing;
    }
    const bool struggling = trapped && m.speed < 0.3f && in.animated;
    if (struggling) {
        // Held by a leg: it lunges against the trap, twisting.
        surge += 0.04f * size.z * std::max(0.f, std::sin(t * 11.f));
        roll += 5.f * std::sin(t * 7.f);
        pitch += 3.f * std::sin(t * 11.f);
        headPitch += 16.f * std::sin(t * 5.f);
        headYaw += 14.f * std::sin(t * 3.3f);
        tailLift += 0.4f;
    }
    const bool charging = hunting && m.running > 0.3f;
    if (charging) {
        pitch += 5.f;
        headPitch += 14.f;
        earPitch -= 40.f;
        tailLift += 0.5f;
    } else if (hunting) {
        headPitch += 8.f;
        earPitch -= 30.f;
    }
    if (attacking) {
        m.bite = m.bite < 0 ? 0.f : m.bite + dt;
        // A bite every attack interval: a lunge and a snap, a third of a second out and back.
        const float b = std::fmod(m.bite, 1.5f);
        const float lunge = b < 0.4f ? std::sin(kPi * b / 0.4f) : 0.f;
        surge += 0.07f * size.z * lunge;
        pitch += 7.f * lunge;
        headPitch += -22.f * lunge;
        headShift.z += 0.12f * r * lunge;
        earPitch -= 45.f;
    } else {
        m.bite = -1;
    }
    if (posture && !dead && posture->sinceHit >= 0 && posture->sinceHit < 0.4f && in.animated) {
        // A flinch: jerked back and aside by the hit, settling within half a second.
        const float k = 1.f - posture->sinceHit / 0.4f;
        const float jolt = k * k * std::sin(posture->sinceHit * 38.f);
        surge -= 0.05f * size.z * k * k;
        roll += 7.f * jolt;
        pitch -= 6.f * jolt;
        headShift.z -= 0.12f * r * k;
        headYaw += 18.f * jolt;
    }
    if (startled) {
        headPitch -= 18.f;
        earPitch += 15.f;
        tailLift += 1.f;
    }
    if (shying) headPitch += 30.f;
    if (feeding && figure.hostile) headPitch += 40.f + 6.f * std::sin(t * 4.f);
    const bool resting = !hunting && !attacking && !struggling && moving < 0.3f;
    if (resting && in.animated) {
        // Looking about now and then; predators nose the air in short bouts.
        headYaw += 22.f * std::sin(t * 0.37f) * smooth(0.2f, 0.8f, std::sin(t * 0.21f + 1.f));
        if (f.idle == IdleHabit::Sniff) {
            const float bout = smooth(0.5f, 0.9f, std::sin(t * 0.6f));
            headPitch += bout * (14.f + 6.f * std::sin(t * 19.f));
            headShift.y += bout * 0.06f * r * std::sin(t * 19.f);
            tailWag += 12.f * std::sin(t * 2.2f);
        }
        earPitch += 10.f * std::max(0.f, std::sin(t * 1.3f) * std::sin(t * 3.1f));
    }
    if (moving > 0.3f) tailWag += 8.f * std::sin(swing * 2);
    m.headDown = ease(m.headDown, grazing && resting ? 1.f : 0.f, 2.5f, dt);
    if (!in.animated) m.headDown = grazing && resting ? 1.f : 0.f;
    if (!in.animated) {
        bob = pitch = roll = surge = headPitch = headYaw = earPitch = tailWag = tailLift = 0;
        headShift = glm::vec3(0.f);
    }
    // Inside the head zone, whatever the moves add up to.
    const float slack = headSlack(figure);
    if (glm::length(headShift) > slack) headShift *= slack / glm::length(headShift);

    // ---- the fall on death
    glm::mat4 whole(1.f);
    m.lift = 0;
    glm::vec4 tint(1.f);
    if (dead) {
        if (m.deadFor < 0) m.deadFor = 0;
        m.deadFor += dt;
        float k = in.animated ? std::clamp(m.deadFor / 0.7f, 0.f, 1.f) : 1.f;
        k = k * k * (3 - 2 * k);
        // The kit lays it on its side at once (a roll of 90 degrees about its feet): the pose turns
        // it from upright into that over most of a second.
        const bool laidDown = std::abs(std::abs(in.rootRoll) - 90.f) < 30.f;
        whole = rotZ(laidDown ? -(1 - k) * in.rootRoll : 88.f * k);
        // Rolled about its feet its flank would be half in the ground: lifted onto it.
        m.lift = 0.5f * f.torso.x * size.x * k;
        tint = glm::vec4(glm::vec3(1.f - 0.4f * k), 1.f);
    } else {
        m.deadFor = -1;
        if (hunting && figure.hostile) tint *= glm::vec4(1.2f, 0.86f, 0.8f, 1.f);
        if (injured) tint *= glm::vec4(0.92f, 0.8f, 0.78f, 1.f);
        if (shying) tint *= glm::vec4(0.9f, 0.88f, 0.88f, 1.f);
    }
    const glm::vec4 fur = glm::clamp(f.fur * tint, glm::vec4(0.f), glm::vec4(1.f));
    const glm::vec4 muzzle = glm::clamp(f.underside * tint, glm::vec4(0.f), glm::vec4(1.f));
    auto add = [&](MeshId mesh, const glm::mat4& model, const glm::vec4& color, bool head = false) {
        out.push_back({mesh, whole * model, color, head});
    };

    const glm::mat4 body = glm::translate(glm::mat4(1.f), glm::vec3(0, torsoY + bob, surge)) * rotX(pitch) *
                           rotZ(roll) * glm::translate(glm::mat4(1.f), glm::vec3(0, -torsoY, 0));
    add(MeshId::Torso, body * placed({0, torsoY, 0}, {torsoW, torsoH, torsoL}), fur);
    // Markings: flatter copies of the torso a little wider than it, over its top and along its
    // underside, and a patch on the hindquarters standing out past its end.
    auto marking = [&](const std::optional<glm::vec4>& c, MeshId mesh, glm::vec3 at, glm::vec3 scale) {
        if (c) add(mesh, body * placed(at, scale), glm::clamp(*c * tint, glm::vec4(0.f), glm::vec4(1.f)));
    };
    marking(f.back, MeshId::Torso, {0, torsoY + torsoH * 0.21f, 0},
            {torsoW * 1.06f, torsoH * 0.6f, torsoL * 0.9f});
    marking(f.belly, MeshId::Torso, {0, torsoY - torsoH * 0.2f, torsoL * 0.02f},
            {torsoW * 1.08f, torsoH * 0.6f, torsoL * 0.78f});
    marking(f.rump, MeshId::Sphere, {0, torsoY + torsoH * 0.05f, -torsoL * 0.42f},
            {torsoW * 0.82f, torsoH * 0.8f, torsoL * 0.24f});
    if (f.hunch > 0.02f) {
        // Heavy shoulders: a hump over the forelegs, higher than the back.
        const float h = torsoH * (0.45f + 0.4f * f.hunch);
        add(MeshId::Sphere,
            body * placed({0, belly + torsoH * 0.62f + 0.5f * h * f.hunch, torsoL * 0.2f},
                          {torsoW * 0.92f, h * 1.3f, torsoL * 0.5f}),
            fur);
    }

    // ---- legs: the feet on the ground, the hips on the body, the knees found between them
    const float legX = std::max(legW * 0.5f, torsoW * 0.5f - legW * 0.7f);
    const std::array<Leg, 4> legs{{{-legX, torsoL * 0.34f, true},
                                   {legX, torsoL * 0.34f, true},
                                   {-legX, -torsoL * 0.34f, false},
                                   {legX, -torsoL * 0.34f, false}}};
    for (int i = 0; i < 4; ++i) {
        const Leg& leg = legs[static_cast<std::size_t>(i)];
        const float offset = walkOffset[static_cast<std::size_t>(i)] * (1 - m.running) +
                             runOffset[static_cast<std::size_t>(i)] * m.running;
        glm::vec2 foot = footAt(std::fmod(cycle + offset, 1.f), duty, stride, lift) * moving;
        if (i == badLeg && limp > 0) foot.y *= 0.35f;
        if (struggling) {
            if (i == badLeg)
                foot = {-0.12f * torsoL, 0.f};
            else
                foot.y += 0.05f * size.y * std::max(0.f, std::sin(t * 9.f + static_cast<float>(i) * 1.9f));
        }
        const glm::vec3 hip = point(body, {leg.x, hipY, leg.z});
        const glm::vec3 toe{leg.x, foot.y, leg.z + foot.x};
        const glm::vec2 d(toe.z - hip.z, toe.y - hip.y);
        const float reach =
            std::clamp(glm::length(d), std::abs(upper - lower) + 1e-3f, (upper + lower) * 0.999f);
        const float theta = std::atan2(d.x, -d.y);
        const float cosA = (upper * upper + reach * reach - lower * lower) / (2 * upper * reach);
        const float alpha = std::acos(std::clamp(cosA, -1.f, 1.f));
        // Forelegs fold back below the knee; hind legs bend forward below the hock.
        const float phi = leg.front ? theta + alpha : theta - alpha;
        const glm::vec3 knee = hip + upper * glm::vec3(0, -std::cos(phi), std::sin(phi));
        const glm::vec3 end = hip + reach * glm::vec3(0, -std::cos(theta), std::sin(theta));
        const float thigh = leg.front ? legW : legW * 1.25f;
        add(MeshId::Limb, along(hip, knee - hip, upper, thigh, thigh), fur);
        add(MeshId::Shin, along(knee, end - knee, glm::length(end - knee), legW * 0.8f, legW * 0.8f), fur);
    }

    // ---- head in its zone, neck and collar from the shoulders to it
    glm::vec3 headAt = figure.headCentre + headShift;
    float headTurn = headPitch;
    if (m.headDown > 0.001f) {
        // Grazing: down at the grass in front of the forelegs, nose to the ground.
        const glm::vec3 grass{0.f, r * 0.75f, torsoL * 0.5f + r * 0.8f};
        headAt = glm::mix(headAt, grass, m.headDown);
        headTurn = headPitch + 65.f * m.headDown;
    }
    const glm::mat4 head = glm::translate(glm::mat4(1.f), headAt) * rotY(headYaw) * rotX(headTurn);
    m.headMove = head * glm::translate(glm::mat4(1.f), -figure.headCentre);
    const glm::vec3 neckBase = point(body, {0.f, torsoY + torsoH * 0.12f, torsoL * 0.3f});
    const glm::vec3 neckTop = point(head, {0.f, -0.05f * r, -0.4f * r});
    const glm::vec3 neck = neckTop - neckBase;
    const float neckLength = glm::length(neck);
    if (neckLength > 1e-3f) {
        add(MeshId::Limb, along(neckBase, neck, neckLength, neckW, neckW * 1.1f), fur);
        const glm::vec3 collarAt = neckBase + neck * 0.42f;
        add(MeshId::Cylinder,
            along(collarAt, neck, std::max(0.05f, neckLength * 0.14f), neckW * 0.88f, neckW * 0.95f),
            figure.mark);
    }
    add(MeshId::Sphere, head * placed({0.f, 0.08f * r, -0.2f * r}, glm::vec3(0.84f, 0.8f, 0.92f) * r), fur,
        true);
    const float snout = (0.3f + 0.4f * f.snout) * r;
    add(MeshId::Snout,
        head * placed({0.f, -0.12f * r, 0.05f * r + snout * 0.5f}, {0.44f * r, 0.38f * r, snout}), muzzle,
        true);
    if (f.ears != EarShape::None && f.earSize > 0.01f) {
        const float e = f.earSize * r;
        for (float side : {-1.f, 1.f}) {
            const glm::mat4 at = head *
                                 glm::translate(glm::mat4(1.f), {side * 0.27f * r, 0.3f * r, -0.32f * r}) *
                                 rotZ(-side * 22.f) * rotX(earPitch);
            if (f.ears == EarShape::Pointed)
                add(MeshId::Cone, at * placed({0.f, 0.3f * e, 0.f}, {0.36f * e, 0.62f * e, 0.12f * e}), fur);
            else
                add(MeshId::Sphere, at * placed({0.f, 0.12f * e, 0.f}, {0.36f * e, 0.34f * e, 0.14f * e}),
                    fur);
        }
    }
    if (f.crown == CrownShape::Antlers && f.crownSize > 0.01f) {
        const float c = f.crownSize * size.y;
        add(MeshId::Antlers,
            head * placed({0.f, 0.32f * r + c * 0.5f, -0.25f * r}, {0.95f * c, c, 0.55f * c}), f.crownColor);
    } else if (f.crown == CrownShape::Horns && f.crownSize > 0.01f) {
        const float w = 2.2f * r * (0.8f + f.crownSize), h = 1.3f * r * (0.4f + f.crownSize);
        add(MeshId::Horns, head * placed({0.f, 0.25f * r + h * 0.5f, -0.2f * r}, {w, h, h}), f.crownColor);
    }

    // ---- tail
    const glm::vec3 root = point(body, {0.f, torsoY + torsoH * 0.3f, -torsoL * 0.47f});
    const float tailLength = f.tailLength * size.z;
    if (tailLength > 0.01f) {
        float droop = f.tail == TailShape::Bushy ? 50.f : f.tail == TailShape::Thin ? 65.f : 20.f;
        droop -= std::min(1.f, tailLift) * (f.tail == TailShape::Short ? 90.f : 40.f);
        droop -= moving * m.running * 25.f;
        const glm::mat4 turn = rotY(tailWag) * rotX(-droop);
        const glm::vec3 dir = glm::vec3(turn * glm::vec4(0, 0, -1, 0));
        if (f.tail == TailShape::Bushy) {
            add(MeshId::Sphere,
                along(root + dir * tailLength * 0.5f, dir, tailLength, tailLength * 0.34f, tailLength * 0.3f),
                fur);
        } else {
            const float w =
                f.tail == TailShape::Short ? tailLength * 0.6f : std::max(0.02f, tailLength * 0.12f);
            add(MeshId::Limb, along(root, dir, tailLength, w, w * 0.7f),
                f.tail == TailShape::Short ? muzzle : fur);
        }
    }
    return whole;
}

}  // namespace fh
