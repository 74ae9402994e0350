// Shared test helpers: a headless app with a fresh seed, a probe component that records its
// lifecycle calls, and a temporary folder.
#pragma once

#include <filesystem>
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

// Records "name:event" into a shared journal for each lifecycle call it receives.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>& journal, std::string name = "probe")
        : journal_(journal), name_(std::move(name)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    bool recordUpdates = true;

private:
    void note(const char* what) {
        if (!recordUpdates && std::string(what) == "update") return;
        journal_.push_back(name_ + ":" + what);
    }
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace fh::test
