// A creature's behaviour. Three flags steer it: while `huntPlayer` is set it pursues the player and
// attacks within reach; otherwise it patrols around its home and stands watch (facing the player
// when it perceives it). While `hideFromPlayer` is set, or the player's invisible flag is, sight and
// hearing report the player neither seen nor heard. `attackFinished` is clear while a bite is under
// way. Activate() drops whatever the creature is doing; StartUp() restarts it from the flags.
//
// AnimState: 0 idle or watching, 1 walking, 2 running, 3 attacking, 4 dead.
#pragma once

#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/TextValue.h"

namespace fh {

class Animator;
class CreatureDamage;
class FPSPlayer;
class NavAgent;
class Rigidbody;

enum class CreatureState { Idle, Patrol, Watch, Pursue, Attack, Dead };
template <>
struct EnumNames<CreatureState> {
    static constexpr std::array<std::string_view, 6> names{"Idle",   "Patrol", "Watch",
                                                           "Pursue", "Attack", "Dead"};
};

class CreatureAI : public Component {
public:
    bool huntPlayer = false;
    bool hideFromPlayer = false;
    bool attackFinished = true;

    FPSPlayer* player = nullptr;  // found at start when not set

    float walkSpeed = 1.5f;
    float runSpeed = 5;
    float injuredSpeed = 0.8f;
    float injuredBelow = 0.35f;  // health fraction under which the creature limps

    float sightRange = 35;
    float fieldOfView = 140;  // degrees, centred on the creature's facing
    float hearingRange = 10;
    float eyeHeight = 1.2f;  // trees and rocks between these eyes and the player's block sight

    float attackRange = 2.2f;
    float attackDamage = 10;
    float attackWindup = 0.4f;    // seconds from the start of a bite to its damage
    float attackInterval = 1.5f;  // seconds between two bites
    float patrolRadius = 8;
    float footstepInterval = 0.6f;  // seconds between footsteps at walking pace

    CreatureState state = CreatureState::Idle;
    bool playerSeen = false;
    bool playerHeard = false;
    bool injured = false;
    bool fallen = false;
    glm::vec3 home{0.f};

    bool perceivesPlayer() const { return playerSeen || playerHeard; }

    // The kit's activation routine: stop, forget the current action.
    void Activate();
    // The kit's start-up routine: begin from the flags (pursue when hunting, else patrol).
    void StartUp();
    // A bite of `damage` on the player, as an attack lands.
    void Bite(float damage);
    void Injured(float healthFraction);
    void Die();

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    void sense();
    void setAnim(int s);
    void applyKnockBack(float dt);
    void face(const glm::vec3& point);
    void pickWaypoint();
    float moveSpeed(bool running) const;

    NavAgent* agent_ = nullptr;
    Animator* animator_ = nullptr;
    CreatureDamage* damage_ = nullptr;
    Rigidbody* body_ = nullptr;
    glm::vec3 knockBack_{0.f};  // velocity of a shove from a hit, dying away
    double stateUntil_ = 0;     // end of a watch, or when a bite lands
    double nextAttack_ = 0;
    double footstepTimer_ = 0;
    bool homeSet_ = false;
};

// Sets the creature's Posture (adding one the first time) from its behaviour and its damage: what the
// renderer poses it by.
void showPosture(GameObject& creature);

}  // namespace fh
