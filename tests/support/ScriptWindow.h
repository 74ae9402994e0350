// A real window for a test whose script is its only player. Header only: a test that includes it
// links the window.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/script/ScriptRunner.h"
#include "platform/window/WindowBackend.h"

namespace fh::test {

// Opens `window` at width × height without vsync and gives `runner` its commands. The X server's own
// pointer motion (its warps included) is ignored: it would switch the game to the mouse and turn the
// view at whatever frame the machine's load decides, and no two runs would draw the same.
inline bool openScriptWindow(WindowBackend& window, ScriptRunner& runner, int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    std::string error;
    if (!window.open(options, error)) return false;
    window.registerCommands(runner);
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
        SDL_EventState(type, SDL_IGNORE);
    return true;
}

}  // namespace fh::test
