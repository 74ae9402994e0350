// The gun in the player's hands.
#include "platform/kit/GunViewModel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/App.h"
#include "platform/core/Transform.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/visual/HeldGun.h"

namespace fh {

namespace {

constexpr float kPi = 3.14159265f;
// Brighter than white: the sun's light on it saturates, so the flash glows instead of being shaded.
const glm::vec4 kFlame{3.f, 2.5f, 1.3f, 0.8f};
const glm::vec4 kFlashCore{4.f, 3.7f, 2.8f, 0.95f};
// Above 1: the light on it leaves the smoke pale grey on its shaded side as well.
const glm::vec3 kSmoke{1.35f, 1.35f, 1.3f};
const glm::vec3 kWind{0.12f, 0.f, 0.05f};  // metres a second the smoke drifts
constexpr float kBoltLift = 70.f;          // degrees a bolt's handle turns up before it is drawn back
constexpr float kShellLife = 1.2f;         // seconds; by then a shell has fallen out of view
constexpr unsigned kPuffsAShot = 5;

// Of a shot's fire interval: when the action starts to cycle, and how long it takes. It is done
// before the next shot can be fired.
constexpr float kCycleStart = 0.2f, kCycleSpan = 0.7f;
constexpr float kEjectAt = 0.45f;  // of the cycle: the back of the travel, where the shell leaves

float smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// Back and forward again over u in [0, 1]: the pump or the carrier.
float slideOut(float u) {
    if (u <= 0 || u >= 1) return 0;
    if (u < 0.4f) return smooth(u / 0.4f);
    if (u < 0.55f) return 1;
    return 1 - smooth((u - 0.55f) / 0.45f);
}
// A bolt: turned up (first), drawn back and pushed forward (second), turned down.
glm::vec2 boltOut(float u) {
    if (u <= 0 || u >= 1) return {0.f, 0.f};
    const float up = u < 0.2f ? smooth(u / 0.2f) : u < 0.8f ? 1.f : 1 - smooth((u - 0.8f) / 0.2f);
    const float back = u < 0.5f ? smooth((u - 0.2f) / 0.3f) : 1 - smooth((u - 0.5f) / 0.3f);
    return {up, back};
}
// A magazine over a reload's progress: out early, back in towards the end.
float dropOut(float r) {
    return smooth((r - 0.08f) / 0.2f) - smooth((r - 0.55f) / 0.25f);
}

// The unit solid stretched to `size`; cylinders, capsules and cones turned to lie along z.
glm::mat4 unitSolid(ShapeKind shape, glm::vec3 size) {
    if (shape == ShapeKind::Cylinder || shape == ShapeKind::Cone || shape == ShapeKind::Capsule)
        return glm::scale(glm::rotate(glm::mat4(1.f), kPi / 2, glm::vec3(1, 0, 0)),
                          glm::vec3(size.x, size.z, size.y));
    return glm::scale(glm::mat4(1.f), size);
}

glm::mat4 partPlace(const GunPart& p, const glm::mat4& gun, float slide, float turn) {
    glm::mat4 m = glm::translate(gun, glm::vec3(0.f, 0.f, -slide));
    if (turn != 0) {
        m = glm::translate(m, p.pivot);
        m = glm::rotate(m, glm::radians(turn), glm::vec3(0, 0, 1));
        m = glm::translate(m, -p.pivot);
    }
    m = glm::translate(m, p.offset);
    if (p.rotation != glm::vec3(0.f)) m *= glm::mat4_cast(quatFromEuler(p.rotation));
    return m * unitSolid(p.shape, p.size);
}

// A stable number in [0, 1) for the n-th pick of a shot: the same shot looks the same every run, and
// the game's own random numbers are left alone.
float jitter(unsigned seed, unsigned n) {
    unsigned h = seed * 2654435761u + n * 2246822519u + 0x9e3779b9u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 65536.f;
}

glm::mat3 rotationOf(const glm::mat4& m) {
    return {glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
            glm::normalize(glm::vec3(m[2]))};
}

}  // namespace

void GunViewModel::addRestingSolids(HeldGun& out, const GunLook& look, const glm::mat4& place) {
    for (const GunPart& p : look.parts)
        out.addSolid({p.shape, partPlace(p, place, 0, 0), p.color});
}

void GunViewModel::awake() {
    if (!getComponent<HeldGun>()) gameObject().addComponent<HeldGun>();
}

void GunViewModel::take(const Weapon& gun) {
    look_ = gun.look.parts.empty() ? plainGunLook(gun.scope) : gun.look;
    fireInterval_ = gun.fireInterval;
    cycles_ = std::any_of(look_.parts.begin(), look_.parts.end(), [](const GunPart& p) {
        return p.onFire && (p.motion == PartMotion::Slide || p.motion == PartMotion::Bolt);
    });
    shownKind = gun.kind;
    shownGun = gun.id;
    shellAt_ = -1;
    shotTime_ = -1e9;
    cycle = 0;
}

void GunViewModel::noteShots(const WeaponSet& weapons, double now) {
    if (weapons.shotsFired == lastShot_) return;
    // A new shot kicks; a switch of guns does not count twice.
    if (weapons.shotsFired > lastShot_) {
        kick = 1;
        flashUntil_ = now + kFlashTime;
        shotTime_ = now;
        jitterSeed_ = static_cast<unsigned>(weapons.shotsFired);
        flashTurn_ = 60.f * jitter(jitterSeed_, 0);
        const float interval = fireInterval_;
        shellAt_ = cycles_ && interval > 0 ? now + interval * (kCycleStart + kCycleSpan * kEjectAt) : now;
        puffSmoke(gameObject().transform.localToWorld() * gunPlace());
    }
    lastShot_ = weapons.shotsFired;
}

void GunViewModel::lateUpdate() {
    auto* held = getComponent<HeldGun>();
    auto* weapons = gameObject().getComponentInParent<WeaponSet>();
    auto* player = gameObject().getComponentInParent<FPSPlayer>();
    Weapon* gun = weapons ? weapons->current() : nullptr;
    const float dt = static_cast<float>(app().time().deltaTime());
    const double now = app().time().time();
    if (!held) return;
    held->solidCount = 0;
    held->particleCount = 0;
    if (gun && (gun->id != shownGun || gun->kind != shownKind)) take(*gun);
    if (weapons) noteShots(*weapons, now);
    kick = std::max(0.f, kick - kick * kKickRecovery * dt - 0.5f * dt);
    shown = gun && weapons->enabled() && !(player && player->dead) && !weapons->scoped();
    flashShown = shown && now < flashUntil_;
    if (weapons) placeGun(dt, *weapons);
    if (shellAt_ >= 0 && now >= shellAt_) {
        throwShell(gameObject().transform.localToWorld() * gunPlace());
        shellAt_ = -1;
    }
    const float u = fireCycle(now);
    cycle = cycles_ && u > 0 && u < 1 ? u : 0.f;
    if (shown) pose(*held, *weapons, now);
    moveParticles(*held, dt);
}

void GunViewModel::placeGun(float dt, const WeaponSet& weapons) {
    const float target = weapons.zoomed ? 1.f : 0.f;
    aim += (target - aim) * std::min(1.f, dt * 12.f);
    // The steps: how fast the eye goes over the ground, a jump of more than a stride (a scene's start,
    // a script's look-at) not counting.
    const glm::vec3 eye = gameObject().transform.position();
    if (eyeKnown_ && dt > 0) {
        const glm::vec2 moved(eye.x - lastEye_.x, eye.z - lastEye_.z);
        const float d = glm::length(moved);
        const float v = d < 0.5f ? d / dt : 0.f;
        speed_ += (std::min(v, 8.f) - speed_) * std::min(1.f, dt * 8.f);
        stride_ = std::fmod(stride_ + d * 1.7f * (d < 0.5f ? 1.f : 0.f), 2 * kPi);
    }
    lastEye_ = eye;
    eyeKnown_ = true;
    const float steady = 1 - 0.75f * aim;  // aiming holds the gun stiller
    bob = std::min(speed_ / 4.f, 1.5f) * steady;
    const float t = static_cast<float>(app().time().time());
    const glm::vec3 sway =
        steady * glm::vec3(0.0025f * std::sin(t * 1.1f), 0.0018f * std::sin(t * 1.7f + 1.f), 0.f);
    const glm::vec3 step =
        bob * glm::vec3(0.007f * std::sin(stride_), -0.009f * std::abs(std::sin(stride_)), 0.f);

    const float reload = weapons.reloadProgress();
    // Lowered and tipped while reloading: down fast, held, back up at the end.
    const float dip = weapons.reloading ? std::sin(std::clamp(reload, 0.f, 1.f) * kPi) : 0.f;
    const float k = kick * look_.kick;
    at_ = glm::mix(hipPosition, aimPosition, aim) + sway + step +
          glm::vec3(-0.02f * dip, -0.03f * dip, -0.04f * k);
    // Tipped over to the left, muzzle a little down, so the magazine side faces the player.
    const glm::vec3 held = glm::mix(holdTurn, glm::vec3(0.f), aim);
    turn_ =
        held + glm::vec3(-7.f * k + 10.f * dip + 40.f * step.y, 30.f * sway.x, -35.f * dip - 150.f * step.x);
}

float GunViewModel::fireCycle(double now) const {
    if (fireInterval_ <= 0) return -1;
    return (static_cast<float>(now - shotTime_) / fireInterval_ - kCycleStart) / kCycleSpan;
}

glm::mat4 GunViewModel::gunPlace() const {
    const glm::mat4 m = glm::translate(glm::mat4(1.f), at_) * glm::mat4_cast(quatFromEuler(turn_));
    return glm::scale(m, glm::vec3(kHeldScale));
}

void GunViewModel::pose(HeldGun& held, const WeaponSet& weapons, double now) {
    const glm::mat4 gun = gunPlace();
    const float u = fireCycle(now);
    const bool firing = u > 0 && u < 1;
    const float r = weapons.reloading ? weapons.reloadProgress() : -1.f;
    // An action worked during a reload is worked at its end, to chamber the first round.
    const float ur = r >= 0 ? (r - 0.72f) / 0.22f : -1.f;
    for (const GunPart& p : look_.parts) {
        float slide = 0, turn = 0, drop = 0;
        const float w = p.onReload && r >= 0 ? (p.motion == PartMotion::Drop ? r : ur)
                        : p.onFire && firing ? u
                                             : -1.f;
        switch (p.motion) {
            case PartMotion::Slide:
                slide = p.travel * slideOut(w);
                break;
            case PartMotion::Bolt: {
                const glm::vec2 b = boltOut(w);
                turn = kBoltLift * b.x;
                slide = p.travel * b.y;
                break;
            }
            case PartMotion::Drop:
                drop = p.travel * (p.onReload && r >= 0 ? dropOut(w) : slideOut(w));
                break;
            case PartMotion::None:
                break;
        }
        glm::mat4 m = partPlace(p, glm::translate(gun, glm::vec3(0.f, -drop, 0.f)), slide, turn);
        held.addSolid({p.shape, m, p.color});
    }
    if (flashShown) addFlash(held, gun, now);
}

void GunViewModel::addFlash(HeldGun& held, const glm::mat4& gun, double now) const {
    const float left = static_cast<float>(flashUntil_ - now) / kFlashTime;  // 1 just fired, 0 gone
    const float size = look_.flash * (0.6f + 0.4f * left);
    const glm::mat4 at = glm::translate(gun, look_.muzzle);
    const float length = 0.17f * size * (0.8f + 0.4f * jitter(jitterSeed_, 1));
    held.addSolid({ShapeKind::Cone,
                   glm::translate(at, glm::vec3(0.f, 0.f, length / 2)) *
                       unitSolid(ShapeKind::Cone, glm::vec3(0.075f * size, 0.075f * size, length)),
                   kFlame});
    held.addSolid({ShapeKind::Sphere, glm::scale(at, glm::vec3(0.05f * size)), kFlashCore});
    // A star of six spikes across the muzzle, turned anew each shot.
    for (int i = 0; i < 6; ++i) {
        const float spike = (0.07f + 0.04f * jitter(jitterSeed_, 2 + static_cast<unsigned>(i))) * size;
        glm::mat4 m =
            glm::rotate(at, glm::radians(flashTurn_ + 60.f * static_cast<float>(i)), glm::vec3(0, 0, 1));
        m = glm::translate(m, glm::vec3(0.f, spike / 2, 0.f));
        held.addSolid(
            {ShapeKind::Cone, glm::scale(m, glm::vec3(0.022f * size, spike, 0.022f * size)), kFlame});
    }
}

void GunViewModel::puffSmoke(const glm::mat4& gunInWorld) {
    const glm::vec3 muzzle(gunInWorld * glm::vec4(look_.muzzle, 1.f));
    const glm::vec3 ahead = glm::normalize(glm::vec3(gunInWorld[2]));
    // Five small puffs strung out ahead of the muzzle: together they read as a cloud, where one large
    // low-poly ball read as glass.
    for (unsigned i = 0; i < kPuffsAShot; ++i) {
        Puff& p = puffs_[nextPuff_];
        nextPuff_ = (nextPuff_ + 1) % puffs_.size();
        const float f = static_cast<float>(i);
        const glm::vec3 spread(jitter(jitterSeed_, 10 + i) - 0.5f, jitter(jitterSeed_, 20 + i) - 0.5f,
                               jitter(jitterSeed_, 30 + i) - 0.5f);
        p.at = muzzle + ahead * (0.03f + 0.035f * f) + spread * 0.03f;
        p.velocity = ahead * (0.25f + 0.15f * f) + glm::vec3(0.f, 0.1f, 0.f) + spread * 0.16f;
        p.age = 0;
        p.life = 1.4f + 0.8f * jitter(jitterSeed_, 40 + i);
        p.size = (0.03f + 0.01f * f) * std::sqrt(look_.flash);
    }
}

void GunViewModel::throwShell(const glm::mat4& gunInWorld) {
    Shell& s = shells_[nextShell_];
    nextShell_ = (nextShell_ + 1) % shells_.size();
    const glm::mat3 r = rotationOf(gunInWorld);
    s.at = glm::vec3(gunInWorld * glm::vec4(look_.ejection, 1.f));
    // Up and out to the right, slowly enough to be seen clearing the gun before it falls away.
    s.velocity = r * glm::vec3(0.3f + 0.25f * jitter(jitterSeed_, 50), 1.4f + 0.3f * jitter(jitterSeed_, 51),
                               -0.25f + 0.2f * jitter(jitterSeed_, 52));
    s.axis = glm::normalize(r * glm::vec3(0.3f, 0.2f + jitter(jitterSeed_, 53), 1.f));
    s.facing = glm::mat4(r);
    s.angle = 0;
    s.spin = 18.f + 10.f * jitter(jitterSeed_, 54);
    s.age = 0;
    s.size = look_.shellSize * kHeldScale;
    s.color = look_.shellColor;
}

void GunViewModel::moveParticles(HeldGun& held, float dt) {
    smokePuffs = shellsInAir = 0;
    for (Shell& s : shells_) {
        if (s.age < 0) continue;
        s.age += dt;
        if (s.age > kShellLife) {
            s.age = -1;
            continue;
        }
        s.velocity.y -= 9.8f * dt;
        s.at += s.velocity * dt;
        s.angle += s.spin * dt;
        ++shellsInAir;
        const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.f), s.at), s.angle, s.axis) * s.facing;
        held.addParticle({ShapeKind::Cylinder, m * unitSolid(ShapeKind::Cylinder, s.size), s.color});
    }
    for (Puff& p : puffs_) {
        if (p.age < 0) continue;
        p.age += dt;
        if (p.age > p.life) {
            p.age = -1;
            continue;
        }
        // Slowed by the air, rising a little, carried by the wind; it swells and thins as it goes.
        p.velocity *= std::exp(-2.2f * dt);
        p.velocity.y += 0.1f * dt;
        p.at += (p.velocity + kWind) * dt;
        ++smokePuffs;
        const float a = p.age / p.life;
        const float grown = p.size * (0.4f + 1.5f * (1 - (1 - a) * (1 - a)));
        const float alpha = 0.34f * std::pow(1 - a, 1.5f) * std::min(1.f, p.age * 30.f);
        held.addParticle({ShapeKind::Sphere,
                          glm::scale(glm::translate(glm::mat4(1.f), p.at), glm::vec3(grown)),
                          glm::vec4(kSmoke, alpha)});
    }
}

}  // namespace fh
