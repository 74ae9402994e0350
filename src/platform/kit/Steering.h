// Where a creature heads and how it turns: the geometry behind fleeing, rounding the player with a
// pack, creeping from cover and slow turning, kept apart from the behaviour that uses it. Bearings are
// degrees about the vertical axis, 0 along +z and 90 along +x, as a creature's yaw is.
#pragma once

#include <functional>

#include <glm/glm.hpp>

namespace fh::steer {

// The bearing from `from` to `to` along the ground.
float bearing(const glm::vec3& from, const glm::vec3& to);
// The signed turn from `from` to `to`, in (-180, 180].
float turnBetween(float from, float to);
// The yaw after turning from `yaw` towards `want` by at most `maxStep` degrees.
float turnToward(float yaw, float want, float maxStep);
// The share of its pace a creature makes while facing `off` degrees away from its way: none while it
// faces across or against it, so a slow turner turns on the spot first.
float paceWhileTurning(float off);
// The point `distance` from `centre` along the ground on `bearingDeg`.
glm::vec3 onBearing(const glm::vec3& centre, float bearingDeg, float distance);
// Where to run from `threat`: straight away from it, `distance` from it.
glm::vec3 fleePoint(const glm::vec3& here, const glm::vec3& threat, float distance);

// The side (a bearing from the player) of member `index` of `count`: evenly over `spread` degrees
// centred on `centre`; a whole circle shares it out without two on one side.
float packSide(float centre, float spread, int index, int count);
// The next point for a pack member coming at `target` from `side`: round the target at its present
// distance (closing a little, never inside `ring`) while it is off its side, then its side's point on
// the ring. `headingIn` says it is on the last leg, to the ring point, and is kept by the call: once
// on it, it stays on it until it is kSideHold off its side, so a member a tree or rock slides a little
// off its side walks round that and on, rather than switching between the two goals every step.
glm::vec3 flankGoal(const glm::vec3& here, const glm::vec3& target, float side, float ring, bool& headingIn);
// Whether a pack member stands on its side at the ring, ready to close in.
bool onItsSide(const glm::vec3& here, const glm::vec3& target, float side, float ring);
constexpr float kSideTolerance = 20;  // degrees off its side that still count as on it
constexpr float kSideHold = 35;       // degrees off its side that end the last leg

// The next cover on the way to `target`: of the points `step` ahead towards it, straight or up to
// `offWay` to either side, the one with the most cover, the straightest among equals.
glm::vec3 nextCover(const glm::vec3& here, const glm::vec3& target, float step, float offWay,
                    const std::function<int(const glm::vec3&)>& coverAt);

}  // namespace fh::steer
