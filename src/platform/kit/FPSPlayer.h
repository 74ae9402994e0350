// The player of the shooter kit: walking and looking from the input, health with the invisible and
// invulnerable flags, damage and the death routine, the crosshair and its reticles, the use action,
// slow motion, the hunting gear carried, and a set trap's bite. The game's steps run through KitHooks.
//
// Input: moveAxis walks (runs while Input::running), lookDelta turns (degrees), "Mouse1" fires, "Mouse2"
// zooms while held, "R" reloads, "Q"/"E" or the wheel switch weapons, "F" uses the aimed item. The gun's keys
// work only while the weapon set is enabled (setting gear down puts the gun away).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class Collider;
class MinimapMarker;

class PhysicsWorld;

class FPSPlayer final : public Component {
public:
    static constexpr const char* kAimPicture = "Crosshair";
    static constexpr const char* kPickUpPicture = "PickUpHand";

    float hitPoints = 100;
    float maximumHitPoints = 100;
    bool invisible = false;     // creatures neither see nor hear the player while set
    bool invulnerable = false;  // damage is ignored while set
    bool dead = false;

    float walkSpeed = 4;     // world units per second
    float runSpeed = 6.5f;   // while the move axis is pushed to running (the touch stick's far ring)
    float heading = 0;       // yaw, degrees
    float pitch = 0;         // degrees, positive looks down
    float eyeHeight = 1.6f;  // the view's height above the player's feet
    float useRange = 3;      // how far the use action and the pick-up reticle reach
    float useSlack = 0.25f;  // how far beside an item's bounds the use ray may pass and still reach it

    // The crosshair: shown or hidden, and the picture on it.
    bool crosshairVisible = true;
    std::string crosshairPicture = kAimPicture;
    bool pickUpReticle = false;

    // Hunting gear carried: counts in hand and the most the player can carry.
    int cameraInHand = 0;
    int maximumCameras = 3;
    int meatInHand = 0;
    int maximumMeat = 3;
    int trapsInHand = 0;
    int maximumTraps = 3;
    float trapDamage = 10;  // what walking onto a set trap (a trigger tagged "trap") costs

    float slowMotionScale = 0.3f;  // the time scale while slow motion runs
    bool slowMotionActive = false;
    int slowMotionCount = 0;  // slow motions started

    // Extra listeners beside the game's hooks (a HUD flash, a test).
    std::function<void(float damage, const glm::vec3& attackerPosition, bool melee)> onDamaged;
    std::function<void()> onDied;

    void ApplyDamage(float damage, const glm::vec3& attackerPosition = glm::vec3(0.f), bool melee = false);
    // Damage by an attacker (a creature's object), which the game's hook may make break off.
    void ApplyDamage(float damage, GameObject* attacker, const glm::vec3& attackerPosition, bool melee);
    void RestoreHealth() {
        hitPoints = maximumHitPoints;
        dead = false;
    }

    glm::vec3 viewOrigin() const;
    glm::vec3 viewDirection() const;
    // Turns body and view towards a world point.
    void LookAt(const glm::vec3& point);
    // The use action: PickUpItem(player) on the aimed item tagged "Usable". False when none is aimed.
    bool Use();
    // Slow motion for `seconds` of real time; starting again while it runs restarts the time.
    void StartSlowMotion(float seconds);

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;

private:
    void Die();
    void updateReticle();
    // The HUD's reticle and minimap, from this frame's state.
    void showHud();
    void applyView();
    void endSlowMotion();
    void keepOutOfScenery();
    // The item tagged "Usable" that the use action reaches now, or none.
    GameObject* usableInAim();
    // Whether nothing solid stands between the eyes and the item.
    bool inPlainSight(const Collider& item) const;
    GameObject* camera_ = nullptr;
    double slowMotionUntil_ = 0;
    // Every minimap marker, active or not, found again only when components came or went.
    std::vector<MinimapMarker*> markers_;
    std::uint64_t markersVersion_ = ~std::uint64_t{0};
    // Every collider on an object tagged "Usable", active or not, in creation order: found again only
    // when components came or went or a tag changed, so the forest's trees cost nothing each frame.
    std::vector<Collider*> usableColliders_;
    std::uint64_t collidersVersion_ = ~std::uint64_t{0};
    std::uint64_t usableTagsVersion_ = ~std::uint64_t{0};
};

}  // namespace fh
