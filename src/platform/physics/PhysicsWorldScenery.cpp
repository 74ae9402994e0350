// The physics world's scenery cache: still colliders' shapes kept between steps and rebuilt only
// when what they were made from changes.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/core/App.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldGrid.h"

namespace fh {

bool PhysicsWorld::settingsUnchanged(std::uint32_t slot, const Collider& c) const {
    const SceneryInputs& in = sceneryInputs_[slot];
    return c.gameObject().layer() == in.layer && c.shapeSettings() == in.settings;
}

bool PhysicsWorld::sceneryUnchanged(std::uint32_t slot, const Collider& c) const {
    return settingsUnchanged(slot, c) && c.transform().placementStamp() == sceneryInputs_[slot].placement;
}

// Compared bit for bit: any change of what a shape was made from rebuilds it (a rebuild from equal
// inputs gives the same shapes, so a needless one changes nothing). Walked only after an edit of a
// watched transform, so bound by memory: each collider and its object are looked at together, once,
// and each value is compared as one block of bits.
bool PhysicsWorld::allSceneryUnchanged() const {
    auto same = [](const auto& now, const auto& kept) {
        static_assert(sizeof now == sizeof kept && sizeof now % sizeof(std::uint32_t) == 0);
        // Copied out as words: the browser's standard library has no bit_cast yet.
        std::array<std::uint32_t, sizeof now / sizeof(std::uint32_t)> a, b;
        std::memcpy(a.data(), &now, sizeof now);
        std::memcpy(b.data(), &kept, sizeof kept);
        return a == b;
    };
    auto placed = [&](const KeptPlacement& k) {
        const Transform& t = k.object->transform;
        return k.object->parent() == k.parent && same(t.localPosition(), k.position) &&
               same(t.localRotation(), k.rotation) && same(t.localScale(), k.scale);
    };
    for (std::uint32_t i = 0; i < sceneryCount_; ++i)
        if (!placed(sceneryPlacements_[i]) || !settingsUnchanged(i, *entries_[i].collider)) return false;
    for (std::size_t i = sceneryCount_; i < sceneryPlacements_.size(); ++i)
        if (!placed(sceneryPlacements_[i])) return false;
    return true;
}

bool PhysicsWorld::sceneryStill() const {
    if (Transform::watchedEdits() == sceneryEdits_) return true;
    if (!allSceneryUnchanged()) return false;
    sceneryEdits_ = Transform::watchedEdits();
    return true;
}

// The object of each scenery collider by its slot, then every object above them that holds none,
// each once; each watched from now on, and the ones kept before that are no longer kept (and still
// alive) watched no more.
void PhysicsWorld::keepPlacements() {
    for (const KeptPlacement& k : sceneryPlacements_)
        if (app_.objectById(k.id) == k.object) k.object->transform.setWatched(false);
    auto keep = [&](GameObject& o) {
        Transform& t = o.transform;
        t.setWatched(true);
        sceneryPlacements_.push_back(
            {&o, o.id(), o.parent(), t.localPosition(), t.localRotation(), t.localScale()});
    };
    sceneryPlacements_.clear();
    std::vector<GameObject*> own, above;
    for (const Collider* c : scenery_) {
        keep(c->gameObject());
        own.push_back(&c->gameObject());
        for (GameObject* o = c->gameObject().parent(); o; o = o->parent())
            above.push_back(o);
    }
    std::sort(own.begin(), own.end());
    std::sort(above.begin(), above.end());
    above.erase(std::unique(above.begin(), above.end()), above.end());
    for (GameObject* o : above)
        if (!std::binary_search(own.begin(), own.end(), o)) keep(*o);
    sceneryEdits_ = Transform::watchedEdits();
}

// No watched edit since the scenery was last found still: the collider's object and everything above
// it are as its kept shape was made from, whatever came or went since.
WorldShape PhysicsWorld::shapeNow(const Collider& c) const {
    const std::int64_t slot = c.scenerySlot_;
    if (!rebuildScenery_ && slot >= 0 && static_cast<std::size_t>(slot) < sceneryCount_ &&
        entries_[static_cast<std::size_t>(slot)].id == c.id() &&
        (Transform::watchedEdits() == sceneryEdits_ || sceneryUnchanged(static_cast<std::uint32_t>(slot), c)))
        return entries_[static_cast<std::size_t>(slot)].shape;
    return c.worldShape();
}

void PhysicsWorld::refreshScenery() {
    // Scenery that went away made the rebuild flag, so every collider looked at here is alive.
    if (!rebuildScenery_ && sceneryStill()) {
        entries_.resize(sceneryCount_);
        return;
    }
    ++sceneryBuilds_;
    rebuildScenery_ = false;
    for (auto& [id, c] : colliders_)
        c->scenerySlot_ = -1;
    entries_.clear();
    sceneryInputs_.clear();
    sceneryCells_.clear();
    sceneryOversize_.clear();
    usedLayers_ = 0;
    for (Collider* c : scenery_) {
        const auto slot = static_cast<std::uint32_t>(entries_.size());
        Entry e{c, c->worldShape(), {}, nullptr, c->id(), c->isTrigger(), c->gameObject().layer()};
        e.box = boundsOf(e.shape);
        entries_.push_back(e);
        sceneryInputs_.push_back({c->shapeSettings(), e.layer, c->transform().placementStamp()});
        c->scenerySlot_ = slot;
        addToGrid(slot, sceneryCells_, sceneryOversize_);
    }
    keepPlacements();
    sceneryCount_ = entries_.size();
    sceneryGridLayers_ = usedLayers_;
    sceneryLayers_ = 0;
    sceneryOddLayer_ = false;
    sceneryBounded_ = true;
    for (const Entry& e : entries_) {
        sceneryBounded_ = sceneryBounded_ && world_grid::finite(e.box.min) && world_grid::finite(e.box.max);
        if (e.layer >= 0 && e.layer <= 31)
            sceneryLayers_ |= 1u << e.layer;
        else
            sceneryOddLayer_ = true;
    }
    std::sort(sceneryCells_.begin(), sceneryCells_.end());
    sceneryTable_.build(sceneryCells_);
}

}  // namespace fh
