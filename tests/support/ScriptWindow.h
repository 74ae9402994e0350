// A real window for a test whose script is its only player. Header only: a test that includes it
// links the window.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/script/ScriptRunner.h"
#include "platform/window/WindowBackend.h"

namespace fh::test {

// The host's focus moving between windows (other tests open theirs on the same display) would pause
// a level at whatever frame it happens: dropped before the game sees it.
inline int dropHostFocus(void*, SDL_Event* e) {
    if (e->type != SDL_WINDOWEVENT) return 1;
    const auto what = e->window.event;
    return what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   what == SDL_WINDOWEVENT_ENTER || what == SDL_WINDOWEVENT_LEAVE
               ? 0
               : 1;
}

// Opens `window` at width × height without vsync and gives `runner` its commands. The X server's own
// pointer motion (its warps included) and focus changes are ignored: they would switch the game to the
// mouse, turn the view or pause the level at whatever frame the machine's load decides, and no two
// runs would draw the same.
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
    SDL_SetEventFilter(dropHostFocus, nullptr);
    return true;
}

}  // namespace fh::test
