// The gun in the player's hands.
#include "platform/kit/GunViewModel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/App.h"
#include "platform/core/Transform.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/visual/Shape.h"

namespace fh {

namespace {

const glm::vec4 kMetal{0.16f, 0.16f, 0.18f, 1.f};
const glm::vec4 kDarkMetal{0.09f, 0.09f, 0.1f, 1.f};
const glm::vec4 kWood{0.46f, 0.29f, 0.15f, 1.f};
const glm::vec4 kPolymer{0.22f, 0.24f, 0.2f, 1.f};
// Brighter than white: the sun's light on it saturates, so the flash glows instead of being shaded.
const glm::vec4 kFlash{3.f, 2.7f, 1.6f, 0.85f};

// One part: a box, or a cylinder lying along +z (`size` x is its diameter, z its length).
GameObject& part(App& app, GameObject& parent, const std::string& name, ShapeKind kind, glm::vec3 centre,
                 glm::vec3 size, glm::vec4 color) {
    GameObject& o = app.createObject(name, &parent);
    o.transform.localPosition = centre;
    auto& s = o.addComponent<Shape>();
    s.kind = kind;
    s.color = color;
    if (kind == ShapeKind::Cylinder) {
        o.transform.localRotation = quatFromEuler({90.f, 0.f, 0.f});
        s.size = {size.x, size.z, size.x};
    } else {
        s.size = size;
    }
    return o;
}

struct Layout {
    float barrelLength, barrelWidth, bodyLength, stockLength, magazineDepth;
    glm::vec4 stock;
    bool pump, grip;
};

Layout layoutFor(const std::string& kind) {
    if (kind == "shotgun") return {0.42f, 0.038f, 0.2f, 0.24f, 0.f, kWood, true, false};
    if (kind == "carbine") return {0.26f, 0.026f, 0.22f, 0.16f, 0.14f, kPolymer, false, true};
    if (kind == "marksman") return {0.62f, 0.024f, 0.26f, 0.26f, 0.07f, kWood, false, false};
    return {0.46f, 0.024f, 0.22f, 0.26f, 0.06f, kWood, false, false};  // a rifle
}

}  // namespace

GameObject& GunViewModel::build(App& app, GameObject& parent, const Weapon& gun) {
    const Layout l = layoutFor(gun.kind);
    GameObject& root = app.createObject("Gun", &parent);
    // Laid out at full size, held at a little over half: in the view it reads as a gun in hand
    // without filling the lower right of the screen.
    root.transform.localScale = glm::vec3(0.55f);
    part(app, root, "Stock", ShapeKind::Box, {0.f, -0.025f, -l.stockLength / 2},
         {0.05f, 0.08f, l.stockLength}, l.stock);
    part(app, root, "Body", ShapeKind::Box, {0.f, 0.f, l.bodyLength / 2}, {0.055f, 0.07f, l.bodyLength},
         kMetal);
    const float barrelStart = l.bodyLength;
    part(app, root, "Barrel", ShapeKind::Cylinder, {0.f, 0.015f, barrelStart + l.barrelLength / 2},
         {l.barrelWidth, 0.f, l.barrelLength}, kDarkMetal);
    if (l.pump)
        part(app, root, "Pump", ShapeKind::Box, {0.f, -0.03f, barrelStart + l.barrelLength * 0.35f},
             {0.05f, 0.04f, 0.16f}, kWood);
    if (l.grip)
        part(app, root, "Grip", ShapeKind::Box, {0.f, -0.07f, 0.03f}, {0.04f, 0.09f, 0.04f}, kPolymer);
    if (gun.scope) {
        part(app, root, "Scope", ShapeKind::Cylinder, {0.f, 0.07f, l.bodyLength * 0.55f},
             {0.045f, 0.f, 0.24f}, kDarkMetal);
        part(app, root, "ScopeMount", ShapeKind::Box, {0.f, 0.045f, l.bodyLength * 0.55f},
             {0.02f, 0.03f, 0.08f}, kMetal);
    }
    if (l.magazineDepth > 0)
        part(app, root, "Magazine", ShapeKind::Box, {0.f, -0.035f - l.magazineDepth / 2, l.bodyLength * 0.6f},
             {0.035f, l.magazineDepth, 0.05f}, kDarkMetal);
    else  // a tube magazine under the barrel
        part(app, root, "Magazine", ShapeKind::Cylinder, {0.f, -0.012f, barrelStart + l.barrelLength * 0.3f},
             {0.03f, 0.f, l.barrelLength * 0.6f}, kMetal);
    GameObject& muzzle = app.createObject("Muzzle", &root);
    muzzle.transform.localPosition = {0.f, 0.015f, barrelStart + l.barrelLength + 0.04f};
    auto& flash = muzzle.addComponent<Shape>();
    flash.kind = ShapeKind::Sphere;
    flash.size = glm::vec3(0.07f + l.barrelWidth * 1.5f);
    flash.color = kFlash;
    flash.setEnabled(false);
    return root;
}

void GunViewModel::rebuild(const Weapon& gun) {
    if (GameObject* old = app().objectById(gunId_)) app().destroy(*old);
    GameObject& root = build(app(), gameObject(), gun);
    gunId_ = root.id();
    GameObject* muzzle = root.child("Muzzle");
    muzzleId_ = muzzle ? muzzle->id() : 0;
    GameObject* mag = root.child("Magazine");
    magazineId_ = mag ? mag->id() : 0;
    if (mag) magazineRest_ = mag->transform.localPosition;
    shownKind = gun.kind;
    shownGun = gun.id;
}

void GunViewModel::lateUpdate() {
    auto* weapons = gameObject().getComponentInParent<WeaponSet>();
    auto* player = gameObject().getComponentInParent<FPSPlayer>();
    Weapon* gun = weapons ? weapons->current() : nullptr;
    const float dt = static_cast<float>(app().time().deltaTime());
    const double now = app().time().time();
    if (gun && (gun->id != shownGun || gun->kind != shownKind || !app().objectById(gunId_))) rebuild(*gun);
    if (weapons && weapons->shotsFired != lastShot_) {
        // A shot since the last frame: a new one kicks, a switch of guns does not count twice.
        if (weapons->shotsFired > lastShot_) {
            kick = 1;
            flashUntil_ = now + kFlashTime;
        }
        lastShot_ = weapons->shotsFired;
    }
    kick = std::max(0.f, kick - kick * kKickRecovery * dt - 0.5f * dt);
    shown = gun && weapons->enabled() && !(player && player->dead) && !weapons->scoped();
    flashShown = shown && now < flashUntil_;
    GameObject* root = app().objectById(gunId_);
    if (!root) return;
    root->setActive(shown);
    if (GameObject* muzzle = app().objectById(muzzleId_))
        if (auto* s = muzzle->getComponent<Shape>()) s->setEnabled(flashShown);
    if (shown) place(dt, *weapons);
}

void GunViewModel::place(float dt, const WeaponSet& weapons) {
    GameObject* root = app().objectById(gunId_);
    const float target = weapons.zoomed ? 1.f : 0.f;
    aim += (target - aim) * std::min(1.f, dt * 12.f);
    const float reload = weapons.reloadProgress();
    // Lowered and tipped while reloading: down fast, held, back up at the end.
    const float dip = weapons.reloading ? std::sin(std::clamp(reload, 0.f, 1.f) * 3.14159f) : 0.f;
    glm::vec3 at = glm::mix(hipPosition, aimPosition, aim);
    at += glm::vec3(-0.02f * dip, -0.03f * dip, -0.04f * kick);
    root->transform.localPosition = at;
    // Tipped over to the left, muzzle a little down, so the magazine side faces the player.
    root->transform.localRotation = quatFromEuler({-7.f * kick + 10.f * dip, 0.f, -35.f * dip});
    // The magazine drops out and comes back in, refilled, over the reload.
    if (GameObject* mag = app().objectById(magazineId_)) {
        mag->transform.localPosition = magazineRest_ + glm::vec3(0.f, -0.12f * dip, 0.f);
    }
}

}  // namespace fh
