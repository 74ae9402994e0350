// The kit's player.
#include "platform/kit/FPSPlayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/MinimapMarker.h"
#include "platform/kit/UsableItem.h"
#include "platform/kit/WeaponSet.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Minimap.h"
#include "platform/ui/Reticle.h"

namespace fh {

void FPSPlayer::awake() {
    camera_ = gameObject().child("Camera");
    if (!getComponent<Reticle>()) gameObject().addComponent<Reticle>();
    if (!getComponent<Minimap>()) gameObject().addComponent<Minimap>();
    showHud();
}

void FPSPlayer::lateUpdate() {
    showHud();
}

void FPSPlayer::showHud() {
    if (auto* r = getComponent<Reticle>()) {
        auto* weapons = getComponent<WeaponSet>();
        r->mode = dead                           ? Reticle::Mode::Hidden
                  : weapons && weapons->scoped() ? Reticle::Mode::Scope
                  : !crosshairVisible            ? Reticle::Mode::Hidden
                  : pickUpReticle                ? Reticle::Mode::PickUp
                                                 : Reticle::Mode::Crosshair;
    }
    if (auto* m = getComponent<Minimap>()) {
        m->centre = transform().position();
        m->heading = heading;
        m->blips.clear();
        if (markersVersion_ != app().componentsVersion()) {
            markers_ = app().findAll<MinimapMarker>(true);
            markersVersion_ = app().componentsVersion();
        }
        for (MinimapMarker* marker : markers_)
            if (marker->isActiveAndEnabled())
                m->blips.push_back({marker->transform().position(), marker->color});
    }
}

void FPSPlayer::start() {
    heading = transform().eulerAngles().y;
    pickUpReticle = false;
    crosshairPicture = kAimPicture;
    applyView();
    if (auto* h = kitHooks(app())) h->playerStarted(*this);
}

void FPSPlayer::ApplyDamage(float damage, const glm::vec3& attackerPosition, bool melee) {
    ApplyDamage(damage, nullptr, attackerPosition, melee);
}

void FPSPlayer::ApplyDamage(float damage, GameObject* attacker, const glm::vec3& attackerPosition,
                            bool melee) {
    if (hitPoints >= 1)
        if (auto* h = kitHooks(app())) h->playerDamaged(*this, attacker);
    if (dead || invulnerable || damage <= 0) return;
    hitPoints -= damage;
    if (hitPoints < 0) hitPoints = 0;
    if (onDamaged) onDamaged(damage, attackerPosition, melee);
    if (hitPoints <= 0) Die();
}

// The player stops where it stands: no walking, looking, firing or using from here on.
void FPSPlayer::Die() {
    if (dead) return;
    dead = true;
    app().input().lookActive = false;
    if (auto* w = getComponent<WeaponSet>()) w->Zoom(false);
    endSlowMotion();
    if (onDied) onDied();
    if (auto* h = kitHooks(app())) h->playerDied(*this);
}

glm::vec3 FPSPlayer::viewOrigin() const {
    return transform().position() + glm::vec3(0.f, eyeHeight, 0.f);
}

glm::vec3 FPSPlayer::viewDirection() const {
    return quatFromEuler({pitch, heading, 0.f}) * glm::vec3(0, 0, 1);
}

void FPSPlayer::LookAt(const glm::vec3& point) {
    glm::vec3 d = point - viewOrigin();
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-6f && std::abs(d.y) < 1e-6f) return;
    heading = glm::degrees(std::atan2(d.x, d.z));
    pitch = glm::degrees(std::atan2(-d.y, flat));
    applyView();
}

void FPSPlayer::applyView() {
    transform().setEulerAngles({0.f, heading, 0.f});
    if (camera_) camera_->transform.setLocalRotation(quatFromEuler({pitch, 0.f, 0.f}));
}

bool FPSPlayer::Use() {
    if (dead) return false;
    GameObject* o = usableInAim();
    if (!o) return false;
    for (GameObject* g = o; g; g = g->parent())
        for (auto& c : g->components())
            if (auto* item = dynamic_cast<UsableItem*>(c.get()); item && !c->destroyed()) {
                item->PickUpItem(gameObject());
                return true;
            }
    return false;
}

// Walking into a tree or a rock slides the player along it instead of through it.
void FPSPlayer::keepOutOfScenery() {
    auto* world = app().findService<PhysicsWorld>();
    auto* body = getComponent<Collider>();
    if (!world || !body || body->isTrigger()) return;
    transform().setPosition(transform().position() + world->pushOutOfScenery(body->worldShape()));
}

// Aiming at a thing lying in the grass is fiddly on a phone: the use ray keeps its length, but an
// item counts as aimed at when the ray passes within `useSlack` of its bounds. Of several, the one
// the ray reaches first; one behind a tree or a rock (a solid collider nearer along the line to
// it) is not reached.
GameObject* FPSPlayer::usableInAim() {
    constexpr std::string_view usable = "Usable";
    if (collidersVersion_ != app().componentsVersion() || usableTagsVersion_ != app().tagsVersion()) {
        app().findAll<Collider>(usableColliders_, true);
        std::erase_if(usableColliders_,
                      [&](const Collider* c) { return std::string_view(c->gameObject().tag()) != usable; });
        collidersVersion_ = app().componentsVersion();
        usableTagsVersion_ = app().tagsVersion();
    }
    const glm::vec3 eye = viewOrigin();
    const glm::vec3 dir = viewDirection();
    Collider* best = nullptr;
    float bestAt = 0;
    for (Collider* c : usableColliders_) {
        if (!c->isActiveAndEnabled()) continue;
        // The item's own shape, grown on every side.
        WorldShape grown = c->worldShape();
        if (grown.type == ShapeType::Box)
            grown.half += glm::vec3(useSlack);
        else
            grown.radius += useSlack;
        const std::optional<float> at = raycastShape(grown, eye, dir, useRange);
        if (!at || (best && *at >= bestAt) || !inPlainSight(*c)) continue;
        best = c;
        bestAt = *at;
    }
    return best ? &best->gameObject() : nullptr;
}

namespace {
bool sameThing(const GameObject& a, const GameObject& b) {
    for (const GameObject* g = &a; g; g = g->parent())
        if (g == &b) return true;
    for (const GameObject* g = &b; g; g = g->parent())
        if (g == &a) return true;
    return false;
}
}  // namespace

bool FPSPlayer::inPlainSight(const Collider& item) const {
    auto* world = app().findService<PhysicsWorld>();
    if (!world) return false;
    const glm::vec3 eye = viewOrigin();
    const WorldShape shape = item.worldShape();
    const Aabb box = boundsOf(shape);
    const glm::vec3 to = (box.min + box.max) * 0.5f - eye;
    const float length = glm::length(to);
    if (length < 1e-4f) return true;
    const glm::vec3 dir = to / length;
    // Up to where the line enters the item: anything solid before that stands in the way.
    const float surface = raycastShape(shape, eye, dir, length).value_or(length);
    RayFilter solid;
    solid.ignoreRoot = &gameObject();
    const auto hit = world->raycast(eye, dir, surface, solid);
    return !hit || hit->distance >= surface - 0.01f ||
           (hit->collider && sameThing(hit->collider->gameObject(), item.gameObject()));
}

void FPSPlayer::updateReticle() {
    GameObject* o = usableInAim();
    bool onItem = o != nullptr;
    if (onItem == pickUpReticle) return;
    pickUpReticle = onItem;
    crosshairPicture = onItem ? kPickUpPicture : kAimPicture;
    if (auto* h = kitHooks(app())) h->reticleChanged(*this, onItem);
}

void FPSPlayer::StartSlowMotion(float seconds) {
    if (app().time().timeScale() <= 0) return;  // a paused game stays paused
    slowMotionActive = true;
    ++slowMotionCount;
    slowMotionUntil_ = app().time().unscaledTime() + seconds;
    app().time().setTimeScale(slowMotionScale);
}

void FPSPlayer::endSlowMotion() {
    if (!slowMotionActive) return;
    slowMotionActive = false;
    // Someone else (a dialog) may have set the scale meanwhile: leave theirs alone.
    if (std::abs(app().time().timeScale() - slowMotionScale) < 1e-6) app().time().setTimeScale(1);
}

void FPSPlayer::onEnable() {
    app().input().lookActive = !dead;
}

void FPSPlayer::onDisable() {
    app().input().lookActive = false;
    endSlowMotion();
}

// A set trap bites each time the player steps into it; the trap stays set.
void FPSPlayer::onTriggerEnter(Collider& other) {
    if (!other.compareTag("trap")) return;
    Log::info("SelfTrapped");
    if (!invulnerable) ApplyDamage(trapDamage, nullptr, other.transform().position(), false);
}

void FPSPlayer::update() {
    if (slowMotionActive && app().time().unscaledTime() + 1e-9 >= slowMotionUntil_) endSlowMotion();
    auto* weapons = getComponent<WeaponSet>();
    app().input().lookActive = !dead;
    if (!dead) {
        Input& in = app().input();
        float dt = static_cast<float>(app().time().deltaTime());
        heading += in.lookDelta.x;
        pitch = std::clamp(pitch + in.lookDelta.y, -85.f, 85.f);
        applyView();
        glm::vec2 m = glm::clamp(in.moveAxis, glm::vec2(-1.f), glm::vec2(1.f));
        if (m.x != 0 || m.y != 0) {
            glm::quat yaw = quatFromEuler({0.f, heading, 0.f});
            glm::vec3 move = yaw * glm::vec3(m.x, 0.f, m.y);
            const float speed = in.running ? std::max(runSpeed, walkSpeed) : walkSpeed;
            transform().setPosition(transform().position() + move * speed * dt);
            keepOutOfScenery();
        }
        if (weapons && weapons->enabled()) {
            // Presses are queued (see Input), so even a click shorter than a frame is held here for
            // one frame and fires once.
            if (in.action(InputAction::Fire) && weapons->Fire() == WeaponSet::FireResult::Fired &&
                app().config().touchLog)
                Log::info("Shot " + std::to_string(weapons->shotsFired) + " (frame " +
                          std::to_string(app().time().frameCount()) + ")");
            // Zoomed while the button is held; the on-screen zoom button toggles between the edges.
            if (in.actionDown(InputAction::Zoom)) weapons->Zoom(true);
            if (in.actionUp(InputAction::Zoom)) weapons->Zoom(false);
            if (in.actionDown(InputAction::Reload)) weapons->Reload();
            int n = static_cast<int>(weapons->weapons.size());
            if (n > 0 && (in.actionDown(InputAction::NextWeapon) || in.wheel > 0))
                weapons->SwitchWeapon((weapons->currentWeapon + 1) % n);
            if (n > 0 && (in.actionDown(InputAction::PreviousWeapon) || in.wheel < 0))
                weapons->SwitchWeapon((weapons->currentWeapon + n - 1) % n);
        }
        if (in.actionDown(InputAction::Use)) Use();
        updateReticle();
    }
    // A scope takes the crosshair's place (from the frame it goes up); a gun without one aims over
    // its sights, the crosshair shown.
    const bool shown = !dead && !(weapons && weapons->scoped());
    crosshairVisible = shown;
    if (auto* h = kitHooks(app())) h->crosshairShown(*this, shown);
}

}  // namespace fh
