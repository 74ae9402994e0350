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
}

void PhysicsWorld::remove(Collider& c) {
    if (!colliders_.count(c.id())) return;
    std::vector<std::pair<Key, Contact>> ended;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->first.first == c.id() || it->first.second == c.id()) {
            ended.emplace_back(*it);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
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

Rigidbody* PhysicsWorld::bodyOf(std::uint64_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t v) { return e.id < v; });
    return it != entries_.end() && it->collider->id() == id ? it->body : nullptr;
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

void PhysicsWorld::testPair(std::size_t i, std::size_t j, std::map<Key, Contact>& found) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[j];
    if (!a.body && !b.body) return;
    if (a.body && a.body == b.body) return;
    if (a.collider->isTrigger && b.collider->isTrigger) return;
    if (!layersCollide(a.collider->gameObject().layer, b.collider->gameObject().layer)) return;
    if (!a.box.overlaps(b.box)) return;
    Key key = keyOf(*a.collider, *b.collider);
    if (ignored_.count(key)) return;
    if (!overlaps(a.shape, b.shape)) return;
    found[key] = Contact{a.collider->isTrigger || b.collider->isTrigger, false};
}

// One fixed step, in phases: see what each collider is now, pair up the ones that may touch, test
// the pairs, compare with the last step, then tell both sides what began, stayed and ended.
void PhysicsWorld::step() {
    ++steps_;
    snapshot();
    fillGrid();
    std::map<Key, Contact> found = findContacts();
    std::vector<Key> began, stayed;
    compareWithLastStep(found, began, stayed);
    deliverBegun(began);
    deliverStayed(stayed);
    deliverEnded();
}

void PhysicsWorld::snapshot() {
    const float dt = static_cast<float>(kStep);
    entries_.clear();
    for (auto& [id, c] : colliders_) {
        auto cached = bodyCache_.find(id);
        if (cached == bodyCache_.end()) cached = bodyCache_.emplace(id, c->attachedRigidbody()).first;
        Entry e{c, c->worldShape(), {}, cached->second, id, c->isTrigger};
        e.box = boundsOf(e.shape);
        entries_.push_back(e);
    }
    // A body's velocity is how far it moved since the last step.
    bodyVelocity_.clear();
    for (const Entry& e : entries_) {
        if (!e.body || e.body->destroyed()) continue;
        Rigidbody& rb = *e.body;
        if (bodyVelocity_.count(rb.id())) continue;
        glm::vec3 p = rb.transform().position();
        if (!insideWorld(p)) p = bringBack(rb, p);
        rb.velocity = rb.measured_ ? (p - rb.lastPosition_) / dt : glm::vec3(0.f);
        rb.lastPosition_ = p;
        rb.measured_ = true;
        bodyVelocity_[rb.id()] = rb.velocity;
    }
}

bool PhysicsWorld::cellRange(const Aabb& b, int& x0, int& x1, int& z0, int& z1) const {
    x0 = cellIndex(b.min.x / cellSize);
    x1 = cellIndex(b.max.x / cellSize);
    z0 = cellIndex(b.min.z / cellSize);
    z1 = cellIndex(b.max.z / cellSize);
    return static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1) <= kMaxCellsPerCollider;
}

void PhysicsWorld::fillGrid() {
    // Broadphase: every collider into the grid cells its bounds cover on the ground plane, by layer;
    // one that would cover too many cells is paired with everything instead.
    cells_.clear();
    oversize_.clear();
    usedLayers_ = 0;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        int x0, x1, z0, z1;
        if (!cellRange(entries_[i].box, x0, x1, z0, z1)) {
            oversize_.push_back(i);
            continue;
        }
        const int layer = entries_[i].collider->gameObject().layer & 31;
        usedLayers_ |= 1u << layer;
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z)
                cells_.emplace_back(cellKey(x, z) | layer, i);
    }
    std::sort(cells_.begin(), cells_.end());
    stamp_.assign(entries_.size(), 0);
}

std::map<PhysicsWorld::Key, PhysicsWorld::Contact> PhysicsWorld::findContacts() {
    std::map<Key, Contact> found;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].body) continue;
        int x0, x1, z0, z1;
        if (!cellRange(entries_[i].box, x0, x1, z0, z1)) continue;
        const int layer = entries_[i].collider->gameObject().layer;
        const std::uint32_t meets = (layer >= 0 && layer <= 31 ? layerMasks_[layer] : ~0u) & usedLayers_;
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z)
                for (int l = 0; l < 32; ++l) {
                    if (!(meets & (1u << l))) continue;
                    auto range = bucketOf(cells_, cellKey(x, z) | l);
                    for (auto it = range.first; it != range.second; ++it) {
                        std::uint32_t j = it->second;
                        if (j == i || stamp_[j] == i + 1) continue;
                        stamp_[j] = i + 1;
                        if (entries_[j].body && j < i) continue;  // the pair is taken from j's side
                        testPair(i, j, found);
                    }
                }
    }
    for (std::uint32_t o : oversize_)
        for (std::uint32_t j = 0; j < entries_.size(); ++j) {
            if (j == o) continue;
            bool jOversize = std::binary_search(oversize_.begin(), oversize_.end(), j);
            if (jOversize && j < o) continue;
            testPair(o, j, found);
        }
    return found;
}

void PhysicsWorld::compareWithLastStep(std::map<Key, Contact>& found, std::vector<Key>& began,
                                       std::vector<Key>& stayed) {
    // Keep what carried over; find what began and what ended.
    pendingExits_.clear();
    for (auto& [key, contact] : found) {
        auto old = contacts_.find(key);
        if (old != contacts_.end() && old->second.trigger == contact.trigger) {
            contact.entered = old->second.entered;
            if (contact.trigger && contact.entered) stayed.push_back(key);
            if (!contact.entered) began.push_back(key);
        } else {
            began.push_back(key);
        }
    }
    for (auto& [key, contact] : contacts_)
        if (!found.count(key) && contact.trigger && contact.entered) pendingExits_.push_back(key);
    contacts_ = std::move(found);
}

void PhysicsWorld::deliverBegun(const std::vector<Key>& began) {
    auto shapeOf = [&](std::uint64_t id) -> const Entry* {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& e, std::uint64_t v) { return e.id < v; });
        return it != entries_.end() && it->collider->id() == id ? &*it : nullptr;
    };
    auto velocityOf = [&](Rigidbody* rb) {
        auto it = rb ? bodyVelocity_.find(rb->id()) : bodyVelocity_.end();
        return it == bodyVelocity_.end() ? glm::vec3(0.f) : it->second;
    };
    // A handler may destroy either side: each delivery checks both are still alive.
    for (const Key& key : began) {
        auto it = contacts_.find(key);
        Collider* a = live(key.first);
        Collider* b = live(key.second);
        if (it == contacts_.end() || !a || !b) continue;
        it->second.entered = true;
        if (it->second.trigger) {
            deliverTrigger(*a, *b, Event::Enter, bodyOf(key.first));
            if (live(key.first) && live(key.second)) deliverTrigger(*b, *a, Event::Enter, bodyOf(key.second));
        } else {
            const Entry* ea = shapeOf(key.first);
            const Entry* eb = shapeOf(key.second);
            glm::vec3 va = velocityOf(ea ? ea->body : nullptr), vb = velocityOf(eb ? eb->body : nullptr);
            glm::vec3 pa = ea ? closestPoint(eb->shape, ea->shape.center) : glm::vec3(0.f);
            deliverCollision(*a, *b, va - vb, pa, bodyOf(key.first));
            if (live(key.first) && live(key.second))
                deliverCollision(*b, *a, vb - va, pa, bodyOf(key.second));
        }
    }
}

void PhysicsWorld::deliverStayed(const std::vector<Key>& stayed) {
    for (const Key& key : stayed) {
        Collider* a = live(key.first);
        Collider* b = live(key.second);
        if (!a || !b || !contacts_.count(key)) continue;
        deliverTrigger(*a, *b, Event::Stay, bodyOf(key.first));
        if (live(key.first) && live(key.second) && contacts_.count(key))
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
        WorldShape s = c->worldShape();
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
        WorldShape s = c->worldShape();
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
    std::vector<std::uint32_t> seen;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            auto range = cellRangeOf(cells_, cellKey(x, z));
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
                        auto range = cellRangeOf(cells_, cellKey(x, z));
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
    auto it = contacts_.find(key);
    if (it != contacts_.end()) {
        Contact contact = it->second;
        contacts_.erase(it);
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
    return contacts_.count(keyOf(a, b)) > 0;
}

}  // namespace fh
