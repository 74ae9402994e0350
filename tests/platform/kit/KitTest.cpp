// The shooter kit: the guns file, firing and reloading, the player's damage, death, reticle and use
// action, slow motion, creature damage and death, the creature's senses and pursuit, a set trap on a
// creature, the pooled attachments an item lets go of before it goes, the gun in view, and what a
// shot records for its feedback.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/App.h"
#include "platform/kit/Animator.h"
#include "platform/kit/BulletHoleDecal.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/GunViewModel.h"
#include "platform/kit/HitReceiver.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/NavAgent.h"
#include "platform/kit/ObjectPool.h"
#include "platform/kit/PooledAttachments.h"
#include "platform/kit/StuckArrow.h"
#include "platform/kit/UsableItem.h"
#include "platform/kit/WeaponSet.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/Reticle.h"
#include "platform/visual/Posture.h"
#include "platform/visual/Shape.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Drives the kit from outside: a test sets fields or input, steps frames and compares public state
// and hook counts. The guns file tests write JSON into a temporary folder and look at what
// loadGunsFile returns, fills in and says; the others build a Kit, whose app owns the objects and
// the Counting hooks. Steps within a test lean on each other, since health, ammunition, input and
// time carry over from one check to the next. Frames are counted at 60 to the second, so 30 frames
// stand for half a second.
struct Counting : KitHooks {
    int damaged = 0, killed = 0, enabled = 0, frames = 0, playerHurt = 0, died = 0, started = 0, reticle = 0;
    GameObject* lastAttacker = nullptr;
    bool lastPickUp = false;
    void creatureDamaged(CreatureDamage& c) override {
        // Counts the calls that reach the game, not the hits tried: a hit on a creature already
        // dead makes no call and leaves both counters alone.
        ++damaged;
        if (c.hitPoints <= 0) ++killed;  // the game learns of a death here
    }
    void creatureEnabled(CreatureDamage&) override { ++enabled; }
    void creatureFrame(CreatureDamage&) override { ++frames; }
    void playerDamaged(FPSPlayer&, GameObject* a) override {
        ++playerHurt;
        // Borrowed from the app and valid only while that object lives. It keeps the last
        // attacker, so a later hit without one sets it back to null.
        lastAttacker = a;
    }
    void playerDied(FPSPlayer&) override { ++died; }
    void playerStarted(FPSPlayer&) override { ++started; }
    void reticleChanged(FPSPlayer&, bool pickUp) override {
        ++reticle;
        lastPickUp = pickUp;
    }
};

// Stands for a plain thing that can be shot. It keeps the count of hits and the details of the
// last one, so an earlier hit can be checked only before the next arrives.
struct Target : Component, HitReceiver {
    int hits = 0;
    float lastDamage = 0;
    bool lastFromPlayer = false;
    glm::vec3 lastAttackerPos{0.f};
    void ApplyDamage(float d, glm::vec3, glm::vec3 pos, GameObject*, bool isPlayer, bool) override {
        ++hits;
        lastDamage = d;
        lastFromPlayer = isPlayer;
        // The shooter's position, not the point of impact: the firing test compares it with the
        // player's own position.
        lastAttackerPos = pos;
    }
};

// Remembers who took it; null means that nobody has. It does not remove itself, so a test can go
// on looking at the object after the use action.
struct Item : Component, UsableItem {
    GameObject* takenBy = nullptr;
    void PickUpItem(GameObject& user) override { takenBy = &user; }
};

// A test makes its Kit first and takes references from it, so a fresh Kit for a table row also
// gives fresh counters, input and time.
struct Kit {
    std::unique_ptr<App> app = test::makeApp();
    Counting* hooks = nullptr;
    Kit() {
        auto h = std::make_shared<Counting>();
        // The app shares ownership of the hooks through the service; this plain pointer only
        // spares a test the lookup and must not outlive the app.
        hooks = h.get();
        app->setService<KitHooks>(h);
    }
    FPSPlayer& player(std::vector<Weapon> guns = {Weapon{}}) {
        GameObject& p = app->createObject("Player");
        p.setTag("Player");
        p.addComponent<Rigidbody>();
        auto& c = p.addComponent<CapsuleCollider>();
        c.radius = 0.4f;
        c.height = 1.8f;
        // The centre sits at half the height, so the capsule reaches from y 0 to 1.8 and the
        // player's position is the point at its feet.
        c.center = {0, 0.9f, 0};
        auto& fps = p.addComponent<FPSPlayer>();
        // The guns go in after the component is added but before the first frame. Without an
        // argument the player carries one default Weapon.
        p.addComponent<WeaponSet>().weapons = std::move(guns);
        return fps;
    }
    Target& target(glm::vec3 at, float r = 0.5f) {
        GameObject& o = app->createObject("Target");
        o.transform.setPosition(at);
        o.addComponent<SphereCollider>().radius = r;
        return o.addComponent<Target>();
    }
    CreatureAI& creature(glm::vec3 at, float health = 100) {
        // Holds the wake back until the function returns. Without it CreatureDamage could wake
        // with its default health, and initialHitPoints would not match the health asked for, 50
        // in the death test.
        App::BuildScope scope(*app);  // fields first, then the wake
        GameObject& o = app->createObject("Beast");
        o.transform.setPosition(at);
        o.addComponent<Rigidbody>();
        o.addComponent<NavAgent>();
        o.addComponent<Animator>();
        o.addComponent<CreatureDamage>().hitPoints = health;
        return o.addComponent<CreatureAI>();
    }
    void frames(int n) {
        // Steps whole frames, which suits checks that depend on the exact frame; longer stretches
        // go through test::runSeconds.
        for (int i = 0; i < n; ++i)
            app->frame();
    }
};

// One gun's entry with every field; `from` replaced by `to` makes a case of it.
std::string gunEntry(int id, const std::string& from = "", const std::string& to = "") {
    // The spacing matters: the cases find fields by their exact text, so a change to this layout
    // must be made in their search strings too.
    std::string g = R"({"id": )" + std::to_string(id) +
                    R"(, "name": "G", "damage": 5, "fireInterval": 1, "magazine": 5, "ammunition": 9,)"
                    R"( "zoom": 30, "price": 100})";
    // Only the first match is replaced, and from must occur word for word: otherwise find gives
    // npos and replace throws std::out_of_range, so a mistyped case fails loudly. An empty from
    // leaves the entry whole.
    if (!from.empty()) g.replace(g.find(from), from.size(), to);
    return g;
}
std::string gunsText(const std::vector<std::string>& guns, const std::string& top = "") {
    // top is pasted in front of the guns field as it stands, so it must bring its own comma and
    // space, as in "freeCashReward": -5 followed by a comma.
    std::string t = "{" + top + R"("guns": [)";
    // The separator goes before an entry unless it is the first, so the list has no trailing
    // comma, which JSON would refuse.
    for (std::size_t i = 0; i < guns.size(); ++i)
        t += (i ? ", " : "") + guns[i];
    return t + "]}";
}

// Each row is a file with one fault, and the message must name it. The remaining gun entries are
// kept valid so that no other fault can be reported first.
TEST(GunsFile, RefusesFaultyFilesWithTheGunAndFieldNamed) {
    test::TempDir dir;
    struct Case {
        std::string text;
        // A part of the expected message, searched for anywhere in it; a short one leaves the rest
        // of the wording free to change.
        const char* mentions;
    };
    const std::string g0 = gunEntry(0), g1 = gunEntry(1);
    // The gun number in a message is the entry's place in the list, counted from 0, not its id:
    // with ids 0, 1 and 3 the third entry is reported as gun 2, and its id 3 leaves a gap at 2.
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
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file.
        std::ofstream(path) << c.text;
        GunsFile out;
        // One gun is there beforehand, so the size check below can tell a result left alone from
        // one that was cleared or partly filled.
        out.guns = {Weapon{}};
        std::string error;
        EXPECT_FALSE(loadGunsFile(path, out, error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // A search back from position 0 can match only at the start, so 0 means that the message
        // begins with the file's path and a colon.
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
    // The temporary folder itself is given as the file; the path exists, so this is a different
    // case from a missing file.
    EXPECT_FALSE(loadGunsFile(dir.path(), out, error));
    // Compared as a whole, unlike the table above, so the path, the colon and the reason are all
    // fixed.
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
    // Opening for output empties the file, so the second write below replaces this text instead of
    // adding to it.
    std::ofstream(path) << gunsText(
        {gunEntry(0), gunEntry(1, R"("name": "G")", "\"name\": \"" + accented + "\"")});
    ASSERT_TRUE(loadGunsFile(path, out, error)) << error;
    EXPECT_EQ(out.guns[1].name, accented);
    // The 41st character is written as a JSON escape and the first 40 as raw bytes. The limit must
    // count the decoded text, where both are one character each; 40 pass and 41 are refused.
    std::ofstream(path) << gunsText(
        {gunEntry(0), gunEntry(1, R"("name": "G")", "\"name\": \"" + accented + "\\u00e9\"")});
    EXPECT_FALSE(loadGunsFile(path, out, error));
    EXPECT_NE(error.find("gun 1: field \"name\" must be a text of 1 to 40 characters"), std::string::npos)
        << error;
}

// The entries are written as 2, 0, 1 and must come out as 0, 1, 2, so that a gun's id is also its
// index in the list.
TEST(GunsFile, GunsComeInIdOrderWithTheirPricesAndTheShippedFileReads) {
    test::TempDir dir;
    auto path = dir.path() / "guns.json";
    std::ofstream(path) << gunsText({gunEntry(2, R"("price": 100)", R"("price": 2500)"), gunEntry(0),
                                     gunEntry(1, R"("price": 100)", R"("price": 0, "kind": "shotgun")")});
    GunsFile out;
    std::string error;
    ASSERT_TRUE(loadGunsFile(path, out, error)) << error;
    ASSERT_EQ(out.guns.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(out.guns[static_cast<std::size_t>(i)].id, i);
    // The price that was written with id 2 must have moved along with its gun.
    EXPECT_EQ(out.guns[2].price, 2500);
    EXPECT_EQ(out.guns[1].kind, "shotgun");
    EXPECT_EQ(out.guns[0].kind, "rifle") << "the default silhouette";
    EXPECT_EQ(out.freeCashReward, 500) << "the default reward";

    // The macro is a string literal that the compiler joins to the file name, so this reads the
    // game's real content and fails if an edit there breaks the rules.
    ASSERT_TRUE(loadGunsFile(FH_CONTENT_DIR "/guns.json", out, error)) << error;
    ASSERT_GE(out.guns.size(), 2u);
    // A loaded gun starts with a full magazine; the file gives only the size.
    EXPECT_EQ(out.guns[0].bulletsLeft, out.guns[0].magazineSize);
    EXPECT_EQ(out.guns[1].price, 0) << "the starting gun is given, not sold";
}

// Follows four rounds, two in the magazine and two in reserve, through one automatic reload until
// the gun is empty.
TEST(WeaponSet, FiresAlongTheViewAndReloadsAnEmptyMagazineByItself) {
    Kit k;
    Weapon w;
    w.damage = 40;
    w.fireInterval = 0.5f;
    w.magazineSize = 2;
    w.bulletsLeft = 2;
    w.ammo = 2;
    w.reloadTime = 1;
    FPSPlayer& p = k.player({w});
    // Placed straight ahead of a player who has not turned, at eye height, so the shots need no
    // aiming.
    Target& t = k.target({0, 1.6f, 10});
    k.frames(1);
    auto& guns = *p.getComponent<WeaponSet>();
    EXPECT_EQ(guns.Fire(), WeaponSet::FireResult::Fired);
    EXPECT_EQ(t.hits, 1);
    EXPECT_EQ(t.lastDamage, 40);
    EXPECT_TRUE(t.lastFromPlayer);
    EXPECT_EQ(t.lastAttackerPos, p.transform().position());
    // No frame has passed since the last shot, so the 0.5 s interval refuses this one, and a
    // refused shot must use no round.
    EXPECT_EQ(guns.Fire(), WeaponSet::FireResult::TooSoon);
    // 30 frames are the 0.5 s of the fire interval. The next shot takes the last of the two rounds
    // and starts the reload.
    k.frames(30);
    EXPECT_EQ(guns.Fire(), WeaponSet::FireResult::Fired);
    EXPECT_TRUE(guns.reloading) << "the empty magazine reloads at once while ammunition is left";
    // Half of the one second reload: the refusal must say Reloading, although the magazine is
    // empty as well.
    k.frames(30);
    EXPECT_EQ(guns.Fire(), WeaponSet::FireResult::Reloading);
    // 30 + 31 = 61 frames, one more than the reload needs, so a rounding error in the summed time
    // cannot fail the test.
    k.frames(31);
    EXPECT_FALSE(guns.reloading);
    EXPECT_EQ(guns.current()->bulletsLeft, 2);
    // The reload moved both spare rounds over: 2 - 2 = 0 in reserve and 2 in the magazine.
    EXPECT_EQ(guns.current()->ammo, 0);
    guns.Fire();
    k.frames(31);
    guns.Fire();
    EXPECT_FALSE(guns.reloading) << "nothing left to reload";
    k.frames(31);
    EXPECT_EQ(guns.Fire(), WeaponSet::FireResult::Empty);
    // Two rounds from the first magazine and two from the reload. This count also proves the two
    // shots above whose results were not looked at.
    EXPECT_EQ(t.hits, 4);
}

TEST(WeaponSet, TheNearestColliderStopsTheShot) {
    Kit k;
    FPSPlayer& p = k.player();
    Target& far = k.target({0, 1.6f, 20});
    GameObject& tree = k.app->createObject("Tree");
    tree.transform.setPosition({0, 0, 10});
    auto& trunk = tree.addComponent<CapsuleCollider>();
    trunk.height = 6;
    // Height 6 around y 3 reaches from 0 to 6, so the trunk crosses the line of fire at 1.6,
    // halfway to the target.
    trunk.center = {0, 3, 0};
    k.frames(1);
    auto& guns = *p.getComponent<WeaponSet>();
    guns.Fire();
    EXPECT_EQ(far.hits, 0);
    EXPECT_EQ(guns.lastHit, "Tree");
    // A collider on an inactive object must not stop a shot.
    tree.setActive(false);
    // Lets the default gun's fire interval run out; the result of the next shot is not checked,
    // but the hit count would stay 0 if it were refused.
    k.frames(20);
    guns.Fire();
    EXPECT_EQ(far.hits, 1);
}

// Fixes the order inside ApplyDamage: the check for health below 1 comes first, then the hook,
// then invulnerability. Moving one of them changes what the game hears.
TEST(FPSPlayer, DamageDeathAndTheHooks) {
    Kit k;
    FPSPlayer& p = k.player();
    GameObject& biter = k.app->createObject("Biter");
    k.frames(1);
    EXPECT_EQ(k.hooks->started, 1);
    p.invulnerable = true;
    // No health is lost, yet the hook has run, so a game hook must not take a call as proof of a
    // wound.
    p.ApplyDamage(30, &biter, {}, true);
    EXPECT_EQ(p.hitPoints, 100);
    EXPECT_EQ(k.hooks->playerHurt, 1) << "the hook runs before the kit's own checks";
    EXPECT_EQ(k.hooks->lastAttacker, &biter);
    p.invulnerable = false;
    // Leaves 100 - 99.5 = 0.5 health, which is above zero and so not yet death.
    p.ApplyDamage(99.5f, &biter, {}, true);
    EXPECT_EQ(k.hooks->died, 0);
    p.ApplyDamage(10, &biter, {}, true);  // health 0.5: below 1, the hook is skipped
    EXPECT_EQ(k.hooks->playerHurt, 2);
    EXPECT_TRUE(p.dead);
    EXPECT_EQ(k.hooks->died, 1);
    // A hit on a dead player must not report the death a second time.
    p.ApplyDamage(10, &biter, {}, true);
    EXPECT_EQ(k.hooks->died, 1);
    glm::vec3 at = p.transform().position();
    // The input is held as if a key stayed down, so it is the dead state that keeps the player in
    // place.
    k.app->input().moveAxis = {0, 1};
    k.frames(10);
    EXPECT_EQ(p.transform().position(), at) << "a dead player stops";
}

TEST(FPSPlayer, WalksAndLooksFromTheInput) {
    Kit k;
    FPSPlayer& p = k.player();
    k.frames(1);
    // The turn counts for one frame. Nothing here sets it back to zero, and the walk that follows
    // still keeps a straight line along +x.
    k.app->input().lookDelta = {90, 0};  // a quarter turn to the right: forward is now +x
    k.frames(1);
    EXPECT_NEAR(p.heading, 90, 1e-4);
    k.app->input().moveAxis = {0, 1};
    test::runSeconds(*k.app, 1);
    k.app->input().moveAxis = {0, 0};
    // One second at full input covers walkSpeed metres, and after the quarter turn all of them lie
    // on x.
    EXPECT_NEAR(p.transform().position().x, p.walkSpeed, 0.05f);
    EXPECT_NEAR(p.transform().position().z, 0, 1e-3f);
    // 200 degrees is far past the limit, so the pitch is held at 85. Positive pitch looks down,
    // which makes the view's y about -0.996.
    k.app->input().lookDelta = {0, 200};
    k.frames(1);
    EXPECT_EQ(p.pitch, 85) << "the view stops short of straight down";
    EXPECT_NEAR(p.viewDirection().y, -std::sin(glm::radians(85.f)), 1e-4f);
}

TEST(FPSPlayer, WalksAroundTreesNotThroughThem) {
    Kit k;
    FPSPlayer& p = k.player();
    GameObject& tree = k.app->createObject("Tree");
    // Standing 0.1 off the line gives the slide a side to take. The player's radius of 0.4 and the
    // trunk's 0.5 keep the centres 0.9 apart, so the way round passes near x = 0.1 - 0.9 = -0.8.
    tree.transform.setPosition({0.1f, 0, 3});
    auto& trunk = tree.addComponent<CapsuleCollider>();
    trunk.radius = 0.5f;
    trunk.height = 6;
    trunk.center = {0, 3, 0};
    k.frames(1);
    k.app->input().moveAxis = {0, 1};
    test::runSeconds(*k.app, 2);
    k.app->input().moveAxis = {0, 0};
    glm::vec3 at = p.transform().position();
    EXPECT_GT(at.z, 3.5f) << "slid past the trunk";
    EXPECT_LT(at.x, -0.5f);
}

TEST(NavAgent, WalksAroundATreeStraightOnItsWay) {
    Kit k;
    GameObject& tree = k.app->createObject("Tree");
    // Exactly on the straight line, with no offset to favour a side, so the agent has to choose
    // one by itself and not stall against the trunk.
    tree.transform.setPosition({0, 0, 5});
    auto& trunk = tree.addComponent<CapsuleCollider>();
    trunk.radius = 0.4f;
    trunk.height = 6;
    trunk.center = {0, 3, 0};
    GameObject& walker = k.app->createObject("Walker");
    auto& agent = walker.addComponent<NavAgent>();
    agent.speed = 2;
    k.frames(1);
    agent.SetDestination({0, 0, 10});
    // 8 s at 2 m/s are 16 m of walking for a straight distance of 10 m, which leaves ample time
    // for the detour.
    test::runSeconds(*k.app, 8);
    EXPECT_LT(agent.remainingDistance(), 0.5f);
}

TEST(NavAgent, SceneryGoneSinceTheLastStepIsNotTouched) {
    Kit k;
    GameObject& tree = k.app->createObject("Tree");
    tree.transform.setPosition({0, 0, 1});
    tree.addComponent<CapsuleCollider>().height = 6;
    GameObject& walker = k.app->createObject("Walker");
    auto& agent = walker.addComponent<NavAgent>();
    k.frames(1);
    k.app->destroy(tree);  // dies at the end of the next frame; the grid still lists it after that
    agent.SetDestination({0, 0, 10});
    // A fifth of a second: long enough for the tree to be gone while the agent still steps near
    // its old place.
    k.frames(12);
    EXPECT_GT(walker.transform.position().z, 0.1f) << "walks on where the tree stood";
}

TEST(FPSPlayer, ReticleShowsThePickUpHandOnUsableItemsAndUseTakesThem) {
    Kit k;
    FPSPlayer& p = k.player();
    GameObject& meat = k.app->createObject("Meat");
    meat.setTag("Usable");
    meat.transform.setPosition({0, 1.6f, 2});
    auto& c = meat.addComponent<SphereCollider>();
    // Usable items are triggers here, so the use ray has to find triggers as well as solid
    // colliders.
    c.isTrigger = true;
    auto& item = meat.addComponent<Item>();
    GameObject& stone = k.app->createObject("Stone");
    stone.transform.setPosition({2, 1.6f, 0});
    stone.addComponent<SphereCollider>();
    // The stone has the component but not the tag, which shows that being a UsableItem is not
    // enough to be taken.
    stone.addComponent<Item>();
    k.frames(1);
    EXPECT_TRUE(p.pickUpReticle);
    EXPECT_EQ(p.crosshairPicture, "PickUpHand");
    // The hook tells of changes in the reticle; the first change to the hand makes it 1.
    EXPECT_EQ(k.hooks->reticle, 1);
    EXPECT_TRUE(k.hooks->lastPickUp);
    p.LookAt({2, 1.6f, 0});
    k.frames(1);
    EXPECT_EQ(p.crosshairPicture, "Crosshair");
    EXPECT_FALSE(k.hooks->lastPickUp);
    EXPECT_FALSE(p.Use()) << "not tagged Usable";
    p.LookAt({0, 1.6f, 2});
    // No frame has run since the look turned back, and the reticle still shows the crosshair. Use
    // must therefore look along the present view and not trust what the last frame found.
    EXPECT_TRUE(p.Use());
    EXPECT_EQ(item.takenBy, &p.gameObject());
}

// The use ray is cast only while something tagged "Usable" is near: an item that comes near in any
// way, with or without components coming or going, must put the hand up at the next frame.
TEST(FPSPlayer, TheReticleSeesAUsableItemHoweverItComesIntoReach) {
    struct Case {
        const char* what;
        const char* tag;  // the item's first, where it starts
        glm::vec3 start;
        // A plain function pointer takes only lambdas that capture nothing, which is why the ones
        // below write the point out instead of using inFront.
        void (*arrive)(App& app, GameObject& item);
    };
    const glm::vec3 inFront{0, 1.6f, 2};
    const Case cases[] = {
        {"another one made in front of the player",
         "Usable",
         {30, 1.6f, 0},
         [](App& app, GameObject&) {
             GameObject& late = app.createObject("Late");
             late.setTag("Usable");
             late.transform.setPosition({0, 1.6f, 2});
             late.addComponent<SphereCollider>().isTrigger = true;
         }},
        {"tagged where it lies", "Untagged", inFront, [](App&, GameObject& item) { item.setTag("Usable"); }},
        {"moved from afar",
         "Usable",
         {0, 1.6f, 40},
         [](App&, GameObject& item) {
             item.transform.setPosition({0, 1.6f, 2});
         }},
    };
    for (const Case& c : cases) {
        Kit k;
        FPSPlayer& p = k.player();
        GameObject& item = k.app->createObject("Item");
        item.setTag(c.tag);
        item.transform.setPosition(c.start);
        item.addComponent<SphereCollider>().isTrigger = true;
        // Two frames let the answer that nothing is near settle before the item comes, so an
        // answer kept too long would show.
        k.frames(2);
        ASSERT_FALSE(p.pickUpReticle) << c.what;
        c.arrive(*k.app, item);
        // A single frame: the change must be noticed at once and not at some later recount.
        k.frames(1);
        EXPECT_TRUE(p.pickUpReticle) << c.what;
        EXPECT_EQ(p.crosshairPicture, "PickUpHand") << c.what;
    }
}

TEST(FPSPlayer, SlowMotionEndsOnRealTimeAndLeavesOthersScalesAlone) {
    Kit k;
    FPSPlayer& p = k.player();
    k.frames(1);
    p.StartSlowMotion(0.5f);
    EXPECT_NEAR(k.app->time().timeScale(), p.slowMotionScale, 1e-6);
    // 0.55 s on the real clock ends a slow motion of 0.5 s. Measured in slowed time it would still
    // be running.
    test::runSeconds(*k.app, 0.55);
    EXPECT_EQ(k.app->time().timeScale(), 1);
    EXPECT_FALSE(p.slowMotionActive);
    p.StartSlowMotion(0.5f);
    // The end of the slow motion may restore the scale only if the scale is still its own. Setting
    // 1 here would start a game that something else has stopped.
    k.app->time().setTimeScale(0);  // a dialog stopped the game meanwhile
    test::runSeconds(*k.app, 0.6);
    EXPECT_EQ(k.app->time().timeScale(), 0);
    // Refused while the scale is 0, so the count stays at the two that really started.
    p.StartSlowMotion(0.5f);
    EXPECT_EQ(p.slowMotionCount, 2) << "a stopped game stays stopped";
}

TEST(CreatureDamage, IgnoresDamageOnceDeadAndIsRemovedLater) {
    Kit k;
    CreatureAI& ai = k.creature({0, 0, 30}, 50);
    auto& d = *ai.getComponent<CreatureDamage>();
    // Set after the creature is built and still obeyed, so the delay is read no earlier than the
    // death.
    d.removeBodyDelay = 2;
    k.frames(1);
    EXPECT_EQ(k.hooks->enabled, 1);
    EXPECT_EQ(d.initialHitPoints, 50);
    // No body and no force are passed, so this hit takes health and shoves nothing.
    d.ApplyDamage(20, {0, 0, 1}, {}, nullptr, true, false, nullptr, 0);
    EXPECT_EQ(d.hitPoints, 30);
    d.ApplyDamage(40, {0, 0, 1}, {}, nullptr, true, false, nullptr, 0);
    // The same hit again: 50 - 20 - 40 = -10 must stay -10. If it counted, health would be -50 and
    // the game would hear of a second death.
    d.ApplyDamage(40, {0, 0, 1}, {}, nullptr, true, false, nullptr, 0);
    EXPECT_EQ(d.hitPoints, -10);
    EXPECT_EQ(k.hooks->damaged, 2);
    EXPECT_EQ(k.hooks->killed, 1) << "the death reaches the game once";
    EXPECT_TRUE(ai.fallen);
    EXPECT_FALSE(ai.enabled());
    EXPECT_EQ(ai.getComponent<Animator>()->GetInteger("AnimState"), 5);  // dead; 4 is the injured limp
    // Kept as a number, because ai and d dangle once the body is removed; looking the id up stays
    // valid and then gives null.
    std::uint64_t id = ai.gameObject().id();
    test::runSeconds(*k.app, 1.9);
    EXPECT_NE(k.app->objectById(id), nullptr);
    // 1.9 + 0.2 = 2.1 s, just past the delay of 2, so the two checks close in on the removal from
    // both sides.
    test::runSeconds(*k.app, 0.2);
    EXPECT_EQ(k.app->objectById(id), nullptr);

    // A body set to stay (a negative delay) lies where it fell.
    CreatureAI& kept = k.creature({0, 0, 40}, 10);
    kept.getComponent<CreatureDamage>()->removeBodyDelay = -1;
    k.frames(1);
    kept.getComponent<CreatureDamage>()->ApplyDamage(20, {0, 0, 1}, {}, nullptr, true, false, nullptr, 0);
    const std::uint64_t keptId = kept.gameObject().id();
    // Two minutes, far beyond the delay used above, since a negative delay must not count as one
    // that has already run out.
    test::runSeconds(*k.app, 120);
    EXPECT_NE(k.app->objectById(keptId), nullptr);
}

TEST(CreatureAI, AHitsForceShovesTheCreature) {
    Kit k;
    CreatureAI& ai = k.creature({0, 0, 30});
    ai.walkSpeed = 0;
    // With no walking speed and the agent stopped, the shove is the one thing left that can move
    // the creature.
    ai.getComponent<NavAgent>()->Stop();
    k.frames(1);
    glm::vec3 before = ai.transform().position();
    ai.getComponent<CreatureDamage>()->ApplyDamage(10, {0, 0, 1}, {}, nullptr, true, false,
                                                   ai.getComponent<Rigidbody>(), 2.75f);
    test::runSeconds(*k.app, 1);
    float moved = ai.transform().position().z - before.z;
    // The force gives way to a short slide along the hit's direction: 2.75 / 8 is about 0.34 m on
    // z, with x left as it was.
    EXPECT_NEAR(moved, 2.75f / 8, 0.05f);
    EXPECT_NEAR(ai.transform().position().x, before.x, 1e-4f);
}

TEST(CreatureAI, SensesGoBlindWhileHiddenOrThePlayerIsInvisible) {
    Kit k;
    FPSPlayer& p = k.player();
    // Not turned, so it faces away from the player and at 5 m notices by hearing.
    CreatureAI& ai = k.creature({0, 0, 5});
    k.frames(2);
    EXPECT_TRUE(ai.playerHeard);
    // The flag works on the creature's own senses: while it is hidden it does not perceive the
    // player either.
    ai.hideFromPlayer = true;
    k.frames(1);
    EXPECT_FALSE(ai.perceivesPlayer());
    ai.hideFromPlayer = false;
    p.invisible = true;
    k.frames(1);
    EXPECT_FALSE(ai.perceivesPlayer());
    p.invisible = false;
    k.frames(1);
    EXPECT_TRUE(ai.perceivesPlayer());
}

TEST(CreatureAI, ATreeBlocksSightButNotHearing) {
    Kit k;
    k.player();
    CreatureAI& ai = k.creature({0, 0, 20});
    ai.transform().setEulerAngles({0, 180, 0});  // facing the player
    // Keeps the creature in its place, so that the tree at z 10 stays on the line between the two.
    ai.walkSpeed = 0;
    k.frames(2);
    EXPECT_TRUE(ai.playerSeen);
    GameObject& tree = k.app->createObject("Tree");
    tree.transform.setPosition({0, 0, 10});
    auto& trunk = tree.addComponent<CapsuleCollider>();
    trunk.radius = 0.4f;
    trunk.height = 6;
    trunk.center = {0, 3, 0};
    // The tree comes after the player has been seen, so the sight has to be lost again and not
    // merely never gained.
    k.frames(2);
    EXPECT_FALSE(ai.playerSeen);
    // Wider than the 20 m between them. The same trunk is still in the way, so the hearing must
    // not use the sight's ray.
    ai.hearingRange = 25;
    k.frames(1);
    EXPECT_TRUE(ai.playerHeard);
}

// A creature standing watch keeps its last line of sight while nothing moves: the scenery changing
// between it and a player who stands still must still be seen.
TEST(CreatureAI, SightFollowsTheSceneryWhileCreatureAndPlayerStandStill) {
    struct Case {
        const char* name;
        void (*clear)(GameObject& tree);
    };
    const Case cases[] = {
        {"the tree is taken away", [](GameObject& t) { t.setActive(false); }},
        {"the tree is moved aside",
         [](GameObject& t) {
             t.transform.setPosition({6, 0, 10});
         }},
    };
    for (const Case& c : cases) {
        Kit k;
        k.player();
        CreatureAI& ai = k.creature({0, 0, 20});
        ai.transform().setEulerAngles({0, 180, 0});
        ai.walkSpeed = 0;
        GameObject& tree = k.app->createObject("Tree");
        tree.transform.setPosition({0, 0, 10});
        auto& trunk = tree.addComponent<CapsuleCollider>();
        trunk.radius = 0.4f;
        trunk.height = 6;
        trunk.center = {0, 3, 0};
        // Several still frames, so that the creature is working from a kept answer when the
        // scenery changes.
        k.frames(5);
        EXPECT_FALSE(ai.playerSeen) << c.name;
        c.clear(tree);
        k.frames(2);
        EXPECT_TRUE(ai.playerSeen) << c.name;
        // Undoes either case, whichever was used, and asks for the opposite change: a clear line
        // kept from before must be dropped as well.
        tree.setActive(true);
        tree.transform.setPosition({0, 0, 10});
        k.frames(2);
        EXPECT_FALSE(ai.playerSeen) << c.name << ": back in the way";
    }
}

TEST(CreatureAI, HuntsRunsToThePlayerAndBites) {
    Kit k;
    FPSPlayer& p = k.player();
    CreatureAI& ai = k.creature({0, 0, 20});
    ai.runSpeed = 6;
    ai.attackDamage = 15;
    k.frames(2);
    EXPECT_NE(ai.state, CreatureState::Pursue);
    ai.huntPlayer = true;
    // At 6 m/s one second covers about 6 of the 20 m, so it must still be on its way and not
    // biting yet.
    test::runSeconds(*k.app, 1);
    EXPECT_EQ(ai.state, CreatureState::Pursue);
    EXPECT_EQ(ai.getComponent<Animator>()->GetInteger("AnimState"), 2);
    // The remaining 14 m take a little over 2 s, which leaves time for at least one bite.
    test::runSeconds(*k.app, 4);
    EXPECT_LT(p.hitPoints, 100);
    EXPECT_EQ(k.hooks->lastAttacker, &ai.gameObject());
    // Dropping the hunt flag and restarting sends it back to patrol.
    ai.huntPlayer = false;
    // The flag by itself is not the restart: Activate and then StartUp make the creature choose
    // its state anew.
    ai.Activate();
    ai.StartUp();
    EXPECT_EQ(ai.state, CreatureState::Patrol);
}

TEST(WeaponSet, TheShotRecordSaysWhatTheShotStruckAndAWoundStaysOnTheBody) {
    // A part of a creature with its own collider. It hands the damage up to the CreatureDamage
    // among its parents, so the shot record has to find the creature from the part and not from
    // the object struck.
    struct Zone : Component, HitReceiver {
        bool head = false;
        void ApplyDamage(float d, glm::vec3 dir, glm::vec3 pos, GameObject* by, bool isPlayer,
                         bool) override {
            gameObject().getComponentInParent<CreatureDamage>()->ApplyDamage(d, dir, pos, by, isPlayer, false,
                                                                             nullptr, 0);
        }
        // Asked of the receiver that was struck. The test switches head between shots to make one
        // collider play both parts.
        bool weakSpot() const override { return head; }
    };
    Kit k;
    Weapon w;
    w.damage = 30;
    // No waiting between shots, so one frame after each is enough for the next to fire.
    w.fireInterval = 0;
    w.magazineSize = 20;
    w.bulletsLeft = 20;
    FPSPlayer& p = k.player({w});
    auto& guns = *p.getComponent<WeaponSet>();
    CreatureAI& ai = k.creature({0, 0, 10}, 90);  // three shots
    ai.walkSpeed = 0;
    GameObject& body = k.app->createObject("Body", &ai.gameObject());
    body.transform.localPosition = {0, 1.6f, 0};
    body.addComponent<SphereCollider>().radius = 0.5f;
    auto& zone = body.addComponent<Zone>();
    k.target({0, 1.6f, -10});
    k.frames(1);
    auto& damage = *ai.getComponent<CreatureDamage>();
    // The rows run in order on one creature: 90 health lasts for three hits of 30, so the fifth
    // shot kills and the sixth finds it dead. The first two touch no creature and must leave its
    // health alone.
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
        zone.head = s.head;
        p.LookAt(s.aim);
        ASSERT_EQ(guns.Fire(), WeaponSet::FireResult::Fired) << s.what;
        // Holds for the miss too: the record is renewed with each shot that leaves the gun, so its
        // number tells a new shot from an old one.
        EXPECT_EQ(guns.lastShot.number, guns.shotsFired) << s.what;
        EXPECT_EQ(guns.lastShot.hitCreature, s.hitCreature) << s.what;
        EXPECT_EQ(guns.lastShot.weakSpot, s.weakSpot) << s.what;
        EXPECT_EQ(guns.lastShot.killed, s.killed) << s.what;
        k.frames(1);
    }
    EXPECT_TRUE(damage.dead);
    // Six shots, of which three struck the living creature; the shot into the dead body leaves no
    // mark.
    EXPECT_EQ(damage.wounds, 3) << "one mark for each shot that struck it alive";
    // The marks sit where the shots struck the part, though the killing one laid the creature down.
    int marks = 0;
    for (GameObject* mark : body.children())
        if (mark->name().rfind("Wound", 0) == 0) {
            ++marks;
            // The marks are children of the part, so their distance from its centre is the
            // sphere's radius of 0.5, wherever the body has come to lie.
            EXPECT_NEAR(glm::length(mark->transform.localPosition), 0.5f, 0.01f) << "on the part's surface";
        }
    EXPECT_EQ(marks, 3);
    // Three marks are there already, so this runs well over the cap; the calls beyond it must not
    // raise the count.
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
    // The fixture adds no Reticle, so the kit itself has put it on the player before the first
    // frame.
    auto& reticle = *p.getComponent<Reticle>();
    Input& in = k.app->input();
    struct Step {
        int gun;
        const char* input;  // "down", "held", "up" or "tap" of the zoom button
        bool zoomed, scoped, crosshair;
    };
    // The button's state carries over from row to row, so the order matters: held sends nothing
    // new, and a tap is pressed and let go within one frame, which must not leave the zoom on.
    const Step steps[] = {
        {0, "down", true, false, true}, {0, "held", true, false, true}, {0, "up", false, false, true},
        {1, "down", true, true, false}, {1, "held", true, true, false}, {1, "up", false, false, true},
        {1, "tap", false, false, true},
    };
    for (const Step& s : steps) {
        // Repeated with the same gun in most rows; choosing the gun already in hand must not end a
        // zoom that is being held.
        guns.SwitchWeapon(s.gun);
        const std::string input = s.input, what = "gun " + std::to_string(s.gun) + ", " + input;
        if (input == "down") in.press("Mouse2");
        if (input == "up") in.release("Mouse2");
        if (input == "tap") in.tap("Mouse2");
        k.frames(1);
        EXPECT_EQ(guns.zoomed, s.zoomed) << what;
        EXPECT_EQ(guns.scoped(), s.scoped) << what;
        EXPECT_EQ(p.crosshairVisible, s.crosshair) << what;
        EXPECT_EQ(reticle.mode == Reticle::Mode::Scope, s.scoped) << what;
    }
    // The view narrows either way: a gun without a scope aims over its sights.
    guns.SwitchWeapon(0);
    in.press("Mouse2");
    k.frames(1);
    // Must be exactly the gun's own zoom value once zoomed, though scoped() is false for it.
    EXPECT_FLOAT_EQ(guns.fieldOfView(), open.zoomFov);
}

TEST(CreatureAI, AHuntStopsAtItsAttackRangeAndNeverCloserThanItsClosestApproach) {
    struct Case {
        const char* what;
        bool invisible;  // it cannot perceive the player, so it never stops to bite
        float walkInto;  // metres a second the player walks at it once it bites
    };
    const Case cases[] = {
        {"the player stands", false, 0},
        {"the player is unseen and unheard", true, 0},
        {"the player walks into it", false, 3},
    };
    for (const Case& c : cases) {
        Kit k;
        FPSPlayer& p = k.player();
        // The bites of eight seconds must not end the run by killing the player.
        p.invulnerable = true;
        p.hitPoints = 0.5f;  // below one hit point a bite does not make it break off
        p.invisible = c.invisible;
        CreatureAI& ai = k.creature({0, 0, 20});
        // The range is wider than the closest approach, so there are two limits to tell apart: 3 m
        // where it stops to bite and 2.2 m that it may never pass.
        ai.attackRange = 3;
        ai.closestApproach = 2.2f;
        ai.huntPlayer = true;
        // Measured over the ground, without height, as playerDistance is.
        auto flat = [&] {
            const glm::vec3 a = ai.transform().position(), b = p.transform().position();
            return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
        };
        float nearest = 100;
        bool attacked = false;
        for (int i = 0; i < 60 * 8; ++i) {
            // Starts once the creature has bitten: 3 / 60 = 0.05 m a frame, set directly on the
            // transform. It comes before the frame, so the creature can give way before the
            // distance is measured.
            if (c.walkInto > 0 && attacked)
                p.transform().setPosition(p.transform().position() + glm::vec3(0, 0, c.walkInto / 60));
            k.frames(1);
            nearest = std::min(nearest, flat());
            // Stays true once set, since the creature may leave the Attack state again between
            // bites.
            attacked = attacked || ai.state == CreatureState::Attack;
        }
        EXPECT_GE(nearest, ai.closestApproach - 1e-3f) << c.what;
        EXPECT_NEAR(ai.playerDistance, flat(), 1e-3f) << c.what;
        EXPECT_EQ(attacked, !c.invisible) << c.what;
        if (c.invisible) {
            // Not perceiving the player, it runs on past its attack range and is stopped by the
            // closest approach at 2.2 m.
            EXPECT_NEAR(nearest, ai.closestApproach, 0.01f) << c.what << ": held back";
        }
        if (!c.invisible && c.walkInto == 0) {
            EXPECT_LE(nearest, ai.attackRange) << c.what;
            // Nearest must lie between 2.8 and 3 m: within reach for the bite and no closer than
            // it needs to be.
            EXPECT_GT(nearest, ai.attackRange - 0.2f) << c.what << ": it stops where it can bite";
        }
    }
}

TEST(CreatureAI, HitAndBrokenOffItShiesWithItsBackToThePlayerThenPatrolsAgain) {
    Kit k;
    FPSPlayer& p = k.player();
    CreatureAI& ai = k.creature({0, 0, 8});
    k.frames(2);
    ai.transform().setEulerAngles({0, 180, 0});  // facing the player
    auto& damage = *ai.getComponent<CreatureDamage>();
    // A hit, then the break-off the game's hook makes of it.
    damage.ApplyDamage(10, {0, 0, 1}, p.transform().position(), &p.gameObject(), true, false, nullptr, 0);
    ai.hideFromPlayer = true;
    ai.Activate();
    ai.StartUp();
    EXPECT_TRUE(ai.shying);
    EXPECT_EQ(ai.state, CreatureState::Patrol);
    test::runSeconds(*k.app, 2);
    EXPECT_FALSE(ai.getComponent<NavAgent>()->moving()) << "it stands";
    const glm::vec3 toPlayer = glm::normalize(p.transform().position() - ai.transform().position());
    const glm::vec3 fwd = ai.transform().forward();
    // A cosine: 1 is facing the player and -1 is turned straight away. The bounds of -0.3 and -0.9
    // allow about 107 to 154 degrees, which is turned away yet partly side on.
    const float facing = glm::dot(glm::normalize(glm::vec3(fwd.x, 0, fwd.z)), toPlayer);
    EXPECT_LT(facing, -0.3f) << "turned from the player";
    EXPECT_GT(facing, -0.9f) << "its head still seen from the side";
    EXPECT_TRUE(ai.getComponent<Posture>()->shying);
    // It shies while the break-off hides it; then it does what it would have done.
    ai.hideFromPlayer = false;
    k.frames(2);
    EXPECT_FALSE(ai.shying);
    EXPECT_FALSE(ai.getComponent<Posture>()->shying);
    EXPECT_TRUE(ai.perceivesPlayer());
    EXPECT_EQ(ai.state, CreatureState::Watch) << "its own behaviour again: it hears the player and watches";
    // A hunt pick (it clears the hide) ends the shying at once: it never hunts head down.
    damage.ApplyDamage(10, {0, 0, 1}, p.transform().position(), &p.gameObject(), true, false, nullptr, 0);
    ai.hideFromPlayer = true;
    ai.Activate();
    ai.StartUp();
    ASSERT_TRUE(ai.shying);
    ai.hideFromPlayer = false;
    // Set in the same frame as the hide is cleared, so Patrol or Watch must not come in between
    // for even one frame.
    ai.huntPlayer = true;
    k.frames(1);
    EXPECT_FALSE(ai.shying);
    EXPECT_EQ(ai.state, CreatureState::Pursue);
    EXPECT_FALSE(ai.getComponent<Posture>()->shying);
    ai.huntPlayer = false;
    // A break-off long after the last hit (a bite, say) is no shying.
    test::runSeconds(*k.app, ai.shyTime);
    ai.hideFromPlayer = true;
    ai.Activate();
    ai.StartUp();
    EXPECT_FALSE(ai.shying);
}

// The posture is set every frame from components kept between frames: one destroyed or added since
// must be seen at the next frame, not written through or read from the one that went.
TEST(CreatureAI, ThePostureFollowsComponentsThatCameOrWent) {
    struct Case {
        const char* what;
        void (*change)(App& app, CreatureAI& ai);
        bool dead;
    };
    const Case cases[] = {
        {"the posture destroyed: a new one is added and set",
         [](App& app, CreatureAI& ai) { app.destroy(*ai.getComponent<Posture>()); }, false},
        {"the damage replaced by a dead one",
         [](App& app, CreatureAI& ai) {
             app.destroy(*ai.getComponent<CreatureDamage>());
             // Set on the new component directly and not through a hit, so the creature goes on
             // hunting and the posture must show both flags.
             ai.gameObject().addComponent<CreatureDamage>().dead = true;
         },
         true},
    };
    for (const Case& c : cases) {
        Kit k;
        k.player();
        CreatureAI& ai = k.creature({0, 0, 30});
        // Lets the creature find and keep its components first; a change before that would test
        // nothing.
        k.frames(2);
        ASSERT_FALSE(ai.getComponent<Posture>()->hunting);
        c.change(*k.app, ai);
        // One frame for the destroyed component to go and one more below with the hunt on, so the
        // posture is written after the exchange.
        k.frames(1);
        ai.huntPlayer = true;
        k.frames(1);
        // Fetched anew, because in the first case the earlier posture no longer exists.
        const Posture* posture = ai.getComponent<Posture>();
        ASSERT_NE(posture, nullptr) << c.what;
        EXPECT_TRUE(posture->hunting) << c.what;
        EXPECT_EQ(posture->dead, c.dead) << c.what;
    }
}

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
        // Built straight from a Weapon under a bare holder, without a player or a frame, so the
        // parts depend on kind and scope alone.
        GameObject& gun = GunViewModel::build(*k.app, holder, w);
        for (const std::string& name : c.has)
            EXPECT_NE(gun.child(name), nullptr) << c.kind << " has " << name;
        // Parts of another kind must be absent and not merely hidden.
        for (const std::string& name : c.hasNot)
            EXPECT_EQ(gun.child(name), nullptr) << c.kind << " has no " << name;
        // The flash's part is built with the gun, with its shape switched off, so a shot has only
        // to switch it on.
        EXPECT_FALSE(gun.child("Muzzle")->getComponent<Shape>()->enabled()) << "no flash before a shot";
    }
}

TEST(GunViewModel, KicksAndFlashesOnAShotDipsToReloadAndIsPutAwayBehindAScope) {
    Kit k;
    Weapon rifle, marksman;
    rifle.fireInterval = 0;
    // Three rounds, so the single shot below does not empty the magazine and set off the automatic
    // reload in the middle of the kick checks.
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
    // Taken before the shot as the rest position; the kick and the dip are judged against it.
    const glm::vec3 rest = gun->transform.localPosition;

    ASSERT_EQ(guns.Fire(), WeaponSet::FireResult::Fired);
    k.frames(1);
    // One frame after the shot the kick has already begun to fade, hence a lower bound and not an
    // exact value.
    EXPECT_GT(view.kick, 0.8f);
    EXPECT_TRUE(view.flashShown);
    EXPECT_TRUE(gun->child("Muzzle")->getComponent<Shape>()->enabled());
    EXPECT_LT(gun->transform.localPosition.z, rest.z) << "kicked back";
    test::runSeconds(*k.app, 0.1);
    EXPECT_FALSE(view.flashShown);
    // 0.7 s after the shot in all. It must be over before the reload, or its remains would mix
    // with the dip.
    test::runSeconds(*k.app, 0.6);
    EXPECT_LT(view.kick, 0.02f) << "settled";

    // The magazine drops out and comes back over the reload.
    const float magazineAtRest = gun->child("Magazine")->transform.localPosition.y;
    guns.Reload();
    // Halfway through the one second reload, when the magazine is out and the gun is held low.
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
    // Changing guns replaces the model, so gun must not be used after this; the checks below ask
    // the eye for its child again.
    guns.SwitchWeapon(1);
    k.frames(1);
    EXPECT_EQ(view.shownKind, "marksman");
    EXPECT_NE(eye.child("Gun")->child("Scope"), nullptr);
    guns.Zoom(true);
    k.frames(1);
    EXPECT_FALSE(view.shown);
    // Put away means the whole gun object is switched off, not just moved out of view.
    EXPECT_FALSE(eye.child("Gun")->activeSelf());
    guns.Zoom(false);
    k.frames(1);
    EXPECT_TRUE(view.shown);
    // Put away with the gun (gear in hand) and once the player is dead.
    guns.setEnabled(false);
    k.frames(1);
    EXPECT_FALSE(view.shown);
    // Back on, so that the death alone has to put the gun away in the next check.
    guns.setEnabled(true);
    p.ApplyDamage(500);
    k.frames(1);
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(eye.children().size(), 1u) << "one gun in hand, the old one gone";
}

TEST(ObjectPool, HandsBackIdleCopies) {
    Kit k;
    // Called by the pool when no idle copy is at hand; the parent comes from the pool, so new
    // copies start out beneath it.
    auto make = [](App& app, GameObject* parent) -> GameObject& { return app.createObject("Mark", parent); };
    auto& pool = ObjectPool::of(*k.app);
    GameObject& a = pool.take("mark", make, {1, 0, 0});
    pool.give(a);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(pool.idleCount("mark"), 1u);
    GameObject& b = pool.take("mark", make, {2, 0, 0});
    // The same address shows that the idle copy was reused. It comes back active and at the new
    // place, with nothing left of its first use but the object.
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_EQ(b.transform.position().x, 2);
}

TEST(SoundPlayer, RecordsEveryPlay) {
    Kit k;
    auto& s = SoundPlayer::of(*k.app);
    s.playOneShot(*k.app, "shot");
    SoundPlay at;
    at.clip = "headshot";
    s.playAtPoint(*k.app, at);
    // The same request twice counts as two plays; equal sounds are not merged.
    s.playAtPoint(*k.app, at);
    EXPECT_EQ(s.count("shot"), 1);
    EXPECT_EQ(s.count("headshot"), 2);
    EXPECT_TRUE(s.recent().back().positional);
}

// A creature's body and head as separate colliders, as the hunt builds them.
CreatureAI& withBodyAndHead(CreatureAI& ai) {
    for (const char* part : {"Body", "Head"}) {
        GameObject& p = ai.app().createObject(part, &ai.gameObject());
        // The head is told apart by its first letter and set 0.8 forward, the width of one box, so
        // the two boxes meet face to face and both belong to the one creature.
        p.transform.localPosition = {0.f, 0.6f, part[0] == 'H' ? 0.8f : 0.f};
        p.addComponent<BoxCollider>().size = glm::vec3(0.8f);
    }
    return ai;
}

// A set trap wide enough for body and head at once.
GameObject& setTrap(App& app, glm::vec3 at) {
    GameObject& t = app.createObject("Trap");
    t.setTag("trap");
    t.transform.setPosition(at);
    auto& box = t.addComponent<BoxCollider>();
    // It must be a trigger: the creature has to enter it and not be stopped at its edge.
    box.isTrigger = true;
    box.size = {3.f, 2.f, 3.f};
    return t;
}

TEST(Trap, SpringsOnceWhenBodyAndHeadEnterTogether) {
    Kit f;
    CreatureAI& ai = withBodyAndHead(f.creature({0, 0, 0}, 100));
    // A frame without the trap lets the creature start first, so its colliders enter the trap
    // together on the next one.
    f.frames(1);
    // Placed at 0.4, midway between body and head, so both lie well inside its 3 m. The id is kept
    // because the trap is gone by the time it is compared.
    const std::uint64_t trapId = setTrap(*f.app, {0, 0, 0.4f}).id();
    f.frames(1);
    auto* damage = ai.getComponent<CreatureDamage>();
    // One trap takes 10. If body and head each set it off, 80 would be left.
    EXPECT_EQ(damage->hitPoints, 90);
    EXPECT_TRUE(ai.isInjured);
    EXPECT_EQ(ai.getComponent<Animator>()->GetInteger("AnimState"), 4);
    EXPECT_EQ(f.app->objectById(trapId), nullptr);
    EXPECT_FALSE(damage->lastHitByPlayer);
    // The attacker is kept as an id, which still names the trap after its object has been removed.
    EXPECT_EQ(damage->lastAttackerId, trapId);
}

TEST(Trap, ACreatureItKillsIsNotBroughtBackToItsFeet) {
    Kit f;
    // 8 health is less than the 10 a trap takes, so the creature is dead at the same moment as it
    // is injured.
    CreatureAI& ai = withBodyAndHead(f.creature({0, 0, 0}, 8));
    f.frames(1);
    setTrap(*f.app, {0, 0, 0});
    f.frames(1);
    EXPECT_TRUE(ai.getComponent<CreatureDamage>()->dead);
    // Whatever a trap's injury sets going later must find the creature dead and leave the pose
    // alone: 5 must not turn into 4 or a walking state. The checks after it rely on the body still
    // lying there.
    test::runSeconds(*f.app, 11);
    EXPECT_EQ(ai.getComponent<Animator>()->GetInteger("AnimState"), 5);
    EXPECT_EQ(ai.state, CreatureState::Dead);
}

TEST(PooledAttachments, DecalsGoBackToThePoolAndArrowsDropToTheFloor) {
    Kit f;
    GameObject& item = f.app->createObject("Item");
    item.transform.setPosition({2, 1, 0});
    ObjectPool& pool = ObjectPool::of(*f.app);
    auto makeDecal = [](App& a, GameObject* parent) -> GameObject& {
        GameObject& d = a.createObject("Decal", parent);
        d.addComponent<BulletHoleDecal>();
        return d;
    };
    GameObject& decal = pool.take("Decal", makeDecal, {2, 1.2f, 0});
    // Hung on the item as a bullet mark would be; from here on, destroying the item would take the
    // pooled copy with it.
    decal.setParent(&item, true);
    GameObject& arrow = f.app->createObject("Arrow", &item);
    // World height 1 + 0.5 = 1.5, which the release must keep, so that the arrow falls from where
    // it was stuck.
    arrow.transform.localPosition = {0, 0.5f, 0};
    arrow.addComponent<Rigidbody>();
    auto& shaft = arrow.addComponent<BoxCollider>();
    shaft.isTrigger = true;
    auto& stuck = arrow.addComponent<StuckArrow>();

    // Has to run before the item is destroyed, because children go with their parent.
    releasePooledAttachments(item);
    EXPECT_FALSE(decal.activeSelf());
    ASSERT_NE(decal.parent(), nullptr);
    EXPECT_EQ(decal.parent()->name(), "ObjectPool");
    EXPECT_EQ(pool.idleCount("Decal"), 1u);
    EXPECT_EQ(arrow.parent(), nullptr);
    EXPECT_EQ(arrow.tag(), "Usable");
    EXPECT_FALSE(arrow.getComponent<Rigidbody>()->isKinematic);
    // Solid again and no longer kinematic: the arrow is now a loose thing that can fall and be
    // picked up.
    EXPECT_FALSE(shaft.isTrigger);
    EXPECT_TRUE(stuck.falling);
    EXPECT_FLOAT_EQ(arrow.transform.position().y, 1.5f);

    // The item can go now; what it carried lives on.
    f.app->destroy(item);
    test::runSeconds(*f.app, 1.5);
    EXPECT_FALSE(decal.destroyed());
    // Back at floor height, and falling is cleared on landing.
    EXPECT_FLOAT_EQ(arrow.transform.position().y, 0.f);
    EXPECT_FALSE(stuck.falling);
    // The same object comes back, so the decal was really idle in the pool and not only saved from
    // the item's end.
    EXPECT_EQ(&pool.take("Decal", makeDecal, {0, 0, 0}), &decal) << "handed out again";
}

}  // namespace
}  // namespace fh
