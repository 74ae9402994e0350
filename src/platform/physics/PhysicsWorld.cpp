// The physics world's steps, contact bookkeeping and ray casts.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/core/TextValue.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace fh {

namespace {

// Whether a ray cast or overlap query with this filter may report the collider.
bool passes(const Collider& c, const RayFilter& filter) {
    if (c.isTrigger && !filter.includeTriggers) return false;
    const int layer = c.gameObject().layer;
    if (layer < 0 || layer > 31 || !(filter.layerMask & (1u << layer))) return false;
    if (filter.ignoreRoot)
        for (const GameObject* o = &c.gameObject(); o; o = o->parent())
            if (o == filter.ignoreRoot) return false;
    return true;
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

template <class Items>
auto cellRangeOf(const Items& items, std::int64_t cell) {
    return std::equal_range(
        items.begin(), items.end(), std::pair<std::int64_t, std::uint32_t>(cell, 0),
        [](const auto& l, const auto& r) { return (l.first >> kLayerBits) < (r.first >> kLayerBits); });
}
template <class Items>
auto bucketOf(const Items& items, std::int64_t bucket) {
    return std::equal_range(items.begin(), items.end(), std::pair<std::int64_t, std::uint32_t>(bucket, 0),
                            [](const auto& l, const auto& r) { return l.first < r.first; });
}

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

Collider* PhysicsWorld::live(std::uint64_t id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second;
}

void PhysicsWorld::add(Collider& c) {
    colliders_[c.id()] = &c;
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
    if (!colliders_.count(c.id())) return;
    membershipChanged_ = true;
    ++removals_;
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
    colliders_.erase(c.id());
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

const PhysicsWorld::Entry* PhysicsWorld::entryOf(std::uint64_t id) const {
    auto find = [id](auto first, auto last) -> const Entry* {
        auto it = std::lower_bound(first, last, id, [](const Entry& e, std::uint64_t v) { return e.id < v; });
        return it != last && it->id == id ? &*it : nullptr;
    };
    const auto split = entries_.begin() + static_cast<std::ptrdiff_t>(sceneryCount_);
    if (const Entry* e = find(split, entries_.end())) return e;
    return find(entries_.begin(), split);
}

Rigidbody* PhysicsWorld::bodyOf(std::uint64_t id) const {
    const Entry* e = entryOf(id);
    return e ? e->body : nullptr;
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
    Key key = keyOf(*a.collider, *b.collider);
    if (ignored_.count(key)) return;
    if (!overlaps(a.shape, b.shape)) return;
    found_.emplace_back(key, Contact{a.trigger || b.trigger, false});
}

// One fixed step, in phases: see what each collider is now, pair up the ones that may touch, test
// the pairs, compare with the last step, then tell both sides what began, stayed and ended.
void PhysicsWorld::step() {
    ++steps_;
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
        (cached->second ? bodies_ : scenery_).push_back(c);
    }
    rebuildScenery_ = true;
}

void PhysicsWorld::keepInputs(const Collider& c) {
    SceneryInputs in;
    in.settings = c.shapeSettings();
    in.layer = c.gameObject().layer;
    in.firstLink = static_cast<std::uint32_t>(sceneryLinks_.size());
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
        const Transform& t = o->transform;
        sceneryLinks_.push_back({o, t.localPosition, t.localRotation, t.localScale});
    }
    in.links = static_cast<std::uint32_t>(sceneryLinks_.size()) - in.firstLink;
    sceneryInputs_.push_back(in);
}

bool PhysicsWorld::sceneryUnchanged(std::uint32_t slot, const Collider& c) const {
    const SceneryInputs& in = sceneryInputs_[slot];
    if (c.gameObject().layer != in.layer || !(c.shapeSettings() == in.settings)) return false;
    const GameObject* o = &c.gameObject();
    for (std::uint32_t k = 0; k < in.links; ++k, o = o->parent()) {
        const PlacementLink& link = sceneryLinks_[in.firstLink + k];
        if (o != link.object) return false;
        const Transform& t = o->transform;
        if (t.localPosition != link.position || t.localRotation != link.rotation ||
            t.localScale != link.scale)
            return false;
    }
    return o == nullptr;  // no new parent above the kept chain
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
        oversize.push_back(i);
        return;
    }
    const int layer = entries_[i].layer & 31;
    usedLayers_ |= 1u << layer;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            cells.emplace_back(cellKey(x, z) | layer, i);
}

void PhysicsWorld::refreshScenery() {
    // Scenery that went away made the rebuild flag, so every collider looked at here is alive.
    bool changed = rebuildScenery_;
    for (std::uint32_t i = 0; !changed && i < sceneryCount_; ++i)
        changed = !sceneryUnchanged(i, *entries_[i].collider);
    if (!changed) {
        entries_.resize(sceneryCount_);
        return;
    }
    ++sceneryBuilds_;
    rebuildScenery_ = false;
    for (auto& [id, c] : colliders_)
        c->scenerySlot_ = -1;
    entries_.clear();
    sceneryInputs_.clear();
    sceneryLinks_.clear();
    sceneryCells_.clear();
    sceneryOversize_.clear();
    usedLayers_ = 0;
    for (Collider* c : scenery_) {
        const auto slot = static_cast<std::uint32_t>(entries_.size());
        Entry e{c, c->worldShape(), {}, nullptr, c->id(), c->isTrigger, c->gameObject().layer};
        e.box = boundsOf(e.shape);
        entries_.push_back(e);
        keepInputs(*c);
        c->scenerySlot_ = slot;
        addToGrid(slot, sceneryCells_, sceneryOversize_);
    }
    sceneryCount_ = entries_.size();
    sceneryLayers_ = usedLayers_;
    std::sort(sceneryCells_.begin(), sceneryCells_.end());
}

void PhysicsWorld::snapshot() {
    const float dt = static_cast<float>(kStep);
    for (Collider* c : bodies_) {
        Entry e{c, c->worldShape(), {}, bodyCache_[c->id()], c->id(), c->isTrigger, c->gameObject().layer};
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
    usedLayers_ = sceneryLayers_;
    for (auto i = static_cast<std::uint32_t>(sceneryCount_); i < entries_.size(); ++i)
        addToGrid(i, cells_, oversize_);
    std::sort(cells_.begin(), cells_.end());
    stamp_.assign(entries_.size(), 0);
}

void PhysicsWorld::findContacts() {
    found_.clear();
    for (auto i = static_cast<std::uint32_t>(sceneryCount_); i < entries_.size(); ++i) {
        int x0, x1, z0, z1;
        if (!cellRange(entries_[i].box, x0, x1, z0, z1)) continue;
        const int layer = entries_[i].layer;
        const std::uint32_t meets = (layer >= 0 && layer <= 31 ? layerMasks_[layer] : ~0u) & usedLayers_;
        auto visit = [&](const Cells& cells, std::int64_t cell) {
            auto range = cellRangeOf(cells, cell);
            for (auto it = range.first; it != range.second; ++it) {
                if (!(meets & (1u << (it->first & 31)))) continue;
                std::uint32_t j = it->second;
                if (j == i || stamp_[j] == i + 1) continue;
                stamp_[j] = i + 1;
                if (entries_[j].body && j < i) continue;  // the pair is taken from j's side
                testPair(i, j);
            }
        };
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) {
                visit(sceneryCells_, cellKey(x, z));
                visit(cells_, cellKey(x, z));
            }
    }
    for (const auto* list : {&sceneryOversize_, &oversize_})
        for (std::uint32_t o : *list)
            for (std::uint32_t j = 0; j < entries_.size(); ++j) {
                if (j == o) continue;
                const bool jOversize =
                    std::binary_search(sceneryOversize_.begin(), sceneryOversize_.end(), j) ||
                    std::binary_search(oversize_.begin(), oversize_.end(), j);
                if (jOversize && j < o) continue;
                testPair(o, j);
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
            if (contact.trigger && contact.entered) stayed_.push_back(key);
            if (!contact.entered) began_.push_back(key);
        } else {
            began_.push_back(key);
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
    for (const Key& key : began_) {
        Contact* contact = findContact(key);
        Collider* a = live(key.first);
        Collider* b = live(key.second);
        if (!contact || !a || !b) continue;
        contact->entered = true;
        if (contact->trigger) {
            deliverTrigger(*a, *b, Event::Enter, bodyOf(key.first));
            if (live(key.first) && live(key.second)) deliverTrigger(*b, *a, Event::Enter, bodyOf(key.second));
        } else {
            const Entry* ea = entryOf(key.first);
            const Entry* eb = entryOf(key.second);
            glm::vec3 va = velocityOf(ea ? ea->body : nullptr), vb = velocityOf(eb ? eb->body : nullptr);
            glm::vec3 pa = ea ? closestPoint(eb->shape, ea->shape.center) : glm::vec3(0.f);
            deliverCollision(*a, *b, va - vb, pa, bodyOf(key.first));
            if (live(key.first) && live(key.second))
                deliverCollision(*b, *a, vb - va, pa, bodyOf(key.second));
        }
    }
}

void PhysicsWorld::deliverStayed() {
    for (const Key& key : stayed_) {
        Collider* a = live(key.first);
        Collider* b = live(key.second);
        if (!a || !b || !findContact(key)) continue;
        deliverTrigger(*a, *b, Event::Stay, bodyOf(key.first));
        if (live(key.first) && live(key.second) && findContact(key))
            deliverTrigger(*b, *a, Event::Stay, bodyOf(key.second));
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
    std::optional<RaycastHit> best;
    for (auto& [id, c] : colliders_) {
        if (!passes(*c, filter)) continue;
        WorldShape s = shapeNow(*c);
        float limit = best ? best->distance : maxDistance;
        if (!rayHitsBox(boundsOf(s), origin, dir, limit)) continue;
        auto t = raycastShape(s, origin, dir, limit);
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
            auto range = cellRangeOf(sceneryCells_, cellKey(x, z));
            for (auto it = range.first; it != range.second; ++it) {
                const Entry& e = entries_[it->second];
                if (e.body || e.trigger || std::find(seen.begin(), seen.end(), it->second) != seen.end())
                    continue;
                seen.push_back(it->second);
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
                        auto range = cellRangeOf(sceneryCells_, cellKey(x, z));
                        for (auto it = range.first; it != range.second && !blocked; ++it) {
                            const Entry& e = entries_[it->second];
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
