// Kept world placement: whatever changes a transform or anything above it, the world values read
// afterwards are those of an object newly placed the same way, bit for bit, and the placement stamp
// changes exactly when they may have.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A chain of three (top > middle > leaf), each placed off the identity so that every level shows.
struct Chain {
    GameObject& top;
    GameObject& middle;
    GameObject& leaf;
    explicit Chain(App& app, const char* name)
        : top(app.createObject(std::string(name) + "Top")),
          middle(app.createObject(std::string(name) + "Middle", &top)),
          leaf(app.createObject(std::string(name) + "Leaf", &middle)) {
        top.transform.setLocalPosition({3, 0, -2});
        top.transform.setLocalRotation(quatFromEuler({0, 30, 0}));
        middle.transform.setLocalPosition({0, 1, 4});
        middle.transform.setLocalScale({2, 2, 2});
        leaf.transform.setLocalPosition({0.5f, 0, 1});
        leaf.transform.setLocalRotation(quatFromEuler({10, 0, 5}));
    }
};

// The leaf's world values against those of a chain made afresh with its local values (the first
// read of a new object is worked out from scratch).
void expectSameAsFresh(App& app, const GameObject& leaf, const char* what) {
    GameObject& freshTop = app.createObject("FreshTop");
    GameObject* last = &freshTop;
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &leaf; o; o = o->parent())
        chain.insert(chain.begin(), o);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        GameObject& f = i == 0 ? freshTop : app.createObject("Fresh", last);
        f.transform.setLocalPosition(chain[i]->transform.localPosition());
        f.transform.setLocalRotation(chain[i]->transform.localRotation());
        f.transform.setLocalScale(chain[i]->transform.localScale());
        last = &f;
    }
    const Transform& a = leaf.transform;
    const Transform& b = last->transform;
    EXPECT_TRUE(sameBits(a.localToWorld(), b.localToWorld())) << what;
    EXPECT_TRUE(sameBits(a.position(), b.position())) << what;
    EXPECT_TRUE(sameBits(a.rotation(), b.rotation())) << what;
    EXPECT_TRUE(sameBits(a.lossyScale(), b.lossyScale())) << what;
    EXPECT_TRUE(sameBits(a.transformPoint({1, 2, 3}), b.transformPoint({1, 2, 3}))) << what;
    EXPECT_TRUE(sameBits(a.inverseTransformPoint({1, 2, 3}), b.inverseTransformPoint({1, 2, 3}))) << what;
    app.destroy(freshTop);
}

TEST(Transform, KeptWorldValuesFollowEveryChangeAtAnyLevel) {
    struct Case {
        const char* name;
        std::function<void(Chain& c, Chain& other)> change;
    };
    const Case cases[] = {
        {"leaf moved",
         [](Chain& c, Chain&) {
             c.leaf.transform.setLocalPosition({7, 0, 1});
         }},
        {"leaf's setter",
         [](Chain& c, Chain&) {
             c.leaf.transform.setEulerAngles({0, 90, 0});
         }},
        {"middle scaled",
         [](Chain& c, Chain&) {
             c.middle.transform.setLocalScale({1, 3, 1});
         }},
        {"top turned",
         [](Chain& c, Chain&) {
             c.top.transform.setLocalRotation(quatFromEuler({0, -60, 0}));
         }},
        {"top moved by its setter",
         [](Chain& c, Chain&) {
             c.top.transform.setPosition({-5, 2, 9});
         }},
        // The other chain's middle has been read as often and changed as often: its placement
        // must still be told apart from this one's.
        {"leaf moved to another parent", [](Chain& c, Chain& o) { c.leaf.setParent(&o.middle); }},
        {"middle moved under another top", [](Chain& c, Chain& o) { c.middle.setParent(&o.top); }},
        {"leaf taken off its parent", [](Chain& c, Chain&) { c.leaf.setParent(nullptr); }},
        {"top given a parent", [](Chain& c, Chain& o) { c.top.setParent(&o.leaf); }},
        {"a zero's sign flipped",
         [](Chain& c, Chain&) {
             c.top.transform.setLocalPosition({3, -0.f, -2});
         }},
    };
    for (const Case& k : cases) {
        auto app = test::makeApp();
        Chain c(*app, "A");
        Chain other(*app, "B");
        other.top.transform.setLocalPosition({-3, 0, 2});
        other.middle.transform.setLocalPosition({0, -1, 4});
        other.middle.transform.setLocalScale({2, 2, 2});
        for (const Chain* ch : {&c, &other})
            (void)ch->leaf.transform.inverseTransformPoint({0, 0, 0});
        const std::uint64_t before = c.leaf.transform.placementStamp();
        EXPECT_EQ(c.leaf.transform.placementStamp(), before) << k.name << ": still, the same stamp";
        k.change(c, other);
        EXPECT_NE(c.leaf.transform.placementStamp(), before) << k.name;
        expectSameAsFresh(*app, c.leaf, k.name);
    }
}

TEST(Transform, StampsAreNeverSharedAndStayWhileNothingMoves) {
    auto app = test::makeApp();
    Chain a(*app, "A");
    Chain b(*app, "B");
    // Both chains are placed alike: the same values must still give stamps of their own.
    b.top.transform.setLocalPosition(a.top.transform.localPosition());
    b.top.transform.setLocalRotation(a.top.transform.localRotation());
    EXPECT_NE(a.leaf.transform.placementStamp(), b.leaf.transform.placementStamp());
    EXPECT_NE(a.middle.transform.placementStamp(), a.leaf.transform.placementStamp());
    const std::uint64_t stamp = a.leaf.transform.placementStamp();
    a.leaf.transform.setLocalPosition(a.leaf.transform.localPosition());  // written, not changed
    b.top.transform.setPosition({50, 0, 0});                              // another chain moved
    (void)a.leaf.transform.position();
    EXPECT_EQ(a.leaf.transform.placementStamp(), stamp);
    // Moved away and back: the values are the old ones, but the stamp never comes back.
    a.top.transform.setLocalPosition({4, 0, -2});
    (void)a.leaf.transform.placementStamp();
    a.top.transform.setLocalPosition({3, 0, -2});
    EXPECT_NE(a.leaf.transform.placementStamp(), stamp);
}

// A watched transform counts every edit that may change what is made from it, and only those: a
// value written as it was is no edit, and an unwatched transform counts nothing.
TEST(Transform, WatchedEditsCountTheEditsOfWatchedObjectsThatChangeSomething) {
    struct Case {
        const char* name;
        std::function<void(GameObject& o, GameObject& other)> edit;
        bool counts;
    };
    const Case cases[] = {
        {"moved",
         [](GameObject& o, GameObject&) {
             o.transform.setLocalPosition({1, 0, 0});
         },
         true},
        {"turned",
         [](GameObject& o, GameObject&) {
             o.transform.setLocalRotation(quatFromEuler({0, 10, 0}));
         },
         true},
        {"scaled",
         [](GameObject& o, GameObject&) {
             o.transform.setLocalScale({2, 2, 2});
         },
         true},
        {"placed in the world",
         [](GameObject& o, GameObject&) {
             o.transform.setPosition({0, 0, 5});
         },
         true},
        {"given a parent", [](GameObject& o, GameObject& other) { o.setParent(&other); }, true},
        {"put on another layer", [](GameObject& o, GameObject&) { o.setLayer(3); }, true},
        {"a zero's sign flipped",
         [](GameObject& o, GameObject&) {
             o.transform.setLocalPosition({-0.f, 0, 0});
         },
         true},
        {"placed where it was",
         [](GameObject& o, GameObject&) {
             o.transform.setLocalPosition({0, 0, 0});
             o.transform.setLocalRotation(o.transform.localRotation());
             o.transform.setLocalScale({1, 1, 1});
         },
         false},
        {"left on its layer", [](GameObject& o, GameObject&) { o.setLayer(0); }, false},
        {"left without a parent", [](GameObject& o, GameObject&) { o.setParent(nullptr); }, false},
        {"renamed and tagged",
         [](GameObject& o, GameObject&) {
             o.setName("Renamed");
             o.setTag("Usable");
         },
         false},
        {"another object moved",
         [](GameObject&, GameObject& other) {
             other.transform.setPosition({4, 0, 0});
         },
         false},
    };
    for (const Case& k : cases)
        for (const bool watched : {true, false}) {
            auto app = test::makeApp();
            GameObject& o = app->createObject("Watched");
            GameObject& other = app->createObject("Other");
            o.transform.setWatched(watched);
            const std::uint64_t before = Transform::watchedEdits();
            k.edit(o, other);
            EXPECT_EQ(Transform::watchedEdits() != before, k.counts && watched)
                << k.name << (watched ? "" : " (not watched)");
        }
}

}  // namespace
}  // namespace fh
