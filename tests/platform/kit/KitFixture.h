// The kit tests' fixture: an app with counting hooks, and a player, targets, usable items and
// creatures built as the game builds them.
#pragma once

#include "platform/core/App.h"
#include "platform/kit/Animator.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/HitReceiver.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/NavAgent.h"
#include "platform/kit/UsableItem.h"
#include "platform/kit/WeaponSet.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestSupport.h"

namespace fh::kit_test {

// Builds a small world for a kit test and records what the kit reports about it. Constructing a
// Kit makes the app and registers a Counting as its KitHooks service; player, target and creature
// then add objects to that app, and frames steps it. Calls from the kit land in the plain fields
// of Counting, Target and Item, which a test reads between steps. The references handed out belong
// to the app inside the Kit, so none may be used once the Kit is gone.
struct Counting : KitHooks {
    int damaged = 0, killed = 0, enabled = 0, frames = 0, playerHurt = 0, died = 0, started = 0, reticle = 0;
    GameObject* lastAttacker = nullptr;
    bool lastPickUp = false;
    void creatureDamaged(CreatureDamage& c) override {
        ++damaged;
        if (c.hitPoints <= 0) ++killed;  // the game learns of a death here
    }
    void creatureEnabled(CreatureDamage&) override { ++enabled; }
    void creatureFrame(CreatureDamage&) override { ++frames; }
    void playerDamaged(FPSPlayer&, GameObject* a) override {
        ++playerHurt;
        lastAttacker = a;
    }
    void playerDied(FPSPlayer&) override { ++died; }
    void playerStarted(FPSPlayer&) override { ++started; }
    void reticleChanged(FPSPlayer&, bool pickUp) override {
        ++reticle;
        lastPickUp = pickUp;
    }
};

struct Target : Component, HitReceiver {
    int hits = 0;
    float lastDamage = 0;
    bool lastFromPlayer = false;
    glm::vec3 lastAttackerPos{0.f};
    // pos is kept as the attacker's place, not the point struck; the direction, the attacker and
    // the last flag are dropped.
    void ApplyDamage(float d, glm::vec3, glm::vec3 pos, GameObject*, bool isPlayer, bool) override {
        ++hits;
        lastDamage = d;
        lastFromPlayer = isPlayer;
        lastAttackerPos = pos;
    }
};

struct Item : Component, UsableItem {
    GameObject* takenBy = nullptr;
    void PickUpItem(GameObject& user) override { takenBy = &user; }
};

struct Kit {
    std::unique_ptr<App> app = test::makeApp();
    Counting* hooks = nullptr;
    Kit() {
        auto h = std::make_shared<Counting>();
        // Borrowed: the shared pointer given to the app keeps the hooks alive, so this one is good
        // as long as the app holds the service.
        hooks = h.get();
        app->setService<KitHooks>(h);
    }
    FPSPlayer& player(std::vector<Weapon> guns = {Weapon{}}) {
        GameObject& p = app->createObject("Player");
        p.setTag("Player");
        p.addComponent<Rigidbody>();
        auto& c = p.addComponent<CapsuleCollider>();
        c.setRadius(0.4f);
        c.setHeight(1.8f);
        // Half of the 1.8 height, which puts the capsule's lower end at the object's origin: 0.9 -
        // 0.9 = 0.
        c.setCenter({0, 0.9f, 0});
        auto& fps = p.addComponent<FPSPlayer>();
        p.addComponent<WeaponSet>().weapons = std::move(guns);
        return fps;
    }
    Target& target(glm::vec3 at, float r = 0.5f) {
        GameObject& o = app->createObject("Target");
        o.transform.setPosition(at);
        o.addComponent<SphereCollider>().setRadius(r);
        return o.addComponent<Target>();
    }
    CreatureAI& creature(glm::vec3 at, float health = 100) {
        App::BuildScope scope(*app);  // fields first, then the wake
        GameObject& o = app->createObject("Beast");
        o.transform.setPosition(at);
        o.addComponent<Rigidbody>();
        o.addComponent<NavAgent>();
        o.addComponent<Animator>();
        // Set while the scope still holds the wake back, so the creature wakes with this health
        // and not the default.
        o.addComponent<CreatureDamage>().hitPoints = health;
        return o.addComponent<CreatureAI>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app->frame();
    }
};

}  // namespace fh::kit_test
