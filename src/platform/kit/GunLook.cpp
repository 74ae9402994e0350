// Reading a gun's look from the guns file, and the plain model for a gun without one.
#include "platform/kit/GunLook.h"

#include <array>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/json/DataFile.h"

namespace fh {

namespace {

using nlohmann::json;

constexpr std::size_t kMostParts = 48;  // the held gun's room, with the flash's solids beside them
constexpr double kMostMetres = 2;       // a size, offset or pivot: a gun is held at arm's length
constexpr double kMostTravel = 0.5;
constexpr double kMostScale = 4;  // the flash's size and the kick, against the usual

// Serves both as the lookup for word() and as the list of allowed names in its error text, so an
// entry added here is accepted and reported at once.
constexpr std::array<std::pair<std::string_view, ShapeKind>, 5> kShapes{{{"box", ShapeKind::Box},
                                                                         {"sphere", ShapeKind::Sphere},
                                                                         {"capsule", ShapeKind::Capsule},
                                                                         {"cylinder", ShapeKind::Cylinder},
                                                                         {"cone", ShapeKind::Cone}}};
constexpr std::array<std::pair<std::string_view, PartMotion>, 3> kMotions{
    {{"slide", PartMotion::Slide}, {"bolt", PartMotion::Bolt}, {"drop", PartMotion::Drop}}};

// Works on any table of name and value pairs; the kMotions table gives "slide", "bolt", "drop",
// each in quotes, in table order.
template <class Table>
std::string namesOf(const Table& table) {
    std::string out;
    for (const auto& [name, value] : table)
        out += (out.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    return out;
}

// The one error line for a field of the look: "<where>: field "look.<field>" <what>".
struct LookField {
    // Both members are references: the reader must not outlive the strings it was built from, and
    // refuse() can be const while still writing the caller's error.
    const std::string& where;
    std::string& error;

    // The result is false in every case, so a reader can set the error and fail in one return
    // statement. Field "parts[2].size" comes out as "look.parts[2].size".
    bool refuse(const std::string& field, const std::string& what) const {
        error = where + ": field \"look." + field + "\" " + what;
        return false;
    }
    // `n` numbers in [min, max] into the first channels of `out`; absent keeps `out` unless required.
    template <class Vec>
    bool numbers(const json& o, const char* key, const std::string& field, double min, double max,
                 bool required, Vec& out) const {
        const auto it = o.find(key);
        if (it == o.end()) return required ? refuse(field, "is missing") : true;
        // The length comes from the vector type, and any length but 3 is described as a colour, so
        // Vec has to be a three- or four-channel type.
        constexpr int n = Vec::length();
        const std::string shape = n == 3 ? "three numbers [x, y, z]" : "four numbers [r, g, b, a]";
        if (!it->is_array() || it->size() != n) return refuse(field, "must be " + shape);
        // Collected in a local first, so a bad third number does not leave the first two behind in
        // out.
        Vec read{};
        for (int i = 0; i < n; ++i) {
            double d = 0;
            std::string what;
            // Only the tail of the message, starting at "from ", is kept, so that it reads on
            // after "each".
            if (!data::numberIn((*it)[static_cast<std::size_t>(i)], min, max, d, what))
                return refuse(field, "must be " + shape + ", each " + what.substr(what.find("from ")));
            read[i] = static_cast<float>(d);
        }
        out = read;
        return true;
    }
    // Always optional: a missing key succeeds and leaves the default that the caller put in out.
    bool number(const json& o, const char* key, const std::string& field, double min, double max,
                float& out) const {
        const auto it = o.find(key);
        if (it == o.end()) return true;
        double d = 0;
        std::string what;
        if (!data::numberIn(*it, min, max, d, what)) return refuse(field, what);
        out = static_cast<float>(d);
        return true;
    }
    template <class Table, class Value>
    bool word(const json& o, const char* key, const std::string& field, const Table& table,
              Value& out) const {
        const auto it = o.find(key);
        if (it == o.end()) return true;
        // The type check comes first because get<std::string>() throws on a value that is not a
        // string; such a value falls through to the same refusal as an unknown word. The match is
        // exact, including case.
        if (it->is_string())
            for (const auto& [name, value] : table)
                if (it->get<std::string>() == name) {
                    out = value;
                    return true;
                }
        return refuse(field, "must be one of " + namesOf(table) + ", not " + data::echoJson(*it));
    }
};

// What a moving part moves on when the file does not say: a magazine on a reload, the rest on a shot.
bool readWhen(const json& p, const std::string& field, const LookField& f, GunPart& part) {
    // Needs part.motion to be read already, since the default follows from it: a drop gets
    // onReload, a slide or bolt gets onFire.
    const auto on = p.find("on");
    if (on == p.end()) {
        part.onReload = part.motion == PartMotion::Drop;
        part.onFire = part.motion != PartMotion::Drop && part.motion != PartMotion::None;
        return true;
    }
    const std::string expected = "must be a list of \"fire\" and \"reload\", not " + data::echoJson(*on);
    if (!on->is_array() || on->empty() || on->size() > 2) return f.refuse(field, expected);
    for (const json& w : *on) {
        // Comparing a json value with a string literal is simply false for a number or object, so
        // those end in the refusal too. A word given twice sets the same flag again and does no
        // harm.
        if (w == "fire")
            part.onFire = true;
        else if (w == "reload")
            part.onReload = true;
        else
            return f.refuse(field, expected);
    }
    return true;
}

bool readPart(const json& p, const std::string& at, const LookField& f, GunPart& part) {
    if (!p.is_object()) return f.refuse(at, "must be an object");
    // Checked apart because word() takes a missing key as success, which would quietly leave the
    // part a box.
    if (!p.contains("shape")) return f.refuse(at + ".shape", "is missing");
    // The chain stops at the first failure, so the error names the first bad field in this order.
    // Motion has to be read here, before the defaults below depend on it.
    if (!f.word(p, "shape", at + ".shape", kShapes, part.shape) ||
        !f.numbers(p, "size", at + ".size", 0, kMostMetres, true, part.size) ||
        !f.numbers(p, "offset", at + ".offset", -kMostMetres, kMostMetres, false, part.offset) ||
        !f.numbers(p, "rotation", at + ".rotation", -360, 360, false, part.rotation) ||
        !f.numbers(p, "color", at + ".color", 0, 1, true, part.color) ||
        !f.word(p, "moves", at + ".moves", kMotions, part.motion))
        return false;
    // The range given for the size starts at 0, so a zero extent, which would flatten the solid,
    // is ruled out here.
    if (part.size.x <= 0 || part.size.y <= 0 || part.size.z <= 0)
        return f.refuse(at + ".size", "must be above 0");
    // Defaults that the reads at the end may overwrite, so they must come after the offset and
    // before those reads. A bolt at offset [0.03, 0.02, 0.1] turns about the line x = 0, y = 0.02,
    // on the gun's middle plane, and not about its own centre.
    part.pivot = {0.f, part.offset.y, part.offset.z};
    part.travel = part.motion == PartMotion::Drop ? 0.12f : 0.05f;
    if (part.motion == PartMotion::None) {
        // Refused and not ignored, so that a forgotten "moves" shows up as an error instead of a
        // part that stays still.
        for (const char* key : {"on", "travel", "pivot"})
            if (p.contains(key))
                return f.refuse(at + "." + key, "is for a part that moves: give it \"moves\"");
        return true;
    }
    return readWhen(p, at + ".on", f, part) &&
           f.number(p, "travel", at + ".travel", 0, kMostTravel, part.travel) &&
           f.numbers(p, "pivot", at + ".pivot", -kMostMetres, kMostMetres, false, part.pivot);
}

GunPart solid(ShapeKind shape, glm::vec3 size, glm::vec3 offset, glm::vec4 color) {
    return {.shape = shape, .size = size, .offset = offset, .color = color};
}

}  // namespace

GunLook plainGunLook(bool scope) {
    const glm::vec4 metal{0.16f, 0.16f, 0.18f, 1.f}, dark{0.09f, 0.09f, 0.1f, 1.f},
        wood{0.46f, 0.29f, 0.15f, 1.f};
    GunLook look;
    // The solids join end to end along z: stock -0.26 to 0, receiver 0 to 0.22, barrel 0.22 to
    // 0.68, with the muzzle point 0.02 beyond the barrel's end.
    look.parts.push_back(solid(ShapeKind::Box, {0.05f, 0.08f, 0.26f}, {0.f, -0.025f, -0.13f}, wood));
    look.parts.push_back(solid(ShapeKind::Box, {0.055f, 0.07f, 0.22f}, {0.f, 0.f, 0.11f}, metal));
    look.parts.push_back(solid(ShapeKind::Cylinder, {0.026f, 0.026f, 0.46f}, {0.f, 0.015f, 0.45f}, dark));
    // Its top, -0.065 + 0.03 = -0.035, meets the receiver's underside. This model skips
    // readPart(), so motion, flag and travel are set by hand; without onReload the view model
    // would not move it on a reload.
    GunPart magazine = solid(ShapeKind::Box, {0.035f, 0.06f, 0.05f}, {0.f, -0.065f, 0.13f}, dark);
    magazine.motion = PartMotion::Drop;
    magazine.onReload = true;
    magazine.travel = 0.12f;
    look.parts.push_back(magazine);
    if (scope) {
        look.parts.push_back(solid(ShapeKind::Cylinder, {0.045f, 0.045f, 0.24f}, {0.f, 0.07f, 0.12f}, dark));
        // The mount spans y 0.03 to 0.06, overlapping the receiver's top at 0.035 and the scope's
        // underside at 0.0475, so no gap shows.
        look.parts.push_back(solid(ShapeKind::Box, {0.02f, 0.03f, 0.08f}, {0.f, 0.045f, 0.12f}, metal));
    }
    look.muzzle = {0.f, 0.015f, 0.7f};
    return look;
}

bool readGunLook(const json& look, const std::string& where, GunLook& out, std::string& error) {
    const LookField f{where, error};
    if (!look.is_object()) {
        error = where + ": field \"look\" must be an object with \"parts\" and \"muzzle\"";
        return false;
    }
    const auto parts = look.find("parts");
    if (parts == look.end()) return f.refuse("parts", "is missing");
    // An empty list is refused because the view model takes empty parts to mean that the gun has
    // no look and draws the plain model.
    if (!parts->is_array() || parts->empty() || parts->size() > kMostParts)
        return f.refuse("parts", "must be a list of 1 to " + std::to_string(kMostParts) + " parts");
    // Starts with the struct's defaults, which stay for each optional field that is absent, and is
    // moved to out only once everything has passed.
    GunLook read;
    for (std::size_t i = 0; i < parts->size(); ++i) {
        GunPart part;
        if (!readPart((*parts)[i], "parts[" + std::to_string(i) + "]", f, part)) return false;
        read.parts.push_back(part);
    }
    if (!f.numbers(look, "muzzle", "muzzle", -kMostMetres, kMostMetres, true, read.muzzle) ||
        !f.numbers(look, "ejection", "ejection", -kMostMetres, kMostMetres, false, read.ejection) ||
        !f.number(look, "flash", "flash", 0, kMostScale, read.flash) ||
        !f.number(look, "kick", "kick", 0, kMostScale, read.kick))
        return false;
    // The shell may be left out as a whole, keeping the default size and colour, but once given it
    // needs both.
    if (const auto shell = look.find("shell"); shell != look.end()) {
        if (!shell->is_object()) return f.refuse("shell", "must be an object with \"size\" and \"color\"");
        if (!f.numbers(*shell, "size", "shell.size", 0, kMostMetres, true, read.shellSize) ||
            !f.numbers(*shell, "color", "shell.color", 0, 1, true, read.shellColor))
            return false;
        if (read.shellSize.x <= 0 || read.shellSize.y <= 0 || read.shellSize.z <= 0)
            return f.refuse("shell.size", "must be above 0");
    }
    out = std::move(read);
    return true;
}

}  // namespace fh
