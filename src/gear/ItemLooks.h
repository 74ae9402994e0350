// What the gear is, as the content says it in data/items.json: each item's solids (shape, size,
// offset, colour), lying in a level and set down, the volume the use action finds an item by (or a set
// trap catches with) and the clips its pick-up plays, and the look of an edge climb's ledge; so the
// builders make what the file says and a designer restyles the gear without touching code.
//
// items.json: {"camera": look, "cameraPost": look, "meat": look, "setMeat": look, "trap": look,
//   "setTrap": look, "ledge": ledge (optional)}, each look {"parts": [part, ...]}, each part {"shape"
//   ("box", "sphere", "capsule", "cylinder", "cone" or "plane"), "size" [x, y, z] (full extents, above
//   0), "offset" [x, y, z] (optional), "color" [r, g, b, a] (each 0 to 1), "ring" {"count", "radius"}
//   (optional: `count` copies spaced evenly round the offset, `radius` out, the first towards +z)}.
//   The items picked up (camera, meat, trap) and the set trap may add "trigger" {"size" [x, y, z],
//   "offset" [x, y, z] (optional, [0, 0, 0])}; the items picked up may add "sounds" {"pickUp", "full"}: the
//   clips (named in sounds.json; "" for none) played as it is taken and as a full hand refuses it. The ledge:
//   {"mesh" ("rock" or "solid": a plain box), "color" [r, g, b, a]} (each optional), one solid filling the
//   ledge box the levels file gives. Every optional field left out keeps the value below.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/TextValue.h"
#include "platform/visual/Shape.h"

namespace fh {

class GameObject;

template <>
struct EnumNames<ShapeKind> {
    static constexpr std::array<std::string_view, 6> names{"box",      "sphere", "capsule",
                                                           "cylinder", "cone",   "plane"};
};

// One solid of an item; a ring stands for `ringCount` solids round `offset`.
struct ItemPart {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1.f};
    glm::vec3 offset{0.f};
    glm::vec4 color{1.f};
    int ringCount = 0;  // 0: one solid at `offset`
    float ringRadius = 0;
};

struct ItemLook {
    std::vector<ItemPart> parts;
};

// A trigger box round the item's origin.
struct ItemTrigger {
    glm::vec3 size{1.f};
    glm::vec3 offset{0.f};
};

// Clip names; empty for none.
struct ItemSounds {
    std::string pickUp = "pickup";
    std::string full = "full";
};

// The edge climb's ledge: one solid the size of the ledge's box.
struct LedgeLook {
    ShapeMesh mesh = ShapeMesh::Rock;
    glm::vec4 color{0.45f, 0.44f, 0.4f, 1.f};
};

// The looks of every gear item. The trail camera's solids are its model's, standing upright; a
// camera set down on a post adds `cameraPost` to them. The triggers are the items' pick-up volumes
// and the set trap's catching box, in the item's own frame (the camera's lies turned x = -90).
struct ItemLooks {
    ItemLook camera, cameraPost, meat, setMeat, trap, setTrap;
    ItemTrigger cameraTrigger{glm::vec3(0.5f), glm::vec3(0.f)};
    ItemTrigger meatTrigger{{0.6f, 0.4f, 0.6f}, {0.f, 0.2f, 0.f}};
    ItemTrigger trapTrigger{{0.7f, 0.4f, 0.7f}, {0.f, 0.2f, 0.f}};
    ItemTrigger setTrapTrigger{{1.f, 0.8f, 1.f}, {0.f, 0.4f, 0.f}};
    ItemSounds cameraSounds, meatSounds, trapSounds;
    LedgeLook ledge;
};

// Reads the file whole. On a fault returns false with `error` one line naming the file, the item,
// the part and the field; `out` is left untouched then.
bool loadItemLooks(const std::filesystem::path& path, ItemLooks& out, std::string& error);

// The look's solids added to `object` as Shape components, rings spread out.
void addItemShapes(GameObject& object, const ItemLook& look);

}  // namespace fh
