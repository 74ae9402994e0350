// Reading the gear's looks, and dressing an item's object in them.
#include "gear/ItemLooks.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/json/DataFile.h"
#include "platform/text/OutsideText.h"

namespace fh {

namespace {

using json = nlohmann::json;
// Together with the ring limit this bounds what one look can create: 64 parts of 64 copies each
// make at most 4096 shapes.
constexpr std::size_t kMostParts = 64;
constexpr long long kMostInRing = 64;
constexpr double kMostMetres = 100;  // any size, offset or ring radius: gear is held in a hand

// Writes the one error line, "<file>: <where>: "<field>" <what>", and answers false.
struct Refusal {
    // Refers to the error string handed to loadItemLooks, so a Refusal passed down as const still
    // writes the caller's text. The object is only good for the length of that call.
    std::string& error;
    std::string file;
    bool operator()(const std::string& where, const std::string& field, const std::string& what) const {
        error = file + ": " + where + ": \"" + field + "\" " + what;
        return false;
    }
};

// Built from the enum's own name table, so a kind added there shows up in the error message
// without a change here. Each name is quoted and all but the first follow a comma.
std::string shapeList() {
    std::string out;
    for (std::string_view n : EnumNames<ShapeKind>::names)
        out += (out.empty() ? "\"" : ", \"") + std::string(n) + "\"";
    return out;
}

// `n` numbers, each within [min, max], into the first `n` channels of `out`.
template <class Vec>
bool numbersOf(const json& v, std::size_t n, double min, double max, Vec& out, std::string& what) {
    // Only 3 and 4 are expected for n; any other count would be described as a colour.
    const std::string shape = n == 3 ? "three numbers [x, y, z]" : "four numbers [r, g, b, a]";
    if (!v.is_array() || v.size() != n) {
        what = "must be " + shape;
        return false;
    }
    // The numbers are gathered aside and copied at the end, so out keeps its old value when a
    // later entry is refused.
    Vec r{};
    for (std::size_t i = 0; i < n; ++i) {
        double d = 0;
        if (!data::numberIn(v[i], min, max, d, what)) {
            // Keeps the tail of numberIn's message, from "from " on, to name the allowed range.
            // That wording is relied on: substr throws when find does not come upon "from ".
            what = "must be " + shape + ", each " + what.substr(what.find("from "));
            return false;
        }
        r[static_cast<int>(i)] = static_cast<float>(d);
    }
    out = r;
    return true;
}

// Shape, size and color must be given; offset and ring may be left out and then keep the defaults
// of ItemPart. The first problem met ends the reading, and part may be half filled by then, so the
// caller has to drop it on false.
bool readPart(const json& p, const std::string& where, const Refusal& refuse, ItemPart& part) {
    if (!p.is_object()) return refuse(where, "parts", "entries must be objects");
    std::string what;
    auto shape = p.find("shape");
    if (shape == p.end()) return refuse(where, "shape", "is missing");
    // The string test comes first because get<std::string> throws on any other JSON type. The
    // codec writes part.kind itself when it knows the name.
    if (!shape->is_string() || !FieldCodec<ShapeKind>::set(part.kind, shape->get<std::string>()))
        return refuse(where, "shape", "must be one of " + shapeList() + ", not " + data::echoJson(*shape));
    auto size = p.find("size");
    if (size == p.end()) return refuse(where, "size", "is missing");
    if (!numbersOf(*size, 3, 0, kMostMetres, part.size, what)) return refuse(where, "size", what);
    // numbersOf lets 0 through, since its range includes both ends. Testing the stored floats also
    // catches a number such as 1e-60, which is above 0 as a double but becomes 0 as a float.
    if (part.size.x <= 0 || part.size.y <= 0 || part.size.z <= 0)
        return refuse(where, "size", "must be above 0");
    if (auto offset = p.find("offset");
        offset != p.end() && !numbersOf(*offset, 3, -kMostMetres, kMostMetres, part.offset, what))
        return refuse(where, "offset", what);
    auto color = p.find("color");
    if (color == p.end()) return refuse(where, "color", "is missing");
    if (!numbersOf(*color, 4, 0, 1, part.color, what)) return refuse(where, "color", what);
    auto ring = p.find("ring");
    if (ring == p.end()) return true;
    if (!ring->is_object()) return refuse(where, "ring", "must be an object with \"count\" and \"radius\"");
    long long count = 0;
    double radius = 0;
    auto c = ring->find("count");
    // The missing case is tested first so that the end iterator is never followed, and it picks
    // its own message because what is filled only when wholeIn refuses. The count starts at 1, as
    // addItemShapes takes 0 to mean no ring.
    if (c == ring->end() || !data::wholeIn(*c, 1, kMostInRing, count, what))
        return refuse(where, "ring.count", c == ring->end() ? "is missing" : what);
    auto r = ring->find("radius");
    if (r == ring->end() || !data::numberIn(*r, 0, kMostMetres, radius, what))
        return refuse(where, "ring.radius", r == ring->end() ? "is missing" : what);
    // Set only after both values have passed, so a part never holds a count without its radius.
    part.ringCount = static_cast<int>(count);
    part.ringRadius = static_cast<float>(radius);
    return true;
}

// An item's look is required, and it is replaced only when the whole list of parts has been read.
// Parts are numbered from 0 in messages: a trap whose second part lacks a size is reported as item
// "trap", part 1: "size" is missing.
bool readLook(const json& root, const char* item, const Refusal& refuse, ItemLook& look) {
    const std::string where = std::string("item \"") + item + "\"";
    auto it = root.find(item);
    if (it == root.end()) return refuse("items", item, "is missing");
    if (!it->is_object()) return refuse("items", item, "must be an object with \"parts\"");
    auto parts = it->find("parts");
    if (parts == it->end()) return refuse(where, "parts", "is missing");
    if (!parts->is_array() || parts->empty() || parts->size() > kMostParts)
        return refuse(where, "parts", "must be a list of 1 to " + std::to_string(kMostParts) + " parts");
    ItemLook read;
    for (std::size_t i = 0; i < parts->size(); ++i) {
        ItemPart part;
        if (!readPart((*parts)[i], where + ", part " + std::to_string(i), refuse, part)) return false;
        read.parts.push_back(part);
    }
    look = std::move(read);
    return true;
}

// An item's "trigger", when it gives one.
bool readTrigger(const json& item, const std::string& where, const Refusal& refuse, ItemTrigger& out) {
    // Leaving the trigger out is no error and leaves the target untouched. Once it is given, its
    // size is required while its offset stays optional.
    auto t = item.find("trigger");
    if (t == item.end()) return true;
    if (!t->is_object()) return refuse(where, "trigger", "must be an object with \"size\" and \"offset\"");
    std::string what;
    ItemTrigger read;
    auto size = t->find("size");
    if (size == t->end()) return refuse(where, "trigger.size", "is missing");
    if (!numbersOf(*size, 3, 0, kMostMetres, read.size, what)) return refuse(where, "trigger.size", what);
    if (read.size.x <= 0 || read.size.y <= 0 || read.size.z <= 0)
        return refuse(where, "trigger.size", "must be above 0");
    if (auto offset = t->find("offset");
        offset != t->end() && !numbersOf(*offset, 3, -kMostMetres, kMostMetres, read.offset, what))
        return refuse(where, "trigger.offset", what);
    out = read;
    return true;
}

// An item's "sounds", when it gives them: each a clip name, "" for none.
bool readSounds(const json& item, const std::string& where, const Refusal& refuse, ItemSounds& out) {
    auto s = item.find("sounds");
    if (s == item.end()) return true;
    if (!s->is_object()) return refuse(where, "sounds", "must be an object with \"pickUp\" and \"full\"");
    // Starts from the present values, so giving only "full" changes that clip and leaves "pickUp"
    // as it was.
    ItemSounds read = out;
    for (const auto& [key, value] : s->items()) {
        // Picks the member the key stands for. Any other key gives nullptr and is refused, so a
        // misspelling such as "pickup" is reported and not passed over in silence.
        std::string* clip = key == "pickUp" ? &read.pickUp : key == "full" ? &read.full : nullptr;
        if (!clip) return refuse(where, "sounds", "\"" + quote(key) + "\" is not \"pickUp\" or \"full\"");
        // The type test has to come before get_ref, which throws when the value is not a string.
        if (!value.is_string() || value.get_ref<const std::string&>().size() > data::kMaxText)
            return refuse(where, "sounds." + key,
                          "must be a clip name of at most " + std::to_string(data::kMaxText) +
                              " characters, not " + data::echoJson(value));
        *clip = value.get<std::string>();
    }
    out = std::move(read);
    return true;
}

// The ledge and both of its fields are optional; whatever is not given keeps the value already in
// out.
bool readLedge(const json& root, const Refusal& refuse, LedgeLook& out) {
    auto it = root.find("ledge");
    if (it == root.end()) return true;
    const std::string where = "item \"ledge\"";
    if (!it->is_object()) return refuse("items", "ledge", "must be an object with \"mesh\" and \"color\"");
    LedgeLook read = out;
    if (auto mesh = it->find("mesh"); mesh != it->end()) {
        // Comparing JSON with a text is simply false for a number or a list, so values of a wrong
        // type reach the refusal below without a type test of their own.
        if (*mesh == "rock")
            read.mesh = ShapeMesh::Rock;
        else if (*mesh == "solid")
            read.mesh = ShapeMesh::Solid;
        else
            return refuse(where, "mesh", "must be \"rock\" or \"solid\", not " + data::echoJson(*mesh));
    }
    std::string what;
    if (auto color = it->find("color"); color != it->end() && !numbersOf(*color, 4, 0, 1, read.color, what))
        return refuse(where, "color", what);
    out = read;
    return true;
}

}  // namespace

// All or nothing: everything is read into a local ItemLooks and moved to out only after the last
// check, so a failed load leaves the caller's looks as they were, with the reason in error.
bool loadItemLooks(const std::filesystem::path& path, ItemLooks& out, std::string& error) {
    const std::string file = path.string();
    auto text = data::readText(path, error);
    if (!text) return false;
    // The last argument turns exceptions off; bad JSON then comes back as a discarded value, which
    // is tested next.
    const json j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        error = file + ": is not valid JSON";
        return false;
    }
    if (!j.is_object()) {
        error = file + ": must hold an object with each item's look";
        return false;
    }
    const Refusal refuse{error, file};
    ItemLooks read;
    // Has to run before the triggers and sounds are read. Those use j[item] on a const object,
    // where nlohmann's operator[] must not be given a missing key, and readLook has by then made
    // sure that each of these items is present and an object.
    for (auto [item, look] : {std::pair{"camera", &read.camera}, std::pair{"cameraPost", &read.cameraPost},
                              std::pair{"meat", &read.meat}, std::pair{"setMeat", &read.setMeat},
                              std::pair{"trap", &read.trap}, std::pair{"setTrap", &read.setTrap}})
        if (!readLook(j, item, refuse, *look)) return false;
    auto where = [](const char* item) { return std::string("item \"") + item + "\""; };
    for (auto [item, trigger] :
         {std::pair{"camera", &read.cameraTrigger}, std::pair{"meat", &read.meatTrigger},
          std::pair{"trap", &read.trapTrigger}, std::pair{"setTrap", &read.setTrapTrigger}})
        if (!readTrigger(j[item], where(item), refuse, *trigger)) return false;
    for (auto [item, sounds] : {std::pair{"camera", &read.cameraSounds}, std::pair{"meat", &read.meatSounds},
                                std::pair{"trap", &read.trapSounds}})
        if (!readSounds(j[item], where(item), refuse, *sounds)) return false;
    if (!readLedge(j, refuse, read.ledge)) return false;
    out = std::move(read);
    return true;
}

// Only adds components: shapes already on the object stay, so a second call with the same look
// would double them.
void addItemShapes(GameObject& object, const ItemLook& look) {
    auto add = [&object](const ItemPart& part, glm::vec3 offset) {
        auto& s = object.addComponent<Shape>();
        s.kind = part.kind;
        s.size = part.size;
        s.offset = offset;
        s.color = part.color;
    };
    for (const ItemPart& part : look.parts) {
        if (part.ringCount == 0) {
            add(part, part.offset);
            continue;
        }
        // Spreads the copies evenly about the vertical axis through the part's offset, the first
        // one towards +z. With a count of 4 and a radius of 2 the step is 90 degrees, and the
        // copies lie at about (0, 0, 2), (2, 0, 0), (0, 0, -2) and (-2, 0, 0) from the offset.
        // They are moved but not turned.
        const float step = 360.f / static_cast<float>(part.ringCount);
        for (int i = 0; i < part.ringCount; ++i) {
            const float a = glm::radians(step * static_cast<float>(i));
            add(part,
                part.offset + glm::vec3(part.ringRadius * std::sin(a), 0.f, part.ringRadius * std::cos(a)));
        }
    }
}

}  // namespace fh
