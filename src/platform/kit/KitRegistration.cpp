// Registration of the shooter kit's component types.
#include "platform/kit/KitRegistration.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/kit/Animator.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/GunViewModel.h"
#include "platform/kit/MinimapMarker.h"
#include "platform/kit/NavAgent.h"
#include "platform/kit/WeaponSet.h"

namespace fh {

namespace {

// Gives the registry text names for the player, weapon, creature, movement and marker types and
// for the values and operations each offers. Plain data members are bound by member pointer;
// values that come from a method or a calculation go through small getters, a few with a setter
// beside them. Operations are bound straight to a member function, or wrapped where arguments must
// be worked out or a result dropped. Positions go out as one text, the three coordinates with
// single spaces between.
std::string vecText(const glm::vec3& v) {
    return formatNumber(v.x) + " " + formatNumber(v.y) + " " + formatNumber(v.z);
}

}  // namespace

// The quoted names are separate from the C++ members they stand for: renaming a member leaves the
// name as it was, and changing a quoted name changes what callers have to ask for.
void registerKitTypes(Registry& r) {
    r.add<FPSPlayer>("FPSPlayer", [](TypeBuilder<FPSPlayer>& t) {
        t.field("hitPoints", &FPSPlayer::hitPoints);
        t.field("maximumHitPoints", &FPSPlayer::maximumHitPoints);
        t.field("invisible", &FPSPlayer::invisible);
        t.field("invulnerable", &FPSPlayer::invulnerable);
        t.field("dead", &FPSPlayer::dead);
        t.field("walkSpeed", &FPSPlayer::walkSpeed);
        t.field("runSpeed", &FPSPlayer::runSpeed);
        t.field("heading", &FPSPlayer::heading);
        t.field("pitch", &FPSPlayer::pitch);
        t.field("crosshairVisible", &FPSPlayer::crosshairVisible);
        t.field("crosshairPicture", &FPSPlayer::crosshairPicture);
        t.field("pickUpReticle", &FPSPlayer::pickUpReticle);
        t.field("useRange", &FPSPlayer::useRange);
        t.field("useSlack", &FPSPlayer::useSlack);
        t.property<bool>("enabled", [](FPSPlayer& p) { return p.enabled(); });
        t.field("slowMotionActive", &FPSPlayer::slowMotionActive);
        t.field("slowMotionCount", &FPSPlayer::slowMotionCount);
        t.field("cameraInHand", &FPSPlayer::cameraInHand);
        t.field("maximumCameras", &FPSPlayer::maximumCameras);
        t.field("meatInHand", &FPSPlayer::meatInHand);
        t.field("maximumMeat", &FPSPlayer::maximumMeat);
        t.field("trapsInHand", &FPSPlayer::trapsInHand);
        t.field("maximumTraps", &FPSPlayer::maximumTraps);
        t.property<std::string>("position", [](FPSPlayer& p) { return vecText(p.transform().position()); });
        t.op("Use", &FPSPlayer::Use);
        t.op("RestoreHealth", &FPSPlayer::RestoreHealth);
        t.op("StartSlowMotion", &FPSPlayer::StartSlowMotion);
    });
    r.add<WeaponSet>("WeaponSet", [](TypeBuilder<WeaponSet>& t) {
        t.field("currentWeapon", &WeaponSet::currentWeapon);
        t.field("zoomed", &WeaponSet::zoomed);
        t.field("reloading", &WeaponSet::reloading);
        t.field("shotsFired", &WeaponSet::shotsFired);
        t.field("lastHit", &WeaponSet::lastHit);
        // True only while zoomed with a gun that has a scope. The next property tells whether the
        // gun in hand has one at all, so a scoped gun held at the hip gives false here and true
        // there.
        t.property<bool>("scoped", [](WeaponSet& w) { return w.scoped(); });
        t.property<bool>("scope", [](WeaponSet& w) { return w.current() && w.current()->scope; });
        t.property<float>("reloadProgress", [](WeaponSet& w) { return w.reloadProgress(); });
        // Rounds in the magazine of the gun in hand. With no gun it reads 0 and a write does
        // nothing. The value is stored as given and starts no reload by itself: after writing 0, a
        // later Fire finds the magazine empty and reloads.
        t.property<int>(
            "bulletsLeft", [](WeaponSet& w) { return w.current() ? w.current()->bulletsLeft : 0; },
            [](WeaponSet& w, const int& v) {
                if (w.current()) w.current()->bulletsLeft = v;
            });
        // Rounds outside the magazine, from which finishReload fills it. It also reads 0 with no
        // gun in hand; weaponName tells the two cases apart.
        t.property<int>(
            "ammo", [](WeaponSet& w) { return w.current() ? w.current()->ammo : 0; },
            [](WeaponSet& w, const int& v) {
                if (w.current()) w.current()->ammo = v;
            });
        // Fire reads the damage when a shot hits, so a written value counts from the next shot,
        // and only for the gun in hand.
        t.property<float>(
            "damage", [](WeaponSet& w) { return w.current() ? w.current()->damage : 0.f; },
            [](WeaponSet& w, const float& v) {
                if (w.current()) w.current()->damage = v;
            });
        // Empty with no gun in hand. The guns file reader refuses an empty name, so a gun from the
        // file cannot be mistaken for none.
        t.property<std::string>("weaponName",
                                [](WeaponSet& w) { return w.current() ? w.current()->name : ""; });
        t.property<int>("weaponCount", [](WeaponSet& w) { return static_cast<int>(w.weapons.size()); });
        t.property<bool>("enabled", [](WeaponSet& w) { return w.enabled(); });
        t.op("Reload", &WeaponSet::Reload);
        t.op("SwitchWeapon", &WeaponSet::SwitchWeapon);
        t.op("Zoom", &WeaponSet::Zoom);
        // What the on-screen shooting controls do.
        t.op("Fire", 0, [](WeaponSet& w, TextArgs, std::string&) {
            // The FireResult is dropped and the operation returns true even when the gun was
            // empty, reloading or still within its interval; a rise in shotsFired shows that a
            // shot went off.
            w.Fire();
            return true;
        });
        t.op("ToggleZoom", 0, [](WeaponSet& w, TextArgs, std::string&) {
            // With no gun in hand Zoom leaves zoomed false whichever way this asks.
            w.Zoom(!w.zoomed);
            return true;
        });
        t.op("NextWeapon", 0, [](WeaponSet& w, TextArgs, std::string&) {
            // The check keeps the remainder below from dividing by zero. Of three guns, index 2
            // goes to (2 + 1) % 3 = 0; with a single gun the result is the current index and
            // SwitchWeapon does nothing.
            if (!w.weapons.empty())
                w.SwitchWeapon((w.currentWeapon + 1) % static_cast<int>(w.weapons.size()));
            return true;
        });
    });
    r.add<CreatureAI>("CreatureAI", [](TypeBuilder<CreatureAI>& t) {
        t.field("huntPlayer", &CreatureAI::huntPlayer);
        t.field("hideFromPlayer", &CreatureAI::hideFromPlayer);
        t.field("attackFinished", &CreatureAI::attackFinished);
        t.field("walkSpeed", &CreatureAI::walkSpeed);
        t.field("runSpeed", &CreatureAI::runSpeed);
        t.field("injuredSpeed", &CreatureAI::injuredSpeed);
        t.field("sightRange", &CreatureAI::sightRange);
        t.field("hearingRange", &CreatureAI::hearingRange);
        t.field("attackDamage", &CreatureAI::attackDamage);
        t.field("attackRange", &CreatureAI::attackRange);
        t.field("closestApproach", &CreatureAI::closestApproach);
        t.field("playerDistance", &CreatureAI::playerDistance);
        t.field("shying", &CreatureAI::shying);
        t.field("footstepInterval", &CreatureAI::footstepInterval);
        t.field("walkStepTime", &CreatureAI::walkStepTime);
        t.field("currentSpeed", &CreatureAI::currentSpeed);
        t.field("isInjured", &CreatureAI::isInjured);
        t.field("resetTime", &CreatureAI::resetTime);
        t.field("lured", &CreatureAI::lured);
        t.property<std::string>("lurePoint", [](CreatureAI& a) { return vecText(a.lurePoint); });
        t.field("state", &CreatureAI::state);
        t.field("playerSeen", &CreatureAI::playerSeen);
        t.field("playerHeard", &CreatureAI::playerHeard);
        t.field("limpingFromWounds", &CreatureAI::limpingFromWounds);
        t.field("fallen", &CreatureAI::fallen);
        t.field("closingBearing", &CreatureAI::closingBearing);
        t.field("charging", &CreatureAI::charging);
        t.field("returning", &CreatureAI::returning);
        // Measured on the ground plane, so height does not count, and the edge is inside: 3 along
        // x and 4 along z from home is a distance of 5, within a patrolRadius of 5.
        t.property<bool>("inItsArea", [](CreatureAI& a) {
            const glm::vec3 d = a.transform().position() - a.home;
            return std::sqrt(d.x * d.x + d.z * d.z) <= a.patrolRadius;
        });
        t.property<bool>("perceivesPlayer", [](CreatureAI& a) { return a.perceivesPlayer(); });
        t.property<bool>("enabled", [](CreatureAI& a) { return a.enabled(); });
        t.property<std::string>("position", [](CreatureAI& a) { return vecText(a.transform().position()); });
        t.op("Activate", &CreatureAI::Activate);
        t.op("StartUp", &CreatureAI::StartUp);
        t.op("ResetMe", &CreatureAI::ResetMe);
    });
    r.add<CreatureDamage>("CreatureDamage", [](TypeBuilder<CreatureDamage>& t) {
        t.field("hitPoints", &CreatureDamage::hitPoints);
        t.field("initialHitPoints", &CreatureDamage::initialHitPoints);
        t.field("dead", &CreatureDamage::dead);
        t.field("removeBodyDelay", &CreatureDamage::removeBodyDelay);
        t.field("isFriendly", &CreatureDamage::isFriendly);
        t.field("characterNumber", &CreatureDamage::characterNumber);
        t.field("lastHitByPlayer", &CreatureDamage::lastHitByPlayer);
        t.field("wounds", &CreatureDamage::wounds);
    });
    // What the gun view shows at the moment; its placement settings, such as hipPosition and
    // holdTurn, have no name here.
    r.add<GunViewModel>("GunViewModel", [](TypeBuilder<GunViewModel>& t) {
        t.field("shown", &GunViewModel::shown);
        t.field("shownKind", &GunViewModel::shownKind);
        t.field("shownGun", &GunViewModel::shownGun);
        t.field("kick", &GunViewModel::kick);
        t.field("flashShown", &GunViewModel::flashShown);
        t.field("aim", &GunViewModel::aim);
        t.field("cycle", &GunViewModel::cycle);
        t.field("shellsInAir", &GunViewModel::shellsInAir);
        t.field("smokePuffs", &GunViewModel::smokePuffs);
        t.field("bob", &GunViewModel::bob);
    });
    r.add<NavAgent>("NavAgent", [](TypeBuilder<NavAgent>& t) {
        t.field("speed", &NavAgent::speed);
        t.field("isStopped", &NavAgent::isStopped);
        // Tells whether the last update took a step. An agent that walked to its goal has moving
        // false while isStopped is still false, so isStopped alone does not show arrival.
        t.property<bool>("moving", [](NavAgent& a) { return a.moving(); });
    });
    r.add<Animator>("Animator", [](TypeBuilder<Animator>& t) {
        t.property<int>("AnimState", [](Animator& a) { return a.GetInteger("AnimState"); });
    });
    r.add<MinimapMarker>("MinimapMarker", [](TypeBuilder<MinimapMarker>& t) {
        // This one has a setter, unlike the other enabled properties here: the marker is drawn
        // while its component is enabled, so writing false takes the dot off the minimap.
        t.property<bool>(
            "enabled", [](MinimapMarker& m) { return m.enabled(); },
            [](MinimapMarker& m, const bool& on) { m.setEnabled(on); });
    });
}

}  // namespace fh
