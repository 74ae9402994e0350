// The physics world's steps, contact bookkeeping and ray casts.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/core/TextValue.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace fh {

namespace {

// Whether a ray cast or overlap query with this filter may report the collider: its own settings,
// then (a walk up its parents, so best asked last) whether it hangs below the ignored object.
bool passesSettings(const Collider& c, const RayFilter& filter) {
    if (c.isTrigger && !filter.includeTriggers) return false;
    const int layer = c.gameObject().layer;
    return layer >= 0 && layer <= 31 && (filter.layerMask & (1u << layer));
}
bool passesRoot(const Collider& c, const RayFilter& filter) {
    if (filter.ignoreRoot)
        for (const GameObject* o = &c.gameObject(); o; o = o->parent())
            if (o == filter.ignoreRoot) return false;
    return true;
}
bool passes(const Collider& c, const RayFilter& filter) {
    return passesSettings(c, filter) && passesRoot(c, filter);
}
constexpr int kMaxCellsPerCollider = 64;  // larger colliders are tested against everything instead

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A grid coordinate, clamped so that any float (even far outside the world) gives a valid int.
int cellIndex(float gridUnits) {
    constexpr float kLimit = 1 << 24;
    if (!(gridUnits > -kLimit)) return -(1 << 24);  // NaN too
    if (gridUnits > kLimit) return 1 << 24;
    return static_cast<int>(std::floor(gridUnits));
}

// Calls f(x, z) for each grid cell the segment crosses on the ground plane, in order, until f
// returns false or kMaxCellsCrossed cells have been visited (a segment longer than the world).
constexpr int kMaxCellsCrossed = 4096;
template <class F>
void forCellsCrossed(float x0, float z0, float x1, float z1, F&& f) {
    int x = cellIndex(x0), z = cellIndex(z0);
    const int xEnd = cellIndex(x1), zEnd = cellIndex(z1);
    const float dx = x1 - x0, dz = z1 - z0;
    const int sx = dx > 0 ? 1 : -1, sz = dz > 0 ? 1 : -1;
    // Parameter along the segment (0..1) of the next vertical and horizontal cell border.
    const float inf = std::numeric_limits<float>::infinity();
    float tx = dx != 0 ? ((sx > 0 ? std::floor(x0) + 1 : std::floor(x0)) - x0) / dx : inf;
    float tz = dz != 0 ? ((sz > 0 ? std::floor(z0) + 1 : std::floor(z0)) - z0) / dz : inf;
    const float stepX = dx != 0 ? std::abs(1 / dx) : inf, stepZ = dz != 0 ? std::abs(1 / dz) : inf;
    for (int n = 0; n < kMaxCellsCrossed; ++n) {
        if (!f(x, z)) return;
        if (x == xEnd && z == zEnd) return;
        if (tx < tz) {
            if (tx > 1) return;
            x += sx;
            tx += stepX;
        } else {
            if (tz > 1) return;
            z += sz;
            tz += stepZ;
        }
    }
}

// A grid cell's key leaves its low five bits for a layer: every collider goes into the bucket of its
// cell and layer, so a body only looks through the layers it meets (a herd of creatures crowding one
// cell never meets itself), and all layers of one cell lie together in sorted order.
std::int64_t cellKey(int x, int z) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(x)) << 37 |
                                     static_cast<std::uint64_t>(static_cast<std::uint32_t>(z)) << 5);
}

constexpr int kLayerBits = 5;

// Components of an object that still listen: enabled and alive (a deactivated object's components
// still hear their exits).
template <class F>
void forListeners(GameObject& o, F&& f) {
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (c->enabled() && !c->destroyed()) f(*c);
    }
}

bool rayHitsBox(const Aabb& b, const glm::vec3& o, const glm::vec3& d, float maxDistance) {
    float tmin = 0, tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (o[i] < b.min[i] || o[i] > b.max[i]) return false;
            continue;
        }
        float t1 = (b.min[i] - o[i]) / d[i], t2 = (b.max[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}
}  // namespace

void PhysicsWorld::CellTable::build(const Cells& cells) {
    std::size_t runs = 0;
    for (std::size_t k = 0; k < cells.size(); ++k)
        runs += k == 0 || (cells[k].first >> kLayerBits) != (cells[k - 1].first >> kLayerBits);
    // At most half full, so that a probe ends after a slot or two.
    int bits = 4;
    while ((std::size_t{1} << bits) < 2 * runs)
        ++bits;
    shift_ = 64 - bits;
    slots_.assign(std::size_t{1} << bits, Slot{});
    for (std::size_t k = 0; k < cells.size();) {
        const std::int64_t cell = cells[k].first >> kLayerBits;
        std::size_t end = k + 1;
        while (end < cells.size() && (cells[end].first >> kLayerBits) == cell)
            ++end;
        Slot& slot = slots_[slotOf(cell)];
        slot = {cell, static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(end)};
        k = end;
    }
}

// The cell's slot, or the free one where it would go.
std::size_t PhysicsWorld::CellTable::slotOf(std::int64_t cell) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i =
        static_cast<std::size_t>((static_cast<std::uint64_t>(cell) * 0x9E3779B97F4A7C15ull) >> shift_);
    while (slots_[i].first != slots_[i].last && slots_[i].cell != cell)
        i = (i + 1) & mask;
    return i;
}

std::pair<std::uint32_t, std::uint32_t> PhysicsWorld::CellTable::find(std::int64_t cell) const {
    if (slots_.empty()) return {0, 0};
    const Slot& slot = slots_[slotOf(cell >> kLayerBits)];
    return {slot.first, slot.last};
}

PhysicsWorld& PhysicsWorld::of(App& app) {
    if (auto* w = app.findService<PhysicsWorld>()) return *w;
    PhysicsWorld& w = app.setService<PhysicsWorld>(std::make_shared<PhysicsWorld>(app));
    app.addStageHook(FrameStage::Physics, [&w] { w.frame(); });
    return w;
}

PhysicsWorld::PhysicsWorld(App& app) : app_(app) {
    layerMasks_.fill(~0u);
}

PhysicsWorld::Key PhysicsWorld::keyOf(const Collider& a, const Collider& b) {
    return a.id() < b.id() ? Key{a.id(), b.id()} : Key{b.id(), a.id()};
}

namespace {
template <class Pairs>
auto byId(Pairs& pairs, std::uint64_t id) {
    return std::lower_bound(pairs.begin(), pairs.end(), id,
                            [](const auto& e, std::uint64_t v) { return e.first < v; });
}
}  // namespace

Collider* PhysicsWorld::live(std::uint64_t id) const {
    auto it = byId(colliders_, id);
    return it != colliders_.end() && it->first == id ? it->second : nullptr;
}

void PhysicsWorld::add(Collider& c) {
    auto it = byId(colliders_, c.id());
    if (it != colliders_.end() && it->first == c.id())
        it->second = &c;
    else
        colliders_.emplace(it, c.id(), &c);
    membershipChanged_ = true;
}

PhysicsWorld::Contact* PhysicsWorld::findContact(const Key& key) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const auto& e, const Key& k) { return e.first < k; });
    return it != contacts_.end() && it->first == key ? &it->second : nullptr;
}

const PhysicsWorld::Contact* PhysicsWorld::findContact(const Key& key) const {
    return const_cast<PhysicsWorld*>(this)->findContact(key);
}

void PhysicsWorld::remove(Collider& c) {
    if (!live(c.id())) return;
    membershipChanged_ = true;
    ++removals_;
    ++edits_;
    std::vector<std::pair<Key, Contact>> ended;
    std::erase_if(contacts_, [&](const std::pair<Key, Contact>& kv) {
        if (kv.first.first != c.id() && kv.first.second != c.id()) return false;
        ended.push_back(kv);
        return true;
    });
    // Exits already found by the step being delivered, not yet sent.
    for (Key& k : pendingExits_)
        if (k.first == c.id() || k.second == c.id()) {
            ended.emplace_back(k, Contact{true, true});
            k = {0, 0};
        }
    for (auto& [key, contact] : ended)
        endContact(key, contact);
    // The handlers of those exits may have added or removed colliders: look it up again.
    auto it = byId(colliders_, c.id());
    if (it != colliders_.end() && it->first == c.id()) colliders_.erase(it);
    bodyCache_.erase(c.id());
}

void PhysicsWorld::forget(Collider& c) {
    remove(c);
    std::erase_if(ignored_, [&](const Key& k) { return k.first == c.id() || k.second == c.id(); });
}

void PhysicsWorld::endContact(const Key& key, const Contact& contact) {
    if (!contact.trigger || !contact.entered) return;
    Collider* a = live(key.first);
    Collider* b = live(key.second);
    if (!a || !b) return;
    deliverTrigger(*a, *b, Event::Exit, a->attachedRigidbody());
    if (live(key.first) && live(key.second)) deliverTrigger(*b, *a, Event::Exit, b->attachedRigidbody());
}

void PhysicsWorld::deliverTrigger(Collider& self, Collider& other, Event e, Rigidbody* body) {
    auto send = [&](GameObject& o) {
        forListeners(o, [&](Component& c) {
            switch (e) {
                case Event::Enter:
                    c.onTriggerEnter(other);
                    break;
                case Event::Stay:
                    c.onTriggerStay(other);
                    break;
                case Event::Exit:
                    c.onTriggerExit(other);
                    break;
            }
        });
    };
    GameObject& own = self.gameObject();
    send(own);
    if (body && &body->gameObject() != &own && !body->destroyed()) send(body->gameObject());
}

void PhysicsWorld::deliverCollision(Collider& self, Collider& other, const glm::vec3& relativeVelocity,
                                    const glm::vec3& point, Rigidbody* body) {
    Collision col;
    col.collider = &other;
    col.gameObject = &other.gameObject();
    col.relativeVelocity = relativeVelocity;
    col.point = point;
    GameObject& own = self.gameObject();
    forListeners(own, [&](Component& c) { c.onCollisionEnter(col); });
    if (body && &body->gameObject() != &own && !body->destroyed())
        forListeners(body->gameObject(), [&](Component& c) { c.onCollisionEnter(col); });
}

void PhysicsWorld::frame() {
    accumulator_ += app_.time().deltaTime();
    int n = 0;
    while (accumulator_ + 1e-9 >= kStep && n < kMaxStepsPerFrame) {
        accumulator_ -= kStep;
        step();
        ++n;
    }
    if (n == kMaxStepsPerFrame) accumulator_ = std::min(accumulator_, kStep);  // a long stall is not replayed
}

bool PhysicsWorld::insideWorld(const glm::vec3& p) {
    return std::abs(p.x) <= kWorldLimit && std::abs(p.y) <= kWorldLimit && std::abs(p.z) <= kWorldLimit;
}

// A body pushed out of the world (or to NaN) would poison every query that meets it: it goes back to
// the nearest point inside, or where it last was when it has no position at all.
glm::vec3 PhysicsWorld::bringBack(Rigidbody& rb, const glm::vec3& p) {
    glm::vec3 back = rb.measured_ ? rb.lastPosition_ : glm::vec3(0.f);
    for (int i = 0; i < 3; ++i)
        if (std::isfinite(p[i])) back[i] = std::clamp(p[i], -kWorldLimit, kWorldLimit);
    auto text = [](const glm::vec3& v) {
        return formatNumber(v.x) + " " + formatNumber(v.y) + " " + formatNumber(v.z);
    };
    Log::warning("Physics: " + rb.gameObject().path() + " was outside the world at " + text(p) +
                 "; moved back to " + text(back));
    rb.transform().setPosition(back);
    return back;
}

void PhysicsWorld::testPair(std::size_t i, std::size_t j) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[j];
    if (!a.body && !b.body) return;
    if (a.body && a.body == b.body) return;
    if (a.trigger && b.trigger) return;
    if (!layersCollide(a.layer, b.layer)) return;
    if (!a.box.overlaps(b.box)) return;
    const bool aFirst = a.id < b.id;
    const Key key = aFirst ? Key{a.id, b.id} : Key{b.id, a.id};
    if (!ignored_.empty() && ignored_.count(key)) return;
    if (!overlaps(a.shape, b.shape)) return;
    const auto ia = static_cast<std::uint32_t>(i), ib = static_cast<std::uint32_t>(j);
    found_.emplace_back(key, Contact{a.trigger || b.trigger, false, aFirst ? ia : ib, aFirst ? ib : ia});
}

// One fixed step, in phases: see what each collider is now, pair up the ones that may touch, test
// the pairs, compare with the last step, then tell both sides what began, stayed and ended.
void PhysicsWorld::step() {
    ++steps_;
    stepEdits_ = edits_;
    sortColliders();
    refreshScenery();
    snapshot();
    fillGrid();
    findContacts();
    compareWithLastStep();
    deliverBegun();
    deliverStayed();
    deliverEnded();
}

void PhysicsWorld::sortColliders() {
    if (!membershipChanged_) return;
    membershipChanged_ = false;
    scenery_.clear();
    bodies_.clear();
    for (auto& [id, c] : colliders_) {
        auto cached = bodyCache_.find(id);
        if (cached == bodyCache_.end()) cached = bodyCache_.emplace(id, c->attachedRigidbody()).first;
        if (cached->second)
            bodies_.emplace_back(c, cached->second);
        else
            scenery_.push_back(c);
    }
    rebuildScenery_ = true;
}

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

void PhysicsWorld::addToGrid(std::uint32_t i, Cells& cells, std::vector<std::uint32_t>& oversize) {
    int x0, x1, z0, z1;
    if (!cellRange(entries_[i].box, x0, x1, z0, z1)) {
        entries_[i].oversize = true;
        oversize.push_back(i);
        return;
    }
    entries_[i].x0 = x0;
    entries_[i].x1 = x1;
    entries_[i].z0 = z0;
    entries_[i].z1 = z1;
    const int layer = entries_[i].layer & 31;
    usedLayers_ |= 1u << layer;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            cells.emplace_back(cellKey(x, z) | layer, i);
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

void PhysicsWorld::snapshot() {
    const float dt = static_cast<float>(kStep);
    for (auto [c, body] : bodies_) {
        Entry e{c, c->worldShape(), {}, body, c->id(), c->isTrigger, c->gameObject().layer};
        e.box = boundsOf(e.shape);
        entries_.push_back(e);
    }
    // A body's velocity is how far it moved since the last step.
    bodyVelocity_.clear();
    for (std::size_t i = sceneryCount_; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.body || e.body->destroyed()) continue;
        Rigidbody& rb = *e.body;
        if (rb.measuredStep_ == steps_) continue;
        rb.measuredStep_ = steps_;
        glm::vec3 p = rb.transform().position();
        if (!insideWorld(p)) p = bringBack(rb, p);
        rb.velocity = rb.measured_ ? (p - rb.lastPosition_) / dt : glm::vec3(0.f);
        rb.lastPosition_ = p;
        rb.measured_ = true;
        bodyVelocity_.emplace_back(rb.id(), rb.velocity);
    }
    std::sort(bodyVelocity_.begin(), bodyVelocity_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

bool PhysicsWorld::cellRange(const Aabb& b, int& x0, int& x1, int& z0, int& z1) const {
    x0 = cellIndex(b.min.x / cellSize);
    x1 = cellIndex(b.max.x / cellSize);
    z0 = cellIndex(b.min.z / cellSize);
    z1 = cellIndex(b.max.z / cellSize);
    return static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1) <= kMaxCellsPerCollider;
}

void PhysicsWorld::fillGrid() {
    // Broadphase: every body's collider into the grid cells its bounds cover on the ground plane, by
    // layer; one that would cover too many cells is paired with everything instead. The scenery has
    // its own grid, kept from step to step.
    cells_.clear();
    oversize_.clear();
    usedLayers_ = sceneryGridLayers_;
    for (auto i = static_cast<std::uint32_t>(sceneryCount_); i < entries_.size(); ++i)
        addToGrid(i, cells_, oversize_);
    std::sort(cells_.begin(), cells_.end());
    cellTable_.build(cells_);
    stamp_.assign(entries_.size(), 0);
}

void PhysicsWorld::findContacts() {
    found_.clear();
    for (auto i = static_cast<std::uint32_t>(sceneryCount_); i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.oversize) continue;
        const int layer = e.layer;
        const std::uint32_t meets = (layer >= 0 && layer <= 31 ? layerMasks_[layer] : ~0u) & usedLayers_;
        auto visit = [&](const Cells& cells, const CellTable& table, std::int64_t cell) {
            const auto [first, last] = table.find(cell);
            for (std::uint32_t k = first; k < last; ++k) {
                const auto& item = cells[k];
                if (!(meets & (1u << (item.first & 31)))) continue;
                std::uint32_t j = item.second;
                if (j == i || stamp_[j] == i + 1) continue;
                stamp_[j] = i + 1;
                if (entries_[j].body && j < i) continue;  // the pair is taken from j's side
                testPair(i, j);
            }
        };
        for (int x = e.x0; x <= e.x1; ++x)
            for (int z = e.z0; z <= e.z1; ++z) {
                visit(sceneryCells_, sceneryTable_, cellKey(x, z));
                visit(cells_, cellTable_, cellKey(x, z));
            }
    }
    // A collider too large for the grid meets every entry; scenery only meets bodies, so a large
    // piece of scenery looks at the bodies alone. The cheap refusals come first: most of these
    // pairs are kept apart by their layers.
    for (const auto* list : {&sceneryOversize_, &oversize_})
        for (std::uint32_t o : *list) {
            const Entry& a = entries_[o];
            const bool meetsScenery = a.body && (a.layer < 0 || a.layer > 31 || sceneryOddLayer_ ||
                                                 (layerMasks_[a.layer] & sceneryLayers_));
            for (auto j = static_cast<std::uint32_t>(meetsScenery ? 0 : sceneryCount_); j < entries_.size();
                 ++j) {
                const Entry& b = entries_[j];
                if (j == o || !layersCollide(a.layer, b.layer) || (a.trigger && b.trigger)) continue;
                if (b.oversize && j < o) continue;  // taken from j's side
                testPair(o, j);
            }
        }
    std::sort(found_.begin(), found_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 found_.end());
}

void PhysicsWorld::compareWithLastStep() {
    // Keep what carried over; find what began and what ended.
    pendingExits_.clear();
    began_.clear();
    stayed_.clear();
    auto old = contacts_.begin();
    for (auto& [key, contact] : found_) {
        while (old != contacts_.end() && old->first < key) {
            if (old->second.trigger && old->second.entered) pendingExits_.push_back(old->first);
            ++old;
        }
        if (old != contacts_.end() && old->first == key && old->second.trigger == contact.trigger) {
            contact.entered = old->second.entered;
            if (contact.trigger && contact.entered) stayed_.push_back({key, contact.first, contact.second});
            if (!contact.entered) began_.push_back({key, contact.first, contact.second});
        } else {
            began_.push_back({key, contact.first, contact.second});
        }
        if (old != contacts_.end() && old->first == key) ++old;
    }
    for (; old != contacts_.end(); ++old)
        if (old->second.trigger && old->second.entered) pendingExits_.push_back(old->first);
    contacts_.swap(found_);
}

void PhysicsWorld::deliverBegun() {
    auto velocityOf = [&](Rigidbody* rb) {
        if (!rb) return glm::vec3(0.f);
        auto it = std::lower_bound(bodyVelocity_.begin(), bodyVelocity_.end(), rb->id(),
                                   [](const auto& e, std::uint64_t v) { return e.first < v; });
        return it != bodyVelocity_.end() && it->first == rb->id() ? it->second : glm::vec3(0.f);
    };
    // A handler may destroy either side: each delivery checks both are still alive.
    for (const Due& due : began_) {
        const Key& key = due.key;
        Contact* contact = findContact(key);
        Collider* a = live(key.first);
        Collider* b = live(key.second);
        if (!contact || !a || !b) continue;
        contact->entered = true;
        // The entries stay put while handlers run (only a step changes them).
        const Entry& ea = entries_[due.first];
        const Entry& eb = entries_[due.second];
        if (contact->trigger) {
            deliverTrigger(*a, *b, Event::Enter, ea.body);
            if (live(key.first) && live(key.second)) deliverTrigger(*b, *a, Event::Enter, eb.body);
        } else {
            glm::vec3 va = velocityOf(ea.body), vb = velocityOf(eb.body);
            glm::vec3 pa = closestPoint(eb.shape, ea.shape.center);
            deliverCollision(*a, *b, va - vb, pa, ea.body);
            if (live(key.first) && live(key.second)) deliverCollision(*b, *a, vb - va, pa, eb.body);
        }
    }
}

void PhysicsWorld::deliverStayed() {
    // A handler may end either side or the contact: while nothing did, nothing is looked up again.
    auto stillThere = [&](const Key& key) { return live(key.first) && live(key.second) && findContact(key); };
    for (const Due& due : stayed_) {
        Collider* a = entries_[due.first].collider;
        Collider* b = entries_[due.second].collider;
        if (edits_ != stepEdits_ && !stillThere(due.key)) continue;
        deliverTrigger(*a, *b, Event::Stay, entries_[due.first].body);
        if (edits_ == stepEdits_ || stillThere(due.key))
            deliverTrigger(*b, *a, Event::Stay, entries_[due.second].body);
    }
}

void PhysicsWorld::deliverEnded() {
    for (std::size_t i = 0; i < pendingExits_.size(); ++i) {
        Key key = pendingExits_[i];
        if (key.first == 0) continue;  // already sent by a removal
        pendingExits_[i] = {0, 0};
        endContact(key, Contact{true, true});
    }
    pendingExits_.clear();
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& dirIn,
                                                float maxDistance, const RayFilter& filter) const {
    float len = glm::length(dirIn);
    if (!finite(origin) || !finite(dirIn) || !(len >= 1e-9f) || !(maxDistance >= 0)) return std::nullopt;
    // Beyond the world's diagonal there is nothing to meet.
    maxDistance = std::min(maxDistance, 4 * kWorldLimit);
    glm::vec3 dir = dirIn / len;
    // While no collider came, went or changed since the last step and no scenery moved, every
    // piece of scenery is its kept shape: one check for all instead of one each.
    const bool sceneryKept = !membershipChanged_ && !rebuildScenery_ && allSceneryUnchanged();
    std::optional<RaycastHit> best;
    WorldShape now;
    for (auto& [id, c] : colliders_) {
        if (!passesSettings(*c, filter)) continue;
        const WorldShape* s = &now;
        Aabb box;
        const std::int64_t slot = c->scenerySlot_;
        if (sceneryKept && slot >= 0 && static_cast<std::size_t>(slot) < sceneryCount_ &&
            entries_[static_cast<std::size_t>(slot)].id == id) {
            s = &entries_[static_cast<std::size_t>(slot)].shape;
            box = entries_[static_cast<std::size_t>(slot)].box;
        } else {
            now = shapeNow(*c);
            box = boundsOf(now);
        }
        float limit = best ? best->distance : maxDistance;
        if (!rayHitsBox(box, origin, dir, limit) || !passesRoot(*c, filter)) continue;
        auto t = raycastShape(*s, origin, dir, limit);
        if (!t || (best && *t >= best->distance)) continue;
        best = RaycastHit{c, origin + dir * *t, *t};
    }
    return best;
}

std::vector<Collider*> PhysicsWorld::overlapping(const WorldShape& shape, const RayFilter& filter) const {
    std::vector<Collider*> out;
    const Aabb box = boundsOf(shape);
    for (auto& [id, c] : colliders_) {
        if (!passes(*c, filter)) continue;
        WorldShape s = shapeNow(*c);
        if (boundsOf(s).overlaps(box) && overlaps(s, shape)) out.push_back(c);
    }
    return out;
}

glm::vec3 PhysicsWorld::pushOutOfScenery(const WorldShape& shapeIn) const {
    WorldShape shape = shapeIn;
    glm::vec3 total(0.f);
    const float radius = shape.type == ShapeType::Box ? std::max(shape.half.x, shape.half.z) : shape.radius;
    auto move = [&](const glm::vec3& d) {
        total += d;
        shape.center += d;
        shape.a += d;
        shape.b += d;
    };
    const Aabb box = boundsOf(shape);
    const int x0 = cellIndex(box.min.x / cellSize), x1 = cellIndex(box.max.x / cellSize);
    const int z0 = cellIndex(box.min.z / cellSize), z1 = cellIndex(box.max.z / cellSize);
    if (static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerCollider) return total;
    std::vector<std::uint32_t>& seen = seenScratch_;
    seen.clear();
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            const auto [first, last] = sceneryTable_.find(cellKey(x, z));
            for (std::uint32_t k = first; k < last; ++k) {
                const std::uint32_t slot = sceneryCells_[k].second;
                const Entry& e = entries_[slot];
                if (e.body || e.trigger || std::find(seen.begin(), seen.end(), slot) != seen.end()) continue;
                seen.push_back(slot);
                if (!live(e.id) || !overlaps(e.shape, shape)) continue;
                glm::vec3 centre =
                    shape.type == ShapeType::Capsule ? (shape.a + shape.b) * 0.5f : shape.center;
                glm::vec3 away = centre - closestPoint(e.shape, centre);
                away.y = 0;
                float len = glm::length(away);
                if (len < 1e-4f) {  // the centre is inside: leave by the way from the obstacle's middle
                    away = centre - e.shape.center;
                    away.y = 0;
                    len = glm::length(away);
                    if (len < 1e-4f) continue;
                    away /= len;
                    len = 0;
                } else {
                    away /= len;
                }
                if (radius > len) move(away * (radius - len));
            }
        }
    return total;
}

bool PhysicsWorld::sceneryBetween(const glm::vec3& from, const glm::vec3& to) const {
    if (!finite(from) || !finite(to)) return false;
    glm::vec3 d = to - from;
    float dist = glm::length(d);
    if (dist < 1e-5f) return false;
    glm::vec3 dir = d / dist;
    // Scenery is gridded on the ground plane: walk the cells under the segment one cell crossing at a
    // time (so a tall drop costs one cell, not one step per metre), stopping after a fixed number.
    bool blocked = false;
    forCellsCrossed(from.x / cellSize, from.z / cellSize, to.x / cellSize, to.z / cellSize,
                    [&](int x, int z) {
                        const auto [first, last] = sceneryTable_.find(cellKey(x, z));
                        for (std::uint32_t k = first; k < last && !blocked; ++k) {
                            const Entry& e = entries_[sceneryCells_[k].second];
                            if (e.body || e.trigger || !live(e.id)) continue;
                            blocked = raycastShape(e.shape, from, dir, dist).has_value();
                        }
                        return !blocked;
                    });
    return blocked;
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    Key key = keyOf(a, b);
    if (!ignore) {
        ignored_.erase(key);
        return;
    }
    ignored_.insert(key);
    if (const Contact* found = findContact(key)) {
        ++edits_;
        const Contact contact = *found;
        std::erase_if(contacts_, [&](const auto& kv) { return kv.first == key; });
        endContact(key, contact);
    }
}

bool PhysicsWorld::ignoring(const Collider& a, const Collider& b) const {
    return ignored_.count(keyOf(a, b)) > 0;
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    if (collide) {
        layerMasks_[layerA] |= 1u << layerB;
        layerMasks_[layerB] |= 1u << layerA;
    } else {
        layerMasks_[layerA] &= ~(1u << layerB);
        layerMasks_[layerB] &= ~(1u << layerA);
    }
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return true;
    return (layerMasks_[layerA] >> layerB) & 1u;
}

bool PhysicsWorld::touching(const Collider& a, const Collider& b) const {
    return findContact(keyOf(a, b)) != nullptr;
}

}  // namespace fh
