// The one record of a player's hit, on the hunt's test level: what it says for each kind of hit, and
// that the level's headshot count and the HUD's shot answer each take from it and from nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "level/Game_levels.h"
#include "level/LocationDamage.h"
#include "level/PlayerHits.h"
#include "level/ShotFeedback.h"
#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/GameRegistration.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Deals blows to one beast in the real Gameplay scene and checks, blow by blow, the PlayerHit
// record published and the two counts fed by it. Level0 loads the scene, runs one frame and then
// subscribes, so heard gathers what comes after that. Blows come from the gun, from direct calls
// on a damage zone, or as a record published by hand. The first test plays its rows in order on a
// single scene, so counts add up and a row can rest on the one before; the second starts again
// from a fresh scene.
constexpr const char* kBeast = "Levels/Level0/Wave0/beast-2";

struct Level0 {
    std::unique_ptr<App> app;
    std::vector<PlayerHit> heard;
    // Declared last, so it is destroyed first, before the heard list its callback writes to and
    // before the app.
    Subscription listening;

    Level0() {
        AppConfig config;
        config.contentDir = FH_CONTENT_DIR;
        config.levelsFile = std::filesystem::path(FH_TEST_DIR) / "e2e/hunt/levels/hunt_basic.json";
        app = std::make_unique<App>(config);
        registerGame(*app);
        // Set before the scene loads, because the path in kBeast names an object of level 0.
        prefsFor(*app).setInt("CurrentLevel", 0);
        EXPECT_TRUE(app->loadSceneNow("Gameplay"));
        app->frame();
        // The callback keeps this, so a Level0 has to stay at the address where it was built.
        listening = PlayerHits::of(*app).subscribe([this](const PlayerHit& h) { heard.push_back(h); });
    }
    LocationDamage& zone(const char* part) {
        GameObject* o = app->findObject(std::string(kBeast) + "/" + part);
        EXPECT_TRUE(o) << part;
        return *o->getComponent<LocationDamage>();
    }
    CreatureDamage& beast() { return *app->findObject(kBeast)->getComponent<CreatureDamage>(); }
    WeaponSet& gun() { return *app->findFirst<WeaponSet>(); }
    ShotFeedback& answer() { return *app->findFirst<ShotFeedback>(); }
    Game_levels& level() { return *app->findFirst<Game_levels>(); }
    // Aims at the centre of the zone's transform, then fires. A failed ASSERT leaves just this
    // helper, not the test that called it.
    void shootAt(const char* part) {
        app->findFirst<FPSPlayer>()->LookAt(zone(part).transform().position());
        ASSERT_EQ(gun().Fire(), WeaponSet::FireResult::Fired) << part;
    }
    // Calls the zone directly with the player as the source and no weapon involved, which is why
    // the expected records have a null gun.
    void scriptedHit(const char* part, float damage, bool explosion = false) {
        GameObject& player = app->findFirst<FPSPlayer>()->gameObject();
        zone(part).ApplyDamage(damage, {0, 0, 1}, player.transform.position(), &player, true, explosion);
    }
};

TEST(PlayerHits, EachHitIsOneRecordAndTheTwoHeadshotCountsKeepTheirOwnMeaning) {
    Level0 s;
    enum class How { Gun, Script, Explosion, Bite };
    struct Row {
        const char* what;
        How how;
        const char* part;
        // 0 means the health is left as the previous row ended it, not that it is set to 0.
        float lifeBefore;  // the beast's health just before the hit
        bool recorded, head, alive, killed, fromGun;
        int levelHeadshots, answerHits, answerHeadshots;  // the counts after the hit
    };
    // The order matters: the fifth row starts at health 1 so that one shot kills, and the sixth
    // needs the body it leaves. For the bite row the head, alive, killed and fromGun values are
    // not compared, as no record is expected.
    const Row rows[] = {
        {"the gun on the body", How::Gun, "Body", 1000, true, false, true, false, true, 0, 1, 0},
        {"a scripted hit on the head", How::Script, "Head", 1000, true, true, true, false, false, 1, 1, 0},
        {"a player's explosion on the head", How::Explosion, "Head", 1000, true, true, true, false, false, 2,
         1, 0},
        {"a creature's bite on the head", How::Bite, "Head", 1000, false, false, false, false, false, 2, 1,
         0},
        {"the gun's killing headshot", How::Gun, "Head", 1, true, true, true, true, true, 3, 2, 1},
        {"the gun on the dead body's head", How::Gun, "Head", 0, true, true, false, false, true, 4, 2, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.lifeBefore > 0) s.beast().hitPoints = r.lifeBefore;
        // Stops the test if the killing row did not kill, since the dead body row would then prove
        // nothing.
        ASSERT_EQ(s.beast().hitPoints > 0, r.lifeBefore > 0);
        // Emptied for each row so that heard[0] is this row's record.
        s.heard.clear();
        switch (r.how) {
            case How::Gun:
                s.shootAt(r.part);
                break;
            case How::Script:
                s.scriptedHit(r.part, 10);
                break;
            case How::Explosion:
                s.scriptedHit(r.part, 10, true);
                break;
            case How::Bite:
                s.zone(r.part).ApplyDamage(10, {0, 0, 1}, {}, nullptr, false, false);
                break;
        }
        ASSERT_EQ(s.heard.size(), r.recorded ? 1u : 0u) << "one record per player hit, none for others";
        if (r.recorded) {
            const PlayerHit& h = s.heard[0];
            EXPECT_EQ(h.creature, &s.beast());
            EXPECT_EQ(h.head, r.head);
            EXPECT_EQ(h.creatureAlive, r.alive);
            EXPECT_EQ(h.killed, r.killed);
            EXPECT_EQ(h.explosion, r.how == How::Explosion);
            EXPECT_EQ(h.gun, r.fromGun ? &s.gun() : nullptr);
        }
        // Neither the weapon nor the beast's life matters here: the script and the explosion raise
        // it to 2, the bite leaves it, and the shot at the dead head still takes it from 3 to 4.
        EXPECT_EQ(s.level().levelsHeadshot, r.levelHeadshots) << "every player hit on a head zone";
        // Stays at 1 through the script, explosion and bite rows, becomes 2 with the kill, and
        // stays 2 for the shot at the dead body.
        EXPECT_EQ(s.answer().hits, r.answerHits) << "the gun's shots on a living creature";
        EXPECT_EQ(s.answer().headshots, r.answerHeadshots) << "... of them on a head";
        test::runSeconds(*s.app, 1.5);  // past the fire interval, and any slow motion of a kill
    }
}

// The HUD's answer takes the record alone: one published by hand, with no shot fired and no damage
// dealt, shows the headshot marker, and one of another gun shows nothing.
TEST(PlayerHits, TheShotAnswerIsTheRecordsAndNoOneElses) {
    Level0 s;
    const int shots = s.gun().shotsFired;
    PlayerHit other;
    other.creature = &s.beast();
    other.head = true;
    other.creatureAlive = true;
    PlayerHits::of(*s.app).publish(other);
    // The record has no gun set. The check follows with no frame run in between, so subscribers
    // have to act within publish itself.
    EXPECT_EQ(s.answer().hitMarker, HitMarker::None) << "not this HUD's gun";
    // A copy, so the gun is the one difference between the record that is ignored and the one that
    // is shown.
    PlayerHit mine = other;
    mine.gun = &s.gun();
    PlayerHits::of(*s.app).publish(mine);
    EXPECT_EQ(s.answer().hitMarker, HitMarker::Headshot);
    EXPECT_EQ(s.answer().headshots, 1);
    EXPECT_EQ(s.gun().shotsFired, shots);
    EXPECT_EQ(s.level().levelsHeadshot, 2) << "the level counts both: it reads the same record";
}

}  // namespace
}  // namespace fh
