// Registration of the UI widget types.
#include "platform/ui/UiRegistration.h"

#include "platform/core/Registry.h"
#include "platform/ui/Widgets.h"

namespace fh {

// Registers the UI component types with the registry under text names and lists which of their
// members are offered by name. A member not listed here, such as a Text's color, gets no name from
// this registration.
void registerUiTypes(Registry& r) {
    r.add<Text>("Text", [](TypeBuilder<Text>& t) { t.field("text", &Text::text); });
    r.add<Image>("Image", [](TypeBuilder<Image>& t) {
        t.field("sprite", &Image::sprite);
        // Goes through the getter and setter rather than a member pointer, so writes pass through
        // setFillAmount.
        t.property<float>(
            "fillAmount", [](Image& i) { return i.fillAmount(); },
            [](Image& i, const float& f) { i.setFillAmount(f); });
    });
    r.add<Button>("Button", [](TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable);
        t.op("click", &Button::click);
    });
    // Registered by name alone, since the class has no members of its own.
    r.add<TouchControl>("TouchControl");
    r.add<TouchLook>("TouchLook", [](TypeBuilder<TouchLook>& t) {
        t.field("degreesPerPixel", &TouchLook::degreesPerPixel);
    });
    r.add<TouchStick>("TouchStick", [](TypeBuilder<TouchStick>& t) {
        t.field("radius", &TouchStick::radius);
        t.field("deadZone", &TouchStick::deadZone);
        t.field("runFrom", &TouchStick::runFrom);
        t.field("held", &TouchStick::held);
        t.field("running", &TouchStick::running);
        // The axis is a two-part vector, offered as two floats with a getter and no setter.
        t.property<float>("axisX", [](TouchStick& s) { return s.axis.x; });
        t.property<float>("axisY", [](TouchStick& s) { return s.axis.y; });
    });
    r.add<CanvasGroup>("CanvasGroup", [](TypeBuilder<CanvasGroup>& t) {
        t.field("interactable", &CanvasGroup::interactable);
        t.field("alpha", &CanvasGroup::alpha);
    });
}

}  // namespace fh
