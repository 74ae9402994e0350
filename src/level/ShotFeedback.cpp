// The HUD's answer to a shot.
#include "level/ShotFeedback.h"

#include <algorithm>

#include "level/Game_UI_Main.h"
#include "level/PlayerHits.h"
#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/kit/WeaponSet.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Reticle.h"
#include "platform/ui/Widgets.h"

namespace fh {

namespace {
// A published hit only sets state, and the next lateUpdate shows it: answerShot records the
// marker, the expiry times and the counts, and lateUpdate passes them to the reticle and the sign.
// Times are unscaled, so a marker runs out at the same pace when game time is slowed or stopped.
// start has to run first, since it subscribes to the hits and notes where the clock and stars
// rest.
void show(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
RectTransform* placeOf(GameObject* o) {
    return o ? o->getComponent<RectTransform>() : nullptr;
}
}  // namespace

void ShotFeedback::start() {
    playerHits_ = PlayerHits::of(app()).subscribe([this](const PlayerHit& hit) { answerShot(hit); });
    if (!reticle && weapons) reticle = weapons->getComponent<Reticle>();
    if (auto* r = placeOf(clock)) clockOffset_ = r->anchoredPosition;
    if (auto* r = placeOf(stars)) starsOffset_ = r->anchoredPosition;
    show(headshotSign, false);
    show(reloadIndicator, false);
}

void ShotFeedback::onDestroy() {
    // The listener captures this component, so the subscription must not outlive it.
    playerHits_.reset();
}

// Only this HUD's gun's shots are answered: a hit from elsewhere (an explosion, a script) or on a dead
// body shows nothing.
void ShotFeedback::answerShot(const PlayerHit& hit) {
    if (!weapons || weapons->destroyed() || hit.gun != weapons || !hit.creatureAlive) return;
    if (!enabled() || !gameObject().activeInHierarchy()) return;
    const double now = app().time().unscaledTime();
    ++hits;
    hitMarker = hit.head ? HitMarker::Headshot : HitMarker::Hit;
    // A later hit replaces the marker but not the sign: with the default times, a headshot at 10.0
    // and a body hit at 10.2 show the plain marker until 10.55 and the sign until 11.1.
    markerUntil_ = now + markerTime;
    SoundPlayer::of(app()).playOneShot(app(), "hit", 0.6f);
    if (hit.head) {
        ++headshots;
        headshotUntil_ = now + headshotTime;
    }
}

void ShotFeedback::moveForScope(bool scoped) {
    // Positions are written only when the scope goes up or down, not every frame.
    if (scoped == movedForScope_) return;
    movedForScope_ = scoped;
    if (auto* r = placeOf(clock)) r->anchoredPosition = scoped ? clockScopedOffset : clockOffset_;
    if (auto* r = placeOf(stars)) r->anchoredPosition = scoped ? starsScopedOffset : starsOffset_;
}

void ShotFeedback::lateUpdate() {
    if (!weapons || weapons->destroyed()) return;
    const double now = app().time().unscaledTime();
    if (now >= markerUntil_) hitMarker = HitMarker::None;
    if (reticle) {
        reticle->marker = hitMarker == HitMarker::None  ? Reticle::Marker::None
                          : hitMarker == HitMarker::Hit ? Reticle::Marker::Hit
                                                        : Reticle::Marker::WeakSpot;
        // Falls from 1 towards 0: 0.07 s left of 0.35 gives 0.2. The expiry check above must come
        // first, or the fade could turn negative.
        reticle->markerFade =
            hitMarker == HitMarker::None ? 0.f : static_cast<float>((markerUntil_ - now) / markerTime);
    }
    show(headshotSign, now < headshotUntil_);

    const Weapon* gun = weapons->current();
    // Gear held in place of the gun (placing cameras) is named instead of the gun put away.
    const Game_UI_Main* hud = getComponent<Game_UI_Main>();
    if (gunNameText && hud && !hud->gearInHandName.empty())
        gunNameText->text = hud->gearInHandName;
    else if (gunNameText && gun)
        gunNameText->text = gun->name;
    show(reloadIndicator, weapons->reloading && gun);
    if (reloadFill && gun && weapons->reloading) {
        // The magazine fills from the rounds left to what the reload will put in it.
        const float left = static_cast<float>(gun->bulletsLeft);
        // With a magazine of 30, 10 rounds left and 12 spare, full is 22; halfway through the
        // reload the fill is (10 + 12 * 0.5) / 30, about 0.53.
        const float full = static_cast<float>(std::min(gun->magazineSize, gun->bulletsLeft + gun->ammo));
        // At least 1, so a magazine size of 0 can't cause a division by zero.
        const float size = static_cast<float>(std::max(gun->magazineSize, 1));
        reloadFill->setFillAmount((left + (full - left) * weapons->reloadProgress()) / size);
    }
    moveForScope(weapons->scoped());
}

}  // namespace fh
