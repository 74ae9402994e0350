// A guns file the player's weapons cannot be made from stops the game with one error line naming the
// file, the gun and the field, and exit code 3.
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

TEST(HuntGunsFile, AFaultyGunsFileStopsTheGameplayScene) {
    fh::test::TempDir dir;
    std::ofstream(dir.path() / "guns.json")
        << R"({"guns": [{"id": 1, "name": "Rifle", "damage": "lots", "fireInterval": 1, "magazine": 5,
                         "ammunition": 9, "zoom": 30}]})";
    const auto run =
        fh::test::runGame("--headless --data-dir data --guns guns.json --scene Gameplay", dir.path());
    std::vector<std::string> errors;
    for (const auto& line : run.lines())
        if (line.rfind("E: ", 0) == 0) errors.push_back(line);
    EXPECT_EQ(run.exitCode, 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("guns.json: gun 0: field \"damage\""), std::string::npos) << errors[0];
}

}  // namespace
