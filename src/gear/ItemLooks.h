// What the gear looks like, as the content says it in data/items.json: each item's solids (shape,
// size, offset, colour), lying in a level and set down, so the builders draw what the file says and
// a designer restyles the gear without touching code.
//
// items.json: {"camera": look, "cameraPost": look, "meat": look, "setMeat": look, "trap": look,
//   "setTrap": look}, each look {"parts": [part, ...]}, each part {"shape" ("box", "sphere",
//   "capsule", "cylinder", "cone" or "plane"), "size" [x, y, z] (full extents, above 0), "offset"
//   [x, y, z] (optional), "color" [r, g, b, a] (each 0 to 1), "ring" {"count", "radius"} (optional:
//   `count` copies spaced evenly round the offset, `radius` out, the first towards +z)}.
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

// The looks of every gear item. The trail camera's solids are its model's, standing upright; a
// camera set down on a post adds `cameraPost` to them.
struct ItemLooks {
    ItemLook camera, cameraPost, meat, setMeat, trap, setTrap;
};

// Reads the file whole. On a fault returns false with `error` one line naming the file, the item,
// the part and the field; `out` is left untouched then.
bool loadItemLooks(const std::filesystem::path& path, ItemLooks& out, std::string& error);

// The look's solids added to `object` as Shape components, rings spread out.
void addItemShapes(GameObject& object, const ItemLook& look);

}  // namespace fh
