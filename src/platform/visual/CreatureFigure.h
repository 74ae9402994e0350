// What a creature is built like, for the renderer: a low-poly animal of rigid parts (torso, neck, head,
// four legs of two segments, tail, ears, antlers or horns) in the proportions and colours its content
// gives, fitted to the body the simulation gave it. The scene builder attaches one to a creature whose
// kind has a model; the renderer poses its parts from the creature's Posture and how far it moved.
// Headless runs ignore it, and nothing here feeds back into the simulation.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

class App;

enum class EarShape { None, Pointed, Round };
enum class CrownShape { None, Antlers, Horns };
enum class TailShape { Short, Bushy, Thin };
enum class IdleHabit { Sniff, Graze };

// A kind's build, as its content writes it: lengths are shares of the kind's size (width, height,
// length), so one model serves a kind at any size.
struct FigureModel {
    glm::vec4 fur{0.5f, 0.4f, 0.3f, 1.f};
    glm::vec4 underside{0.7f, 0.6f, 0.5f, 1.f};  // the muzzle
    glm::vec4 crownColor{0.85f, 0.8f, 0.68f, 1.f};
    // Markings over the fur, each drawn only when given: a saddle over the back, a patch along the
    // belly, one over the hindquarters. Lighter or darker than the fur, they keep a kind's pattern
    // readable from afar, where the fog has taken most of its colour.
    std::optional<glm::vec4> back, belly, rump;
    glm::vec3 torso{0.8f, 0.32f, 0.8f};  // of width, height, length
    float legHeight = 0.45f;             // the torso's underside above the ground, of the height
    float legWidth = 0.16f;              // of the width
    float neckWidth = 0.3f;              // of the width
    float hunch = 0;                     // 0 a level back, 1 a hump over the shoulders
    float snout = 0.5f;                  // the muzzle's length, 0 to 1 of what the head zone leaves
    EarShape ears = EarShape::Pointed;
    float earSize = 0.5f;  // of the head zone's radius
    CrownShape crown = CrownShape::None;
    float crownSize = 0.5f;  // of the height
    TailShape tail = TailShape::Short;
    float tailLength = 0.2f;  // of the length
    IdleHabit idle = IdleHabit::Sniff;
    float walkStride = 1.5f;  // the ground a full walking cycle covers, of the hip's height
    float runStride = 3.4f;   // the same running
};

class CreatureFigure : public Component {
public:
    FigureModel model;
    glm::vec3 size{1.f, 1.5f, 2.f};  // the kind's width, height and length in metres
    // The head zone the simulation hits against, in the creature's own axes: the model's head is
    // drawn inside it in every pose a player shoots at.
    glm::vec3 headCentre{0.f, 1.3f, 1.1f};
    float headRadius = 0.25f;
    std::uint64_t headZone = 0;  // the head zone's object: marks left on it move with the model's head
    glm::vec4 mark{1.f};         // the side's colour (friend or foe), worn as a collar
    float runAbove = 3.5f;       // ground speed (m/s) from which it runs rather than walks
    bool hostile = false;        // reddens while it hunts; never lowers its head out of its zone
};

// Whether creatures move their parts (walk cycles, idles, flinches): on by default. A look setting of
// the app's; off, each stands in its rest pose. Either way the simulation is the same.
class CreatureMotion {
public:
    static CreatureMotion& of(App& app);
    static bool animated(const App& app);
    bool on = true;
};

}  // namespace fh
