// The owner table of the pointers on the screen: every finger, and the mouse's left button while the
// pointer is free, belongs to what it first landed on (a button, the floating stick, the look area or
// nothing) until it lifts or is cancelled. So a thumb on the stick walks, a finger on the right turns
// the view and a third holds the trigger, all at once, and a finger that starts on a button never
// turns the view however it is dragged.
//
// Buttons act on release over them: a press dragged off cancels, dragged back on clicks again. A held
// control (Button::holdKey) holds its key from the touch-down until the lift instead, and its release
// clicks nothing. The window's SDL events and a headless script's `touch` lines both come here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace fh {

class App;
class Button;
class UiLayout;
struct UiItem;

class TouchInput {
public:
    static constexpr long long kMouse = -1;  // the mouse's id among the fingers
    enum class Owner { Nothing, Button, Stick, Look };

    explicit TouchInput(App& app);

    // A finger (or, with `mouse`, the mouse's left button) comes down at a window point. A mouse
    // only ever takes buttons: the desktop walks and looks by keys and the captured pointer.
    Owner down(long long id, glm::vec2 point, const UiLayout& layout, bool mouse = false);
    void move(long long id, glm::vec2 point, const UiLayout& layout);
    // Lifts at `point`: the button it pressed clicks when the point is still over it. Returns the
    // button clicked, or nullptr.
    Button* up(long long id, glm::vec2 point, const UiLayout& layout);
    // Lets go of whatever the pointer holds, clicking nothing.
    void cancel(long long id);
    void cancelAll();
    // The mouse is over `point`, or over nothing (captured, or out of the window).
    void hover(std::optional<glm::vec2> point, const UiLayout& layout);
    // Once a frame, after the window's events: the stick and the look area let go when play stops (a
    // dialog, a dead player), and so does a held trigger.
    void update(const UiLayout& layout);

    // Every lift, whatever the pointer held: where it landed and where it lifted (window pixels), with
    // the layout it lifted in. A page turner reads a sideways swipe from it; a swipe that began on a
    // button still lifts off it and clicks nothing. Listeners hear it before the click.
    using LiftListener = std::function<void(glm::vec2 origin, glm::vec2 point, const UiLayout& layout)>;
    int addLiftListener(LiftListener listener);
    void removeLiftListener(int id);

    std::optional<Owner> ownerOf(long long id) const;
    std::optional<glm::vec2> lastPoint(long long id) const;
    std::size_t pointers() const { return pointers_.size(); }
    // Whether a thumb is on a stick: its push is the move axis then.
    bool stickHeld() const;

    // One log line per finger event and what owns the finger (--touch-log), with the frame whose
    // update sees it. A script's touch comes before the frame's clock advances: it says 1 here.
    bool log = false;
    int logFrameAhead = 0;

private:
    struct Pointer {
        Owner owner = Owner::Nothing;
        std::uint64_t object = 0;  // the owning element's object
        glm::vec2 origin{0.f};     // window pixels where it landed
        glm::vec2 last{0.f};
        float scale = 1;  // window pixels per reference pixel of the owning element
        bool over = false;
        bool mouse = false;
        std::string heldKey;  // the held control's key, kept should the button go first
    };
    template <class T>
    T* element(const Pointer& p) const;
    bool playing(const UiLayout& layout) const;
    // Lets go of the pointer's control without a click; the pointer stays, owned by nothing.
    void letGo(Pointer& p);
    void holdKey(const std::string& key, bool on);
    void refreshPressed(std::uint64_t object);
    void writeLog(long long id, const char* what, const glm::vec2* point, const Pointer& p) const;
    std::string describe(const Pointer& p) const;

    App& app_;
    std::map<long long, Pointer> pointers_;
    std::map<std::string, int> holds_;  // held key -> pointers holding it
    std::uint64_t hovered_ = 0;
    std::vector<std::pair<int, LiftListener>> liftListeners_;
    int nextListener_ = 1;
};

// The app's touch input, made on first use.
TouchInput& touchInputFor(App& app);

}  // namespace fh
