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
    std::string command = "cd '" + dir.path().string() +
                          "' && '" FH_BINARY
                          "' --headless --data-dir data --guns guns.json --scene Gameplay 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 4096> buf{};
    std::vector<std::string> errors;
    while (fgets(buf.data(), buf.size(), p)) {
        std::string line = buf.data();
        if (line.rfind("E: ", 0) == 0) errors.push_back(line);
    }
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("guns.json: gun 0: field \"damage\""), std::string::npos) << errors[0];
}

}  // namespace
