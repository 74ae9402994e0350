// Registration of the visual component types.
#include "platform/visual/VisualRegistration.h"

#include "platform/core/Registry.h"
#include "platform/visual/Camera.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/Posture.h"

namespace fh {

// Ties text names to members of three component types, one `add` per type with a lambda that fills
// in its builder. Plain members go through `field` as member pointers, while values that need code
// to read or write go through `property`. The names are string literals, separate from the C++
// identifiers, so renaming a member leaves its registered name as it was.
void registerVisualTypes(Registry& r) {
    r.add<Posture>("Posture", [](TypeBuilder<Posture>& t) {
        t.field("dead", &Posture::dead);
        t.field("injured", &Posture::injured);
        t.field("hunting", &Posture::hunting);
        t.field("attacking", &Posture::attacking);
        t.field("shying", &Posture::shying);
        t.field("grazing", &Posture::grazing);
        t.field("sinceHit", &Posture::sinceHit);
        t.field("trapped", &Posture::trapped);
        t.field("startled", &Posture::startled);
    });
    r.add<Camera>("Camera", [](TypeBuilder<Camera>& t) {
        t.field("aspect", &Camera::aspect);
        t.field("fieldOfView", &Camera::fieldOfView);
        t.field("depth", &Camera::depth);
        t.field("nightVision", &Camera::nightVision);
        // Goes through the component's own accessors, so a write runs `setEnabled`.
        t.property<bool>(
            "enabled", [](Camera& c) { return c.enabled(); },
            [](Camera& c, const bool& on) { c.setEnabled(on); });
    });
    // The start colour as "r g b a".
    r.add<ParticleSystem>("ParticleSystem", [](TypeBuilder<ParticleSystem>& t) {
        // Given a getter but no setter, unlike the camera's `enabled`.
        t.property<std::string>("startColor", [](ParticleSystem& p) {
            const glm::vec4& c = p.startColor;
            return formatNumber(c.r) + " " + formatNumber(c.g) + " " + formatNumber(c.b) + " " +
                   formatNumber(c.a);
        });
    });
}

}  // namespace fh
