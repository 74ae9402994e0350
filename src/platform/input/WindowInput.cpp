// SDL events into the engine's input.
#include "platform/input/WindowInput.h"

#include <SDL.h>

#include "platform/core/App.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/UiLayout.h"
#include "platform/render/Window.h"
#include "platform/sound/SoundPlayer.h"

namespace fh {

WindowInput::WindowInput(App& app, Window& window) : app_(app), window_(window) {
    // Touches are handled as touches; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

std::string WindowInput::mouseButtonName(int b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return "Mouse1";
        case SDL_BUTTON_RIGHT:
            return "Mouse2";
        case SDL_BUTTON_MIDDLE:
            return "Mouse3";
        default:
            return "Mouse" + std::to_string(b);
    }
}

glm::vec2 WindowInput::toDrawable(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.sdl(), &ww, &wh);
    glm::ivec2 d = window_.drawableSize();
    if (ww <= 0 || wh <= 0) return {float(x), float(y)};
    return {x * float(d.x) / ww, y * float(d.y) / wh};
}

void WindowInput::press(const std::string& name) {
    if (held_.insert(name).second) app_.input().press(name);
}

void WindowInput::release(const std::string& name) {
    if (held_.erase(name)) app_.input().release(name);
}

void WindowInput::releaseAll() {
    auto held = held_;
    for (const auto& n : held)
        release(n);
}

void WindowInput::setCaptured(bool on) {
    if (on == captured_) return;
    captured_ = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    if (!on) {
        // A held trigger must not keep firing behind a dialog.
        release("Mouse1");
        release("Mouse2");
    }
}

bool WindowInput::captureWanted(const UiLayout& layout, const AdOverlay& ads) const {
    if (freed_ || !focused_ || layout.dialogOpen() || ads.fullScreen()) return false;
    return app_.input().lookActive;
}

Button* WindowInput::pressAt(glm::vec2 point, const UiLayout& layout, const AdOverlay& ads) {
    if (ads.press(app_, point)) return nullptr;
    Button* b = layout.hit(point);
    if (b && b->click()) SoundPlayer::of(app_).playOneShot(app_, "click", 0.5f);
    return b;
}

void WindowInput::pointerLockLost() {
    freed_ = true;
    setCaptured(false);
    app_.input().tap("Escape");
}

void WindowInput::hold(const std::string& name, double seconds) {
    press(name);
    holds_[name] = app_.time().unscaledTime() + seconds;
}

void WindowInput::poll(const UiLayout& layout, const AdOverlay& ads) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e, layout, ads);
    const double now = app_.time().unscaledTime();
    for (auto it = holds_.begin(); it != holds_.end();) {
        if (it->second <= now) {
            release(it->first);
            it = holds_.erase(it);
        } else {
            ++it;
        }
    }
    setCaptured(captureWanted(layout, ads));
    app_.input().moveAxis = app_.input().moveAxisOf(held_);
}

void WindowInput::handle(const SDL_Event& e, const UiLayout& layout, const AdOverlay& ads) {
    Input& in = app_.input();
    switch (e.type) {
        case SDL_QUIT:
            app_.quit(0);
            break;
        case SDL_WINDOWEVENT:
            // Minimising takes the player away as losing the focus does. The first focus of a new
            // window is the launch, not a return: the engine's focus starts set, so it changes nothing.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                focused_ = false;
                releaseAll();
                setCaptured(false);
                if (focusIsPresence) in.setFocused(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = true;
                if (focusIsPresence) in.setFocused(true);
            }
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            std::string name = SDL_GetKeyName(e.key.keysym.sym);
            if (name.empty()) break;
            // Tab hands the pointer over and back; Escape (the game's Back key) hands it over too,
            // as desktop games do, and still reaches the game.
            if (name == "Tab" || name == "Escape") {
                freed_ = name == "Tab" ? !freed_ : true;
                if (freed_) setCaptured(false);
            }
            press(name);
            break;
        }
        case SDL_KEYUP: {
            std::string name = SDL_GetKeyName(e.key.keysym.sym);
            if (!name.empty()) release(name);
            break;
        }
        case SDL_MOUSEMOTION:
            if (captured_ && e.motion.which != SDL_TOUCH_MOUSEID)
                in.addLook(glm::vec2(float(e.motion.xrel), float(e.motion.yrel)) * lookSensitivity);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (captured_) {
                press(mouseButtonName(e.button.button));
            } else if (e.button.button == SDL_BUTTON_LEFT) {
                glm::vec2 p = toDrawable(e.button.x, e.button.y);
                bool onAd = ads.covers(p);
                Button* b = pressAt(p, layout, ads);
                // A click on the open view (not on a button or an ad) takes the pointer back.
                if (!b && !onAd) freed_ = false;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) release(mouseButtonName(e.button.button));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                in.wheel += float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_FINGERDOWN: {
            glm::ivec2 d = window_.drawableSize();
            pressAt({e.tfinger.x * d.x, e.tfinger.y * d.y}, layout, ads);
            break;
        }
        default:
            break;
    }
}

}  // namespace fh
