// A creature's behaviour: senses, patrol and watch, pursuit and bites.
#include "platform/kit/CreatureAI.h"

#include <cmath>
#include <cstdio>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/kit/Animator.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/NavAgent.h"
#include "platform/kit/Steering.h"
#include "platform/kit/WeaponSet.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/SoundPlayer.h"

namespace fh {

namespace {
// Drives one creature as a state machine. Each update senses the player, applies any shove, reacts
// to alarms, lets the hunt, lure and shying flags overrule the state, runs that state's handler,
// then matches animation and footsteps to the result. Handlers work by changing state and by
// giving the NavAgent a speed and destination; stateUntil_ is their shared timer, for pauses as
// well as the wind-up of a bite. Hits, traps and lures come in through separate calls, and
// lateUpdate corrects the distance to the player after everyone has moved.
constexpr float kShyAngle = 65.f;  // degrees off straight away from the player
// Faster than this over the ground the player was moved (a spawn, a script), not running.
constexpr float kTeleportSpeed = 30.f;
constexpr float kPlayerViewHalfAngle = 50.f;  // degrees: what a stalker counts as in the player's view
constexpr float kCoverReach = 3.f;            // metres around a point whose trees and rocks hide it
constexpr float kCoverStep = 8.f;             // metres from one cover to the next

// Distance over the ground. Height is left out, so a player on a rock straight above counts as
// close.
float flatDistance(const glm::vec3& a, const glm::vec3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

void CreatureAI::lateUpdate() {
    keepClearOfPlayer();
    pose_.show(gameObject());
}

// The pointer is looked up again only when the app's component version has changed since the last
// lookup; a missing component is remembered the same way.
CreatureDamage* CreatureAI::damage() const {
    if (damageVersion_ != app().componentsVersion()) {
        damage_ = getComponent<CreatureDamage>();
        damageVersion_ = app().componentsVersion();
    }
    return damage_;
}

// A felt time below zero means no hit so far. With a shyTime of 5, a hit felt at 10 s keeps it
// shying through 15 s, provided it is hiding from the player and alive.
bool CreatureAI::shyingNow() const {
    const CreatureDamage* d = damage();
    return hideFromPlayer && d && !d->dead && feltHitTime() >= 0 &&
           app().time().time() - feltHitTime() <= shyTime;
}

// Call this before the damage is applied, while lastHitTime still holds the previous hit. The
// first shrugged hit of a run saves that time and later ones keep it: with a last hit at 12, body
// shots at 20 and 25 both leave the felt time at 12. A hit that is not shrugged off makes
// lastHitTime count again.
bool CreatureAI::feelHit(bool bodyShot) {
    const bool shrug = bodyShot && behaviour.toughness.on;
    if (shrug && !shrugged_) {
        const CreatureDamage* d = damage();
        feltBefore_ = d ? d->lastHitTime : -1;
    }
    shrugged_ = shrug;
    return shrug;
}

double CreatureAI::feltHitTime() const {
    const CreatureDamage* d = damage();
    if (!d) return -1;
    return shrugged_ ? feltBefore_ : d->lastHitTime;
}

// After the moves of this frame (its own, the player's, a shove): a hunting creature standing too
// close is set back along the line to the player.
void CreatureAI::keepClearOfPlayer() {
    if (!player || player->destroyed() || state == CreatureState::Dead) return;
    const glm::vec3 me = transform().position(), p = player->transform().position();
    // Refreshed in every living state, before the hunting test below returns.
    playerDistance = flatDistance(me, p);
    if (state != CreatureState::Pursue && state != CreatureState::Attack) return;
    if (playerDistance >= closestApproach) return;
    glm::vec3 away(me.x - p.x, 0.f, me.z - p.z);
    // Standing exactly on the player there is no line to follow, and normalizing a zero vector
    // would give NaN, so it backs off from its own facing.
    if (glm::length(away) < 1e-4f) away = -transform().forward();
    away.y = 0;
    away = glm::normalize(away);
    // With closestApproach 1.5, the player at x 10 and the creature at x 10.5, it is set to x
    // 11.5. Its own height is kept.
    transform().setPosition({p.x + away.x * closestApproach, me.y, p.z + away.z * closestApproach});
    playerDistance = closestApproach;
}

void CreatureAI::awake() {
    agent_ = getComponent<NavAgent>();
    animator_ = getComponent<Animator>();
    body_ = getComponent<Rigidbody>();
    pose_.show(gameObject());
    // Home is taken once; with homeSet_ already true, the existing home stays.
    if (!homeSet_) {
        home = transform().position();
        homeSet_ = true;
    }
}

// The order matters: Activate drops whatever was going on and leaves Idle, and StartUp then
// chooses the real state. The other way round, the choice would be overwritten.
void CreatureAI::onEnable() {
    Activate();
    StartUp();
}

void CreatureAI::start() {
    if (!player) player = app().findFirst<FPSPlayer>();
    // A rate of 0 leaves the agent's own turn rate alone, and lets face turn at once.
    if (agent_ && behaviour.turning.rate > 0) agent_->turnRate = behaviour.turning.rate;
}

void CreatureAI::Activate() {
    if (agent_) agent_->Stop();
    stateUntil_ = 0;
    attackFinished = true;
    state = CreatureState::Idle;
    // Standing, or limping still: dropping what it does does not heal it.
    shownAnim_ = isInjured ? CreatureAnim::Limp : CreatureAnim::Still;
    setAnim(*shownAnim_);
}

void CreatureAI::StartUp() {
    // Checked first, so enabling a dead creature again does not set it hunting or patrolling.
    if (const CreatureDamage* d = damage(); d && d->dead) {
        state = CreatureState::Dead;
        setAnim(CreatureAnim::Dead);
        return;
    }
    if (huntPlayer) {
        state = CreatureState::Pursue;
    } else {
        state = CreatureState::Patrol;
        pickWaypoint();
    }
}

// Does not touch shownAnim_. A caller that wants its animation to last must set that too, or
// showWhatItDoes may replace it in the next update.
void CreatureAI::setAnim(CreatureAnim anim) {
    if (animator_) animator_->SetInteger("AnimState", static_cast<int>(anim));
}

void CreatureAI::face(const glm::vec3& point, const glm::vec3& here) {
    glm::vec3 d = point - here;
    if (d.x * d.x + d.z * d.z < 1e-8f) return;
    // Yaw 0 looks along +z and 90 along +x, hence x before z: a point straight along +x gives 90.
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    if (behaviour.turning.rate > 0)
        yaw = steer::turnToward(transform().eulerAngles().y, yaw,
                                behaviour.turning.rate * static_cast<float>(app().time().deltaTime()));
    transform().setEulerAngles({0.f, yaw, 0.f});
}

void CreatureAI::turnAwayFrom(const glm::vec3& point, const glm::vec3& here, float dt) {
    const glm::vec3 d = here - point;
    if (d.x * d.x + d.z * d.z < 1e-8f) return;
    // Three quarters away: the player is behind its shoulder, and its head is still seen in profile.
    const float away = glm::degrees(std::atan2(d.x, d.z));
    const float yaw = transform().eulerAngles().y;
    // Picks the side it already leans to, so it does not swing across the full turn. With straight
    // away at 0, a yaw of 20 aims for 65 and a yaw of -20 for -65.
    const float want = away + (std::remainder(yaw - away, 360.f) >= 0 ? kShyAngle : -kShyAngle);
    // The remainder gives the shorter way round: from yaw -175 to 190 is 365 degrees as written,
    // but a turn of 5.
    const float diff = std::remainder(want - yaw, 360.f);
    const float step = turnSpeed * dt;
    transform().setEulerAngles({0.f, std::abs(diff) <= step ? want : yaw + std::copysign(step, diff), 0.f});
}

// Sets speed and destination but not the state, which callers set themselves. Both random draws
// come before the shying test, so a shying creature uses up as much of the random sequence as a
// walking one.
void CreatureAI::pickWaypoint() {
    if (!agent_) return;
    Random& r = app().random();
    float angle = r.range(0.f, 6.2831853f);
    float dist = r.range(patrolRadius * 0.3f, patrolRadius);
    setSpeed(moveSpeed(false));
    // Hit and broken off, it stays where it is, turning its back on the player, until the shying
    // is over; then it walks this patrol.
    shying = shyingNow();
    if (shying) {
        agent_->Stop();
        return;
    }
    // Measured from home, not from where it stands, which keeps patrols from drifting away. A
    // patrolRadius of 20 gives points 6 to 20 metres out.
    agent_->SetDestination(home + glm::vec3(std::sin(angle) * dist, 0.f, std::cos(angle) * dist));
}

// The order decides: an attack shows over a limp, and a trap injury shows as a limp even when
// standing. Limping from wounds alone only turns a run into a walk.
CreatureAnim CreatureAI::doing() const {
    if (state == CreatureState::Attack) return CreatureAnim::Attack;
    if (isInjured) return CreatureAnim::Limp;
    if (agent_ && agent_->moving())
        return runningNow() && !limpingFromWounds ? CreatureAnim::Run : CreatureAnim::Walk;
    return CreatureAnim::Still;
}

void CreatureAI::setSpeed(float speed) {
    currentSpeed = speed;
    if (agent_) agent_->speed = speed;
}

// A stalker in pursuit counts as running only once it charges.
bool CreatureAI::runningNow() const {
    if (state == CreatureState::Flee) return true;
    return state == CreatureState::Pursue && !(behaviour.stalking.on && !charging);
}

// Either kind of injury overrules both gaits.
float CreatureAI::moveSpeed(bool running) const {
    if (limpingFromWounds || isInjured) return injuredSpeed;
    return running ? runSpeed : walkSpeed;
}

// Works in both directions: a fraction back at or above injuredBelow ends the limp. With a limit
// of 0.3, a fraction of 0.25 limps and 0.3 does not. After a shrugged hit the limp stays as it
// was.
void CreatureAI::Injured(float healthFraction) {
    if (shrugged_) return;
    limpingFromWounds = healthFraction < injuredBelow;
}

// Hearing needs only distance. Sight is tested from cheap to costly: range, then the view cone,
// then the line through the scenery. A hidden, invisible or dead player leaves both flags false.
void CreatureAI::sense(const glm::vec3& me) {
    playerSeen = playerHeard = false;
    if (!player || hideFromPlayer || player->invisible || player->dead) return;
    const glm::vec3 p = player->transform().position();
    float dist = flatDistance(me, p);
    playerHeard = dist <= hearingRange;
    if (dist <= sightRange) {
        glm::vec3 to = p - me;
        to.y = 0;
        glm::vec3 fwd = transform().forward();
        fwd.y = 0;
        float len = glm::length(to) * glm::length(fwd);
        // With no direction to compare, the player counts as dead ahead.
        float cosAngle = len > 1e-6f ? glm::dot(to, fwd) / len : 1.f;
        // Half the field to each side: with 120 degrees the limit is 60, a cosine of 0.5.
        playerSeen = cosAngle >= std::cos(glm::radians(fieldOfView / 2));
        // The ray is cast again only when either end or the scenery has changed; otherwise the
        // stored answer serves. Without a physics world the cone alone decides.
        if (playerSeen)
            if (auto* world = app().findService<PhysicsWorld>()) {
                const glm::vec3 eye = me + glm::vec3(0.f, eyeHeight, 0.f), target = player->viewOrigin();
                if (!sight_.known || eye != sight_.from || target != sight_.to ||
                    world->sceneryVersion() != sight_.sceneryVersion)
                    sight_ = {eye, target, world->sceneryVersion(), true, world->sceneryBetween(eye, target)};
                playerSeen = !sight_.blocked;
            }
    }
}

void CreatureAI::callOut(const std::string& clip, float volume) {
    SoundPlay s;
    s.clip = clip;
    s.position = transform().position();
    s.volume = volume;
    s.maxDistance = 60;
    SoundPlayer::of(app()).playAtPoint(app(), s);
}

void CreatureAI::Bite(float damage) {
    if (!player) player = app().findFirst<FPSPlayer>();
    if (!player) return;
    // Set before the damage goes out, so whatever runs inside ApplyDamage finds the attack already
    // over.
    attackFinished = true;
    player->ApplyDamage(damage, &gameObject(), transform().position(), true);
}

void CreatureAI::Hurt() {
    callOut(hurtClip, 0.7f);
}

// Clears the hunt, lure and shying flags along with the state, so none of them is left to steer
// it, and disables the component last.
void CreatureAI::Die() {
    callOut(deathClip, 0.8f);
    shying = false;
    state = CreatureState::Dead;
    huntPlayer = false;
    attackFinished = true;
    if (agent_) agent_->Stop();
    setAnim(CreatureAnim::Dead);
    lured = false;
    // Falls on its side where it stands.
    glm::vec3 e = transform().eulerAngles();
    transform().setEulerAngles({e.x, e.y, 90.f});
    fallen = true;
    setEnabled(false);
}

void CreatureAI::onTriggerEnter(Collider& other) {
    // A dead creature's behaviour is disabled, so it never gets here. Body and head may both enter
    // one trap in a step (it goes at the end of the frame): it springs once.
    if (!other.compareTag("trap") || other.gameObject().id() == lastTrap_) return;
    lastTrap_ = other.gameObject().id();
    trapped(other.gameObject());
}

void CreatureAI::trapped(GameObject& trap) {
    Log::info("VashrokTrapped");
    setSpeed(injuredSpeed);
    footstepInterval = walkStepTime / 2;
    // Only the first trap sets the animation. Caught in mid-attack, doing below still gives
    // Attack, so the limp set here stays until what it does changes.
    if (!isInjured) setAnim(CreatureAnim::Limp);
    isInjured = true;
    shownAnim_ = doing();
    // A second trap restarts the wait: with a resetTime of 5, traps at 10 and 13 s end the injury
    // at 18, not 15.
    cancelInvoke("ResetMe");
    const glm::vec3 trapPosition = trap.transform.position();
    // A trap is always felt. This comes before the damage so that shrugged_ is clear and Injured
    // does not ignore the trap's effect on health.
    feelHit(false);
    if (CreatureDamage* d = damage())
        d->ApplyDamage(trapDamage, -transform().forward(), trapPosition, &trap, false, false, nullptr, 0);
    // After the damage, which is handed a pointer to the trap.
    app().destroy(trap);
    // The trap may have killed it: a dead creature gets no end of its injury.
    if (state != CreatureState::Dead) invoke("ResetMe", resetTime, [this] { ResetMe(); });
}

void CreatureAI::ResetMe() {
    isInjured = false;
    if (state == CreatureState::Dead) return;
    setSpeed(walkSpeed);
    footstepInterval = walkStepTime;
    setAnim(CreatureAnim::Walk);
    // Held until what the creature does next changes.
    shownAnim_ = doing();
}

// Only records the wish. followFlags turns it into Feed on a later update, and not while the
// creature hunts or flees.
void CreatureAI::Lure(const glm::vec3& point) {
    lured = true;
    lurePoint = point;
}

// Takes effect in feed, which goes back to patrol when lured is off.
void CreatureAI::Unlure() {
    lured = false;
}

// A hit's push (handed to the body by the damage) shoves the creature along the ground.
bool CreatureAI::applyKnockBack(float dt) {
    if (body_ && !body_->destroyed() && glm::length(body_->pendingImpulse) > 0) {
        // Impulse over mass is speed: 40 on a mass of 20 adds 2 m/s. The floor of 0.01 prevents
        // division by zero, and clearing the impulse keeps it from being counted twice.
        knockBack_ += body_->pendingImpulse / std::max(body_->mass, 0.01f);
        body_->pendingImpulse = glm::vec3(0.f);
    }
    knockBack_.y = 0;
    if (glm::length(knockBack_) < 0.01f) {
        knockBack_ = glm::vec3(0.f);
        return false;
    }
    transform().setPosition(transform().position() + knockBack_ * dt);
    // Fades by the same share per second at any frame rate: about 45% is left after 0.1 s, so a
    // shove of 2 m/s slides roughly a quarter of a metre.
    knockBack_ *= std::exp(-8.f * dt);
    return true;
}

void CreatureAI::update() {
    if (state == CreatureState::Dead) return;
    if (!player) player = app().findFirst<FPSPlayer>();
    // Where it stands, kept for this update: only a shove moves it before the footsteps (turning
    // does not), and a world position is costly under the wave's and the level's objects.
    glm::vec3 here = transform().position();
    // Comes first because the handlers below act on what was seen and heard.
    sense(here);
    const double now = app().time().time();
    const float dt = static_cast<float>(app().time().deltaTime());
    if (applyKnockBack(dt)) here = transform().position();
    // Before the switch, so a startled creature bolts in this same update.
    if (behaviour.startle.on) noticeAlarm(here, dt);

    followFlags();
    switch (state) {
        // Activate leaves this state behind; StartUp chooses the next one.
        case CreatureState::Idle:
            StartUp();
            break;
        case CreatureState::Patrol:
            patrol(here, now, dt);
            break;
        case CreatureState::Watch:
            watch(here, now);
            break;
        case CreatureState::Feed:
            feed(here);
            break;
        case CreatureState::Pursue:
            pursue(here);
            break;
        case CreatureState::Attack:
            attack(here, now);
            break;
        case CreatureState::Graze:
            graze(here, now);
            break;
        case CreatureState::Flee:
            flee(here, now);
            break;
        case CreatureState::Dead:
            break;
    }
    // Last, so that it reads the state and movement the handler has just set.
    showWhatItDoes(dt);
}

void CreatureAI::followFlags() {
    // The hunt overrules every other living state, flight included. Attack is left alone because
    // it is part of the hunt.
    if (huntPlayer && state != CreatureState::Pursue && state != CreatureState::Attack)
        state = CreatureState::Pursue;
    // Lets the next hunt growl again and choose its side and cover afresh.
    if (!huntPlayer) growled_ = huntBegun_ = false;
    // Over when its hide ends or the hit grows old; a hunt pick clears the hide, so it never hunts
    // shying. Standing on patrol, it walks the patrol now.
    if (shying && !shyingNow()) {
        shying = false;
        if (state == CreatureState::Patrol) pickWaypoint();
    }
    if (!huntPlayer && (state == CreatureState::Pursue || state == CreatureState::Attack)) {
        state = CreatureState::Patrol;
        attackFinished = true;
        pickWaypoint();
    }
    // Flee is not in the list, so a bolting creature ignores the lure until it has calmed down.
    if (!huntPlayer && lured &&
        (state == CreatureState::Patrol || state == CreatureState::Watch || state == CreatureState::Idle ||
         state == CreatureState::Graze))
        state = CreatureState::Feed;
}

// Shying comes first and holds it in place, then the player, then the end of the walk. Without an
// agent it counts as arrived at once, so it goes on to its pause.
void CreatureAI::patrol(const glm::vec3& here, double now, float dt) {
    if (shying) {
        if (player) turnAwayFrom(player->transform().position(), here, dt);
    } else if (perceivesPlayer() && !returning) {
        // Walking home after a fright it keeps going, wary or not.
        state = CreatureState::Watch;
        // At least two seconds of watching; watch pushes this further while the player is
        // perceived.
        stateUntil_ = now + 2;
        if (agent_) agent_->Stop();
    } else if (!agent_ || agent_->isStopped || agent_->remainingDistance() <= agent_->stoppingDistance) {
        // One draw either way, so a kind that grazes takes the same turns of the random sequence.
        const GrazingBehaviour& g = behaviour.grazing;
        state = g.on ? CreatureState::Graze : CreatureState::Watch;
        stateUntil_ =
            now + (g.ownPause ? app().random().range(g.shortest, g.longest) : app().random().range(2.f, 4.f));
        if (agent_) agent_->Stop();
    }
    // The fright is over once it is inside its patrol area, and from then on the player can stop
    // it again.
    if (returning && flatDistance(here, home) <= patrolRadius) {
        returning = false;
        Log::info("CreatureAI: " + gameObject().name() + " is back in its area");
    }
}

void CreatureAI::graze(const glm::vec3& here, double now) {
    // It looks up at the player it perceives and stands watch for the rest of its pause, as a
    // watching creature would.
    if (perceivesPlayer()) {
        state = CreatureState::Watch;
        // Called at once so that it turns to the player in this update. stateUntil_ is not reset,
        // so the rest of the grazing pause still counts.
        watch(here, now);
    } else if (now >= stateUntil_) {
        state = CreatureState::Patrol;
        pickWaypoint();
    }
}

// The shot count, hit time and player position are noted even during a hunt; only the reaction is
// held back. Otherwise old shots would startle it when the hunt ends.
void CreatureAI::noticeAlarm(const glm::vec3& here, float dt) {
    if (!player || player->destroyed()) return;
    const glm::vec3 p = player->transform().position();
    const float dist = flatDistance(here, p);
    const StartleBehaviour& s = behaviour.startle;
    const char* what = nullptr;
    if (!gun_) gun_ = player->getComponent<WeaponSet>();
    if (gun_) {
        // A negative count means none has been noted yet, so the first look only records it and
        // earlier shots raise no alarm.
        if (shotsHeard_ >= 0 && gun_->shotsFired != shotsHeard_ && dist <= s.shotRadius) what = "a shot";
        shotsHeard_ = gun_->shotsFired;
    }
    if (const CreatureDamage* d = damage(); d && d->lastHitTime != hitHeard_) {
        // Overrides a shot noticed in the same update, and needs no distance check.
        if (hitHeard_ >= 0 || d->lastHitTime >= 0) what = "a hit";
        hitHeard_ = d->lastHitTime;
    }
    if (lastPlayerKnown_ && dt > 0 && !what && !hideFromPlayer && !player->invisible && dist <= s.runRadius) {
        // Moving 0.1 m in 0.02 s is 5 m/s. A jump of 1 m in that time is 50 m/s, above
        // kTeleportSpeed, and is ignored.
        const float speed = flatDistance(p, lastPlayer_) / dt;
        if (speed >= s.runningSpeed && speed < kTeleportSpeed) what = "the player running";
    }
    // Noted whatever the outcome, since the speed above divides by a single frame's time.
    lastPlayer_ = p;
    lastPlayerKnown_ = true;
    // The hunt is the wave's to start and stop: a hunting creature does not bolt.
    if (what && !huntPlayer && state != CreatureState::Dead) startle(here, what, dist);
}

void CreatureAI::startle(const glm::vec3& here, const char* what, float distance) {
    // Logged only when flight begins; further alarms on the run just renew it.
    if (state != CreatureState::Flee) {
        char line[200];
        std::snprintf(line, sizeof line, "CreatureAI: %s startled by %s at %.1f m",
                      gameObject().name().c_str(), what, static_cast<double>(distance));
        Log::info(line);
    }
    state = CreatureState::Flee;
    shying = false;
    returning = false;
    flee(here, app().time().time());
}

// Runs on every update of the flight, so the goal shifts as the player moves.
void CreatureAI::flee(const glm::vec3& here, double now) {
    if (!player || !agent_) {
        state = CreatureState::Patrol;
        return;
    }
    const glm::vec3 p = player->transform().position();
    const float dist = flatDistance(here, p);
    // The agent may halt its stopping distance short of the goal, so that much is allowed for.
    // With a fleeDistance of 40 and a stopping distance of 1, it is safe at 39 metres.
    if (dist >= behaviour.startle.fleeDistance - agent_->stoppingDistance) {
        char line[200];
        std::snprintf(line, sizeof line, "CreatureAI: %s is safe at %.1f m", gameObject().name().c_str(),
                      static_cast<double>(dist));
        Log::info(line);
        agent_->Stop();
        state = CreatureState::Watch;
        stateUntil_ = now + behaviour.startle.returnAfter;
        // Makes patrol ignore the player on the way home; watch still looks at the player first.
        returning = true;
        return;
    }
    setSpeed(moveSpeed(true));
    agent_->SetDestination(steer::fleePoint(here, p, behaviour.startle.fleeDistance));
}

void CreatureAI::watch(const glm::vec3& here, double now) {
    if (perceivesPlayer()) {
        face(player->transform().position(), here);
        // Keeps it watching until a second after it last perceived the player, without shortening
        // a longer watch: an end at 12 becomes 12.5 when the player is seen at 11.5.
        stateUntil_ = std::max(stateUntil_, now + 1);
    }
    if (now >= stateUntil_) {
        state = CreatureState::Patrol;
        pickWaypoint();
    }
}

// The lure point is read again on each update, so moving the lure redirects it. Within
// feedDistance it stands facing the lure until Unlure or a hunt ends the meal.
void CreatureAI::feed(const glm::vec3& here) {
    if (!lured) {
        state = CreatureState::Patrol;
        pickWaypoint();
    } else if (agent_) {
        if (flatDistance(here, lurePoint) <= feedDistance) {
            agent_->Stop();
            face(lurePoint, here);
        } else {
            setSpeed(moveSpeed(false));
            agent_->SetDestination(lurePoint);
        }
    }
}

// Runs once per hunt, on the first huntGoal after huntBegun_ was cleared, and resets what the last
// hunt left behind.
void CreatureAI::beginHunt(const glm::vec3& target) {
    huntBegun_ = true;
    charging = false;
    coverKnown_ = false;
    closingBearing = -1;
    flanking_ = false;
    headingIn_ = false;
    if (!behaviour.pack.on) return;
    // Its side among the living pack members of its wave, in the wave's order, spread about the
    // bearing of the pack as a whole.
    GameObject* wave = gameObject().parent();
    int index = 0, count = 0;
    glm::vec3 middle{0.f};
    if (wave)
        for (GameObject* o : wave->children())
            if (auto* ai = o->getComponent<CreatureAI>();
                ai && ai->behaviour.pack.on && ai->state != CreatureState::Dead && o->activeInHierarchy()) {
                // Its place is the number of members counted before it: the third of four gets
                // index 2.
                if (ai == this) index = count;
                middle += o->transform.position();
                ++count;
            }
    // Avoids dividing by zero when there is no parent or no member counts; it then hunts without
    // flanking.
    if (count == 0) return;
    middle /= static_cast<float>(count);
    side_ = steer::packSide(steer::bearing(target, middle), behaviour.pack.spread, index, count);
    flanking_ = true;
}

// Goes through stalking, then flanking, then straight at the player. running is changed only while
// stalking, so the caller must set it to true beforehand.
glm::vec3 CreatureAI::huntGoal(const glm::vec3& here, const glm::vec3& target, bool& running) {
    if (!huntBegun_) beginHunt(target);
    const float dist = flatDistance(here, target);
    if (const StalkingBehaviour& s = behaviour.stalking; s.on && !charging) {
        if (dist <= s.chargeDistance || seenByPlayer(here)) {
            // Stays set until the next hunt begins, so losing sight of it again does not send it
            // back to sneaking.
            charging = true;
            coverKnown_ = false;
        } else {
            running = false;
            // Cover lies among trunks it may never quite reach: a leg ends near it, or when it has
            // taken half as long again as the leg should.
            const double now = app().time().time();
            // A cover no nearer to the player than the creature itself is dropped too, since
            // walking to it would gain nothing.
            if (!coverKnown_ || flatDistance(here, cover_) <= 2.5f || flatDistance(cover_, target) >= dist ||
                now >= coverUntil_) {
                // The step shrinks near the player: with a chargeDistance of 10 it is 8 metres
                // from 20 away and 6 from 11. It stays positive because dist is above
                // chargeDistance here.
                cover_ = steer::nextCover(here, target, std::min(kCoverStep, dist - s.chargeDistance * 0.5f),
                                          s.coverRadius, [this](const glm::vec3& p) { return coverAt(p); });
                coverKnown_ = true;
                // The floor keeps the division below from blowing up at a speed of zero.
                const float pace = std::max(0.1f, moveSpeed(false) * s.sneakSpeed);
                // A leg of 8 metres at 2 m/s should take 4 s and is given 7: half as long again,
                // plus one second.
                coverUntil_ = now + 1.5 * static_cast<double>(flatDistance(here, cover_) / pace) + 1;
            }
            return cover_;
        }
    }
    if (flanking_) {
        const float ring = behaviour.pack.flankDistance;
        // Also gives up the flank when well inside the ring: with a flankDistance of 10, at 6
        // metres or less.
        if (steer::onItsSide(here, target, side_, ring) || dist <= ring * 0.6f) {
            flanking_ = false;
            closingBearing = steer::bearing(target, here);
            // Brings the bearing into 0 to 360, so -90 becomes 270.
            if (closingBearing < 0) closingBearing += 360;
            char line[200];
            // Rounded before the fmod, so 359.7 is logged as 0 and not 360.
            std::snprintf(line, sizeof line, "CreatureAI: %s closes in from %.0f degrees",
                          gameObject().name().c_str(),
                          std::fmod(std::round(static_cast<double>(closingBearing)), 360.0));
            Log::info(line);
        } else {
            return steer::flankGoal(here, target, side_, ring, headingIn_);
        }
    }
    return target;
}

// Uncertain cases count as seen, which makes a stalker charge: no usable direction, or no physics
// world to test the line. A dead player sees nothing.
bool CreatureAI::seenByPlayer(const glm::vec3& here) const {
    if (!player || player->dead) return false;
    const glm::vec3 view = player->viewDirection();
    glm::vec3 to = here - player->transform().position();
    to.y = 0;
    const glm::vec2 v(view.x, view.z), t(to.x, to.z);
    if (glm::length(v) < 1e-5f || glm::length(t) < 1e-5f) return true;
    if (glm::dot(glm::normalize(v), glm::normalize(t)) < std::cos(glm::radians(kPlayerViewHalfAngle)))
        return false;
    auto* world = app().findService<PhysicsWorld>();
    return !world || !world->sceneryBetween(player->viewOrigin(), here + glm::vec3(0.f, eyeHeight, 0.f));
}

int CreatureAI::coverAt(const glm::vec3& point) const {
    auto* world = app().findService<PhysicsWorld>();
    if (!world) return 0;
    WorldShape probe;
    probe.type = ShapeType::Sphere;
    probe.radius = kCoverReach;
    probe.center = point + glm::vec3(0.f, 1.f, 0.f);
    int n = 0;
    // Triggers hide nothing, and colliders on a rigidbody can move away, so only fixed solid ones
    // count.
    for (Collider* c : world->overlapping(probe))
        if (!c->isTrigger() && !c->attachedRigidbody()) ++n;
    return n;
}

void CreatureAI::pursue(const glm::vec3& here) {
    if (player && agent_) {
        const glm::vec3 target = player->transform().position();
        bool running = true;
        const glm::vec3 goal = huntGoal(here, target, running);
        setSpeed(running ? moveSpeed(true) : moveSpeed(false) * behaviour.stalking.sneakSpeed);
        // Once per hunt, at the first running update: a stalker growls when it breaks into its
        // charge, others as the hunt starts.
        if (running && !growled_) {
            growled_ = true;
            callOut(chargeClip, 0.8f);
        }
        agent_->SetDestination(goal);
        // Reach alone is not enough; the player must also be seen or heard, as attack asks for the
        // same.
        if (flatDistance(here, target) <= attackRange && perceivesPlayer() && !player->dead) {
            agent_->Stop();
            state = CreatureState::Attack;
        }
    }
}

void CreatureAI::attack(const glm::vec3& here, double now) {
    if (!player || player->dead) {
        state = CreatureState::Pursue;
        return;
    }
    const glm::vec3 target = player->transform().position();
    face(target, here);
    float dist = flatDistance(here, target);
    // attackFinished splits the attack in two: while true it may leave or start a wind-up, while
    // false it waits for stateUntil_ and then bites.
    if (attackFinished) {
        // The wider limit keeps it from flickering between states at the edge: with an attackRange
        // of 2 it attacks from 2 metres and gives up beyond 2.6.
        if (dist > attackRange * 1.3f || !perceivesPlayer()) {
            state = CreatureState::Pursue;
        } else if (now >= nextAttack_) {
            attackFinished = false;
            stateUntil_ = now + attackWindup;
        }
    } else if (now >= stateUntil_) {
        // The interval runs from bite to next wind-up: with a wind-up of 0.5 and an interval of 2,
        // a bite at 10.5 allows the next wind-up at 12.5 and its bite at 13.
        nextAttack_ = now + attackInterval;
        Bite(attackDamage);  // the game's hook may make it break off here
    }
}

void CreatureAI::showWhatItDoes(float dt) {
    bool moving = agent_ && agent_->moving();
    bool running = runningNow();
    const bool limping = limpingFromWounds || isInjured;
    // The animator is written only on a change, which is what lets trapped and ResetMe hold an
    // animation by setting shownAnim_ themselves.
    if (const CreatureAnim anim = doing(); anim != shownAnim_) {
        setAnim(anim);
        shownAnim_ = anim;
    }

    if (moving) {
        footstepTimer_ += dt;
        // A run shortens the gap between steps, 0.5 s becoming 0.3; a limping creature keeps the
        // plain interval even when it pursues.
        double interval = running && !limping ? footstepInterval * 0.6 : footstepInterval;
        if (footstepTimer_ >= interval) {
            footstepTimer_ = 0;
            SoundPlay s;
            s.clip = stepClip;
            s.position = transform().position();
            s.volume = 0.4f;
            s.maxDistance = 40;
            SoundPlayer::of(app()).playAtPoint(app(), s);
        }
    }
}

}  // namespace fh
