// What a gun looks like in the player's hands, as the guns file says it: its solids and which of them
// move, how and when, where the muzzle flashes and where the spent shells leave. The view model poses
// these; nothing here knows a gun's kind or name.
//
// A gun's "look" in data/guns.json: {"parts": [part, ...], "muzzle" [x, y, z], "ejection" [x, y, z]
// (optional), "flash" (optional, the flash's size, 1 by default), "kick" (optional, how far a shot
// throws the gun, 1 by default), "shell" {"size" [x, y, z], "color" [r, g, b, a]} (optional)}; a part
// {"shape" ("box", "sphere", "capsule", "cylinder" or "cone"), "size" [x, y, z], "offset" [x, y, z]
// (optional), "rotation" [x, y, z] degrees (optional), "color" [r, g, b, a], "moves" ("slide", "bolt"
// or "drop", optional), "on" (a list of "fire" and "reload"), "travel" (metres), "pivot" [x, y, z]
// (a bolt's turning line, parallel to the barrel; optional)}. Gun space: x right, y up, z along the
// barrel towards the muzzle, in metres at full size; cylinders, capsules and cones lie along z.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/visual/Shape.h"

namespace fh {

// How a moving part moves. A slide goes back by its travel and forward again (a pump, a bolt
// carrier); a bolt turns up about its pivot, goes back, forward and turns down; a drop falls out by
// its travel and comes back (a magazine).
enum class PartMotion { None, Slide, Bolt, Drop };

struct GunPart {
    ShapeKind shape = ShapeKind::Box;
    glm::vec3 size{0.05f};
    glm::vec3 offset{0.f};
    glm::vec3 rotation{0.f};  // degrees, as a transform's Euler angles
    glm::vec4 color{1.f};
    PartMotion motion = PartMotion::None;
    bool onFire = false;    // cycles after each shot, within the gun's fire interval
    bool onReload = false;  // moves during a reload, within the reload time
    float travel = 0;       // metres
    glm::vec3 pivot{0.f};   // a bolt turns about the line through here along z
};

struct GunLook {
    std::vector<GunPart> parts;  // empty: the plain model stands in
    glm::vec3 muzzle{0.f, 0.015f, 0.7f};
    glm::vec3 ejection{0.035f, 0.02f, 0.12f};
    float flash = 1;
    float kick = 1;
    glm::vec3 shellSize{0.012f, 0.012f, 0.045f};
    glm::vec4 shellColor{0.78f, 0.6f, 0.26f, 1.f};
};

// The model a gun without a look is drawn with: stock, receiver, barrel and a magazine that drops out
// on a reload, with a scope on top when the gun has one.
GunLook plainGunLook(bool scope);

// Reads a gun's "look" value. On a fault returns false with `error` = `where` + ": field \"look…\" …"
// naming the part and the field; `out` is left untouched then.
bool readGunLook(const nlohmann::json& look, const std::string& where, GunLook& out, std::string& error);

}  // namespace fh
