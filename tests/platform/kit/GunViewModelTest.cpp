// The gun in view: each kind's parts, the kick and flash of a shot, the reload dip and the scope.
#include <gtest/gtest.h>

#include "platform/kit/FPSPlayer.h"
#include "platform/kit/GunViewModel.h"
#include "platform/kit/KitFixture.h"
#include "platform/kit/WeaponSet.h"
#include "platform/visual/Shape.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using namespace kit_test;

TEST(GunViewModel, EachKindIsBuiltOfItsOwnParts) {
    struct Case {
        const char* kind;
        bool scope;
        std::vector<std::string> has, hasNot;
    };
    const Case cases[] = {
        {"rifle", false, {"Stock", "Body", "Barrel", "Magazine", "Muzzle"}, {"Scope", "Pump", "Grip"}},
        {"shotgun", false, {"Stock", "Barrel", "Pump", "Magazine", "Muzzle"}, {"Scope", "Grip"}},
        {"carbine", false, {"Stock", "Barrel", "Grip", "Magazine", "Muzzle"}, {"Scope", "Pump"}},
        {"marksman",
         true,
         {"Stock", "Barrel", "Scope", "ScopeMount", "Magazine", "Muzzle"},
         {"Pump", "Grip"}},
        {"rifle", true, {"Scope"}, {}},  // the scope follows the gun's data, not its kind
    };
    for (const Case& c : cases) {
        Kit k;
        Weapon w;
        w.kind = c.kind;
        w.scope = c.scope;
        GameObject& holder = k.app->createObject("Holder");
        GameObject& gun = GunViewModel::build(*k.app, holder, w);
        for (const std::string& name : c.has)
            EXPECT_NE(gun.child(name), nullptr) << c.kind << " has " << name;
        for (const std::string& name : c.hasNot)
            EXPECT_EQ(gun.child(name), nullptr) << c.kind << " has no " << name;
        EXPECT_FALSE(gun.child("Muzzle")->getComponent<Shape>()->enabled()) << "no flash before a shot";
    }
}

TEST(GunViewModel, KicksAndFlashesOnAShotDipsToReloadAndIsPutAwayBehindAScope) {
    Kit k;
    Weapon rifle, marksman;
    rifle.fireInterval = 0;
    rifle.magazineSize = rifle.bulletsLeft = 3;
    rifle.reloadTime = 1;
    marksman.id = 3;
    marksman.kind = "marksman";
    marksman.scope = true;
    FPSPlayer& p = k.player({rifle, marksman});
    auto& guns = *p.getComponent<WeaponSet>();
    GameObject& eye = k.app->createObject("Camera", &p.gameObject());
    auto& view = eye.addComponent<GunViewModel>();
    k.frames(1);
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view.shownKind, "rifle");
    GameObject* gun = eye.child("Gun");
    ASSERT_NE(gun, nullptr);
    const glm::vec3 rest = gun->transform.localPosition;

    ASSERT_EQ(guns.Fire(), WeaponSet::FireResult::Fired);
    k.frames(1);
    EXPECT_GT(view.kick, 0.8f);
    EXPECT_TRUE(view.flashShown);
    EXPECT_TRUE(gun->child("Muzzle")->getComponent<Shape>()->enabled());
    EXPECT_LT(gun->transform.localPosition.z, rest.z) << "kicked back";
    test::runSeconds(*k.app, 0.1);
    EXPECT_FALSE(view.flashShown);
    test::runSeconds(*k.app, 0.6);
    EXPECT_LT(view.kick, 0.02f) << "settled";

    // The magazine drops out and comes back over the reload.
    const float magazineAtRest = gun->child("Magazine")->transform.localPosition.y;
    guns.Reload();
    test::runSeconds(*k.app, 0.5);
    EXPECT_LT(gun->child("Magazine")->transform.localPosition.y, magazineAtRest - 0.05f);
    EXPECT_LT(gun->transform.localPosition.y, rest.y);
    test::runSeconds(*k.app, 0.6);
    EXPECT_FALSE(guns.reloading);
    EXPECT_NEAR(gun->child("Magazine")->transform.localPosition.y, magazineAtRest, 1e-4f);

    // Aiming without a scope brings it to the middle; a scope puts it away.
    guns.Zoom(true);
    test::runSeconds(*k.app, 0.5);
    EXPECT_TRUE(view.shown);
    EXPECT_GT(view.aim, 0.95f);
    guns.SwitchWeapon(1);
    k.frames(1);
    EXPECT_EQ(view.shownKind, "marksman");
    EXPECT_NE(eye.child("Gun")->child("Scope"), nullptr);
    guns.Zoom(true);
    k.frames(1);
    EXPECT_FALSE(view.shown);
    EXPECT_FALSE(eye.child("Gun")->activeSelf());
    guns.Zoom(false);
    k.frames(1);
    EXPECT_TRUE(view.shown);
    // Put away with the gun (gear in hand) and once the player is dead.
    guns.setEnabled(false);
    k.frames(1);
    EXPECT_FALSE(view.shown);
    guns.setEnabled(true);
    p.ApplyDamage(500);
    k.frames(1);
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(eye.children().size(), 1u) << "one gun in hand, the old one gone";
}

}  // namespace
}  // namespace fh
