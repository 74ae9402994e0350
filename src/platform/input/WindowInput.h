// Mouse, keyboard and touch from SDL into the engine: keys by SDL's names into app.input(), walking
// from WASD, looking from the captured mouse, firing and zooming from its buttons, and fingers and the
// free mouse on on-screen buttons, the stick and the look area through the touch owner table
// (TouchInput), where buttons act on release over them.
//
// Mouse capture: the pointer is captured (hidden, relative motion turns the view) while the scene
// has a player, no dialog is open (see UiLayout::dialogOpen), no test ad covers the screen, the
// player's last input was not a touch and the user has not freed it (Tab toggles it, Escape frees it). The
// freeing lasts only while in play: a dialog (Escape's pause), a test ad or leaving play ends it, so Resume,
// a level's start and any return to play capture again. While freed, a click on the open view captures it
// again, and that click only captures: firing takes a fresh press.
//
// Device: a finger sets Input::usingTouch (the touch-only controls show) and frees the pointer: no
// capture while touch is in use; mouse motion, a click or a key clears it, and then a click on the
// view (or a return to play) captures again.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <glm/glm.hpp>

union SDL_Event;

namespace fh {

class App;
class Button;
class UiLayout;
class AdOverlay;
class Window;

class WindowInput {
public:
    WindowInput(App& app, Window& window);

    // Takes every pending SDL event. Closing the window quits the app with exit code 0.
    void poll(const UiLayout& layout, const AdOverlay& ads);
    // A press at a window point, as a finger or an uncaptured mouse makes it: the ad on screen takes
    // it first, then the topmost UI element. Returns the button clicked, or nullptr.
    Button* pressAt(glm::vec2 point, const UiLayout& layout, const AdOverlay& ads);
    // A finger's event at a window point, as SDL's finger events and a script's `touch` give it.
    enum class Finger { Down, Move, Up, Cancel };
    void finger(Finger phase, long long id, glm::vec2 point, const UiLayout& layout, const AdOverlay& ads);
    bool captured() const { return captured_; }
    // The browser took the pointer back on its own (its Escape, a switch of window): the pointer is
    // freed as the player's Escape frees it, and the game hears that Escape (its Back key).
    void pointerLockLost();
    // The browser cancelled this finger (a system gesture took it, say): SDL reports the cancel as a
    // lift, so the lift that follows lets go of the finger's control and clicks nothing.
    void fingerCancelled(long long id) { cancelled_.insert(id); }
    // Whether the window's focus is the player's presence (the engine's focus, so pause and the app's
    // background state). A page sets it false and reports its visibility instead: a browser window
    // loses its focus to its own address bar or a second window while the game is still in view.
    bool focusIsPresence = true;
    // Holds a key down as a person would, until `seconds` of real time have passed (scripts).
    void hold(const std::string& name, double seconds);

    float lookSensitivity = 0.12f;  // degrees per pixel of mouse motion

    // SDL's name of a mouse button as the engine knows it: "Mouse1" left, "Mouse2" right.
    static std::string mouseButtonName(int sdlButton);

private:
    void handle(const SDL_Event& e, const UiLayout& layout, const AdOverlay& ads);
    void press(const std::string& name);
    void release(const std::string& name);
    void releaseAll();
    void setCaptured(bool on);
    void useTouch(bool on);
    bool captureWanted(const UiLayout& layout, const AdOverlay& ads) const;
    glm::vec2 toDrawable(int x, int y) const;

    App& app_;
    Window& window_;
    std::set<std::string> held_;
    std::map<std::string, double> holds_;  // key -> unscaled time of its release
    bool captured_ = false;
    std::uint32_t releasedAt_ = 0;  // SDL ticks when the pointer was last let go
    bool freed_ = false;            // the user asked for the pointer (Tab)
    bool focused_ = true;
    std::set<long long> cancelled_;  // fingers whose next lift is a cancel
};

}  // namespace fh
