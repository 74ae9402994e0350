// The physics world's contacts: pairs met in the grid are tested, compared with the last step,
// and their begin, stay and end events delivered to both sides.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldGrid.h"

namespace fh {

using world_grid::cellKey;

namespace {

// Components of an object that still listen: enabled and alive (a deactivated object's components
// still hear their exits). Of a stay only those with a handler of their own hear: the others'
// handlers do nothing, and stays are most of what a crowd delivers.
template <class F>
void forListeners(GameObject& o, F&& f, bool stay) {
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (c->enabled() && !c->destroyed() && (!stay || c->hearsTriggerStay())) f(*c);
    }
}

}  // namespace

PhysicsWorld::Contact* PhysicsWorld::findContact(const Key& key) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const auto& e, const Key& k) { return e.first < k; });
    return it != contacts_.end() && it->first == key ? &it->second : nullptr;
}

const PhysicsWorld::Contact* PhysicsWorld::findContact(const Key& key) const {
    return const_cast<PhysicsWorld*>(this)->findContact(key);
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
    auto tell = [&](Component& c) {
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
    };
    auto send = [&](GameObject& o) { forListeners(o, tell, e == Event::Stay); };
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
    auto tell = [&](Component& c) { c.onCollisionEnter(col); };
    forListeners(own, tell, false);
    if (body && &body->gameObject() != &own && !body->destroyed())
        forListeners(body->gameObject(), tell, false);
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

void PhysicsWorld::findContacts() {
    found_.clear();
    for (auto i = static_cast<std::uint32_t>(sceneryCount_); i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.oversize) continue;
        const int layer = e.layer;
        const std::uint32_t meets = (layer >= 0 && layer <= 31 ? layerMasks_[layer] : ~0u) & usedLayers_;
        auto visit = [&](const Cells& cells, const CellTable& table, std::int64_t cell) {
            const auto [first, last] = table.find(cell);
            for (std::uint32_t k = first; k < last;) {
                const std::uint32_t end = table.layerEnd(k);
                if (!(meets & (1u << (cells[k].first & 31)))) {
                    k = end;
                    continue;
                }
                for (; k < end; ++k) {
                    const std::uint32_t j = cells[k].second;
                    if (j == i || stamp_[j] == i + 1) continue;
                    stamp_[j] = i + 1;
                    if (entries_[j].body && j < i) continue;  // the pair is taken from j's side
                    testPair(i, j);
                }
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

bool PhysicsWorld::stayListenersStale() const {
    return stayListenersStale_ || stayListenersComponents_ != app_.componentsVersion() ||
           stayListenersBuilds_ != sceneryBuilds_ || hearsStay_.size() != entries_.size();
}

// Objects die only after the physics stage: within a step every entry's objects are there to look at.
void PhysicsWorld::noteStayListeners() {
    auto listens = [](const GameObject& o) {
        for (const auto& c : o.components())
            if (!c->destroyed() && c->hearsTriggerStay()) return true;
        return false;
    };
    hearsStay_.resize(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        hearsStay_[i] = listens(e.collider->gameObject()) || (e.body && listens(e.body->gameObject()));
    }
    stayListenersStale_ = false;
    stayListenersComponents_ = app_.componentsVersion();
    stayListenersBuilds_ = sceneryBuilds_;
}

void PhysicsWorld::deliverStayed() {
    // A handler may end either side or the contact: while nothing did, nothing is looked up again.
    auto stillThere = [&](const Key& key) { return live(key.first) && live(key.second) && findContact(key); };
    for (const Due& due : stayed_) {
        // A handler may add a listener too.
        if (stayListenersStale()) noteStayListeners();
        const bool first = hearsStay_[due.first], second = hearsStay_[due.second];
        if (!first && !second) continue;
        Collider* a = entries_[due.first].collider;
        Collider* b = entries_[due.second].collider;
        if (edits_ != stepEdits_ && !stillThere(due.key)) continue;
        if (first) deliverTrigger(*a, *b, Event::Stay, entries_[due.first].body);
        if (second && (edits_ == stepEdits_ || stillThere(due.key)))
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

}  // namespace fh
