// The physics world: a service on the app that owns no objects, only the list of colliders taking
// part. Each frame it advances in fixed steps of 1/60 s of game time (the scaled frame time is
// accumulated, so slow motion takes fewer steps and a time scale of 0 none). A step finds the
// touching pairs (a uniform grid on the ground plane keeps this near linear in the number of
// colliders) and delivers, in order of the colliders' creation: trigger enters and solid collision
// begins, then trigger stays, then trigger exits. A collider that is disabled, deactivated or
// destroyed while touching gets its exits at once.
//
// Scenery (colliders without a rigidbody: trees, rocks, triggers in the forest) keeps its shapes and
// its own grid from step to step. The objects the scenery's shapes are made from (each collider's
// object and every object above) are watched transforms: while no watched transform was edited, a
// step costs nothing for the scenery, however much of it there is. After an edit the step checks
// that what each shape is made from (the collider's settings, its object's layer and the local
// placement and parent of its object and of each object above) is as it was, and rebuilds the
// scenery grid when something did change. Only bodies are placed anew every step.
// A step in steady play allocates nothing.
//
// Rules: two triggers never touch; two static colliders (no rigidbody) are never tested; colliders
// of one rigidbody never touch each other; pairs can be ignored, and layers can be kept apart.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/HeightField.h"

namespace fh {

class App;
class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;  // null where the ray met the ground's relief
    glm::vec3 point{0.f};
    float distance = 0;
    bool ground = false;
};

struct RayFilter {
    std::uint32_t layerMask = ~0u;  // bit n: layer n is hit
    bool includeTriggers = false;
    const GameObject* ignoreRoot = nullptr;  // colliders at or below this object are passed through
    bool hitsGround = true;                  // the ground's relief stops the ray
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

    // The ground everything stands on (flat until a scene sets its relief).
    HeightField& ground() { return ground_; }
    const HeightField& ground() const { return ground_; }

    // The nearest collider, or the ground's relief, the ray meets within maxDistance; dir need not be
    // unit length.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                      const RayFilter& filter = {}) const;

    // The colliders that overlap the shape now (not as of the last step), by the filter's rules.
    std::vector<Collider*> overlapping(const WorldShape& shape, const RayFilter& filter = {}) const;

    // How far, along the ground, a body of this shape must move to stand clear of the static scenery
    // (solid colliders without a rigidbody) it overlaps. Uses the grid of the last step, since
    // scenery does not move; zero before the first step.
    glm::vec3 pushOutOfScenery(const WorldShape& shape) const;

    // Whether static scenery, or the ground's relief, stands between the two points (the last step's grid, as
    // above). Costs one probe per grid cell crossed, at most a few thousand, whatever the points.
    bool sceneryBetween(const glm::vec3& from, const glm::vec3& to) const;

    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool ignoring(const Collider& a, const Collider& b) const;
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    bool touching(const Collider& a, const Collider& b) const;
    // A rigidbody came or went: the colliders' bodies are looked up again at the next step.
    void bodiesChanged() {
        bodyCache_.clear();
        membershipChanged_ = true;
    }
    std::uint64_t stepCount() const { return steps_; }
    std::size_t contactCount() const { return contacts_.size(); }
    // Times the scenery's shapes and grid were built (once, until scenery comes, goes or moves).
    std::uint64_t sceneryBuilds() const { return sceneryBuilds_; }
    // Changes whenever what sceneryBetween and pushOutOfScenery see may have changed (the scenery
    // was rebuilt or a collider left): an answer kept with it holds while it does.
    std::uint64_t sceneryVersion() const { return sceneryBuilds_ + removals_; }
    std::size_t colliderCount() const { return colliders_.size(); }

    float cellSize = 4;  // grid cell side, world units

private:
    HeightField ground_;
    using Key = std::pair<std::uint64_t, std::uint64_t>;  // collider ids, smaller first
    struct Contact {
        bool trigger = false;
        bool entered = false;  // its enter (or collision begin) has been delivered
        // The entries of the key's two colliders in the step that found it (valid while it delivers).
        std::uint32_t first = 0, second = 0;
    };
    using Contacts = std::vector<std::pair<Key, Contact>>;  // sorted by key
    // One collider as a step saw it. Between steps the pointers may dangle (objects die after the
    // physics stage): queries between steps go by `id` and `live()` before touching `collider`.
    struct Entry {
        Collider* collider;
        WorldShape shape;
        Aabb box;
        Rigidbody* body;
        std::uint64_t id = 0;
        bool trigger = false;
        int layer = 0;
        bool oversize = false;                 // too large for the grid: paired with every entry instead
        int x0 = 0, x1 = -1, z0 = 0, z1 = -1;  // the grid cells it covers
    };
    // A contact whose enter or stay is due, with its colliders' entries.
    struct Due {
        Key key;
        std::uint32_t first, second;
    };
    using Cells = std::vector<std::pair<std::int64_t, std::uint32_t>>;  // (cell key | layer, entry)
    // Where each cell's items lie in a sorted Cells list, found by hashing the cell: a lookup costs
    // the same whatever the number of cells.
    class CellTable {
    public:
        void build(const Cells& cells);
        // [first, last) of the cell's items (all layers); empty when it has none.
        std::pair<std::uint32_t, std::uint32_t> find(std::int64_t cell) const;
        // The end of the run of items of item k's cell and layer: a layer that is not met is passed
        // over at once, however many of a crowd stand in it.
        std::uint32_t layerEnd(std::uint32_t k) const { return layerEnd_[k]; }

    private:
        struct Slot {
            std::int64_t cell = 0;
            std::uint32_t first = 0, last = 0;  // first == last: a free slot
        };
        std::size_t slotOf(std::int64_t cell) const;
        std::vector<Slot> slots_;
        std::vector<std::uint32_t> layerEnd_;
        int shift_ = 64;
    };
    enum class Event { Enter, Stay, Exit };

    static Key keyOf(const Collider& a, const Collider& b);
    Collider* live(std::uint64_t id) const;
    void deliverTrigger(Collider& self, Collider& other, Event e, Rigidbody* selfBody);
    void deliverCollision(Collider& self, Collider& other, const glm::vec3& relativeVelocity,
                          const glm::vec3& point, Rigidbody* selfBody);
    void endContact(const Key& key, const Contact& contact);
    glm::vec3 bringBack(Rigidbody& rb, const glm::vec3& p);
    void testPair(std::size_t i, std::size_t j);
    Contact* findContact(const Key& key);
    const Contact* findContact(const Key& key) const;

    // Before the frame's steps: the bodies that follow the ground are set on it.
    void standOnGround();
    // The phases of a step, in order.
    void sortColliders();   // scenery and bodies apart, when colliders came, went or changed body
    void refreshScenery();  // the scenery's entries and grid, when any of it changed
    void snapshot();        // the bodies' entries and velocities
    void fillGrid();        // the bodies' cells
    void findContacts();    // found_
    void compareWithLastStep();
    void deliverBegun();
    void deliverStayed();
    // Which entries' objects (or their bodies' objects) have a component with a stay handler: made
    // again only when colliders, bodies, the scenery or any component came or went, so that the stays
    // of a crowd that nothing listens to cost one look each.
    bool stayListenersStale() const;
    void noteStayListeners();
    void deliverEnded();
    // The grid cells a box covers; false when they are too many for the grid.
    bool cellRange(const Aabb& b, int& x0, int& x1, int& z0, int& z1) const;
    void addToGrid(std::uint32_t entry, Cells& cells, std::vector<std::uint32_t>& oversize);
    // Brings each cell's items together, in the order the cells were first met, and each cell's
    // layers in layer order, items of one layer in the order they came: what a find by cell and a
    // pass over a cell's layers need, in a time that grows as the list does (a sort's grows faster).
    void groupByCell(Cells& cells);
    // The collider's world shape now: a piece of scenery's kept one while its inputs are unchanged.
    WorldShape shapeNow(const Collider& c) const;
    // Whether the scenery collider's settings and layer are as its shape was made from.
    bool settingsUnchanged(std::uint32_t slot, const Collider& c) const;
    // Whether nothing that any scenery shape is made from changed: every kept placement, settings
    // and layer (a step's check).
    bool allSceneryUnchanged() const;
    // The same for one scenery collider, by its placement stamp (a query's check).
    bool sceneryUnchanged(std::uint32_t slot, const Collider& c) const;
    // Whether every scenery shape is as it was made: no watched transform was edited since the last
    // look, or the edits left the scenery's inputs as they were (between steps, only while no
    // collider came or went).
    bool sceneryStill() const;
    void keepPlacements();
    // What a query looks through while the scenery is still: the scenery slots near a segment or a
    // box, and the colliders met in the order of their ids (see PhysicsWorldQueries.cpp).
    bool sceneryAlong(const glm::vec3& from, const glm::vec3& to, std::vector<std::uint32_t>& out) const;
    bool sceneryIn(const Aabb& box, std::vector<std::uint32_t>& out) const;
    bool finishSlots(std::vector<std::uint32_t>& slots) const;
    template <class Meet>
    void inIdOrder(const std::vector<std::uint32_t>& slots, Meet&& meet) const;
    // Whether nothing stands between every scenery entry and the step that built it: no collider
    // came or went since, so each entry's collider is alive.
    bool sceneryEntriesLive() const { return !membershipChanged_ && !rebuildScenery_; }

    App& app_;
    double accumulator_ = 0;
    std::uint64_t steps_ = 0;
    std::vector<std::pair<std::uint64_t, Collider*>> colliders_;  // sorted by id: creation order
    Contacts contacts_;
    std::set<Key> ignored_;
    std::array<std::uint32_t, 32> layerMasks_;
    std::vector<Key> pendingExits_;                            // exits of the step being delivered
    std::unordered_map<std::uint64_t, Rigidbody*> bodyCache_;  // collider id -> its body

    // What a piece of scenery's shape was made from: its settings, its layer and its placement (the
    // stamp, for a query; sceneryPlacements_, for a step).
    struct SceneryInputs {
        ShapeSettings settings;
        int layer = 0;
        std::uint64_t placement = 0;
    };
    // The local placement and parent of one object at or above a piece of scenery: when every one is
    // as kept, so is every scenery collider's world placement.
    struct KeptPlacement {
        GameObject* object;
        std::uint64_t id;  // the object's, to tell it from a newer one at the same address
        const GameObject* parent;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    // Scenery, kept from step to step: entries_[0, sceneryCount_) with their grid and inputs.
    bool membershipChanged_ = true;
    bool rebuildScenery_ = true;                            // scenery came or went since its grid was built
    std::vector<Collider*> scenery_;                        // by id
    std::vector<std::pair<Collider*, Rigidbody*>> bodies_;  // by id, with the body each moves with
    std::size_t sceneryCount_ = 0;
    std::vector<SceneryInputs> sceneryInputs_;
    std::vector<KeptPlacement> sceneryPlacements_;  // each slot's object, then the ones above, once
    mutable std::uint64_t sceneryEdits_ = 0;        // Transform::watchedEdits() when last found still
    bool sceneryBounded_ = true;                    // every scenery box is finite, so the grid finds it
    mutable std::vector<std::uint32_t> slotScratch_;
    Cells sceneryCells_;
    CellTable sceneryTable_;
    std::vector<std::uint32_t> sceneryOversize_;
    std::uint32_t sceneryGridLayers_ = 0;  // the grid's layer bits of the scenery
    std::uint32_t sceneryLayers_ = 0;      // the layers of the scenery (0 to 31)
    bool sceneryOddLayer_ = false;         // some scenery is on a layer outside 0 to 31
    std::uint64_t sceneryBuilds_ = 0;
    std::uint64_t removals_ = 0;

    // Reused every step: entries_[sceneryCount_, end) are the bodies' colliders, by id.
    std::vector<Entry> entries_;
    Cells cells_;
    CellTable cellTable_;
    std::vector<std::uint32_t> oversize_;
    std::vector<std::uint32_t> stamp_;
    struct CellGroup {
        std::int64_t cell = 0;
        std::uint32_t count = 0, at = 0;
        std::uint32_t layers = 0;  // bit n: an item of layer n
        bool used = false;
    };
    std::vector<CellGroup> groups_;
    std::vector<std::uint32_t> groupOrder_, groupOf_;
    Cells grouped_;
    Contacts found_;
    std::vector<Due> began_, stayed_;
    std::vector<std::uint8_t> hearsStay_;  // by entry
    bool stayListenersStale_ = true;
    std::uint64_t stayListenersComponents_ = 0, stayListenersBuilds_ = 0;
    // Counts what can end a contact or a collider's part between deliveries (a collider leaving, a
    // pair ignored). While it reads as at the start of the step, every entry's collider is alive and
    // every contact found is still there, so a delivery need not look them up again.
    std::uint64_t edits_ = 0;
    std::uint64_t stepEdits_ = 0;
    std::vector<std::pair<std::uint64_t, glm::vec3>> bodyVelocity_;  // rigidbody id -> velocity, by id
    std::uint32_t usedLayers_ = 0;                                   // layers with a collider in a grid
    mutable std::vector<std::uint32_t> seenScratch_;
};

}  // namespace fh
