// The command line of foresthunt: every option with its help text, read once into a typed struct.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/App.h"
#include "platform/device/Device.h"

namespace fh {

struct RunOptions {
    AppConfig app;                     // headless, seed, folders, content files, flags
    std::filesystem::path contentDir;  // --content; empty: found at run time
    std::string scene;                 // the first scene; empty: the start-up scene
    std::string script;                // a script to play; empty: none
    double seconds = 10;               // without a script: how long the run lasts
    bool secondsGiven = false;
    std::optional<int> memoryMb;  // stands in for the device's memory
    std::optional<Reachability> reachability;
    std::filesystem::path screenshot;  // written at quit; empty: none
    std::optional<float> renderScale;  // the 3D view's resolution for this run; none: the stored one
    bool showFps = false;              // the frame-rate counter, whatever the settings say
    bool help = false;
};

// Reads the arguments; nullopt with `error` naming the bad argument. The data folder defaults to
// $XDG_DATA_HOME/foresthunt, else ~/.local/share/foresthunt.
std::optional<RunOptions> parseCommandLine(int argc, char** argv, std::string& error);
// The usage line and every option with its help text, one a line.
std::string usageText();

}  // namespace fh
