// The gun in view: its solids from the look, the kick, flash and smoke of a shot, the pump or bolt
// cycled within the fire interval and the shell it throws out, the magazine over a reload, the steps'
// bob, and the gun put away behind a scope, for gear and at death.
#include <gtest/gtest.h>

#include "platform/kit/FPSPlayer.h"
#include "platform/kit/GunViewModel.h"
#include "platform/kit/KitFixture.h"
#include "platform/kit/WeaponSet.h"
#include "platform/visual/HeldGun.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using namespace kit_test;

GunPart part(PartMotion motion, bool onFire, bool onReload, float travel) {
    GunPart p;
    p.size = {0.05f, 0.05f, 0.1f};
    p.motion = motion;
    p.onFire = onFire;
    p.onReload = onReload;
    p.travel = travel;
    return p;
}

// A gun of three parts: a still receiver, a pump (slides after a shot) and a magazine (drops on a reload).
Weapon pumpGun() {
    Weapon w;
    w.fireInterval = 1;
    w.magazineSize = w.bulletsLeft = 3;
    w.reloadTime = 1;
    w.look.parts = {part(PartMotion::None, false, false, 0), part(PartMotion::Slide, true, false, 0.08f),
                    part(PartMotion::Drop, false, true, 0.1f)};
    return w;
}

struct Held {
    Kit k;
    FPSPlayer* player = nullptr;
    WeaponSet* guns = nullptr;
    GunViewModel* view = nullptr;
    HeldGun* held = nullptr;
    explicit Held(std::vector<Weapon> weapons) {
        player = &k.player(std::move(weapons));
        guns = player->getComponent<WeaponSet>();
        GameObject& eye = k.app->createObject("Camera", &player->gameObject());
        eye.transform.setLocalPosition({0.f, 1.6f, 0.f});
        view = &eye.addComponent<GunViewModel>();
        held = eye.getComponent<HeldGun>();
        k.frames(1);
    }
    // Where solid `i` sits in the holder's space, in the look's own metres from the gun's place.
    glm::vec3 at(std::size_t i) const { return glm::vec3(held->solids[i].place[3]); }
};

TEST(GunViewModel, ShowsTheLooksSolidsOrThePlainModelAndPutsThemAway) {
    Weapon plain, scoped;
    scoped.id = 3;
    scoped.scope = true;
    Held h({plain, scoped, pumpGun()});
    ASSERT_NE(h.held, nullptr);
    EXPECT_TRUE(h.view->shown);
    EXPECT_EQ(h.held->solidCount, plainGunLook(false).parts.size()) << "no look: the plain model";
    h.guns->SwitchWeapon(1);
    h.k.frames(1);
    EXPECT_EQ(h.view->shownGun, 3);
    EXPECT_EQ(h.held->solidCount, plainGunLook(true).parts.size()) << "with the scope its data give it";
    h.guns->SwitchWeapon(2);
    h.k.frames(1);
    EXPECT_EQ(h.held->solidCount, 3u) << "one gun in hand, the old one gone";
    // Aiming without a scope brings it to the middle; a scope puts it away.
    h.guns->Zoom(true);
    test::runSeconds(*h.k.app, 0.5);
    EXPECT_GT(h.view->aim, 0.95f);
    EXPECT_NEAR(h.at(0).x, h.view->aimPosition.x, 0.01f);
    h.guns->SwitchWeapon(1);
    h.guns->Zoom(true);
    h.k.frames(1);
    EXPECT_FALSE(h.view->shown);
    EXPECT_EQ(h.held->solidCount, 0u);
    h.guns->Zoom(false);
    h.k.frames(1);
    EXPECT_TRUE(h.view->shown);
    // Put away with the gun (gear in hand) and once the player is dead.
    h.guns->setEnabled(false);
    h.k.frames(1);
    EXPECT_FALSE(h.view->shown);
    EXPECT_EQ(h.held->solidCount, 0u);
    h.guns->setEnabled(true);
    h.player->ApplyDamage(500);
    h.k.frames(1);
    EXPECT_FALSE(h.view->shown);
}

TEST(GunViewModel, AShotKicksFlashesSmokesAndCyclesThePumpWithinTheFireInterval) {
    Held h({pumpGun()});
    const std::size_t solids = h.held->solidCount;
    const glm::vec3 receiver = h.at(0), pump = h.at(1);
    ASSERT_EQ(h.guns->Fire(), WeaponSet::FireResult::Fired);
    h.k.frames(1);
    EXPECT_GT(h.view->kick, 0.8f);
    EXPECT_TRUE(h.view->flashShown);
    EXPECT_GT(h.held->solidCount, solids) << "the flash's solids at the muzzle";
    EXPECT_LT(h.at(0).z, receiver.z) << "kicked back";
    EXPECT_EQ(h.view->smokePuffs, 5);
    EXPECT_EQ(h.view->shellsInAir, 0) << "the shell leaves when the pump is back";
    EXPECT_FLOAT_EQ(h.view->cycle, 0.f) << "the kick first";
    test::runSeconds(*h.k.app, 0.1);
    EXPECT_FALSE(h.view->flashShown);
    EXPECT_EQ(h.held->solidCount, solids);

    // Half the fire interval on: the pump is back along the barrel, and the shell comes out.
    test::runSeconds(*h.k.app, 0.4);
    EXPECT_GT(h.view->cycle, 0.3f);
    EXPECT_LT(h.view->cycle, 0.7f);
    const glm::vec3 gunMoved = h.at(0) - receiver;
    EXPECT_LT((h.at(1) - pump - gunMoved).z, -0.08f * GunViewModel::kHeldScale * 0.9f)
        << "the pump drawn back";
    test::runSeconds(*h.k.app, 0.1);
    EXPECT_EQ(h.view->shellsInAir, 1);
    const glm::vec3 shellOut(h.held->particles[0].place[3]);
    test::runSeconds(*h.k.app, 0.3);
    const glm::vec3 shellLater(h.held->particles[0].place[3]);
    EXPECT_GT(shellLater.x, shellOut.x) << "thrown out to the right";
    EXPECT_LT(shellLater.y, shellOut.y) << "and falling";

    // Done by the time the next shot may be fired: the pump home again.
    test::runSeconds(*h.k.app, 0.15);
    EXPECT_FLOAT_EQ(h.view->cycle, 0.f);
    EXPECT_NEAR(glm::length(h.at(1) - pump - (h.at(0) - receiver)), 0.f, 1e-3f);
    EXPECT_LT(h.view->kick, 0.02f) << "settled";
    // The smoke thins as it drifts, and is gone in under two and a half seconds, as the shell is.
    test::runSeconds(*h.k.app, 1.4);
    EXPECT_EQ(h.view->smokePuffs, 0);
    EXPECT_EQ(h.view->shellsInAir, 0);
    EXPECT_EQ(h.held->particleCount, 0u);
}

TEST(GunViewModel, AGunWithoutAnActionThrowsItsShellAtTheShotAndSmokeFades) {
    Weapon w = pumpGun();
    w.look.parts[1].onFire = false;
    Held h({w});
    ASSERT_EQ(h.guns->Fire(), WeaponSet::FireResult::Fired);
    h.k.frames(1);
    EXPECT_EQ(h.view->shellsInAir, 1);
    EXPECT_FLOAT_EQ(h.view->cycle, 0.f);
    // The puffs are the last particles: each thinner and larger a moment later.
    const auto puff = [&h] { return h.held->particles[h.held->particleCount - 1]; };
    test::runSeconds(*h.k.app, 0.1);
    const HeldSolid early = puff();
    test::runSeconds(*h.k.app, 0.5);
    const HeldSolid later = puff();
    EXPECT_LT(later.color.a, early.color.a);
    EXPECT_GT(later.place[0][0], early.place[0][0]);
    EXPECT_GT(later.place[3][1], early.place[3][1]) << "rising";
}

TEST(GunViewModel, TheMagazineDropsAndComesBackWithinTheReloadAndTheGunDips) {
    Held h({pumpGun()});
    const glm::vec3 magazine = h.at(2), receiver = h.at(0);
    h.guns->weapons[0].bulletsLeft = 1;
    h.guns->Reload();
    test::runSeconds(*h.k.app, 0.45);
    EXPECT_LT(h.at(0).y, receiver.y) << "lowered";
    EXPECT_LT((h.at(2) - h.at(0)).y, (magazine - receiver).y - 0.03f) << "the magazine out";
    test::runSeconds(*h.k.app, 0.6);
    EXPECT_FALSE(h.guns->reloading);
    EXPECT_NEAR(glm::length(h.at(2) - h.at(0) - (magazine - receiver)), 0.f, 1e-3f) << "back in place";
}

TEST(GunViewModel, TheGunBobsWithTheStepsAndOnlySwaysStandingStill) {
    Held h({pumpGun()});
    test::runSeconds(*h.k.app, 0.5);
    EXPECT_LT(h.view->bob, 0.05f);
    GameObject& body = h.player->gameObject();
    float lowest = 1, highest = -1;
    for (int i = 0; i < 60; ++i) {
        body.transform.setLocalPosition(body.transform.localPosition() + glm::vec3(0.f, 0.f, 4.f / 60.f));
        h.k.frames(1);
        lowest = std::min(lowest, h.at(0).y);
        highest = std::max(highest, h.at(0).y);
    }
    EXPECT_GT(h.view->bob, 0.7f);
    EXPECT_GT(highest - lowest, 0.005f) << "up and down with the steps";
    EXPECT_LT(highest - lowest, 0.03f);
    // A jump across the level (a look-at, a new start) is no step.
    body.transform.setLocalPosition(body.transform.localPosition() + glm::vec3(50.f, 0.f, 0.f));
    test::runSeconds(*h.k.app, 1);
    EXPECT_LT(h.view->bob, 0.05f);
}

}  // namespace
}  // namespace fh
