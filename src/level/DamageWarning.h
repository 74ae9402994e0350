// What the player feels of a blow: a red flash at the screen's edges as strong as the blow, an arrow
// on a ring round the crosshair pointing to where the attacker stood, and a short shake of the view.
// All three fade on real time, so a pause right after a bite does not hold them on screen.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class FPSPlayer;
class GameObject;
class Image;
class Text;

class DamageWarning : public Component {
public:
    FPSPlayer* player = nullptr;
    std::vector<Image*> edges;          // the flash: one picture along each edge of the screen
    Text* arrow = nullptr;              // the pointer to the attacker; its object is moved round the ring
    glm::vec2 arrowRing{260.f, 190.f};  // half-width and half-height of that ring, reference pixels

    float flashTime = 0.8f;      // seconds the flash takes to fade
    float fullFlashDamage = 30;  // a blow of this much or more flashes at full strength
    float weakestFlash = 0.3f;   // the least strength a blow that hurt flashes with
    float arrowTime = 1.6f;      // seconds the arrow shows after the last blow
    float shakeTime = 0.25f;     // seconds the view shakes
    float shakeDegrees = 1.6f;   // how far it shakes at the start of a full-strength blow

    // The latest blow's state, for scripts and tests.
    float flashStrength = 0;  // 0 to 1 now
    float lastStrength = 0;   // of the latest blow
    float arrowBearing = 0;   // degrees from straight ahead, clockwise seen from above
    bool arrowShown = false;
    bool shaking = false;
    int blows = 0;

    // A blow of `damage` from an attacker standing at `from`.
    void warn(float damage, const glm::vec3& from);

    void start() override;
    void lateUpdate() override;

private:
    void placeArrow();
    void shakeView(double now);
    double blowTime_ = -1;
    glm::vec3 from_{0.f};
    bool viewShaken_ = false;
    std::shared_ptr<char> life_ = std::make_shared<char>();  // the player's listener holds it weakly
};

}  // namespace fh
