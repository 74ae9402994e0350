// The physics world: its colliders, the fixed step's phases, and which layers and pairs collide.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/core/TextValue.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace fh {

namespace {

template <class Pairs>
auto byId(Pairs& pairs, std::uint64_t id) {
    return std::lower_bound(pairs.begin(), pairs.end(), id,
                            [](const auto& e, std::uint64_t v) { return e.first < v; });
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

void PhysicsWorld::frame() {
    standOnGround();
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

void PhysicsWorld::standOnGround() {
    if (ground_.flat()) return;
    sortColliders();
    for (auto [c, body] : bodies_) {
        if (!body->followsGround || body->destroyed() || !body->isActiveAndEnabled()) continue;
        Transform& t = body->transform();
        glm::vec3 p = t.position();
        const float h = ground_.heightAt(p.x, p.z);
        if (p.y == h) continue;  // a body with several colliders is met once for each
        p.y = h;
        t.setPosition(p);
    }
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
    stayListenersStale_ = true;
    // The step's lists, made large enough here for what steady play finds (about one contact for
    // each collider), so that the step in play after a crowd gathers does not grow them.
    const std::size_t n = 2 * colliders_.size();
    for (Contacts* list : {&contacts_, &found_})
        list->reserve(n);
    began_.reserve(n);
    stayed_.reserve(n);
    pendingExits_.reserve(n);
    seenScratch_.reserve(scenery_.size());
}

void PhysicsWorld::snapshot() {
    const float dt = static_cast<float>(kStep);
    for (auto [c, body] : bodies_) {
        Entry e{c, c->worldShape(), {}, body, c->id(), c->isTrigger(), c->gameObject().layer()};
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
