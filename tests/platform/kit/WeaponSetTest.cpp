// The gun set: the guns file and its faults, firing along the view and reloading, what a shot
// strikes and records, and the zoom.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/HitReceiver.h"
#include "platform/kit/KitFixture.h"
#include "platform/kit/WeaponSet.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Reticle.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using namespace kit_test;

// One gun's entry with every field; `from` replaced by `to` makes a case of it.
std::string gunEntry(int id, const std::string& from = "", const std::string& to = "") {
    std::string g = R"({"id": )" + std::to_string(id) +
                    R"(, "name": "G", "damage": 5, "fireInterval": 1, "magazine": 5, "ammunition": 9,)"
                    R"( "zoom": 30, "price": 100})";
    // Only the first match is replaced, and from must occur in the entry: if find came back with
    // npos, replace would throw std::out_of_range. An empty to cuts the field out, so a from that
    // is to be removed has to take its comma along.
    if (!from.empty()) g.replace(g.find(from), from.size(), to);
    return g;
}

std::string gunsText(const std::vector<std::string>& guns, const std::string& top = "") {
    // The text in top lands right before the guns field, so it must end with its own comma, as the
    // freeCashReward case does.
    std::string t = "{" + top + R"("guns": [)";
    for (std::size_t i = 0; i < guns.size(); ++i)
        t += (i ? ", " : "") + guns[i];
    return t + "]}";
}

TEST(GunsFile, RefusesFaultyFilesWithTheGunAndFieldNamed) {
    test::TempDir dir;
    struct Case {
        std::string text;
        const char* mentions;
    };
    // Both entries are valid by themselves, so a case built from them fails only through the one
    // thing it changes. The number in an expected message is the gun's place in the list, not its
    // id: the second entry with id 1 is reported as gun 2, and the one with id -1 as gun 0.
    const std::string g0 = gunEntry(0), g1 = gunEntry(1);
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"guns": [1, 2, 3e999]})", "not valid JSON"},  // a number too large to hold
        {R"({"guns": []})", "field \"guns\""},
        {gunsText({g0, gunEntry(1, R"("damage": 5, )", "")}), "gun 1: field \"damage\" is missing"},
        {gunsText({g0, gunEntry(1, R"("magazine": 5)", R"("magazine": 0)")}), "gun 1: field \"magazine\""},
        {gunsText({g0, gunEntry(1, R"("magazine": 5)", R"("magazine": 5.5)")}),
         "gun 1: field \"magazine\" must be a whole number"},
        {gunsText({g0, gunEntry(1, R"(, "price": 100)", "")}), "gun 1: field \"price\" is missing"},
        {gunsText({g0, gunEntry(1, R"("price": 100)", R"("price": -1)")}),
         "gun 1: field \"price\" must be at least 0"},
        {gunsText({g0, gunEntry(1, R"("price": 100)", R"("price": 99.5)")}),
         "gun 1: field \"price\" must be a whole number"},
        {gunsText({g0, gunEntry(1, R"("price": 100)", R"("price": "100")")}),
         "gun 1: field \"price\" must be a number"},
        {gunsText({g0, gunEntry(1, R"("price": 100)", R"("price": 1000000000000)")}),
         "gun 1: field \"price\" must be at most"},
        {gunsText({g0, g1, gunEntry(1)}), "gun 2: field \"id\" 1 is used twice"},
        {gunsText({g0, g1, gunEntry(3)}), "gun 2: field \"id\" 3 leaves a gap"},
        {gunsText({gunEntry(-1), g1}), "gun 0: field \"id\" must be at least 0"},
        {gunsText({g0}), "no gun with id 1, the starting gun"},
        {gunsText({g0, gunEntry(1, R"("name": "G")", R"("name": "")")}), "gun 1: field \"name\""},
        {gunsText({g0, gunEntry(1, R"("name": "G")", R"("name": "G", "kind": "bazooka")")}),
         "gun 1: field \"kind\""},
        {gunsText({g0, g1}, R"("freeCashReward": -5, )"), "field \"freeCashReward\" must be at least 0"},
        {gunsText({g0, gunEntry(1, R"("zoom": 30)", R"("zoom": 30, "scope": "yes")")}),
         "gun 1: field \"scope\" must be true or false"},
        {gunsText({g0, gunEntry(1, R"("zoom": 30)", R"("zoom": 30, "scope": 1)")}), "gun 1: field \"scope\""},
        // Counts beyond an int once overflowed into the HUD, and two huge ids read as one.
        {gunsText({g0, gunEntry(1, R"("magazine": 5)", R"("magazine": 10000000000)")}),
         "gun 1: field \"magazine\" must be at most"},
        {gunsText({g0, gunEntry(1, R"("ammunition": 9)", R"("ammunition": 3e9)")}),
         "gun 1: field \"ammunition\""},
        {gunsText({g0, gunEntry(1, R"("ammunition": 9)", R"("ammunition": 2.5)")}),
         "gun 1: field \"ammunition\" must be a whole number"},
        {gunsText({gunEntry(0, R"("id": 0)", R"("id": 10000000000)"),
                   gunEntry(1, R"("id": 1)", R"("id": 100000000000)")}),
         "gun 0: field \"id\" must be at most"},
    };
    for (const Case& c : cases) {
        auto path = dir.path() / "guns.json";
        // The unnamed stream closes at the end of this statement, which puts the text on disk
        // before the loader opens the file. Opening it again for the next case empties it first.
        std::ofstream(path) << c.text;
        GunsFile out;
        // One gun is put in beforehand so that a refused load can be seen to leave the caller's
        // list as it was.
        out.guns = {Weapon{}};
        std::string error;
        EXPECT_FALSE(loadGunsFile(path, out, error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the line begins with the path and a colon.
        EXPECT_EQ(error.rfind(path.string() + ":", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        EXPECT_EQ(out.guns.size(), 1u) << "left untouched";
    }
}

// A guns path that is a folder once threw out of the reader and aborted the game.
TEST(GunsFile, APathThatIsAFolderIsRefusedWithALine) {
    test::TempDir dir;
    GunsFile out;
    std::string error;
    EXPECT_FALSE(loadGunsFile(dir.path(), out, error));
    EXPECT_EQ(error, dir.path().string() + ": cannot be read: it is a folder");
}

TEST(GunsFile, ANamesLengthIsCountedInCharactersNotBytes) {
    test::TempDir dir;
    auto path = dir.path() / "guns.json";
    // "é" is two bytes: 40 of them are 80 bytes and still 40 characters.
    std::string accented;
    for (int i = 0; i < 40; ++i)
        accented += "\xc3\xa9";
    GunsFile out;
    std::string error;
    std::ofstream(path) << gunsText(
        {gunEntry(0), gunEntry(1, R"("name": "G")", "\"name\": \"" + accented + "\"")});
    ASSERT_TRUE(loadGunsFile(path, out, error)) << error;
    EXPECT_EQ(out.guns[1].name, accented);
    // The extra character is written as a JSON escape, six bytes in the file that decode to one
    // character. That makes 41, one over the limit, so the length has to be counted on the decoded
    // text.
    std::ofstream(path) << gunsText(
        {gunEntry(0), gunEntry(1, R"("name": "G")", "\"name\": \"" + accented + "\\u00e9\"")});
    EXPECT_FALSE(loadGunsFile(path, out, error));
    EXPECT_NE(error.find("gun 1: field \"name\" must be a text of 1 to 40 characters"), std::string::npos)
        << error;
}

TEST(GunsFile, GunsComeInIdOrderWithTheirPricesAndTheShippedFileReads) {
    test::TempDir dir;
    auto path = dir.path() / "guns.json";
    // The file lists the ids as 2, 0, 1, so the loop below passes only if the loader sorts them
    // until index and id agree.
    std::ofstream(path) << gunsText({gunEntry(2, R"("price": 100)", R"("price": 2500)"), gunEntry(0),
                                     gunEntry(1, R"("price": 100)", R"("price": 0, "kind": "shotgun")")});
    GunsFile out;
    std::string error;
    ASSERT_TRUE(loadGunsFile(path, out, error)) << error;
    ASSERT_EQ(out.guns.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(out.guns[static_cast<std::size_t>(i)].id, i);
    EXPECT_EQ(out.guns[2].price, 2500);
    EXPECT_EQ(out.guns[1].kind, "shotgun");
    EXPECT_EQ(out.guns[0].kind, "rifle") << "the default silhouette";
    EXPECT_EQ(out.freeCashReward, 500) << "the default reward";

    // The same out is used again, so this load has to replace the three guns of the first.
    // FH_CONTENT_DIR must be a string literal, since it is joined to the file name at compile
    // time.
    ASSERT_TRUE(loadGunsFile(FH_CONTENT_DIR "/guns.json", out, error)) << error;
    ASSERT_GE(out.guns.size(), 2u);
    // A gun read from the file starts with a full magazine.
    EXPECT_EQ(out.guns[0].bulletsLeft, out.guns[0].magazineSize);
    EXPECT_EQ(out.guns[1].price, 0) << "the starting gun is given, not sold";
}

TEST(WeaponSet, FiresAlongTheViewAndReloadsAnEmptyMagazineByItself) {
    Kit k;
    Weapon w;
    w.damage = 40;
    w.fireInterval = 0.5f;
    w.magazineSize = 2;
    w.bulletsLeft = 2;
    // Two rounds loaded and two in reserve allow four shots in all, which is the hit count checked
    // at the end.
    w.ammo = 2;
    w.reloadTime = 1;
    FPSPlayer& p = k.player({w});
    Target& t = k.target({0, 1.6f, 10});
    k.frames(1);
    auto& guns = *p.getComponent<WeaponSet>();
    EXPECT_EQ(guns.Fire(), WeaponSet::FireResult::Fired);
    EXPECT_EQ(t.hits, 1);
    EXPECT_EQ(t.lastDamage, 40);
    EXPECT_TRUE(t.lastFromPlayer);
    EXPECT_EQ(t.lastAttackerPos, p.transform().position());
    // No frame has run since the first shot, so none of the 0.5 s interval has passed.
    EXPECT_EQ(guns.Fire(), WeaponSet::FireResult::TooSoon);
    // At 60 frames a second, 30 frames are the 0.5 s between shots and half of the 1 s reload.
    // That is why firing works after this wait but still meets the reload after the next one, and
    // why 31 more frames finish it.
    k.frames(30);
    EXPECT_EQ(guns.Fire(), WeaponSet::FireResult::Fired);
    EXPECT_TRUE(guns.reloading) << "the empty magazine reloads at once while ammunition is left";
    k.frames(30);
    // The fire interval is over by now, so the reload alone holds the shot back.
    EXPECT_EQ(guns.Fire(), WeaponSet::FireResult::Reloading);
    k.frames(31);
    EXPECT_FALSE(guns.reloading);
    // The reload moved both reserve rounds into the magazine: bulletsLeft goes from 0 to 2 and
    // ammo from 2 to 0.
    EXPECT_EQ(guns.current()->bulletsLeft, 2);
    EXPECT_EQ(guns.current()->ammo, 0);
    guns.Fire();
    k.frames(31);
    guns.Fire();
    EXPECT_FALSE(guns.reloading) << "nothing left to reload";
    // The wait outlasts the fire interval, so the refusal that follows is for want of rounds and
    // not for haste.
    k.frames(31);
    EXPECT_EQ(guns.Fire(), WeaponSet::FireResult::Empty);
    EXPECT_EQ(t.hits, 4);
}

TEST(WeaponSet, TheNearestColliderStopsTheShot) {
    Kit k;
    FPSPlayer& p = k.player();
    Target& far = k.target({0, 1.6f, 20});
    GameObject& tree = k.app->createObject("Tree");
    tree.transform.setPosition({0, 0, 10});
    auto& trunk = tree.addComponent<CapsuleCollider>();
    trunk.setHeight(6);
    // A height of 6 centred at 3 makes the trunk span y 0 to 6, so it crosses the line of fire at
    // 1.6, halfway to the target.
    trunk.setCenter({0, 3, 0});
    k.frames(1);
    auto& guns = *p.getComponent<WeaponSet>();
    guns.Fire();
    EXPECT_EQ(far.hits, 0);
    EXPECT_EQ(guns.lastHit, "Tree");
    tree.setActive(false);
    // The gun's fire interval has to run out before the same line is tried again without the tree.
    k.frames(20);
    guns.Fire();
    EXPECT_EQ(far.hits, 1);
}

TEST(WeaponSet, TheShotRecordSaysWhatTheShotStruckAndAWoundStaysOnTheBody) {
    // A body part with its own collider: it passes the damage up to the creature and answers for
    // itself whether it is a weak spot. The test flips head between shots to make one part serve
    // as both.
    struct Zone : Component, HitReceiver {
        bool head = false;
        void ApplyDamage(float d, glm::vec3 dir, glm::vec3 pos, GameObject* by, bool isPlayer,
                         bool) override {
            // The result is used unchecked, so a Zone must sit on or below an object that has a
            // CreatureDamage.
            gameObject().getComponentInParent<CreatureDamage>()->ApplyDamage(d, dir, pos, by, isPlayer, false,
                                                                             nullptr, 0);
        }
        bool weakSpot() const override { return head; }
    };
    Kit k;
    Weapon w;
    w.damage = 30;
    // With no interval and 20 rounds loaded, the six shots can follow one frame apart without a
    // TooSoon or a reload in between.
    w.fireInterval = 0;
    w.magazineSize = 20;
    w.bulletsLeft = 20;
    FPSPlayer& p = k.player({w});
    auto& guns = *p.getComponent<WeaponSet>();
    CreatureAI& ai = k.creature({0, 0, 10}, 90);  // three shots
    // The creature must stay where it is, because the aim points below are fixed.
    ai.walkSpeed = 0;
    GameObject& body = k.app->createObject("Body", &ai.gameObject());
    // Set 1.6 above a creature at z 10, the part is centred on {0, 1.6, 10}, the point the last
    // four shots aim at.
    body.transform.setLocalPosition({0, 1.6f, 0});
    body.addComponent<SphereCollider>().setRadius(0.5f);
    auto& zone = body.addComponent<Zone>();
    k.target({0, 1.6f, -10});
    k.frames(1);
    auto& damage = *ai.getComponent<CreatureDamage>();
    // The order of the rows matters, because damage carries over: the three hits bring the
    // creature's loss to 30, 60 and then 90, its whole health. The last row leaves head set, to
    // show that a dead body counts neither as a creature hit nor as a weak spot.
    const struct {
        glm::vec3 aim;
        bool head;
        bool hitCreature, weakSpot, killed;
        const char* what;
    } shots[] = {
        {{0, 1.6f, -10}, false, false, false, false, "a thing that is no creature"},
        {{0, 30, 10}, false, false, false, false, "a miss"},
        {{0, 1.6f, 10}, false, true, false, false, "the body"},
        {{0, 1.6f, 10}, true, true, true, false, "a weak spot"},
        {{0, 1.6f, 10}, false, true, false, true, "the killing shot"},
        {{0, 1.6f, 10}, true, false, false, false, "a dead body"},
    };
    for (const auto& s : shots) {
        // The flag has to be set before firing, since the shot's record is checked as soon as Fire
        // returns.
        zone.head = s.head;
        p.LookAt(s.aim);
        ASSERT_EQ(guns.Fire(), WeaponSet::FireResult::Fired) << s.what;
        // The record's number must match the count of shots even after a miss, which shows that it
        // was written anew and is not left over from the shot before.
        EXPECT_EQ(guns.lastShot.number, guns.shotsFired) << s.what;
        EXPECT_EQ(guns.lastShot.hitCreature, s.hitCreature) << s.what;
        EXPECT_EQ(guns.lastShot.weakSpot, s.weakSpot) << s.what;
        EXPECT_EQ(guns.lastShot.killed, s.killed) << s.what;
        k.frames(1);
    }
    EXPECT_TRUE(damage.dead);
    EXPECT_EQ(damage.wounds, 3) << "one mark for each shot that struck it alive";
    // The marks sit where the shots struck the part, though the killing one laid the creature down.
    int marks = 0;
    // Marks are children of the part they struck, so their local positions stay the same however
    // the creature falls. Their distance from the part's centre is the sphere's radius of 0.5.
    for (GameObject* mark : body.children())
        if (mark->name().rfind("Wound", 0) == 0) {
            ++marks;
            EXPECT_NEAR(glm::length(mark->transform.localPosition()), 0.5f, 0.01f) << "on the part's surface";
        }
    EXPECT_EQ(marks, 3);
    // Three marks are there already, so this many more goes past the limit whatever its value, and
    // the count must stop exactly on it.
    for (int i = 0; i < CreatureDamage::kMostWounds + 2; ++i)
        damage.Wound(body, {0, 0, -0.5f});
    EXPECT_EQ(damage.wounds, CreatureDamage::kMostWounds) << "a few marks, not one per shot forever";
}

TEST(WeaponSet, ZoomIsHeldOnTheButtonAndOnlyAScopedGunShowsTheScope) {
    Kit k;
    Weapon open, scoped;
    scoped.scope = true;
    FPSPlayer& p = k.player({open, scoped});
    auto& guns = *p.getComponent<WeaponSet>();
    auto& reticle = *p.getComponent<Reticle>();
    Input& in = k.app->input();
    struct Step {
        int gun;
        const char* input;  // "down", "held", "up" or "tap" of the zoom button
        bool zoomed, scoped, crosshair;
    };
    // Each gun goes through down, held and up in turn, so the next one starts with the button
    // released. The rows share one input state and cannot be reordered freely.
    const Step steps[] = {
        {0, "down", true, false, true}, {0, "held", true, false, true}, {0, "up", false, false, true},
        {1, "down", true, true, false}, {1, "held", true, true, false}, {1, "up", false, false, true},
        {1, "tap", false, false, true},
    };
    for (const Step& s : steps) {
        // This runs on every row, also for the gun already in hand, and in the held rows that must
        // not end the zoom.
        guns.SwitchWeapon(s.gun);
        const std::string input = s.input, what = "gun " + std::to_string(s.gun) + ", " + input;
        // A held row matches none of these branches: the button simply stays down from the row
        // before. A tap is pressed and let go again, and no zoom is left after the frame.
        if (input == "down") in.press("Mouse2");
        if (input == "up") in.release("Mouse2");
        if (input == "tap") in.tap("Mouse2");
        k.frames(1);
        EXPECT_EQ(guns.zoomed, s.zoomed) << what;
        EXPECT_EQ(guns.scoped(), s.scoped) << what;
        // The crosshair gives way only to the scope: the open gun keeps it while zoomed, and the
        // scoped gun gets it back on release.
        EXPECT_EQ(p.crosshairVisible, s.crosshair) << what;
        EXPECT_EQ(reticle.mode == Reticle::Mode::Scope, s.scoped) << what;
    }
    // The view narrows either way: a gun without a scope aims over its sights.
    guns.SwitchWeapon(0);
    in.press("Mouse2");
    k.frames(1);
    // One frame after the press the view is already at the gun's full zoom angle.
    EXPECT_FLOAT_EQ(guns.fieldOfView(), open.zoomFov);
}

}  // namespace
}  // namespace fh
