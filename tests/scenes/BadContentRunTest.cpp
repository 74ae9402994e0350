// The real game given content and script values that once crashed it, hung it or were taken as they
// came: each run now ends with its exit code and one error line naming the file (or script line) and
// the field, and the preference store holds what it held.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "support/TestSupport.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

using test::readFile;

// Runs the game binary once per BadRun, as its own process, on a data folder that already holds
// progress. A clean run seeds the store, storeRows() takes its contents as text, the bad run
// follows, and the rows are read again and compared. The first reading must come after the seeding
// run, since an ordinary start also writes to the store. Bad files are either shipped JSON with
// one edit, made by changed(), or raw text and file system objects that no JSON edit could
// produce.
std::string shipped(const std::string& name) {
    return readFile(fs::path(FH_CONTENT_DIR) / name);
}

// Every key and value of a store, as text.
std::string storeRows(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string out;
    // Opened read-only so that looking at the store cannot alter it. A store that fails to open
    // gives an empty string, which the caller rules out by looking for the seeded cash.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Sorting by key makes two readings comparable as plain strings, whatever order the rows
        // are stored in.
        sqlite3_exec(
            db, "SELECT key, value FROM prefs ORDER BY key",
            [](void* o, int, char** v, char**) {
                *static_cast<std::string*>(o) += std::string(v[0]) + "=" + (v[1] ? v[1] : "") + "\n";
                // Zero tells SQLite to go on to the next row; anything else would stop the query.
                return 0;
            },
            &out, nullptr);
    }
    // Needed after a failed open too, since SQLite usually hands back a handle even then; closing
    // a null one does nothing.
    sqlite3_close(db);
    return out;
}

// A shipped file with one change made to it.
std::string changed(const std::string& name, const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json j = nlohmann::json::parse(shipped(name));
    // The edit works on a mutable document, where operator[] adds a missing key instead of
    // failing. A path used in an edit must therefore exist in the shipped file, or the run tests
    // an added field.
    change(j);
    return j.dump();
}

// Written as text, without building a JSON tree: nested(2) is "[[]]", and nested(10000) is 20,000
// characters.
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

struct BadRun {
    const char* name;
    const char* option;  // the file it replaces ("--levels"), or nullptr for a script alone
    // Called only when option is set, so rows with a script alone leave both null. It receives a
    // path and not a stream because some rows put a folder or a fifo there.
    std::function<void(const fs::path& file)> make;
    const char* script;
    // In these rows 3 means refused content, 2 a bad script line, and 0 a run that carries on, as
    // with the ad plan, which falls back to the built-in one.
    int exitCode;
    std::vector<std::string> mentions;  // the one error line names these
};

TEST(BadContentRun, EndsWithOneClearErrorLineAndLeavesTheStoreAsItWas) {
    // The two closing braces match the two opened before the brackets, so the text is well-formed
    // JSON and only its depth is at fault. The ad plan row captures this string by reference, so
    // it has to outlive the loop over the runs.
    const std::string deepPlan = std::string(R"({"units": {"x": )") + nested(10000) + "}}";
    const std::vector<BadRun> runs = {
        {"guns file is a folder",
         "--guns",
         [](const fs::path& f) { fs::create_directory(f); },
         "load-scene Gameplay\nframes 2\nquit\n",
         3,
         {"cannot be read: it is a folder"}},
        {"a marksman's scope a metre and a half long",
         "--guns",
         [](const fs::path& f) {
             // The third size becomes 2.5, just past the upper limit of 2 that the message must
             // quote. The mention is "content.json" because the loop below gives every replacement
             // file that name.
             std::ofstream(f) << changed(
                 "guns.json", [](nlohmann::json& j) { j["guns"][3]["look"]["parts"][6]["size"][2] = 2.5; });
         },
         "load-scene Gameplay\nframes 2\nquit\n",
         3,
         {"content.json", "gun 3", "\"look.parts[6].size\"", "from 0 to 2"}},
        {"ad plan nested 10,000 deep",
         "--ad-plan",
         [&](const fs::path& f) { std::ofstream(f) << deepPlan; },
         "wait 1\nquit\n",
         0,
         {"Ad plan", "nested deeper than 256 levels", "built-in plan"}},
        {"levels nested 10,000 deep",
         "--levels",
         [](const fs::path& f) { std::ofstream(f) << R"({"levels": )" << nested(10000) << "}"; },
         "load-scene Gameplay\nframes 2\nquit\n",
         3,
         {"nested deeper than 256 levels"}},
        {"start position 1e39",
         "--levels",
         [](const fs::path& f) {
             // 1e39 is an ordinary double but lies beyond the largest float, about 3.4e38, so it
             // would turn infinite if narrowed unchecked.
             std::ofstream(f) << changed("levels.json", [](nlohmann::json& j) {
                 j["levels"][0]["playerStartPosition"]["position"] = {0, 1e39, 0};
             });
         },
         "load-scene Gameplay\nframes 2\nquit\n",
         3,
         {"level 0", "playerStartPosition", "\"position\""}},
        {"a billion trees",
         "--levels",
         [](const fs::path& f) {
             // A billion still fits a 32-bit int, so the number reads without overflow and it
             // takes a limit on the field to refuse it.
             std::ofstream(f) << changed("levels.json",
                                         [](nlohmann::json& j) { j["places"][0]["trees"] = 1000000000; });
         },
         "load-scene Gameplay\nframes 2\nquit\n",
         3,
         {"place \"forest\"", "\"trees\""}},
        {"a level of 15 creatures, one more than the HUD has health bars for",
         "--levels",
         [](const fs::path& f) {
             std::ofstream(f) << changed("levels.json", [](nlohmann::json& j) {
                 nlohmann::json& wave = j["levels"][16]["waves"][0];
                 // A copy of a shipped creature is valid in every other field, so the count is the
                 // only thing wrong with the level.
                 nlohmann::json extra = wave["creatures"][0];
                 extra["name"] = "one-too-many";
                 extra["friendly"] = false;
                 wave["creatures"].push_back(extra);
                 // Raised together with the added hostile, so that the error is about the health
                 // bars and not about a count that disagrees with the list.
                 wave["levelsEnemy"] = wave["levelsEnemy"].get<int>() + 1;
             });
         },
         "load-scene Gameplay\nframes 2\nquit\n",
         3,
         {"content.json", "level 16", "\"waves\"", "15 creatures", "at most 14"}},
        {"creature health 1e39",
         "--creatures",
         [](const fs::path& f) {
             std::ofstream(f) << changed("creatures.json",
                                         [](nlohmann::json& j) { j["kinds"][0]["health"] = 1e39; });
         },
         "load-scene Gameplay\nframes 2\nquit\n",
         3,
         {"content.json", "kind \"beast\"", "\"health\""}},
        {"a set trap's jaws shaped as teapots",
         "--items",
         [](const fs::path& f) {
             std::ofstream(f) << changed(
                 "items.json", [](nlohmann::json& j) { j["setTrap"]["parts"][1]["shape"] = "teapot"; });
         },
         "load-scene Gameplay\nframes 2\nquit\n",
         3,
         {"content.json", "item \"setTrap\", part 1", "\"shape\"", "\"teapot\""}},
        {"meat picked up through a volume flat as paper",
         "--items",
         [](const fs::path& f) {
             // Only the height is zero; the message must say "above 0", so the limit itself is
             // excluded.
             std::ofstream(f) << changed("items.json", [](nlohmann::json& j) {
                 j["meat"]["trigger"]["size"] = {0.6, 0, 0.6};
             });
         },
         "load-scene Gameplay\nframes 2\nquit\n",
         3,
         {"content.json", "item \"meat\"", "\"trigger.size\"", "above 0"}},
        {"settings without a version",
         "--settings",
         [](const fs::path& f) { std::ofstream(f) << R"({"applicationIdentifier": "com.x"})"; },
         "quit\n",
         3,
         {"Settings", "content.json", "\"version\""}},
        {"interstitials paced -30 s apart",
         "--settings",
         [](const fs::path& f) {
             std::ofstream(f) << changed(
                 "settings.json", [](nlohmann::json& j) { j["adPacing"]["interstitialMinSeconds"] = -30; });
         },
         "quit\n",
         3,
         {"Settings", "content.json", "\"adPacing.interstitialMinSeconds\"", "-30"}},
        {"a backoff of \"ten\" seconds",
         "--settings",
         [](const fs::path& f) {
             // A wrong type, where the row before has a number out of range; the two must give
             // different messages.
             std::ofstream(f) << changed(
                 "settings.json", [](nlohmann::json& j) { j["adPacing"]["backoffFirstSeconds"] = "ten"; });
         },
         "quit\n",
         3,
         {"Settings", "\"adPacing.backoffFirstSeconds\"", "must be a number"}},
        {"settings is a fifo",
         "--settings",
         [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         "quit\n",
         3,
         {"Settings", "not a regular file"}},
        {"player moved ten million metres up",
         nullptr,
         nullptr,
         "load-scene Gameplay\nframes 2\nmove-player 9.6 1e7 20\nframes 2\nquit\n",
         2,
         {"script line 3", "move-player: Y 1e7 is outside -10000 to 10000 (the world's limits, in metres)"}},
        {"frames 1e300", nullptr, nullptr, "frames 1e300\n", 2, {"script line 1", "frames"}},
        {"time scale nan",
         nullptr,
         nullptr,
         "set Time.timeScale nan\n",
         2,
         {"script line 1", "Time.timeScale"}},
    };
    for (const BadRun& r : runs) {
        SCOPED_TRACE(r.name);
        // A new folder for each run, so no store or content file carries over from the run before.
        test::TempDir dir;
        const fs::path data = dir.path() / "data";
        fs::create_directories(data);
        // A store with progress in it, closed cleanly.
        const fs::path prefs = data / "prefs.sqlite";
        {
            // Start-up and the menu write what they write on any run; the bad content must add nothing.
            std::ofstream(dir.path() / "seed.script")
                << "set-pref PlayerTotalCash 53000\nwait 3\nload-scene Gameplay\nframes 2\nquit\n";
            auto seed = test::runGame("--headless --data-dir '" + data.string() + "' --script '" +
                                      (dir.path() / "seed.script").string() + "'");
            // A failed ASSERT leaves the whole test, skipping the remaining runs, while a failed
            // EXPECT lets the loop go on.
            ASSERT_EQ(seed.exitCode, 0) << seed.out;
        }
        const std::string before = storeRows(prefs);
        // Without this, two failed readings would both be empty and the comparison at the end
        // would pass.
        ASSERT_NE(before.find("PlayerTotalCash=53000"), std::string::npos) << before;
        std::string args = "--headless --data-dir '" + data.string() + "'";
        if (r.option) {
            const fs::path file = dir.path() / "content.json";
            r.make(file);
            args += std::string(" ") + r.option + " '" + file.string() + "'";
        }
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game starts.
        std::ofstream(dir.path() / "run.script") << r.script;
        // A hang shows as the timeout's exit code, 124.
        const auto run = test::runCommand("timeout 20 '" FH_BINARY "' " + args + " --script '" +
                                          (dir.path() / "run.script").string() + "'");
        EXPECT_EQ(run.exitCode, r.exitCode) << run.out;
        std::vector<std::string> errors;
        for (const std::string& l : run.lines())
            if (l.rfind("E: ", 0) == 0) errors.push_back(l);
        // Fatal because the checks below read errors[0], which needs at least one line.
        ASSERT_EQ(errors.size(), 1u) << run.out;
        // The cap keeps the message from quoting the bad content back, such as the 20,000 brackets
        // of a deep file.
        EXPECT_LE(errors[0].size(), 400u) << errors[0];
        for (const std::string& m : r.mentions)
            EXPECT_NE(errors[0].find(m), std::string::npos) << "'" << m << "' missing from: " << errors[0];
        EXPECT_EQ(storeRows(prefs), before) << "the store changed";
    }
}

}  // namespace
}  // namespace fh
