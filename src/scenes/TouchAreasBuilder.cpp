// The touch player's areas on the HUD.
#include "scenes/TouchAreasBuilder.h"

#include "platform/core/App.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace fh {

namespace {

// An area over the part of its parent between `from` and `to` (0..1, y down), with no margin.
GameObject& area(App& app, GameObject& parent, const std::string& name, glm::vec2 from, glm::vec2 to) {
    GameObject& o = app.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.stretch();
    rt.anchorMin = from;
    rt.anchorMax = to;
    return o;
}

// A round image centred where the thumb lands, hidden until it does.
void disc(App& app, GameObject& stick, const std::string& name, float diameter, glm::vec4 color) {
    GameObject& o = app.createObject(name, &stick);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = glm::vec2(0.5f);
    rt.sizeDelta = glm::vec2(diameter);
    auto& img = o.addComponent<Image>();
    img.sprite = "circle";
    img.shape = SpriteShape::Disc;
    img.color = color;
    o.setActive(false);
}

}  // namespace

void buildTouchAreas(App& app, GameObject& canvas) {
    // The lower-left quarter belongs to the left thumb: wherever it lands there, the stick appears.
    // The whole quarter, to the screen's edges: a thumb near the notch still walks.
    GameObject& stickArea = area(app, canvas, "TouchStick", {0.f, 0.5f}, {0.5f, 1.f});
    auto& stick = stickArea.addComponent<TouchStick>();
    stickArea.addComponent<TouchControl>();
    disc(app, stickArea, "Ring", stick.radius * 2.f, {1.f, 1.f, 1.f, 0.25f});
    disc(app, stickArea, "Knob", stick.radius * 0.9f, {1.f, 1.f, 1.f, 0.6f});
    // The right half turns the view wherever no button is.
    GameObject& lookArea = area(app, canvas, "TouchLook", {0.5f, 0.f}, {1.f, 1.f});
    lookArea.addComponent<TouchLook>();
    stickArea.setSiblingIndex(0);
    lookArea.setSiblingIndex(1);
}

}  // namespace fh
