// What a run plays on: a window with its renderers, input and audio, or nothing at all (headless).
// One is chosen when the program starts; the game never asks which.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fh {

class App;
class ScriptRunner;

struct BackendOptions {
    bool portrait = false;  // a 9:16 window
    double startTime = 0;   // steady-clock seconds when the program started, for the first-frame time
    // Called with a name as each part of opening ends and at the first frame shown: start-up timing.
    std::function<void(std::string_view)> phase;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Starts on what needs nothing of the game, so that other start-up work can overlap it: for a
    // window, the display, the window and its GL context. Writes no log line and touches no app state;
    // a failure is kept for open() to report. open() does it itself when it was not asked for.
    virtual void prepare() {}
    // Whether prepare() is worth running other start-up work beside it, on a thread of its own: a
    // desktop window's GL is; headless there is nothing to prepare, and a browser build has no threads.
    virtual bool worthOverlapping() const { return false; }
    // Opens and plugs into the app's frame. False with `error` set when it cannot (no display, no
    // OpenGL); nothing is hooked then.
    virtual bool open(std::string& error) = 0;
    // The backend's own script commands, added to the runner.
    virtual void registerCommands(ScriptRunner& runner) = 0;
    // Writes what is on screen as PNG. False with `error` set when it cannot.
    virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
    // Runs the app's frames until it quits, then `finished` once, which ends the run and gives its
    // exit code. Here: a loop, returning that code. A browser hands each frame to the page's frame
    // callback instead and never returns: the page goes on after `finished`.
    virtual int runFrames(App& app, const std::function<int()>& finished);
};

// The window backend when `window` is asked for and built in, else the headless one.
std::unique_ptr<Backend> makeBackend(App& app, bool window, const BackendOptions& options);

// Provided by the window module, or by the stand-in that builds without one link instead.
bool hasWindowBackend();
std::unique_ptr<Backend> makeWindowBackend(App& app, const BackendOptions& options);  // null without one

}  // namespace fh
