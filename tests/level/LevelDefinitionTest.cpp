// Level definitions: the four clock properties answer from the concrete kind's own fields, whatever
// was stored or written, and every read refreshes the base's stored mirror.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "level/LevelFreeTime.h"
#include "level/LevelRegistration.h"
#include "level/LevelTimeTrial.h"
#include "platform/core/Registry.h"

namespace fh {
namespace {

// The mode is a 32-bit enumeration with fixed values, whatever names scripts read it by.
static_assert(sizeof(LevelMode) == 4);
static_assert(static_cast<int>(LevelMode::TimeTrial) == 0 && static_cast<int>(LevelMode::FreeTime) == 1);

// The arguments go into the concrete kind's own fields, and the base's stored mirror is left as
// constructed, so a later read has to fetch the answer from the kind. Mind the near-identical
// names: levelsTime belongs to the time trial, while levelTime is the base's mirror. The
// three-star time comes before the two-star time.
std::unique_ptr<Level_Plays> timeTrial(int time, int t3, int t2) {
    auto l = std::make_unique<LevelTimeTrial>();
    l->levelsTime = time;
    l->timeFor3Star = t3;
    l->timeFor2Star = t2;
    return l;
}

// There is no time argument because a free time level is expected to report a level time of 0
// whatever is stored.
std::unique_ptr<Level_Plays> freeTime(int t3, int t2) {
    auto l = std::make_unique<LevelFreeTime>();
    l->timeFor3Star = t3;
    l->timeFor2Star = t2;
    return l;
}

struct MirrorCase {
    std::string name;
    std::function<std::unique_ptr<Level_Plays>()> make;
    // May be null when a case needs no preparation.
    std::function<void(Level_Plays&)> before;  // stored values and property writes before the reads
    LevelMode mode;
    // The cases fill these by position, so the order must stay level time, three stars, two stars.
    int levelTime, time3Star, time2Star;
};

// Test lists show the case by its name.
void PrintTo(const MirrorCase& c, std::ostream* os) {
    *os << c.name;
}

class PropertyMirror : public testing::TestWithParam<MirrorCase> {};

// The getters must run before the raw fields are compared. It is the reads that repair the mirror,
// so checking the fields first would see whatever the case had stored there.
TEST_P(PropertyMirror, ReadsAnswerFromTheKindAndRefreshTheStoredValues) {
    const MirrorCase& c = GetParam();
    auto level = c.make();
    // Calling an empty std::function throws, hence the test for the case that passes nullptr.
    if (c.before) c.before(*level);
    EXPECT_EQ(level->getMode(), c.mode);
    EXPECT_EQ(level->getLevelTime(), c.levelTime);
    EXPECT_EQ(level->getTime3Star(), c.time3Star);
    EXPECT_EQ(level->getTime2Star(), c.time2Star);
    // The reads above left the mirror equal to what they returned.
    EXPECT_EQ(level->mode, c.mode);
    EXPECT_EQ(level->levelTime, c.levelTime);
    EXPECT_EQ(level->time3Star, c.time3Star);
    EXPECT_EQ(level->time2Star, c.time2Star);
}

INSTANTIATE_TEST_SUITE_P(
    LevelDefinitions, PropertyMirror,
    testing::Values(
        MirrorCase{"TimeTrialReadsItsOwnFields", [] { return timeTrial(120, 90, 45); }, nullptr,
                   LevelMode::TimeTrial, 120, 90, 45},
        MirrorCase{"TimeTrialIgnoresAPropertyWrite", [] { return timeTrial(120, 90, 45); },
                   [](Level_Plays& l) {
                       // Each written value differs from the kind's 120, 90 and 45, so a setter
                       // that let its argument through would show in the reads.
                       l.setLevelTime(10);
                       l.setTime3Star(1);
                       l.setTime2Star(2);
                       l.setMode(LevelMode::FreeTime);
                   },
                   LevelMode::TimeTrial, 120, 90, 45},
        MirrorCase{"TimeTrialCorrectsAStoredModeOfTheOtherKind", [] { return timeTrial(60, 30, 10); },
                   [](Level_Plays& l) { l.mode = LevelMode::FreeTime; }, LevelMode::TimeTrial, 60, 30, 10},
        MirrorCase{"TimeTrialIgnoresStaleStoredValues", [] { return timeTrial(60, 30, 10); },
                   [](Level_Plays& l) {
                       // These go straight into the mirror, past the setters, with three different
                       // numbers so that a stale or swapped field can be told apart.
                       l.levelTime = 999;
                       l.time3Star = 998;
                       l.time2Star = 997;
                   },
                   LevelMode::TimeTrial, 60, 30, 10},
        MirrorCase{"FreeTimeAlwaysStartsAtZero", [] { return freeTime(60, 120); },
                   [](Level_Plays& l) { l.levelTime = 77; }, LevelMode::FreeTime, 0, 60, 120},
        MirrorCase{"FreeTimeIgnoresAWrittenLevelTime", [] { return freeTime(60, 120); },
                   [](Level_Plays& l) {
                       // The expected level time is 0, neither the written 55 nor anything taken
                       // from the thresholds.
                       l.setLevelTime(55);
                       l.setMode(LevelMode::TimeTrial);
                   },
                   LevelMode::FreeTime, 0, 60, 120},
        MirrorCase{"FreeTimeCorrectsAStoredModeOfTheOtherKind", [] { return freeTime(5, 9); },
                   [](Level_Plays& l) { l.mode = LevelMode::TimeTrial; }, LevelMode::FreeTime, 0, 5, 9}),
    [](const testing::TestParamInfo<MirrorCase>& i) { return i.param.name; });

// No getter is called here, so the fields show what the setters themselves left behind.
TEST(LevelDefinitions, WritesRefreshTheMirrorFromTheKindNotFromTheArgument) {
    auto tt = timeTrial(120, 90, 45);
    tt->setLevelTime(10);
    tt->setTime3Star(11);
    tt->setTime2Star(12);
    tt->setMode(LevelMode::FreeTime);
    EXPECT_EQ(tt->levelTime, 120);
    EXPECT_EQ(tt->time3Star, 90);
    EXPECT_EQ(tt->time2Star, 45);
    EXPECT_EQ(tt->mode, LevelMode::TimeTrial);
    auto ft = freeTime(60, 120);
    // The mirror holds 8 and the setter is given 30; ending at 0 shows that neither number
    // survives.
    ft->levelTime = 8;
    ft->setLevelTime(30);
    EXPECT_EQ(ft->levelTime, 0);
}

// Scripts reach the properties by name; they must go through the kind as every other reader does.
TEST(LevelDefinitions, TheRegistryReadsAndWritesThroughTheProperties) {
    Registry registry;
    // The types must be registered before their fields can be looked up by name.
    registerLevelTypes(registry);
    auto level = timeTrial(120, 90, 45);
    const FieldInfo* time = registry.fieldOf(*level, "levelTime");
    const FieldInfo* mode = registry.fieldOf(*level, "mode");
    // Stops the test here if a name was not found, since both pointers are dereferenced below.
    ASSERT_TRUE(time && mode);
    // The write reports success even though the kind keeps its own 120. Values cross this
    // interface as text in both directions.
    EXPECT_TRUE(time->set(*level, "10"));
    EXPECT_EQ(time->get(*level), "120");
    // Spoils the mirror directly. The read by name on the next line must return the kind's mode
    // and also repair the field, so the last check has to follow it.
    level->mode = LevelMode::FreeTime;
    EXPECT_EQ(mode->get(*level), "TimeTrial");
    EXPECT_EQ(level->mode, LevelMode::TimeTrial);
}

}  // namespace
}  // namespace fh
