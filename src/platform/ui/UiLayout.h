// Where every active UI element sits in the window this frame, in drawing order. The UI renderer
// draws from it and the pointer input hit-tests against it, so a click lands on what is seen. Pure
// layout, no window: a headless run hit-tests its script's touches against it too.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace fh {

class App;

// A canvas's reference size fitted into a window by the short sides: the window's short side shows the
// reference's short side (720 of 1280x720), so text and buttons keep their size in any window shape,
// and the layout space runs on along the long side (1280x720 wide, 720x1280 tall, 720x720 square).
struct CanvasFit {
    float scale = 1;
    glm::vec2 size{0.f};  // layout size in reference pixels
};
CanvasFit fitCanvas(glm::vec2 referenceSize, glm::vec2 windowSize);

struct UiItem {
    GameObject* object = nullptr;
    UiRect rect;      // window pixels, y down
    float scale = 1;  // reference pixel to window pixel
    float alpha = 1;  // product of the canvas groups above
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    TouchStick* stick = nullptr;
    TouchLook* look = nullptr;
    bool touchOnly = false;  // under a TouchControl: shown only while the player uses touch
};

// What a finger landing at a point reaches. A finger on a button (clickable or not) belongs to the
// button and never turns the view; a finger on nothing clickable may take the stick or the look area.
struct TouchTarget {
    const UiItem* blocker = nullptr;  // the topmost button or visible picture under the point
    Button* button = nullptr;         // the clickable button it reaches
    bool onButton = false;            // the point is on a button, clickable or not
    const UiItem* stick = nullptr;    // the topmost stick area under the point
    const UiItem* look = nullptr;     // the topmost look area under the point
};

class UiLayout {
public:
    // Canvases by sort order (then creation order), each drawn parent before children. `covered`:
    // where ads are on screen (window pixels), which elements with a SafeArea keep clear of, as they
    // keep clear of the display's safe insets.
    void build(const App& app, glm::vec2 windowSize, const std::vector<UiRect>& covered = {});
    const std::vector<UiItem>& items() const { return items_; }

    // The button a press at `point` reaches: the topmost visible image or button under it decides,
    // so a dialog's backdrop shields the HUD beneath. Null when nothing clickable was hit.
    Button* hit(glm::vec2 point) const;
    TouchTarget touchTarget(glm::vec2 point) const;
    // Whether an item is drawn and hit now: a touch-only one only while the player uses touch (read
    // live, so a first touch finds the touch controls in the layout it is tested against).
    bool shown(const UiItem& item) const { return !item.touchOnly || (input_ && input_->usingTouch); }
    // Whether a visible panel covering much of the screen holds a clickable button: a dialog.
    bool dialogOpen() const { return dialogOpen_; }
    // Whether a plain opaque panel (one colour, no picture, alpha 1 through its canvas groups) covers
    // the whole window: then nothing beneath the UI can be seen.
    bool hidesWindow() const { return hidesWindow_; }

private:
    void visit(GameObject& object, const UiSpace& space, float scale, float alpha, bool touchOnly);
    const UiItem* blockerAt(glm::vec2 point) const;

    std::vector<UiItem> items_;
    std::vector<Canvas*> found_, canvases_;
    UiSpace space_;
    const Input* input_ = nullptr;
    glm::vec2 window_{0.f};
    bool dialogOpen_ = false;
    bool hidesWindow_ = false;
};

}  // namespace fh
