// The physics world: a service on the app that owns no objects, only the list of colliders taking
// part. Each frame it advances in fixed steps of 1/60 s of game time (the scaled frame time is
// accumulated, so slow motion takes fewer steps and a time scale of 0 none). A step finds the
// touching pairs (a uniform grid on the ground plane keeps this near linear in the number of
// colliders) and delivers, in order of the colliders' creation: trigger enters and solid collision
// begins, then trigger stays, then trigger exits. A collider that is disabled, deactivated or
// destroyed while touching gets its exits at once.
//
// Rules: two triggers never touch; two static colliders (no rigidbody) are never tested; colliders
// of one rigidbody never touch each other; pairs can be ignored, and layers can be kept apart.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Geometry.h"

namespace fh {

class App;
class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    float distance = 0;
};

struct RayFilter {
    std::uint32_t layerMask = ~0u;  // bit n: layer n is hit
    bool includeTriggers = false;
    const GameObject* ignoreRoot = nullptr;  // colliders at or below this object are passed through
};

class PhysicsWorld {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxStepsPerFrame = 5;
    // Every coordinate of the world lies within ±kWorldLimit; a body found beyond it is moved back.
    static constexpr float kWorldLimit = 10000;
    static bool insideWorld(const glm::vec3& p);

    // The app's world, created (and hooked into the frame's physics stage) on first use.
    static PhysicsWorld& of(App& app);

    explicit PhysicsWorld(App& app);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void add(Collider& c);
    void remove(Collider& c);
    // The colliders' pair settings are kept until they are forgotten (when they are destroyed).
    void forget(Collider& c);

    // Runs the steps due for this frame's scaled time.
    void frame();
    void step();

    // The nearest collider the ray meets within maxDistance; dir need not be unit length.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                      const RayFilter& filter = {}) const;

    // The colliders that overlap the shape now (not as of the last step), by the filter's rules.
    std::vector<Collider*> overlapping(const WorldShape& shape, const RayFilter& filter = {}) const;

    // How far, along the ground, a body of this shape must move to stand clear of the static scenery
    // (solid colliders without a rigidbody) it overlaps. Uses the grid of the last step, since
    // scenery does not move; zero before the first step.
    glm::vec3 pushOutOfScenery(const WorldShape& shape) const;

    // Whether static scenery stands between the two points (the last step's grid, as above). Costs one
    // probe per grid cell crossed, at most a few thousand, whatever the points.
    bool sceneryBetween(const glm::vec3& from, const glm::vec3& to) const;

    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool ignoring(const Collider& a, const Collider& b) const;
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    bool touching(const Collider& a, const Collider& b) const;
    // A rigidbody came or went: the colliders' bodies are looked up again at the next step.
    void bodiesChanged() { bodyCache_.clear(); }
    std::uint64_t stepCount() const { return steps_; }
    std::size_t contactCount() const { return contacts_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }

    float cellSize = 4;  // grid cell side, world units

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;  // collider ids, smaller first
    struct Contact {
        bool trigger = false;
        bool entered = false;  // its enter (or collision begin) has been delivered
    };
    // One collider as a step saw it. Between steps the pointers may dangle (objects die after the
    // physics stage): queries between steps go by `id` and `live()` before touching `collider`.
    struct Entry {
        Collider* collider;
        WorldShape shape;
        Aabb box;
        Rigidbody* body;
        std::uint64_t id = 0;
        bool trigger = false;
    };
    enum class Event { Enter, Stay, Exit };

    static Key keyOf(const Collider& a, const Collider& b);
    Collider* live(std::uint64_t id) const;
    void deliverTrigger(Collider& self, Collider& other, Event e, Rigidbody* selfBody);
    void deliverCollision(Collider& self, Collider& other, const glm::vec3& relativeVelocity,
                          const glm::vec3& point, Rigidbody* selfBody);
    Rigidbody* bodyOf(std::uint64_t colliderId) const;  // from this step's entries
    void endContact(const Key& key, const Contact& contact);
    glm::vec3 bringBack(Rigidbody& rb, const glm::vec3& p);
    void testPair(std::size_t i, std::size_t j, std::map<Key, Contact>& found);

    // The phases of a step, in order.
    void snapshot();  // entries_ and each body's velocity
    void fillGrid();  // cells_, oversize_
    std::map<Key, Contact> findContacts();
    void compareWithLastStep(std::map<Key, Contact>& found, std::vector<Key>& began,
                             std::vector<Key>& stayed);
    void deliverBegun(const std::vector<Key>& began);
    void deliverStayed(const std::vector<Key>& stayed);
    void deliverEnded();
    // The grid cells a box covers; false when they are too many for the grid.
    bool cellRange(const Aabb& b, int& x0, int& x1, int& z0, int& z1) const;

    App& app_;
    double accumulator_ = 0;
    std::uint64_t steps_ = 0;
    std::map<std::uint64_t, Collider*> colliders_;  // by id: creation order
    std::map<Key, Contact> contacts_;
    std::set<Key> ignored_;
    std::array<std::uint32_t, 32> layerMasks_;
    std::vector<Key> pendingExits_;                            // exits of the step being delivered
    std::unordered_map<std::uint64_t, Rigidbody*> bodyCache_;  // collider id -> its body

    // Reused every step.
    std::vector<Entry> entries_;
    std::vector<std::pair<std::int64_t, std::uint32_t>> cells_;
    std::vector<std::uint32_t> oversize_;
    std::vector<std::uint32_t> stamp_;
    std::map<std::uint64_t, glm::vec3> bodyVelocity_;  // rigidbody id -> velocity this step
    std::uint32_t usedLayers_ = 0;                     // layers with a collider in the grid
};

}  // namespace fh
