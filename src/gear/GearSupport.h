// What the gear components share: finding the player, the HUD counter of each kind of gear, the
// pick-up sounds, and keeping items out of the player's way.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace fh {

class App;
class Component;
class FPSPlayer;

enum class GearKind { Camera, Meat, Trap };

// The player the main camera belongs to (any player when no camera is tagged "MainCamera").
FPSPlayer* findGearPlayer(App& app);
int& gearInHand(FPSPlayer& player, GearKind kind);
int gearMaximum(const FPSPlayer& player, GearKind kind);
// Writes "in hand/maximum" to the HUD text of that kind; skipped without a HUD text or a player.
void showGearCount(App& app, GearKind kind, FPSPlayer* player);
// A positional one-shot at volume 0.75, spatial blend 1, pitch 1, distances 1 to 500; an empty clip
// is skipped.
void playGearSound(App& app, const std::string& clip, const glm::vec3& position);
// The item's colliders no longer meet the player's capsule, so the player walks through it.
void ignorePlayerCapsule(Component& item, FPSPlayer* player);

}  // namespace fh
