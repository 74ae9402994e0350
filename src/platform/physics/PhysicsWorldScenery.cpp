// The physics world's scenery cache: still colliders' shapes kept between steps and rebuilt only
// when what they were made from changes.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace fh {

bool PhysicsWorld::settingsUnchanged(std::uint32_t slot, const Collider& c) const {
    const SceneryInputs& in = sceneryInputs_[slot];
    return c.gameObject().layer == in.layer && c.shapeSettings() == in.settings;
}

bool PhysicsWorld::sceneryUnchanged(std::uint32_t slot, const Collider& c) const {
    return settingsUnchanged(slot, c) && c.transform().placementStamp() == sceneryInputs_[slot].placement;
}

// Compared bit for bit: any change of what a shape was made from rebuilds it (a rebuild from equal
// inputs gives the same shapes, so a needless one changes nothing).
bool PhysicsWorld::allSceneryUnchanged() const {
    for (const KeptPlacement& k : sceneryPlacements_) {
        const Transform& t = k.object->transform;
        if (k.object->parent() != k.parent || !sameBits(t.localPosition, k.position) ||
            !sameBits(t.localRotation, k.rotation) || !sameBits(t.localScale, k.scale))
            return false;
    }
    for (std::uint32_t i = 0; i < sceneryCount_; ++i)
        if (!settingsUnchanged(i, *entries_[i].collider)) return false;
    return true;
}

void PhysicsWorld::keepPlacements() {
    std::vector<const GameObject*> objects;
    for (const Collider* c : scenery_)
        for (const GameObject* o = &c->gameObject(); o; o = o->parent())
            objects.push_back(o);
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    sceneryPlacements_.clear();
    for (const GameObject* o : objects) {
        const Transform& t = o->transform;
        sceneryPlacements_.push_back({o, o->parent(), t.localPosition, t.localRotation, t.localScale});
    }
}

WorldShape PhysicsWorld::shapeNow(const Collider& c) const {
    const std::int64_t slot = c.scenerySlot_;
    if (!rebuildScenery_ && slot >= 0 && static_cast<std::size_t>(slot) < sceneryCount_ &&
        entries_[static_cast<std::size_t>(slot)].id == c.id() &&
        sceneryUnchanged(static_cast<std::uint32_t>(slot), c))
        return entries_[static_cast<std::size_t>(slot)].shape;
    return c.worldShape();
}

void PhysicsWorld::refreshScenery() {
    // Scenery that went away made the rebuild flag, so every collider looked at here is alive.
    if (!rebuildScenery_ && allSceneryUnchanged()) {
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
        Entry e{c, c->worldShape(), {}, nullptr, c->id(), c->isTrigger, c->gameObject().layer};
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
    for (const Entry& e : entries_) {
        if (e.layer >= 0 && e.layer <= 31)
            sceneryLayers_ |= 1u << e.layer;
        else
            sceneryOddLayer_ = true;
    }
    std::sort(sceneryCells_.begin(), sceneryCells_.end());
    sceneryTable_.build(sceneryCells_);
}

}  // namespace fh
