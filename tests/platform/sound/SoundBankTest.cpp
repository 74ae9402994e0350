// What the sound clips are: the content's file read and refused, and the shipped file naming every
// clip the game plays, the growl among them.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sound/SoundBank.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

TEST(SoundBank, TheShippedFileSaysWhatEveryClipOfTheGameIs) {
    SoundBank bank;
    std::string error;
    ASSERT_TRUE(loadSoundBank(std::filesystem::path(FH_CONTENT_DIR) / "sounds.json", bank, error)) << error;
    const std::pair<const char*, SoundKind> played[] = {
        {"shot", SoundKind::Shot},         {"reload", SoundKind::Reload},     {"hit", SoundKind::Blip},
        {"headshot", SoundKind::Headshot}, {"pickup", SoundKind::PickUp},     {"full", SoundKind::HandFull},
        {"click", SoundKind::Click},       {"footstep", SoundKind::Footstep}, {"growl", SoundKind::Growl},
        {"yelp", SoundKind::Yelp},         {"death", SoundKind::Yelp},
    };
    for (const auto& [clip, kind] : played) {
        ASSERT_TRUE(bank.kindOf(clip)) << clip;
        EXPECT_EQ(*bank.kindOf(clip), kind) << clip;
    }
    // A name is not read for its words: a clip the file does not list has no kind.
    EXPECT_FALSE(bank.kindOf("growl2"));
    EXPECT_FALSE(bank.kindOf("Growl"));
}

TEST(SoundBank, AFaultyFileIsRefusedNamingTheFileAndTheClipAndLosesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"clips\": {\"roar\": \"growl\", \"bang\": \"boom\"}}",
         ": clip bang: kind \"boom\" is not one of shot, headshot, pickUp, handFull, click, footstep, growl, "
         "yelp, reload, empty, blip"},
        {"{\"clips\": {\"roar\": 3}}", ": clip roar: kind 3 is not one of"},
        {"{\"clips\": [\"growl\"]}", ": field \"clips\" must be an object"},
        {"{}", ": field \"clips\" must be an object"},
        {"{\"clips\": {\"\": \"growl\"}}", ": a clip's name is 1 to 64 characters"},
        {"{\"clips\": {\"roar\": \"growl\"", ": not valid JSON"},
    };
    test::TempDir dir;
    const auto file = dir.path() / "sounds.json";
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        std::ofstream(file) << text;
        SoundBank bank;
        bank.clips["kept"] = SoundKind::Click;
        std::string error;
        EXPECT_FALSE(loadSoundBank(file, bank, error));
        EXPECT_EQ(error.rfind(file.string(), 0), 0u) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_EQ(bank.clips.size(), 1u);
    }
    std::string error;
    SoundBank missing;
    EXPECT_FALSE(loadSoundBank(dir.path() / "none.json", missing, error));
}

}  // namespace
}  // namespace fh
