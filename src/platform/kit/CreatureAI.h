// A creature's behaviour. Three flags steer it: while `huntPlayer` is set it pursues the player and
// attacks within reach; otherwise it patrols around its home and stands watch (facing the player
// when it perceives it). While `hideFromPlayer` is set, or the player's invisible flag is, sight and
// hearing report the player neither seen nor heard. `attackFinished` is clear while a bite is under
// way. Activate() drops whatever the creature is doing; StartUp() restarts it from the flags.
// A lure (set-down bait) draws a creature that is not hunting: it walks there and feeds until the
// lure is taken away. A set trap (a trigger tagged "trap") hurts, slows and lames it for a while.
// A hunt stops at `attackRange` and never closer than `closestApproach`, so its body stays clear of
// the player's eyes. A creature that broke off after a hit stands with its back to the player first.
// Its kind's `behaviour` adds grazing, startling and fleeing, pack flanking, slow turning, toughness
// against body shots and stalking; each is off unless the kind turns it on.
//
// The animator's "AnimState" holds a CreatureAnim. The creature writes it when what it does
// changes; the end of an injury writes Walk, which holds until then.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/TextValue.h"
#include "platform/kit/CreatureBehaviour.h"
#include "platform/kit/CreaturePose.h"

namespace fh {

class Animator;
class CreatureDamage;
class FPSPlayer;
class NavAgent;
class Rigidbody;
class WeaponSet;

enum class CreatureState { Idle, Patrol, Watch, Pursue, Attack, Dead, Feed, Graze, Flee };
template <>
struct EnumNames<CreatureState> {
    static constexpr std::array<std::string_view, 9> names{"Idle", "Patrol", "Watch", "Pursue", "Attack",
                                                           "Dead", "Feed",   "Graze", "Flee"};
};

// What the creature's body shows, as the animator's "AnimState" integer.
enum class CreatureAnim : int {
    Still = 0,  // idle, watching or feeding
    Walk = 1,
    Run = 2,
    Attack = 3,
    Limp = 4,  // lamed by a trap
    Dead = 5,
};

class CreatureAI : public Component {
public:
    bool huntPlayer = false;
    bool hideFromPlayer = false;
    bool attackFinished = true;

    FPSPlayer* player = nullptr;  // found at start when not set
    CreatureBehaviour behaviour;  // what its kind does beyond the common patrol and hunt

    float walkSpeed = 1.5f;
    float runSpeed = 5;
    float injuredSpeed = 0.8f;
    float injuredBelow = 0.35f;  // health fraction under which the creature limps

    float sightRange = 35;
    float fieldOfView = 140;  // degrees, centred on the creature's facing
    float hearingRange = 10;
    float eyeHeight = 1.2f;  // trees and rocks between these eyes and the player's block sight

    float attackRange = 2.2f;      // from its middle to the player's: a hunt stops here to bite
    float closestApproach = 1.6f;  // nearer than this to the player it is pushed back, while hunting
    float attackDamage = 10;
    float attackWindup = 0.4f;    // seconds from the start of a bite to its damage
    float attackInterval = 1.5f;  // seconds between two bites
    float patrolRadius = 8;
    float walkStepTime = 0.6f;      // seconds between footsteps at walking pace
    float footstepInterval = 0.6f;  // seconds between footsteps now (shorter while limping)
    // The clips it plays, as its content names them: starting a charge, hurt, dying, at each step.
    std::string chargeClip = "growl";
    std::string hurtClip = "yelp";
    std::string deathClip = "death";
    std::string stepClip = "footstep";
    float currentSpeed = 1.5f;  // the movement speed last asked of the agent

    // Traps.
    bool isInjured = false;  // from a trap until resetTime seconds after the latest one
    float resetTime = 10;
    float trapDamage = 10;

    // Bait.
    bool lured = false;
    glm::vec3 lurePoint{0.f};
    float feedDistance = 1.5f;  // how close to the bait it stands to feed

    CreatureState state = CreatureState::Idle;
    bool playerSeen = false;
    bool playerHeard = false;
    bool limpingFromWounds = false;  // health below injuredBelow; a trap's limp is isInjured
    bool fallen = false;
    // Hit and broken off (hiding from the player since): it stands with its back to the player, head
    // low, until the hit is `shyTime` old.
    bool shying = false;
    float shyTime = 6;          // seconds after a hit that a break-off counts as shying
    float turnSpeed = 160;      // degrees a second, turning its back on the player
    float playerDistance = -1;  // from its middle to the player's along the ground, -1 without one
    glm::vec3 home{0.f};
    // Pack: the bearing from the player it closed in from on this hunt, -1 before it did.
    float closingBearing = -1;
    bool charging = false;   // stalking: it broke cover this hunt
    bool returning = false;  // startled: on its way back to its own area

    bool perceivesPlayer() const { return playerSeen || playerHeard; }

    // The kit's activation routine: stop, forget the current action.
    void Activate();
    // The kit's start-up routine: begin from the flags (pursue when hunting, else patrol).
    void StartUp();
    // A bite of `damage` on the player, as an attack lands.
    void Bite(float damage);
    void Injured(float healthFraction);
    void Die();
    // A hit that left it alive: a yelp.
    void Hurt();
    // Ends the injury a trap gave: walking speed, walking steps, AnimState 1.
    void ResetMe();
    // Told of a hit before its damage is dealt (`bodyShot`: a player's shot on its body). True when it
    // shrugs the hit off: it takes the kind's share of the damage, and no shove, shying or limp.
    bool feelHit(bool bodyShot);
    // Game time of the latest hit it felt, -1 before the first.
    double feltHitTime() const;
    // Draws the creature to bait at `point` (when it is not hunting) until Unlure.
    void Lure(const glm::vec3& point);
    void Unlure();

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onTriggerEnter(Collider& other) override;

private:
    void trapped(GameObject& trap);
    // The hunt, shying and lure flags move it between states before the state's own step.
    void followFlags();
    // One step of each state; `here` is where the creature stands now.
    void patrol(const glm::vec3& here, double now, float dt);
    void watch(const glm::vec3& here, double now);
    void feed(const glm::vec3& here);
    void pursue(const glm::vec3& here);
    void attack(const glm::vec3& here, double now);
    // The animation for what it does now, and its footsteps while it moves.
    void showWhatItDoes(float dt);
    void setSpeed(float speed);
    // What the creature's body should show now.
    CreatureAnim doing() const;
    void sense(const glm::vec3& me);
    void setAnim(CreatureAnim anim);
    // True when it moved the creature.
    bool applyKnockBack(float dt);
    void keepClearOfPlayer();
    bool shyingNow() const;
    void turnAwayFrom(const glm::vec3& point, const glm::vec3& here, float dt);
    // A call of the creature's (a growl as a hunt begins, a yelp when hit), heard from where it is.
    void callOut(const std::string& clip, float volume);
    // `here` is where the creature stands now.
    void face(const glm::vec3& point, const glm::vec3& here);
    void pickWaypoint();
    float moveSpeed(bool running) const;
    // Its running gait: on a hunt (unless creeping) or in flight.
    bool runningNow() const;
    void startle(const glm::vec3& here, const char* what, float distance);
    // A shot, a hit or a running player within the kind's radii startle it.
    void noticeAlarm(const glm::vec3& here, float dt);
    void graze(const glm::vec3& here, double now);
    void flee(const glm::vec3& here, double now);
    // Where a hunt heads now: the player, or a pack side or cover on the way to it. Clears `running`
    // while it creeps.
    glm::vec3 huntGoal(const glm::vec3& here, const glm::vec3& target, bool& running);
    void beginHunt(const glm::vec3& target);
    bool seenByPlayer(const glm::vec3& here) const;
    int coverAt(const glm::vec3& point) const;

    NavAgent* agent_ = nullptr;
    Animator* animator_ = nullptr;
    // Kept only while no component came or went anywhere (App::componentsVersion): the damage
    // component may be replaced while the creature lives.
    CreatureDamage* damage() const;
    mutable CreatureDamage* damage_ = nullptr;
    mutable std::uint64_t damageVersion_ = 0;
    Rigidbody* body_ = nullptr;
    glm::vec3 knockBack_{0.f};  // velocity of a shove from a hit, dying away
    double stateUntil_ = 0;     // end of a watch, or when a bite lands
    double nextAttack_ = 0;
    double footstepTimer_ = 0;
    std::optional<CreatureAnim> shownAnim_;  // what its own doing last asked the animator for
    // The last line of sight tested, kept while neither end moves and the scenery is the same:
    // a creature standing watch does not cast the same ray every frame.
    struct SightLine {
        glm::vec3 from{0.f}, to{0.f};
        std::uint64_t sceneryVersion = 0;
        bool known = false, blocked = false;
    };
    SightLine sight_;
    CreaturePose pose_;
    std::uint64_t lastTrap_ = 0;  // object id of the trap that sprang on it last
    bool homeSet_ = false;
    bool growled_ = false;    // this hunt's growl is out
    bool huntBegun_ = false;  // this hunt's pack side and stalking are set
    // Startle: the player's gun, the shots and hit heard so far, and the player's last position.
    WeaponSet* gun_ = nullptr;
    int shotsHeard_ = -1;
    double hitHeard_ = -1;
    glm::vec3 lastPlayer_{0.f};
    bool lastPlayerKnown_ = false;
    // Pack: its side this hunt, and whether it is still rounding the player to it.
    float side_ = 0;
    bool flanking_ = false;
    bool headingIn_ = false;  // flanking, on the last leg to its side's point on the ring
    // Stalking: the cover it creeps to now.
    glm::vec3 cover_{0.f};
    bool coverKnown_ = false;
    double coverUntil_ = 0;  // when it gives up on reaching this cover
    // Toughness: the latest hit was shrugged off; the felt one before it.
    bool shrugged_ = false;
    double feltBefore_ = -1;
};

}  // namespace fh
