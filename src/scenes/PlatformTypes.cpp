// Registration of the platform's component types.
#include "scenes/PlatformTypes.h"

#include "platform/ads_sdk/AdsSdkCommands.h"
#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Widgets.h"
#include "platform/visual/Camera.h"
#include "platform/visual/ParticleSystem.h"

namespace fh {

// Tells the registry which component types exist under which names, and which of their members can
// be reached by name. Plain members are bound by member pointer, values behind accessors by a
// getter and setter pair, and a button's click as an operation. The command half hands the script
// runner on to the ads SDK's own registration.
void registerPlatformTypes(Registry& r) {
    r.add<Text>("Text", [](TypeBuilder<Text>& t) { t.field("text", &Text::text); });
    r.add<Image>("Image", [](TypeBuilder<Image>& t) {
        t.field("sprite", &Image::sprite);
        // Bound through the accessors, so a write by name takes the same path through
        // setFillAmount as a write from code.
        t.property<float>(
            "fillAmount", [](Image& i) { return i.fillAmount(); },
            [](Image& i, const float& f) { i.setFillAmount(f); });
    });
    r.add<Button>("Button", [](TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable);
        t.op("click", &Button::click);
    });
    r.add<Camera>("Camera", [](TypeBuilder<Camera>& t) {
        t.field("aspect", &Camera::aspect);
        t.field("fieldOfView", &Camera::fieldOfView);
        t.field("depth", &Camera::depth);
        t.field("nightVision", &Camera::nightVision);
        t.property<bool>(
            "enabled", [](Camera& c) { return c.enabled(); },
            [](Camera& c, const bool& on) { c.setEnabled(on); });
    });
    // The start colour as "r g b a".
    r.add<ParticleSystem>("ParticleSystem", [](TypeBuilder<ParticleSystem>& t) {
        // Given a getter and no setter, unlike the fill amount and the camera's enabled flag.
        t.property<std::string>("startColor", [](ParticleSystem& p) {
            const glm::vec4& c = p.startColor;
            return formatNumber(c.r) + " " + formatNumber(c.g) + " " + formatNumber(c.b) + " " +
                   formatNumber(c.a);
        });
    });
    r.add<CanvasGroup>("CanvasGroup", [](TypeBuilder<CanvasGroup>& t) {
        t.field("interactable", &CanvasGroup::interactable);
        t.field("alpha", &CanvasGroup::alpha);
    });
}

void registerPlatformCommands(ScriptRunner& runner) {
    registerAdsSdkCommands(runner);
}

}  // namespace fh
