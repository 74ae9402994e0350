// The gun in the player's hands, drawn in front of the view from the gun's look (its solids and
// which of them move): kicked back by each shot with a flash at the muzzle and a puff of smoke, its
// pump or bolt cycled after the shot within the gun's fire interval and a spent shell thrown out, its
// magazine dropped and brought back over the reload, swaying at rest and bobbing with the player's
// steps, brought to the middle while aiming over the sights, and put away while a scope is looked
// through, while the gun is put away for gear, or once the player is dead. Sits on the player's camera
// object; the weapon set above it says what is in hand. What it shows goes into the object's HeldGun
// each frame; the smoke and shells are for the eye only (no colliders, nothing the game reads).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/kit/GunLook.h"

namespace fh {

class HeldGun;
class WeaponSet;
struct Weapon;

class GunViewModel : public Component {
public:
    static constexpr float kFlashTime = 0.06f;   // seconds the muzzle flash shows after a shot
    static constexpr float kKickRecovery = 7.f;  // how fast the kick dies away, per second
    static constexpr float kHeldScale = 0.55f;   // the look's full-size metres, as held before the eye

    glm::vec3 hipPosition{0.16f, -0.15f, 0.3f};  // the gun's place below right of the eye
    glm::vec3 aimPosition{0.f, -0.075f, 0.24f};  // and over the sights, in the middle
    glm::vec3 holdTurn{0.f, -3.f, -12.f};        // degrees at the hip: canted, its side to the eye

    // What it shows now, for tests and scripts.
    bool shown = false;
    std::string shownKind;  // the kind of gun built, empty before the first
    int shownGun = -1;      // the weapon's id
    float kick = 0;         // 1 at a shot, dying away
    bool flashShown = false;
    float aim = 0;        // 0 at the hip, 1 over the sights
    float cycle = 0;      // how far the pump or bolt has come through its cycle after a shot, 0 at rest
    int shellsInAir = 0;  // spent shells flying
    int smokePuffs = 0;   // puffs of smoke still drifting
    float bob = 0;        // how much the steps shake the gun now, 0 standing still

    void awake() override;
    void lateUpdate() override;

    // The look's solids at rest, as the held gun gets them with the gun at `place` (holder space).
    static void addRestingSolids(HeldGun& out, const GunLook& look, const glm::mat4& place);

private:
    struct Puff {
        glm::vec3 at{0.f}, velocity{0.f};
        float age = -1, life = 1, size = 0.1f;  // age below 0: not in use
    };
    struct Shell {
        glm::vec3 at{0.f}, velocity{0.f}, axis{1.f, 0.f, 0.f};
        glm::mat4 facing{1.f};
        float age = -1, angle = 0, spin = 0;
        glm::vec3 size{0.f};
        glm::vec4 color{1.f};
    };

    void take(const Weapon& gun);
    void noteShots(const WeaponSet& weapons, double now);
    void placeGun(float dt, const WeaponSet& weapons);
    void pose(HeldGun& held, const WeaponSet& weapons, double now);
    void addFlash(HeldGun& held, const glm::mat4& gun, double now) const;
    void puffSmoke(const glm::mat4& gunInWorld);
    void throwShell(const glm::mat4& gunInWorld);
    void moveParticles(HeldGun& held, float dt);
    glm::mat4 gunPlace() const;
    // How far the action is through its cycle after the latest shot: 0 to 1 while it cycles.
    float fireCycle(double now) const;

    GunLook look_;
    float fireInterval_ = 0;
    bool cycles_ = false;  // a part cycles after each shot: the shell leaves at the back of its travel
    int lastShot_ = 0;
    double shotTime_ = -1e9;
    double flashUntil_ = -1, shellAt_ = -1;
    float flashTurn_ = 0;
    unsigned jitterSeed_ = 0;
    glm::vec3 at_{0.f}, turn_{0.f};  // the gun's place and Euler angles in the holder's space
    glm::vec3 lastEye_{0.f};
    bool eyeKnown_ = false;
    float stride_ = 0, speed_ = 0;
    std::array<Puff, 30> puffs_{};
    std::array<Shell, 18> shells_{};
    std::size_t nextPuff_ = 0, nextShell_ = 0;
};

}  // namespace fh
