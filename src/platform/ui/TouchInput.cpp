// The pointers' owner table.
#include "platform/ui/TouchInput.h"

#include <cmath>
#include <memory>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/ui/UiLayout.h"

namespace fh {

namespace {

// Gives each pointer one owner when it comes down and sends its later moves, lift or cancel to
// that owner. Down picks the owner from the layout's touch target; every release, whether by up,
// cancel, update or a move after play has stopped, goes through letGo. The table keeps object ids
// instead of component pointers and looks the component up at each use, so an element may be
// destroyed while a finger is on it. Results land in the app's input (keys, move axis, look) and
// in the buttons' pressed and hovered flags.
std::string pixel(glm::vec2 p) {
    return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
}

}  // namespace

TouchInput::TouchInput(App& app) : log(app.config().touchLog), app_(app) {}

// Gives null for id 0, for an object that is gone or destroyed, and for a missing or destroyed
// component, so callers test the result each time.
template <class T>
T* TouchInput::element(const Pointer& p) const {
    GameObject* o = p.object ? app_.objectById(p.object) : nullptr;
    if (!o || o->destroyed()) return nullptr;
    T* c = o->getComponent<T>();
    return c && !c->destroyed() ? c : nullptr;
}

bool TouchInput::playing(const UiLayout& layout) const {
    return app_.input().lookActive && !layout.dialogOpen();
}

std::string TouchInput::describe(const Pointer& p) const {
    switch (p.owner) {
        case Owner::Button: {
            Button* b = element<Button>(p);
            return "button " + (b ? b->gameObject().name() : std::string("(gone)"));
        }
        case Owner::Stick:
            return "stick";
        case Owner::Look:
            return "look";
        case Owner::Nothing:
            break;
    }
    return "nothing";
}

void TouchInput::writeLog(long long id, const char* what, const glm::vec2* point, const Pointer& p) const {
    if (!log || p.mouse) return;
    std::string line = "Touch " + std::to_string(id) + " " + what;
    if (point) line += " " + pixel(*point);
    line += " (frame " +
            std::to_string(app_.time().frameCount() + static_cast<std::uint64_t>(logFrameAhead)) +
            "): " + describe(p);
    Log::info(line);
}

// Counts the pointers on each key, so two controls sharing a key give one press and one release:
// the count runs 1, 2, 1, 0, with press at the first step and release at the last. Letting go of a
// key nobody holds changes nothing.
void TouchInput::holdKey(const std::string& key, bool on) {
    if (key.empty()) return;
    int& n = holds_[key];
    if (on && n++ == 0) app_.input().press(key);
    if (!on && n > 0 && --n == 0) app_.input().release(key);
    if (n == 0) holds_.erase(key);
}

// Works the flag out anew from the whole table, so lifting one of two fingers leaves the button
// pressed. A held control counts as pressed even with the finger dragged off it. Call it after the
// table has changed.
void TouchInput::refreshPressed(std::uint64_t object) {
    Pointer probe;
    probe.object = object;
    Button* b = element<Button>(probe);
    if (!b) return;
    bool pressed = false;
    for (const auto& [id, p] : pointers_)
        if (p.owner == Owner::Button && p.object == object && (p.over || !b->holdKey.empty())) pressed = true;
    b->pressed = pressed;
}

TouchInput::Owner TouchInput::down(long long id, glm::vec2 point, const UiLayout& layout, bool mouse) {
    // A second down for a pointer that never lifted (a lost event) starts it afresh.
    if (pointers_.count(id)) cancel(id);
    Pointer p;
    p.origin = p.last = point;
    p.mouse = mouse;
    // Its item pointers point into the layout's own list, which the next build clears, so the
    // pointer stores the object's id and scale instead.
    const TouchTarget t = layout.touchTarget(point);
    if (t.button) {
        p.owner = Owner::Button;
        p.object = t.button->gameObject().id();
        p.over = true;
    } else if (!t.onButton && !mouse && playing(layout)) {
        // A stick already held is passed over, so a second finger in its area can still get the
        // look area there.
        const UiItem* stickItem = t.stick && !t.stick->stick->held ? t.stick : nullptr;
        const UiItem* area = stickItem ? stickItem : t.look;
        if (area) {
            p.owner = stickItem ? Owner::Stick : Owner::Look;
            p.object = area->object->id();
            p.scale = area->scale > 0 ? area->scale : 1.f;
            // From window pixels to reference pixels from the area's corner: with scale 2 and the
            // corner at (0, 400), a touch at (100, 600) grabs at (50, 100).
            if (stickItem) stickItem->stick->grab((point - stickItem->rect.min) / p.scale);
        }
    }
    if (p.owner == Owner::Button) {
        // Copied so that the release names the same key as the press, even if the button's holdKey
        // changes meanwhile.
        p.heldKey = t.button->holdKey;
        holdKey(p.heldKey, true);
    }
    // Stored before refreshPressed, which finds this press by reading the table.
    pointers_[id] = p;
    if (p.owner == Owner::Button) refreshPressed(p.object);
    writeLog(id, "down", &point, p);
    return p.owner;
}

void TouchInput::move(long long id, glm::vec2 point, const UiLayout& layout) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    const glm::vec2 step = point - p.last;
    p.last = point;
    // The owner becomes Nothing, so the switch below does nothing, and the finger must land again
    // to regain a control.
    if ((p.owner == Owner::Stick || p.owner == Owner::Look) && !playing(layout)) letGo(p);
    switch (p.owner) {
        case Owner::Button:
            p.over = layout.hit(point) == element<Button>(p);
            refreshPressed(p.object);
            break;
        case Owner::Stick:
            if (TouchStick* s = element<TouchStick>(p)) {
                // Measured from the landing point, not from the last move: at scale 2, a drag of
                // 180 window pixels pushes 90 reference pixels, the full default radius.
                s->push((point - p.origin) / p.scale);
                app_.input().moveAxis = s->axis;
                app_.input().running = s->running;
            }
            break;
        case Owner::Look:
            // Turns by the latest step only: 40 window pixels at scale 2 and 0.25 degrees per
            // pixel add 5 degrees.
            if (TouchLook* l = element<TouchLook>(p))
                app_.input().addLook(step / p.scale * l->degreesPerPixel);
            break;
        case Owner::Nothing:
            break;
    }
    writeLog(id, "move", &point, p);
}

Button* TouchInput::up(long long id, glm::vec2 point, const UiLayout& layout) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return nullptr;
    Pointer& p = it->second;
    Button* clicked = nullptr;
    if (p.owner == Owner::Button) {
        Button* b = element<Button>(p);
        // Lifted outside the window the point is over nothing, so nothing clicks.
        if (b && b->holdKey.empty() && layout.hit(point) == b) clicked = b;
    }
    // Logged before letGo, which clears the owner the line reports.
    writeLog(id, "up", &point, p);
    // Copied because p refers to the table entry erased just below, and the listeners still need
    // the origin.
    const glm::vec2 origin = p.origin;
    letGo(p);
    pointers_.erase(id);
    // A copy: a listener may remove itself (its page closes) while it hears the lift.
    const auto listeners = liftListeners_;
    for (const auto& [_, listen] : listeners)
        listen(origin, point, layout);
    // Clicked once the pointer is gone, so that what the click opens sees a clean table.
    if (clicked) clicked->click();
    return clicked;
}

// Ids count up from 1 and are not handed out again after a removal. A listener added during a lift
// first hears the next one, since up walks a copy.
int TouchInput::addLiftListener(LiftListener listener) {
    liftListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void TouchInput::removeLiftListener(int id) {
    std::erase_if(liftListeners_, [id](const auto& l) { return l.first == id; });
}

void TouchInput::cancel(long long id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    writeLog(id, "cancel", nullptr, it->second);
    letGo(it->second);
    pointers_.erase(it);
}

// Starts from the first entry each time, because cancel erases the one it is given.
void TouchInput::cancelAll() {
    while (!pointers_.empty())
        cancel(pointers_.begin()->first);
}

// Calling it again on a pointer that owns nothing has no effect. The entry stays in the table; up
// and cancel erase it themselves.
void TouchInput::letGo(Pointer& p) {
    const std::uint64_t object = p.object;
    switch (p.owner) {
        case Owner::Button:
            holdKey(p.heldKey, false);
            p.heldKey.clear();
            break;
        case Owner::Stick:
            if (TouchStick* s = element<TouchStick>(p)) s->letGo();
            // Cleared even when the stick's component is gone, so its last push does not linger in
            // the input.
            app_.input().moveAxis = glm::vec2(0.f);
            app_.input().running = false;
            break;
        case Owner::Look:
        case Owner::Nothing:
            break;
    }
    // Cleared before refreshPressed, or this pointer would still count as pressing the button.
    p.owner = Owner::Nothing;
    p.object = 0;
    if (object) refreshPressed(object);
}

// Acts only when the hovered object changes; the old button is looked up by id, as it may have
// been destroyed since.
void TouchInput::hover(std::optional<glm::vec2> point, const UiLayout& layout) {
    Button* now = point ? layout.hit(*point) : nullptr;
    const std::uint64_t id = now ? now->gameObject().id() : 0;
    if (id == hovered_) return;
    Pointer probe;
    probe.object = hovered_;
    if (Button* old = element<Button>(probe)) old->hovered = false;
    hovered_ = id;
    if (now) now->hovered = true;
}

void TouchInput::update(const UiLayout& layout) {
    const bool play = playing(layout);
    for (auto& [id, p] : pointers_) {
        if (play || p.owner == Owner::Nothing) continue;
        // A held trigger must not keep firing behind a dialog; a button that clicks keeps its press.
        if (p.owner == Owner::Button) {
            Button* b = element<Button>(p);
            if (!b || b->holdKey.empty()) continue;
        }
        writeLog(id, "released by the game", nullptr, p);
        // The entry is kept, so the loop stays valid and the finger's later lift still reaches the
        // listeners.
        letGo(p);
    }
    if (!stickHeld()) return;
    for (const auto& [id, p] : pointers_)
        if (p.owner == Owner::Stick)
            if (TouchStick* s = element<TouchStick>(p)) {
                // Keys win while they are pressed; the stick's push otherwise.
                if (app_.input().moveAxis == glm::vec2(0.f)) {
                    // A resting finger brings no move call, so the last push is applied again from
                    // here.
                    app_.input().moveAxis = s->axis;
                    app_.input().running = s->running;
                }
            }
}

// Empty means the pointer is not down; Nothing means it is down but holds no control, as after a
// release by the game.
std::optional<TouchInput::Owner> TouchInput::ownerOf(long long id) const {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return std::nullopt;
    return it->second.owner;
}

std::optional<glm::vec2> TouchInput::lastPoint(long long id) const {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return std::nullopt;
    return it->second.last;
}

bool TouchInput::stickHeld() const {
    for (const auto& [id, p] : pointers_)
        if (p.owner == Owner::Stick) return true;
    return false;
}

// Later calls return the same table. It keeps a reference to the app, so it must not be used after
// the app is gone.
TouchInput& touchInputFor(App& app) {
    if (auto* t = app.findService<TouchInput>()) return *t;
    return app.setService<TouchInput>(std::make_shared<TouchInput>(app));
}

}  // namespace fh
