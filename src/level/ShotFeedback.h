// What the HUD answers a shot with: the hit marker over the crosshair (its own on a headshot), a
// short "Headshot" sign, the gun's name, the magazine refilling while a reload runs; and it moves the
// clock and the stars aside while a scope fills the middle of the screen.
#pragma once

#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Listeners.h"
#include "platform/core/TextValue.h"

namespace fh {

class GameObject;
class Image;
class Reticle;
class Text;
class WeaponSet;
struct PlayerHit;

enum class HitMarker { None, Hit, Headshot };
template <>
struct EnumNames<HitMarker> {
    static constexpr std::array<std::string_view, 3> names{"None", "Hit", "Headshot"};
};

class ShotFeedback : public Component {
public:
    static constexpr const char* kHeadshotText = "Headshot";

    WeaponSet* weapons = nullptr;
    Reticle* reticle = nullptr;
    Text* gunNameText = nullptr;
    GameObject* headshotSign = nullptr;
    GameObject* reloadIndicator = nullptr;  // shown while reloading
    Image* reloadFill = nullptr;            // the magazine's rounds, refilling to full over the reload
    // Moved to their scoped places while a scope is up, and back.
    GameObject* clock = nullptr;
    GameObject* stars = nullptr;
    glm::vec2 clockScopedOffset{0.f}, starsScopedOffset{0.f};

    float markerTime = 0.35f;   // seconds of real time a hit marker shows
    float headshotTime = 1.1f;  // and the headshot sign

    HitMarker hitMarker = HitMarker::None;  // the marker showing now
    // The player's gun shots answered with a marker: those that struck a living creature, and of
    // them those on a head zone. Not the level's levelsHeadshot, which counts every player hit on a
    // head zone, a dead body's and an explosion's included.
    int hits = 0;
    int headshots = 0;

    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void answerShot(const PlayerHit& hit);
    void moveForScope(bool scoped);

    Subscription playerHits_;
    double markerUntil_ = -1, headshotUntil_ = -1;
    bool movedForScope_ = false;
    glm::vec2 clockOffset_{0.f}, starsOffset_{0.f};
};

}  // namespace fh
