// The player's guns and the guns file.
#include "platform/kit/WeaponSet.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/App.h"
#include "platform/core/TextValue.h"
#include "platform/json/DataFile.h"
#include "platform/kit/BulletHoleDecal.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/HitReceiver.h"
#include "platform/kit/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/visual/Shape.h"
#include "platform/visual/ViewAngle.h"

namespace fh {

namespace {

using nlohmann::json;

// Reads the guns file into a checked list of guns and runs the gun in hand: firing, reloading,
// switching and zooming. Fire casts one ray from the player's view, passes the damage to the
// object hit and keeps what happened in lastHit and lastShot. Reloading runs on a named delayed
// call that ends in finishReload, so changing guns has to cancel it. The field of view follows
// zoomed and is written to the ViewAngle each late update.
constexpr std::size_t kMostGuns = 64;
constexpr std::size_t kLongestName = 40;
constexpr double kLargestNumber = 1e9;

// One gun's entry (or the top of the file) for the error line; the first fault found wins.
struct GunField {
    const json& entry;
    std::string where;  // "FILE: gun 2"
    std::string& error;

    // Returns false in every case, so a check can set the error and fail in one return statement.
    bool refuse(const char* field, const std::string& what) const {
        error = where + ": field \"" + field + "\" " + what;
        return false;
    }
    // A finite number of at least `min`; a whole one when `whole`. Absent: `fallback` when given.
    bool number(const char* field, double min, bool whole, std::optional<double> fallback, double& v) const {
        // Looked up first because reading an absent key of a const json value is not allowed. A
        // fallback is taken as it is, without the range checks.
        if (!entry.contains(field)) {
            if (!fallback) return refuse(field, "is missing");
            v = *fallback;
            return true;
        }
        const json& x = entry[field];
        if (!x.is_number() || !std::isfinite(x.get<double>())) return refuse(field, "must be a number");
        // A number written with a decimal point, such as 3.0, is refused here too, since the
        // parser stores it as floating point.
        if (whole && !x.is_number_integer()) return refuse(field, "must be a whole number");
        v = x.get<double>();
        if (v < min) return refuse(field, "must be at least " + formatNumber(min));
        if (v > kLargestNumber) return refuse(field, "must be at most " + formatNumber(kLargestNumber));
        return true;
    }
    bool whole(const char* field, int min, std::optional<int> fallback, int& out) const {
        double v = 0;
        if (!number(field, min, true, fallback ? std::optional<double>(*fallback) : std::nullopt, v))
            return false;
        // The cast cannot overflow: number has held the value to at most 1e9, below the int limit
        // of about 2.1e9.
        out = static_cast<int>(v);
        return true;
    }
    bool real(const char* field, float min, std::optional<float> fallback, float& out) const {
        double v = 0;
        if (!number(field, min, false, fallback, v)) return false;
        out = static_cast<float>(v);
        return true;
    }
};

// Stops at the first fault, so after false w may be half filled; loadGunsFile drops it then. An
// absent kind, scope or look leaves what w had by default.
bool readGun(const json& g, const std::string& where, Weapon& w, std::string& error) {
    if (!g.is_object()) {
        error = where + " is not an object";
        return false;
    }
    const GunField f{g, where, error};
    if (!f.whole("id", 0, std::nullopt, w.id)) return false;
    if (!g.contains("name") || !g["name"].is_string() || g["name"].get<std::string>().empty() ||
        characterCount(g["name"].get<std::string>()) > kLongestName)
        return f.refuse("name", "must be a text of 1 to " + std::to_string(kLongestName) + " characters");
    w.name = g["name"].get<std::string>();
    if (g.contains("kind")) {
        const json& k = g["kind"];
        const auto known = [&](const char* kind) { return k.is_string() && k.get<std::string>() == kind; };
        const auto* found = std::find_if(std::begin(kGunKinds), std::end(kGunKinds), known);
        if (found == std::end(kGunKinds))
            return f.refuse("kind", "must be one of rifle, shotgun, carbine, marksman");
        w.kind = k.get<std::string>();
        // The silhouette is taken from the same place in its own table, so the two tables must
        // keep the same order.
        w.silhouette = kGunSilhouettes[found - std::begin(kGunKinds)];
    }
    if (!f.real("damage", 0, std::nullopt, w.damage) ||
        !f.real("fireInterval", 0, std::nullopt, w.fireInterval) ||
        !f.whole("magazine", 1, std::nullopt, w.magazineSize) ||
        !f.whole("ammunition", 0, std::nullopt, w.ammo) || !f.real("zoom", 1, std::nullopt, w.zoomFov) ||
        !f.real("reloadTime", 0, 1.2f, w.reloadTime) || !f.real("range", 1, 200.f, w.range) ||
        !f.whole("price", 0, std::nullopt, w.price))
        return false;
    if (g.contains("scope")) {
        if (!g["scope"].is_boolean()) return f.refuse("scope", "must be true or false");
        w.scope = g["scope"].get<bool>();
    }
    if (g.contains("look") && !readGunLook(g["look"], where, w.look, error)) return false;
    w.bulletsLeft = w.magazineSize;
    return true;
}

}  // namespace

bool loadGunsFile(const std::filesystem::path& path, GunsFile& out, std::string& error) {
    const std::string file = path.string();
    auto text = data::readText(path, error);
    if (!text) return false;
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        error = file + ": not valid JSON";
        return false;
    }
    if (!j.is_object() || !j.contains("guns") || !j["guns"].is_array() || j["guns"].empty() ||
        j["guns"].size() > kMostGuns) {
        error = file + ": field \"guns\" must be a list of 1 to " + std::to_string(kMostGuns) + " guns";
        return false;
    }
    // Everything is read into a local and moved to out only at the end, so a refused file leaves
    // out as it was.
    GunsFile read;
    if (!GunField{j, file, error}.whole("freeCashReward", 0, read.freeCashReward, read.freeCashReward))
        return false;
    const json& list = j["guns"];
    std::vector<const json*> byId(list.size(), nullptr);
    read.guns.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = file + ": gun " + std::to_string(i);
        Weapon w;
        if (!readGun(list[i], where, w, error)) return false;
        // Ids are the shop's display places: 0 upward, each once, in any order in the file.
        const auto id = static_cast<std::size_t>(w.id);
        // With n guns, ids below n and none used twice, each place in read.guns gets filled: ids
        // 2, 0, 1 pass, while 0, 1, 3 fail because 3 is not below 3.
        if (id >= list.size()) {
            error = where + ": field \"id\" " + std::to_string(w.id) + " leaves a gap: the " +
                    std::to_string(list.size()) + " guns must have the ids 0 to " +
                    std::to_string(list.size() - 1);
            return false;
        }
        if (byId[id]) {
            error = where + ": field \"id\" " + std::to_string(w.id) + " is used twice";
            return false;
        }
        byId[id] = &list[i];
        read.guns[id] = std::move(w);
    }
    // The ids have no gaps by now, so fewer than two guns means id 1 is absent.
    if (read.guns.size() < 2) {
        error = file + ": field \"guns\" has no gun with id 1, the starting gun";
        return false;
    }
    out = std::move(read);
    return true;
}

namespace {
GameObject& makeImpactMark(App& app, GameObject* parent) {
    GameObject& o = app.createObject("ImpactMark", parent);
    auto& s = o.addComponent<Shape>();
    s.kind = ShapeKind::Sphere;
    s.size = glm::vec3(0.08f);
    s.color = {0.2f, 0.15f, 0.1f, 1.f};
    // This component is what releasePooledAttachments looks for to return the mark to the pool
    // before an item is destroyed.
    o.addComponent<BulletHoleDecal>();
    return o;
}
}  // namespace

const char* WeaponSet::describe(FireResult r) {
    switch (r) {
        case FireResult::Fired:
            return "fired";
        case FireResult::NoWeapon:
            return "no weapon";
        case FireResult::TooSoon:
            return "the fire interval has not passed";
        case FireResult::Reloading:
            return "reloading";
        case FireResult::Empty:
            return "out of ammunition";
        case FireResult::Dead:
            return "the player is dead";
    }
    return "";
}

WeaponSet::FireResult WeaponSet::Fire() {
    Weapon* w = current();
    auto* player = getComponent<FPSPlayer>();
    if (!w || !player) return FireResult::NoWeapon;
    if (player->dead) return FireResult::Dead;
    if (reloading) return FireResult::Reloading;
    const double now = app().time().time();
    // The small allowance keeps rounding in the clock from refusing a shot that is due at this
    // very moment.
    if (now + 1e-9 < nextShotTime_) return FireResult::TooSoon;
    if (w->bulletsLeft <= 0) {
        Reload();
        return w->ammo > 0 ? FireResult::Reloading : FireResult::Empty;
    }
    --w->bulletsLeft;
    ++shotsFired;
    nextShotTime_ = now + w->fireInterval;
    SoundPlayer::of(app()).playOneShot(app(), "shot", 0.9f);

    lastHit.clear();
    lastShot = ShotRecord{};
    lastShot.number = shotsFired;
    lastShot.time = now;
    const glm::vec3 origin = player->viewOrigin(), dir = player->viewDirection();
    RayFilter f;
    // The ray starts at the player's own view, so objects under the player's root are passed over.
    f.ignoreRoot = &gameObject().root();
    auto hit = PhysicsWorld::of(app()).raycast(origin, dir, w->range, f);
    if (hit && hit->ground) {
        // Into a hillside: the shot stops there and harms nothing beyond.
        lastHit = "ground";
        lastShot.point = hit->point;
    } else if (hit) {
        GameObject& target = hit->collider->gameObject();
        lastHit = target.path();
        // The mark sticks to what was hit and is given back to the pool a moment later (or when an
        // item carrying it is taken away).
        GameObject& mark = ObjectPool::of(app()).take("ImpactMark", makeImpactMark, hit->point);
        mark.setParent(&target, true);
        const std::uint64_t markId = mark.id();
        invoke("ImpactMark", 0.5, [this, markId] {
            // The mark is found again by id, as it may be gone half a second later and a kept
            // pointer would then dangle.
            if (GameObject* m = app().objectById(markId)) ObjectPool::of(app()).give(*m);
        });
        lastShot.point = hit->point;
        CreatureDamage* creature = target.getComponentInParent<CreatureDamage>();
        // Taken before the damage: a shot into a creature already at 0 hit points is not recorded
        // as a creature hit or a kill.
        const bool alive = creature && creature->hitPoints > 0;
        // Where on the part it struck, taken before a killing hit lays the creature down.
        const glm::vec3 struck(glm::inverse(target.transform.localToWorld()) * glm::vec4(hit->point, 1.f));
        // Only the first HitReceiver not yet destroyed on the object gets the damage, so one shot
        // does not count twice.
        for (auto& c : target.components())
            if (auto* r = dynamic_cast<HitReceiver*>(c.get()); r && !c->destroyed()) {
                lastShot.weakSpot = r->weakSpot();
                shotInFlight_ = shotsFired;
                r->ApplyDamage(w->damage, dir, player->transform().position(), &player->gameObject(), true,
                               false);
                shotInFlight_ = 0;
                break;
            }
        if (alive) {
            lastShot.hitCreature = true;
            lastShot.killed = creature->hitPoints <= 0;
            creature->Wound(target, struck);
        } else {
            // A receiver may have reported a weak spot on something that is not a living creature;
            // the record does not keep that.
            lastShot.weakSpot = false;
        }
    }
    // The last round starts the reload by itself; the result is still Fired, although reloading
    // may now be true.
    if (w->bulletsLeft == 0 && w->ammo > 0) Reload();
    return FireResult::Fired;
}

void WeaponSet::Reload() {
    Weapon* w = current();
    if (!w || reloading || w->bulletsLeft >= w->magazineSize || w->ammo <= 0) return;
    reloading = true;
    reloadStart_ = app().time().time();
    reloadEnd_ = reloadStart_ + w->reloadTime;
    SoundPlayer::of(app()).playOneShot(app(), "reload", 0.7f);
    // The rounds move only when this call runs. Its name must match the one SwitchWeapon cancels.
    invoke("Reload", w->reloadTime, [this] { finishReload(); });
}

void WeaponSet::finishReload() {
    reloading = false;
    Weapon* w = current();
    if (!w) return;
    // Takes what fits and what is there: a magazine of 5 with 2 left and 2 rounds of ammo takes
    // min(3, 2) = 2, ending with 4 and 0.
    int take = std::min(w->magazineSize - w->bulletsLeft, w->ammo);
    w->bulletsLeft += take;
    w->ammo -= take;
}

void WeaponSet::SwitchWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(weapons.size()) || index == currentWeapon) return;
    if (reloading) {
        // Without this the pending finishReload would fill the gun switched to, as it works on
        // whatever is in hand when it runs.
        cancelInvoke("Reload");
        reloading = false;
    }
    Zoom(false);
    currentWeapon = index;
    Weapon* w = current();
    if (w && w->bulletsLeft == 0) Reload();
}

void WeaponSet::Zoom(bool on) {
    zoomed = on && current() != nullptr;
}

void WeaponSet::awake() {
    if (!getComponent<ViewAngle>()) gameObject().addComponent<ViewAngle>();
    // Sets the field of view at once, so it does not wait for the first late update.
    lateUpdate();
}

void WeaponSet::lateUpdate() {
    if (auto* v = getComponent<ViewAngle>()) v->fieldOfView = fieldOfView();
}

bool WeaponSet::scoped() {
    const Weapon* w = current();
    return zoomed && w && w->scope;
}

float WeaponSet::reloadProgress() const {
    // Also keeps the division below from being by zero when the reload time is 0. A reload of 2
    // seconds begun at 10 gives 0.5 at 11.
    if (!reloading || reloadEnd_ <= reloadStart_) return 0;
    const double t = (app().time().time() - reloadStart_) / (reloadEnd_ - reloadStart_);
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

float WeaponSet::fieldOfView() const {
    if (!zoomed) return normalFov;
    // Needs a gun in hand whenever zoomed is true, which Zoom sees to by refusing to zoom without
    // one.
    const auto& w = weapons[static_cast<std::size_t>(currentWeapon)];
    return w.zoomFov;
}

}  // namespace fh
