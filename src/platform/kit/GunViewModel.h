// The gun in the player's hands, drawn in front of the view: a few boxes and cylinders laid out from
// the gun's kind, kicked back by each shot with a flash at the muzzle, lowered while the magazine is
// refilled, brought to the middle while aiming over the sights, and put away while a scope is looked
// through, while the gun is put away for gear, or once the player is dead. Sits on the player's
// camera object; the weapon set above it says what is in hand.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class GameObject;
class WeaponSet;
struct Weapon;

class GunViewModel : public Component {
public:
    static constexpr float kFlashTime = 0.06f;   // seconds the muzzle flash shows after a shot
    static constexpr float kKickRecovery = 7.f;  // how fast the kick dies away, per second

    glm::vec3 hipPosition{0.16f, -0.15f, 0.3f};  // the gun's place below right of the eye
    glm::vec3 aimPosition{0.f, -0.075f, 0.24f};  // and over the sights, in the middle

    // What it shows now, for tests and scripts.
    bool shown = false;
    std::string shownKind;  // the kind of gun built, empty before the first
    int shownGun = -1;      // the weapon's id
    float kick = 0;         // 1 at a shot, dying away
    bool flashShown = false;
    float aim = 0;  // 0 at the hip, 1 over the sights

    void lateUpdate() override;

    // The parts of a gun of `kind` ("rifle", "shotgun", "carbine", "marksman"), under `parent`: its
    // muzzle's object is named "Muzzle", its magazine's "Magazine". Length along +z.
    static GameObject& build(App& app, GameObject& parent, const Weapon& gun);

private:
    void rebuild(const Weapon& gun);
    void place(float dt, const WeaponSet& weapons);

    std::uint64_t gunId_ = 0;
    // The parts that move, found once as the gun is built: later they are known by id, not by name.
    std::uint64_t muzzleId_ = 0;
    std::uint64_t magazineId_ = 0;
    int lastShot_ = 0;
    double flashUntil_ = -1;
    glm::vec3 magazineRest_{0.f};
};

}  // namespace fh
