// SDL events into the engine's input.
#include "platform/input/WindowInput.h"

#include <SDL.h>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/Window.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiLayout.h"

namespace fh {

namespace {
constexpr std::uint32_t kReleaseSettleMs = 250;
}  // namespace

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
    Log::info(on ? "Pointer captured" : "Pointer freed");
    if (!on) releasedAt_ = SDL_GetTicks();
    if (on) {
        // The pointer is the view's now: what the free mouse held or hovered lets go.
        touchInputFor(app_).cancel(TouchInput::kMouse);
        touchInputFor(app_).hover(std::nullopt, UiLayout{});  // no point: the layout is not read
    } else {
        // A held trigger must not keep firing behind a dialog.
        release("Mouse1");
        release("Mouse2");
    }
}

bool WindowInput::captureWanted(const UiLayout& layout, const AdOverlay& ads) const {
    if (freed_ || !focused_ || layout.dialogOpen() || ads.fullScreen()) return false;
    // A touch player looks by dragging: a captured pointer would only hide the cursor, and in a
    // browser the lock a finger's gesture grants sends mouse motion that turns the view and hides the
    // touch controls. The next mouse motion or key captures again.
    if (app_.input().usingTouch) return false;
    return app_.input().lookActive;
}

Button* WindowInput::pressAt(glm::vec2 point, const UiLayout& layout, const AdOverlay& ads) {
    if (ads.press(app_, point)) return nullptr;
    Button* b = layout.hit(point);
    if (b && b->click()) SoundPlayer::of(app_).playOneShot(app_, "click", 0.5f);
    return b;
}

void WindowInput::useTouch(bool on) {
    app_.input().usingTouch = on;
}

void WindowInput::finger(Finger phase, long long id, glm::vec2 point, const UiLayout& layout,
                         const AdOverlay& ads) {
    TouchInput& touch = touchInputFor(app_);
    switch (phase) {
        case Finger::Down:
            useTouch(true);
            // Back to the mouse, a click on the view (or a return to play) takes the pointer again,
            // not the first motion: a browser grants its pointer lock on a click only.
            freed_ = true;
            // The ad on screen takes the finger first; the table never hears of it.
            if (ads.covers(point)) {
                ads.press(app_, point);
                break;
            }
            touch.down(id, point, layout);
            break;
        case Finger::Move:
            touch.move(id, point, layout);
            break;
        case Finger::Up:
            if (touch.up(id, point, layout)) SoundPlayer::of(app_).playOneShot(app_, "click", 0.5f);
            break;
        case Finger::Cancel:
            touch.cancel(id);
            break;
    }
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
    // The pointer was freed for this stretch of play only.
    if (!app_.input().lookActive || layout.dialogOpen() || ads.fullScreen()) freed_ = false;
    setCaptured(captureWanted(layout, ads));
    app_.input().moveAxis = app_.input().moveAxisOf(held_);
    app_.input().running = false;
    touchInputFor(app_).update(layout);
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
                touchInputFor(app_).cancelAll();
                setCaptured(false);
                if (focusIsPresence) in.setFocused(false);
            } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                touchInputFor(app_).hover(std::nullopt, layout);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = true;
                if (focusIsPresence) in.setFocused(true);
            }
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            std::string name = SDL_GetKeyName(e.key.keysym.sym);
            if (name.empty()) break;
            useTouch(false);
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
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Letting the pointer go, SDL puts it back where it was: that motion is not the player's
            // mouse, and must not hide a touch player's controls.
            if (in.usingTouch && e.motion.timestamp - releasedAt_ < kReleaseSettleMs) break;
            useTouch(false);
            if (captured_) {
                in.addLook(glm::vec2(float(e.motion.xrel), float(e.motion.yrel)) * lookSensitivity);
                break;
            }
            const glm::vec2 p = toDrawable(e.motion.x, e.motion.y);
            touchInputFor(app_).move(TouchInput::kMouse, p, layout);
            touchInputFor(app_).hover(p, layout);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            useTouch(false);
            if (captured_) {
                press(mouseButtonName(e.button.button));
            } else if (e.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 p = toDrawable(e.button.x, e.button.y);
                if (ads.covers(p)) {
                    ads.press(app_, p);
                    break;
                }
                // A press on a button acts when it is let go over it; a click on the open view (not on
                // a button) takes the pointer back, and only that.
                if (touchInputFor(app_).down(TouchInput::kMouse, p, layout, true) !=
                    TouchInput::Owner::Button)
                    freed_ = false;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT &&
                touchInputFor(app_).up(TouchInput::kMouse, toDrawable(e.button.x, e.button.y), layout))
                SoundPlayer::of(app_).playOneShot(app_, "click", 0.5f);
            release(mouseButtonName(e.button.button));
            break;

        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                in.wheel += float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives a finger in 0..1 of the window; a finger lifted outside it lands outside
            // that range and so over no button. A browser's touchcancel reaches SDL as a lift: the
            // page marks the finger first (fingerCancelled), so that lift is a cancel.
            const glm::vec2 d(window_.drawableSize());
            const glm::vec2 p(e.tfinger.x * d.x, e.tfinger.y * d.y);
            const auto id = static_cast<long long>(e.tfinger.fingerId);
            Finger phase = e.type == SDL_FINGERDOWN ? Finger::Down
                           : e.type == SDL_FINGERUP ? Finger::Up
                                                    : Finger::Move;
            if (phase == Finger::Up && cancelled_.erase(id)) phase = Finger::Cancel;
            if (phase == Finger::Down) cancelled_.erase(id);
            finger(phase, id, p, layout, ads);
            break;
        }
        default:
            break;
    }
}

}  // namespace fh
