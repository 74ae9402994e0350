// The damage the hunt commands take: any finite amount from 0 up, however far past the world's size
// (a blow that kills anything); a number refused is said to be out of range, text that is no number
// is said to be none. A refused line stops the script with code 2 and hurts nobody.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/ScriptedGameplay.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"

namespace fh {
namespace {

struct Outcome {
    test::ScriptRun run;
    float playerHealth = 0;
    float beastHealth = 0;
};

Outcome run(const std::string& line) {
    Outcome o;
    o.run = test::runOnGameplay([&line](App&) { return line; }, 5,
                                [&o](App& app) {
                                    o.playerHealth = app.findFirst<FPSPlayer>(true)->hitPoints;
                                    for (CreatureDamage* d : app.findAll<CreatureDamage>(true))
                                        if (d->gameObject().name() == "l0-beast-1")
                                            o.beastHealth = d->hitPoints;
                                });
    return o;
}

TEST(DamageArgument, AnyFiniteAmountFromZeroUpIsTakenAndTheRestIsRefusedSayingWhy) {
    struct Case {
        std::string line;
        const char* error;  // nullptr: taken
        float playerHealth, beastHealth;
    };
    const Case cases[] = {
        {"bite l0-beast-1 100000", nullptr, 0, 120},
        {"bite l0-beast-1 0", nullptr, 100, 120},
        {"hit l0-beast-1 body 100000", nullptr, 100, 0},
        {"bite l0-beast-1 -1", "bite: damage '-1' is out of range (0 or more, finite)", 100, 120},
        {"hit l0-beast-1 body 1e39", "hit: damage '1e39' is out of range (0 or more, finite)", 100, 120},
        {"bite l0-beast-1 inf", "bite: damage 'inf' is out of range (0 or more, finite)", 100, 120},
        {"bite l0-beast-1 nan", "bite: damage 'nan' is not a number", 100, 120},
        {"hit l0-beast-1 head ten", "hit: damage 'ten' is not a number", 100, 120},
        {"bite l0-beast-1 5x", "bite: damage '5x' is not a number", 100, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Outcome o = run(c.line);
        if (c.error) {
            EXPECT_EQ(o.run.exitCode, 2);
            EXPECT_TRUE(o.run.has(std::string("E: script line 1: ") + c.error));
        } else {
            EXPECT_EQ(o.run.exitCode, 0);
        }
        EXPECT_FLOAT_EQ(o.playerHealth, c.playerHealth);
        EXPECT_FLOAT_EQ(std::max(o.beastHealth, 0.f), c.beastHealth);  // the kit lets it fall below 0
    }
}

}  // namespace
}  // namespace fh
