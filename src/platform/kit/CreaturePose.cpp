// A creature's Posture from its behaviour and damage.
#include "platform/kit/CreaturePose.h"

#include "platform/core/App.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/visual/Posture.h"

namespace fh {

// Turns the state of a creature's behaviour and damage into the flags of its Posture. show calls
// find first, which searches the object again only when the app's components version has moved,
// and then rewrites the flags from scratch. Either source may be absent, and its share of the
// flags then reads false.
void CreaturePose::find(GameObject& creature) {
    if (version_ == creature.app().componentsVersion()) return;
    posture_ = creature.getComponent<Posture>();
    ai_ = creature.getComponent<CreatureAI>();
    damage_ = creature.getComponent<CreatureDamage>();
    version_ = creature.app().componentsVersion();
}

void CreaturePose::show(GameObject& creature) {
    find(creature);
    if (!posture_) {
        posture_ = &creature.addComponent<Posture>();
        // Adding the Posture moves the version too; taking it again here spares the next find a
        // needless search.
        version_ = creature.app().componentsVersion();
    }
    Posture* posture = posture_;
    const CreatureAI* ai = ai_;
    const CreatureDamage* damage = damage_;
    // Worked out first, because shying, trapped, grazing and startled are all held off by it.
    posture->dead = (damage && damage->dead) || (ai && (ai->fallen || ai->state == CreatureState::Dead));
    posture->injured = ai && (ai->limpingFromWounds || ai->isInjured);
    posture->hunting =
        ai && (ai->huntPlayer || ai->state == CreatureState::Pursue || ai->state == CreatureState::Attack);
    posture->attacking = ai && ai->state == CreatureState::Attack;
    posture->shying = ai && ai->shying && !posture->dead;
    posture->trapped = ai && ai->isInjured && !posture->dead;
    posture->grazing =
        ai && (ai->state == CreatureState::Graze || ai->state == CreatureState::Feed) && !posture->dead;
    posture->startled = ai && ai->state == CreatureState::Flee && !posture->dead;
    // A hit shrugged off shows no flinch.
    const double hitAt = ai ? ai->feltHitTime() : damage ? damage->lastHitTime : -1;
    // A hit at 12.0 seconds seen at 12.5 gives 0.5; -1 means no hit yet.
    posture->sinceHit = hitAt >= 0 ? static_cast<float>(creature.app().time().time() - hitAt) : -1.f;
}

}  // namespace fh
