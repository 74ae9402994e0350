// Steering geometry for creatures.
#include "platform/kit/Steering.h"

#include <array>
#include <cmath>

namespace fh::steer {

namespace {
// Pure geometry: nothing is kept between calls, except that flankGoal's caller holds headingIn for
// it. Bearings are compared through turnBetween, which deals with the jump at 180 degrees, and
// turned back into points by onBearing. Distances are measured along the ground.
float flatDistance(const glm::vec3& a, const glm::vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

float bearing(const glm::vec3& from, const glm::vec3& to) {
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

// remainder picks the nearest turn, from -180 to 180: from 170 to -170 is -340, which becomes 20.
// A half turn of -180 is folded to 180, so it has one sign.
float turnBetween(float from, float to) {
    const float d = std::remainder(to - from, 360.f);
    return d <= -180.f ? d + 360.f : d;
}

float turnToward(float yaw, float want, float maxStep) {
    const float d = turnBetween(yaw, want);
    // The result is not wrapped: from 170 towards -170 with a maxStep of 30 it is 190.
    return std::abs(d) <= maxStep ? yaw + d : yaw + std::copysign(maxStep, d);
}

float paceWhileTurning(float off) {
    return std::max(0.f, std::cos(glm::radians(off)));
}

glm::vec3 onBearing(const glm::vec3& centre, float bearingDeg, float distance) {
    const float r = glm::radians(bearingDeg);
    return {centre.x + std::sin(r) * distance, centre.y, centre.z + std::cos(r) * distance};
}

glm::vec3 fleePoint(const glm::vec3& here, const glm::vec3& threat, float distance) {
    // Standing on the threat it has no away: it bolts the way the world's +z runs.
    const float away = flatDistance(here, threat) > 1e-4f ? bearing(threat, here) : 0.f;
    glm::vec3 p = onBearing(threat, away, distance);
    p.y = here.y;
    return p;
}

float packSide(float centre, float spread, int index, int count) {
    // A lone member takes the centre, which also keeps count - 1 below from being zero. A spread
    // of 90 over three gives centre - 45, centre and centre + 45; a full circle divides by count
    // instead, as its two ends would be the same side.
    if (count <= 1) return centre;
    if (spread >= 360.f) return centre + 360.f * static_cast<float>(index) / static_cast<float>(count);
    return centre + spread * (static_cast<float>(index) / static_cast<float>(count - 1) - 0.5f);
}

glm::vec3 flankGoal(const glm::vec3& here, const glm::vec3& target, float side, float ring, bool& headingIn) {
    const float now = bearing(target, here);
    const float off = turnBetween(now, side);
    headingIn = std::abs(off) <= (headingIn ? kSideHold : kSideTolerance);
    if (headingIn) return onBearing(target, side, ring);
    // Round the target by at most a third of a right angle a goal, spiralling in towards the ring.
    constexpr float kRoundStep = 35;
    // A tenth closer each goal, but no nearer than the ring: 10 away with a ring of 6 and 90
    // degrees off its side, the goal is 35 degrees round at radius 9.
    const float radius = std::max(ring, flatDistance(here, target) * 0.9f);
    return onBearing(target, now + std::copysign(std::min(std::abs(off), kRoundStep), off), radius);
}

bool onItsSide(const glm::vec3& here, const glm::vec3& target, float side, float ring) {
    return std::abs(turnBetween(bearing(target, here), side)) <= kSideTolerance &&
           flatDistance(here, target) <= ring + 1.5f;
}

glm::vec3 nextCover(const glm::vec3& here, const glm::vec3& target, float step, float offWay,
                    const std::function<int(const glm::vec3&)>& coverAt) {
    glm::vec3 way(target.x - here.x, 0.f, target.z - here.z);
    const float len = glm::length(way);
    if (len < 1e-4f) return target;
    way /= len;
    const glm::vec3 side(way.z, 0.f, -way.x);
    const glm::vec3 ahead = here + way * std::min(step, len);
    constexpr std::array<float, 5> kOffsets{0.f, -0.5f, 0.5f, -1.f, 1.f};
    glm::vec3 best = ahead;
    // Starting at -1 lets the straight point be taken with no cover at all; the strict comparison
    // then keeps the earlier, straighter offset among equals.
    int bestCover = -1;
    for (float k : kOffsets) {
        const glm::vec3 p = ahead + side * (k * offWay);
        if (const int c = coverAt(p); c > bestCover) {
            bestCover = c;
            best = p;
        }
    }
    return best;
}

}  // namespace fh::steer
