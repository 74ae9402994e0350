// The player's guns: the current weapon with its magazine and ammunition, firing along the player's
// view, reloading (an empty magazine reloads by itself while ammunition is left), switching and zoom.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/kit/GunLook.h"
#include "platform/ui/Image.h"

namespace fh {

struct Weapon {
    int id = 0;
    std::string name;
    float damage = 35;
    float fireInterval = 0.3f;  // seconds between two shots
    int magazineSize = 8;
    int bulletsLeft = 8;  // rounds in the magazine
    int ammo = 40;        // rounds carried besides the magazine
    float zoomFov = 40;   // field of view while zoomed, degrees
    float reloadTime = 1.2f;
    float range = 200;
    int price = 0;               // cash the weapon shop asks for it
    std::string kind = "rifle";  // its silhouette in the shop: rifle, shotgun, carbine or marksman
    GunSilhouette silhouette = GunSilhouette::Rifle;  // the same, as the renderer draws it
    bool scope = false;  // zooming looks through a scope; without one the view narrows only
    GunLook look;        // how it looks in hand; no parts: the plain model
};

// What the gun's latest shot did, as the kit sees it. The game reads what a hit did from the hit
// zone's own record instead: the zone also hears hits that are not this gun's.
struct ShotRecord {
    int number = 0;            // shotsFired when it was fired; 0 before the first shot
    double time = -1;          // game time of the shot
    bool hitCreature = false;  // it struck a living creature
    bool weakSpot = false;     // ... on a zone that takes extra damage (a head)
    bool killed = false;       // ... and the creature died of it
    glm::vec3 point{0.f};      // where it struck, when it struck anything
};

// What data/guns.json holds: the guns in id order (ids run 0, 1, 2 ... and gun 1 is the starting gun)
// and the cash a watched free-cash video earns in the shop.
struct GunsFile {
    std::vector<Weapon> guns;
    int freeCashReward = 500;
};

// The silhouettes the shop can draw, as "kind" values.
inline constexpr const char* kGunKinds[] = {"rifle", "shotgun", "carbine", "marksman"};
// The silhouette each of those draws, in the same order.
inline constexpr GunSilhouette kGunSilhouettes[] = {GunSilhouette::Rifle, GunSilhouette::Shotgun,
                                                    GunSilhouette::Carbine, GunSilhouette::Marksman};

// Reads data/guns.json: {"freeCashReward"?, "guns": [{"id", "name", "kind"?, "damage", "fireInterval",
// "magazine", "ammunition", "zoom", "reloadTime"?, "range"?, "scope"? (true or false), "look"? (GunLook.h),
// "price"}]}. On a fault returns false with `error` naming the file, the gun and the field; `out` is left
// untouched then.
bool loadGunsFile(const std::filesystem::path& path, GunsFile& out, std::string& error);

class WeaponSet final : public Component {
public:
    enum class FireResult { Fired, NoWeapon, TooSoon, Reloading, Empty, Dead };

    std::vector<Weapon> weapons;
    int currentWeapon = 0;
    bool zoomed = false;
    bool reloading = false;
    static constexpr float kNormalFov = 65;  // field of view when not zoomed, degrees
    float normalFov = kNormalFov;
    int shotsFired = 0;
    std::string lastHit;  // path of the object the last shot hit, empty for a miss
    ShotRecord lastShot;

    Weapon* current() {
        return currentWeapon >= 0 && currentWeapon < static_cast<int>(weapons.size())
                   ? &weapons[currentWeapon]
                   : nullptr;
    }
    // A shot of the current weapon along the player's view: the nearest solid collider the ray meets
    // stops it; when its object is a hit receiver it takes the weapon's damage as a player hit.
    FireResult Fire();
    void Reload();
    void SwitchWeapon(int index);
    void Zoom(bool on);
    float fieldOfView() const;
    // While a shot's hit is being dealt to what it struck, that shot's number (shotsFired); 0
    // otherwise. A receiver tells by it that a hit is this gun's shot and not one from elsewhere.
    int shotInFlight() const { return shotInFlight_; }
    // Zoomed with a gun that has a scope: the view is the scope's.
    bool scoped();
    // How far the reload under way has come, 0 to 1; 0 when none is.
    float reloadProgress() const;

    // The view narrows while zoomed: the object's ViewAngle follows fieldOfView() every frame.
    void awake() override;
    void lateUpdate() override;
    static const char* describe(FireResult r);

private:
    void finishReload();
    double nextShotTime_ = 0;
    int shotInFlight_ = 0;
    double reloadStart_ = 0, reloadEnd_ = 0;
};

}  // namespace fh
