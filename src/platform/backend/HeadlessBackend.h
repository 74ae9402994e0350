// The backend of headless runs: no window, no audio, no input but the script's.
#pragma once

#include "platform/backend/Backend.h"

namespace fh {

class HeadlessBackend : public Backend {
public:
    bool open(std::string&) override { return true; }
    void registerCommands(ScriptRunner&) override {}
    bool screenshot(const std::filesystem::path&, std::string& error) override {
        error = "it needs the window";
        return false;
    }
};

}  // namespace fh
