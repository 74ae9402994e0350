// A gun's look in the guns file: the shipped guns' parts and what moves, the faults refused with the
// file, gun and field named, and a file without looks still read.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/kit/GunLook.h"
#include "platform/kit/WeaponSet.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Tells whether at least one part has this motion at the given moment. The flag picks which moment
// is asked about: true looks at onFire, false at onReload, so false does not mean "not after a
// shot". A look without parts gives false.
bool moves(const GunLook& look, PartMotion motion, bool onFire) {
    return std::any_of(look.parts.begin(), look.parts.end(), [&](const GunPart& p) {
        return p.motion == motion && (onFire ? p.onFire : p.onReload);
    });
}

TEST(GunLook, EachShippedGunHasItsOwnModelWithItsMovingParts) {
    GunsFile file;
    std::string error;
    // An assert, since the checks below index into the guns and would have nothing to read after a
    // failed load.
    ASSERT_TRUE(loadGunsFile(FH_CONTENT_DIR "/guns.json", file, error)) << error;
    for (const Weapon& w : file.guns) {
        // Adds the gun's name to a failure inside the loop, which would otherwise not tell which
        // gun it was.
        SCOPED_TRACE(w.name);
        EXPECT_GE(w.look.parts.size(), 10u) << "stock, receiver, barrel, fore-end and the rest";
        EXPECT_GT(w.look.muzzle.z, 0.5f) << "the muzzle ahead of the receiver";
    }
    // What each kind's action does, as its data say it.
    const auto& shotgun = file.guns[0].look;
    // The guns are picked by their place in guns.json: 0 the shotgun, 1 the rifle, 2 the carbine,
    // 3 the marksman's. Reordering that file breaks these checks.
    EXPECT_TRUE(moves(shotgun, PartMotion::Slide, true)) << "the pump";
    EXPECT_FALSE(moves(shotgun, PartMotion::Bolt, true));
    EXPECT_TRUE(moves(file.guns[1].look, PartMotion::Bolt, true)) << "the rifle's bolt";
    EXPECT_TRUE(moves(file.guns[2].look, PartMotion::Drop, false)) << "the carbine's magazine";
    EXPECT_TRUE(moves(file.guns[3].look, PartMotion::Bolt, true)) << "the marksman's bolt";
    EXPECT_GT(file.guns[3].look.parts.size(), file.guns[1].look.parts.size()) << "and its scope";
    EXPECT_NE(shotgun.shellColor, file.guns[1].look.shellColor) << "a shotgun's shells are not brass";
}

TEST(GunLook, AFaultyLookIsOneLineNamingTheFileGunAndField) {
    // A complete still part, used where the fault lies elsewhere in the look, so that nothing else
    // can be reported first.
    const std::string part = R"({"shape": "box", "size": [0.1, 0.1, 0.1], "color": [1, 1, 1, 1]})";
    // Left without its closing brace on purpose: a case appends its own "on" or "travel" and then
    // closes the part.
    const std::string moving =
        R"({"shape": "box", "size": [0.1, 0.1, 0.1], "color": [1, 1, 1, 1], "moves": "slide")";
    struct Case {
        std::string look, mentions;
    };
    // Each look has a single fault, so the message can only be about that field. Part numbers
    // count from 0: a good part followed by one with a zero in its size is reported as
    // look.parts[1]. The expected text is only searched for within the error, so a case may give
    // just the field's name, as the one for the offset does.
    const Case cases[] = {
        {"3", R"(field "look" must be an object)"},
        {R"({"muzzle": [0, 0, 1]})", R"(field "look.parts" is missing)"},
        {R"({"parts": [], "muzzle": [0, 0, 1]})", R"(field "look.parts" must be a list of 1 to 48)"},
        {"{\"parts\": [" + part + "]}", R"(field "look.muzzle" is missing)"},
        {R"({"parts": [7], "muzzle": [0, 0, 1]})", R"(field "look.parts[0]" must be an object)"},
        {R"({"parts": [{"size": [1, 1, 1], "color": [1, 1, 1, 1]}], "muzzle": [0, 0, 1]})",
         R"(field "look.parts[0].shape" is missing)"},
        {R"({"parts": [{"shape": "torus", "size": [1, 1, 1], "color": [1, 1, 1, 1]}], "muzzle": [0, 0, 1]})",
         R"(field "look.parts[0].shape" must be one of "box", "sphere", "capsule", "cylinder", "cone", not "torus")"},
        {"{\"parts\": [" + part +
             R"(, {"shape": "box", "size": [0.1, 0, 0.1], "color": [1, 1, 1, 1]}], "muzzle": [0, 0, 1]})",
         R"(field "look.parts[1].size" must be above 0)"},
        {R"({"parts": [{"shape": "box", "size": [0.1, 0.1], "color": [1, 1, 1, 1]}], "muzzle": [0, 0, 1]})",
         R"(field "look.parts[0].size" must be three numbers [x, y, z])"},
        {R"({"parts": [{"shape": "box", "size": [0.1, 0.1, 0.1], "color": [1, 1, 2, 1]}], "muzzle": [0, 0, 1]})",
         R"(field "look.parts[0].color" must be four numbers [r, g, b, a], each from 0 to 1)"},
        {R"({"parts": [{"shape": "box", "size": [0.1, 0.1, 0.1], "offset": [0, 9, 0], "color": [1, 1, 1, 1]}], "muzzle": [0, 0, 1]})",
         R"(field "look.parts[0].offset")"},
        {"{\"parts\": [" + moving + R"(, "on": ["walk"]}], "muzzle": [0, 0, 1]})",
         R"(field "look.parts[0].on" must be a list of "fire" and "reload")"},
        {"{\"parts\": [" + moving + R"(, "travel": -1}], "muzzle": [0, 0, 1]})",
         R"(field "look.parts[0].travel" must be a number from 0 to 0.5)"},
        {R"({"parts": [{"shape": "box", "size": [0.1, 0.1, 0.1], "color": [1, 1, 1, 1], "moves": "spin"}], "muzzle": [0, 0, 1]})",
         R"(field "look.parts[0].moves" must be one of "slide", "bolt", "drop")"},
        {R"({"parts": [{"shape": "box", "size": [0.1, 0.1, 0.1], "color": [1, 1, 1, 1], "travel": 0.1}], "muzzle": [0, 0, 1]})",
         R"(field "look.parts[0].travel" is for a part that moves)"},
        {"{\"parts\": [" + part + R"(], "muzzle": [0, 0, 1], "flash": "big"})",
         R"(field "look.flash" must be a number)"},
        {"{\"parts\": [" + part + R"(], "muzzle": [0, 0, 1], "shell": {"size": [0.01, 0.01, 0.04]}})",
         R"(field "look.shell.color" is missing)"},
    };
    test::TempDir dir;
    const auto path = dir.path() / "guns.json";
    for (const Case& c : cases) {
        // The temporary stream is destroyed at the end of this statement, which writes out and
        // closes the file before it is loaded. Opening it again for the next case empties it
        // first. The faulty look sits in the second gun, after a good one without a look, so the
        // error must count guns properly to say gun 1.
        std::ofstream(path)
            << R"({"guns": [{"id": 0, "name": "A", "damage": 5, "fireInterval": 1, "magazine": 5,)"
               R"( "ammunition": 9, "zoom": 30, "price": 0}, {"id": 1, "name": "B", "damage": 5,)"
               R"( "fireInterval": 1, "magazine": 5, "ammunition": 9, "zoom": 30, "price": 0, "look": )"
            << c.look << "}]}";
        GunsFile out;
        // One gun is there beforehand and the file holds two. A size of 1 after the failure shows
        // that not even the good first gun was stored.
        out.guns = {Weapon{}};
        std::string error;
        EXPECT_FALSE(loadGunsFile(path, out, error)) << c.look;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test. The quote after look is left open so that both "look" and
        // "look.parts[0].size" fit.
        EXPECT_EQ(error.rfind(path.string() + ": gun 1: field \"look", 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(out.guns.size(), 1u) << "left untouched";
    }
}

TEST(GunLook, MovingPartsTakeTheirTimesFromTheirMotionUnlessTheFileSays) {
    GunLook look;
    std::string error;
    // Wraps a parts list in an otherwise valid look. Malformed text would throw from the parse and
    // not come back as false, so a false means that readGunLook refused the content.
    const auto read = [&](const char* parts) {
        return readGunLook(
            nlohmann::json::parse(std::string(R"({"muzzle": [0, 0, 1], "parts": )") + parts + "}"),
            "guns.json: gun 0", look, error);
    };
    // The first two parts leave out "on" and so get the moment belonging to their motion; the
    // third gives its own moment and travel.
    ASSERT_TRUE(read(
        R"([{"shape": "box", "size": [1, 1, 1], "color": [1, 1, 1, 1], "moves": "drop"},)"
        R"( {"shape": "box", "size": [1, 1, 1], "color": [1, 1, 1, 1], "moves": "bolt", "offset": [0.1, 0.2, 0.3]},)"
        R"( {"shape": "cone", "size": [1, 1, 1], "color": [1, 1, 1, 1], "moves": "slide", "on": ["reload"], "travel": 0.2}])"))
        << error;
    // Stops here on a wrong count, as the lines below index up to part 2.
    ASSERT_EQ(look.parts.size(), 3u);
    EXPECT_TRUE(look.parts[0].onReload && !look.parts[0].onFire) << "a magazine on a reload";
    EXPECT_TRUE(look.parts[1].onFire && !look.parts[1].onReload) << "a bolt after a shot";
    // The pivot takes y and z from the part's offset and sets x to 0: an offset of (0.1, 0.2, 0.3)
    // gives (0, 0.2, 0.3). A bolt set off to the side thus swings round the gun's middle line at
    // its own height.
    EXPECT_EQ(look.parts[1].pivot, glm::vec3(0.f, 0.2f, 0.3f))
        << "turning about its own line along the barrel";
    // The file's list replaces the motion's own moment and does not add to it: naming only
    // "reload" leaves onFire false.
    EXPECT_TRUE(look.parts[2].onReload && !look.parts[2].onFire);
    EXPECT_FLOAT_EQ(look.parts[2].travel, 0.2f);
    EXPECT_EQ(look.parts[2].shape, ShapeKind::Cone);
    // The look above gives no flash, so this is the value it gets by default.
    EXPECT_FLOAT_EQ(look.flash, 1.f);
}

// A guns file from before looks: every gun still reads, and is drawn with the plain model.
TEST(GunLook, AFileWithoutLooksReadsAndThePlainModelStandsIn) {
    test::TempDir dir;
    const auto path = dir.path() / "guns.json";
    std::ofstream(path)
        << R"({"guns": [{"id": 0, "name": "A", "damage": 5, "fireInterval": 1, "magazine": 5,)"
           R"( "ammunition": 9, "zoom": 30, "price": 0, "scope": true}, {"id": 1, "name": "B",)"
           R"( "damage": 5, "fireInterval": 1, "magazine": 5, "ammunition": 9, "zoom": 30, "price": 0}]})";
    GunsFile out;
    std::string error;
    ASSERT_TRUE(loadGunsFile(path, out, error)) << error;
    // The reader leaves the parts empty even for the gun with a scope. Empty parts are the sign to
    // draw plainGunLook, so filling them in while loading would hide that a gun has no look of its
    // own.
    EXPECT_TRUE(out.guns[0].look.parts.empty());
    EXPECT_TRUE(out.guns[1].look.parts.empty());
    // The plain model is built from the scope flag alone, and the scope adds parts to it.
    EXPECT_GT(plainGunLook(true).parts.size(), plainGunLook(false).parts.size())
        << "the scope follows the data";
    // The last argument is false, so this asks about the reload and not the shot.
    EXPECT_TRUE(moves(plainGunLook(false), PartMotion::Drop, false)) << "its magazine drops on a reload";
}

}  // namespace
}  // namespace fh
