// The player's guns and the guns file.
#include "platform/kit/WeaponSet.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/App.h"
#include "platform/json/DataFile.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/HitReceiver.h"
#include "platform/kit/ObjectPool.h"
#include "platform/kit/SoundPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/visual/Shape.h"

namespace fh {

bool loadGunsFile(const std::filesystem::path& path, std::vector<Weapon>& out, std::string& error) {
    auto text = data::readText(path, error);
    if (!text) return false;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        error = path.string() + ": not valid JSON";
        return false;
    }
    if (!j.is_object() || !j.contains("guns") || !j["guns"].is_array() || j["guns"].empty()) {
        error = path.string() + ": field \"guns\" must be a non-empty array";
        return false;
    }
    std::vector<Weapon> guns;
    for (std::size_t i = 0; i < j["guns"].size(); ++i) {
        const auto& g = j["guns"][i];
        std::string where = path.string() + ": gun " + std::to_string(i);
        if (!g.is_object()) {
            error = where + " is not an object";
            return false;
        }
        auto number = [&](const char* key, bool required, double def, double min, double& v) {
            if (!g.contains(key)) {
                if (required) error = where + ": field \"" + key + "\" is missing";
                v = def;
                return !required;
            }
            if (!g[key].is_number() || g[key].get<double>() < min) {
                error = where + ": field \"" + key + "\" must be a number of at least " + std::to_string(min);
                return false;
            }
            v = g[key].get<double>();
            return true;
        };
        Weapon w;
        double id, damage, interval, mag, ammo, zoom, reload, range;
        if (!number("id", true, 0, 0, id) || !number("damage", true, 0, 0, damage) ||
            !number("fireInterval", true, 0, 0, interval) || !number("magazine", true, 0, 1, mag) ||
            !number("ammunition", true, 0, 0, ammo) || !number("zoom", true, 0, 1, zoom) ||
            !number("reloadTime", false, 1.2, 0, reload) || !number("range", false, 200, 1, range))
            return false;
        if (!g.contains("name") || !g["name"].is_string()) {
            error = where + ": field \"name\" must be a text";
            return false;
        }
        w.id = static_cast<int>(id);
        w.name = g["name"].get<std::string>();
        w.damage = static_cast<float>(damage);
        w.fireInterval = static_cast<float>(interval);
        w.magazineSize = static_cast<int>(mag);
        w.bulletsLeft = w.magazineSize;
        w.ammo = static_cast<int>(ammo);
        w.zoomFov = static_cast<float>(zoom);
        w.reloadTime = static_cast<float>(reload);
        w.range = static_cast<float>(range);
        for (const Weapon& other : guns)
            if (other.id == w.id) {
                error = where + ": field \"id\" " + std::to_string(w.id) + " is used twice";
                return false;
            }
        guns.push_back(std::move(w));
    }
    out = std::move(guns);
    return true;
}

namespace {
GameObject& makeImpactMark(App& app, GameObject* parent) {
    GameObject& o = app.createObject("ImpactMark", parent);
    auto& s = o.addComponent<Shape>();
    s.kind = ShapeKind::Sphere;
    s.size = glm::vec3(0.08f);
    s.color = {0.2f, 0.15f, 0.1f, 1.f};
    s.style = "impact";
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
    const glm::vec3 origin = player->viewOrigin(), dir = player->viewDirection();
    RayFilter f;
    f.ignoreRoot = &gameObject().root();
    auto hit = PhysicsWorld::of(app()).raycast(origin, dir, w->range, f);
    if (hit) {
        GameObject& target = hit->collider->gameObject();
        lastHit = target.path();
        // The mark is given back to the pool a moment later.
        GameObject& mark = ObjectPool::of(app()).take("ImpactMark", makeImpactMark, hit->point);
        const std::uint64_t markId = mark.id();
        invoke("ImpactMark", 0.5, [this, markId] {
            if (GameObject* m = app().objectById(markId)) ObjectPool::of(app()).give(*m);
        });
        for (auto& c : target.components())
            if (auto* r = dynamic_cast<HitReceiver*>(c.get()); r && !c->destroyed()) {
                r->ApplyDamage(w->damage, dir, player->transform().position(), &player->gameObject(), true,
                               false);
                break;
            }
    }
    if (w->bulletsLeft == 0 && w->ammo > 0) Reload();
    return FireResult::Fired;
}

void WeaponSet::Reload() {
    Weapon* w = current();
    if (!w || reloading || w->bulletsLeft >= w->magazineSize || w->ammo <= 0) return;
    reloading = true;
    invoke("Reload", w->reloadTime, [this] { finishReload(); });
}

void WeaponSet::finishReload() {
    reloading = false;
    Weapon* w = current();
    if (!w) return;
    int take = std::min(w->magazineSize - w->bulletsLeft, w->ammo);
    w->bulletsLeft += take;
    w->ammo -= take;
}

void WeaponSet::SwitchWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(weapons.size()) || index == currentWeapon) return;
    if (reloading) {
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

float WeaponSet::fieldOfView() const {
    if (!zoomed) return normalFov;
    const auto& w = weapons[static_cast<std::size_t>(currentWeapon)];
    return w.zoomFov;
}

}  // namespace fh
