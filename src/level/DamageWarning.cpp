// The flash, the arrow and the shake of a blow.
#include "level/DamageWarning.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fh {

namespace {
constexpr float kFlashAlpha = 0.6f;  // the edges' opacity at full strength: the view stays readable
}  // namespace

void DamageWarning::start() {
    if (!player) player = app().findFirst<FPSPlayer>(true);
    // The kit's own listener slot: the hooks of the level stay where they are.
    // The listener may outlive this component when a scene goes: it then does nothing.
    if (player)
        player->onDamaged = [this, life = std::weak_ptr<char>(life_)](float damage, const glm::vec3& from,
                                                                      bool) {
            if (!life.expired()) warn(damage, from);
        };
    for (Image* e : edges)
        if (e) e->gameObject().setActive(false);
    if (arrow) arrow->gameObject().setActive(false);
}

void DamageWarning::warn(float damage, const glm::vec3& from) {
    if (damage <= 0) return;
    ++blows;
    lastStrength = std::clamp(damage / std::max(fullFlashDamage, 1e-3f), weakestFlash, 1.f);
    blowTime_ = app().time().unscaledTime();
    from_ = from;
}

void DamageWarning::placeArrow() {
    if (!player) return;
    const glm::vec3 at = player->transform().position();
    const glm::vec2 to(from_.x - at.x, from_.z - at.z);
    if (glm::length(to) < 1e-3f) {
        arrowShown = false;  // an attacker on the player's own spot has no direction
        return;
    }
    // Heading 0 looks along +z and grows turning right (towards +x).
    const float attacker = glm::degrees(std::atan2(to.x, to.y));
    float bearing = std::fmod(attacker - player->heading, 360.f);
    if (bearing > 180.f) bearing -= 360.f;
    if (bearing <= -180.f) bearing += 360.f;
    arrowBearing = bearing;
    if (!arrow) return;
    // The glyph nearest the direction, on the ring at the direction itself: up is ahead.
    const float r = glm::radians(bearing);
    const float q = std::abs(bearing);
    const char glyph = q <= 45.f ? '^' : q >= 135.f ? 'v' : bearing > 0 ? '>' : '<';
    if (arrow->text.size() != 1 || arrow->text[0] != glyph) arrow->text = std::string(1, glyph);
    if (auto* place = arrow->getComponent<RectTransform>())
        place->anchoredPosition = {std::sin(r) * arrowRing.x, -std::cos(r) * arrowRing.y};
}

void DamageWarning::shakeView(double now) {
    GameObject* view = player ? player->gameObject().child("Camera") : nullptr;
    if (!view) return;
    const double age = now - blowTime_;
    shaking = blowTime_ >= 0 && age < shakeTime;
    const glm::vec3 steady{player->pitch, 0.f, 0.f};
    if (shaking) {
        // Two unrelated wobbles dying away: no pattern the eye picks up in a quarter second.
        const float fade = 1.f - static_cast<float>(age / shakeTime);
        const float amount = shakeDegrees * lastStrength * fade;
        const float t = static_cast<float>(age);
        view->transform.setLocalRotation(quatFromEuler(
            steady + glm::vec3(std::sin(t * 71.f) * amount, std::sin(t * 53.f + 1.3f) * amount, 0.f)));
        viewShaken_ = true;
    } else if (viewShaken_) {
        view->transform.setLocalRotation(quatFromEuler(steady));
        viewShaken_ = false;
    }
}

void DamageWarning::lateUpdate() {
    const double now = app().time().unscaledTime();
    const double age = blowTime_ < 0 ? 1e9 : now - blowTime_;
    flashStrength = age < flashTime ? lastStrength * (1.f - static_cast<float>(age / flashTime)) : 0.f;
    for (Image* e : edges) {
        if (!e) continue;
        e->color.a = kFlashAlpha * flashStrength;
        if (e->gameObject().activeSelf() != (flashStrength > 0)) e->gameObject().setActive(flashStrength > 0);
    }
    arrowShown = age < arrowTime;
    if (arrowShown) placeArrow();
    if (arrow) {
        if (arrow->gameObject().activeSelf() != arrowShown) arrow->gameObject().setActive(arrowShown);
        // Fades over its last half second.
        arrow->color.a = static_cast<float>(std::clamp((arrowTime - age) / 0.5, 0.0, 1.0));
    }
    shakeView(now);
}

}  // namespace fh
