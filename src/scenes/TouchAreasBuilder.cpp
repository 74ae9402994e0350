// The touch areas of the play HUD.
#include "scenes/TouchAreasBuilder.h"

#include "platform/core/App.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace fh {

namespace {

GameObject& area(App& app, GameObject& canvas, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    GameObject& o = app.createObject(name, &canvas);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.sizeDelta = glm::vec2(0.f);
    o.addComponent<TouchControl>();
    return o;
}

void disc(App& app, GameObject& stick, const char* name, float size, glm::vec4 color) {
    GameObject& o = app.createObject(name, &stick);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = glm::vec2(0.f);
    rt.sizeDelta = glm::vec2(size);
    auto& img = o.addComponent<Image>();
    img.sprite = "circle";
    img.color = color;
    o.setActive(false);  // shown while a thumb holds the stick
}

}  // namespace

void buildTouchAreas(App& app, GameObject& canvas) {
    // The lower left belongs to the left thumb; the rest of the right part turns the view wherever no
    // button is. Both go first among the canvas's children: drawn under the HUD, and hit only where
    // no button is.
    GameObject& look = area(app, canvas, "TouchLookArea", {0.4f, 0.f}, {1.f, 1.f});
    look.addComponent<TouchLook>();
    GameObject& stickArea = area(app, canvas, "TouchStickArea", {0.f, 0.4f}, {0.4f, 1.f});
    auto& stick = stickArea.addComponent<TouchStick>();
    disc(app, stickArea, "Ring", stick.radius * 2.f, {1.f, 1.f, 1.f, 0.18f});
    disc(app, stickArea, "Knob", stick.radius * 0.9f, {1.f, 1.f, 1.f, 0.5f});
    look.setSiblingIndex(0);
    stickArea.setSiblingIndex(0);

    // The triggers fire from the touch-down and on while held, as the mouse's button does.
    for (const char* name : {"Shoot1", "Shoot2"})
        if (GameObject* o = canvas.child(name))
            if (auto* b = o->getComponent<Button>(); b && b->holdKey.empty()) b->holdKey = "TouchFire";
}

}  // namespace fh
