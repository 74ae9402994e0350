// Shared test helpers: a headless app with a fresh seed, a probe component that records its
// lifecycle calls, and a temporary folder.
#pragma once

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/App.h"

namespace fh::test {

// A headless app on the virtual clock, seed 1.
std::unique_ptr<App> makeApp(std::uint32_t seed = 1);

// Runs frames until `seconds` of unscaled time have passed.
void runSeconds(App& app, double seconds);

// A folder under the system's temp folder, removed when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file's bytes, empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What a run of the real game printed (standard output and error) and how it ended.
struct GameRun {
    std::string out;
    int exitCode = -1;  // -1 when it did not exit normally
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);)
            v.push_back(l);
        return v;
    }
};

// Runs `command` through the shell (quote paths in it) and collects its output.
inline GameRun runCommand(const std::string& command) {
    GameRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p))
        r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

#ifdef FH_BINARY
// Runs the game binary with `arguments`, from `workingDir` when one is given.
inline GameRun runGame(const std::string& arguments, const std::filesystem::path& workingDir = {}) {
    std::string command = "'" FH_BINARY "' " + arguments;
    if (!workingDir.empty()) command = "cd '" + workingDir.string() + "' && " + command;
    return runCommand(command);
}
#endif

// Why a test that opens a real GL window cannot run here, or empty when it can.
inline std::string glWindowUnavailable() {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) return "no display";
#if defined(__SANITIZE_ADDRESS__)
    // Mesa and D-Bus keep allocations until exit, which LeakSanitizer reports as leaks of ours.
    return "the system's GL libraries under AddressSanitizer";
#else
    return {};
#endif
}

// Records "name:event" into a shared journal for each lifecycle call it receives.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>& journal, std::string name = "probe")
        : journal_(journal), name_(std::move(name)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override {
        if (recordLateUpdates) note("lateUpdate");
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    bool recordUpdates = true;
    bool recordLateUpdates = false;

private:
    void note(const char* what) {
        if (!recordUpdates && std::string(what) == "update") return;
        journal_.push_back(name_ + ":" + what);
    }
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace fh::test
