// The checked field readers shared by the level module's content files.
#include "level/DataFields.h"

#include "platform/json/DataFile.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/text/OutsideText.h"

namespace fh::fields {

// Builds the line as file, place, quoted field and complaint, leaving out the place when it is
// empty. It returns false in every case, so the readers can return its result directly.
bool Where::refuse(const std::string& field, const std::string& what) const {
    // The first fault wins. Callers must start with an empty `error`, or an old message hides the
    // new one.
    if (!error->empty()) return false;
    *error = file + ": ";
    if (!place.empty()) *error += place + ": ";
    *error += "\"" + field + "\" " + what;
    return false;
}

// For faults of the file as a whole, where there is no place or field to name.
bool Where::refuseFile(const std::string& what) const {
    if (error->empty()) *error = file + ": " + what;
    return false;
}

std::optional<json> readJson(const std::filesystem::path& path, const Where& w) {
    std::string why;
    auto text = data::readText(path, why);
    if (!text) {
        // The message from readText is used as it stands, without the file name put in front.
        if (w.error->empty()) *w.error = why;
        return std::nullopt;
    }
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // is tested next.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        w.refuseFile("is not valid JSON");
        return std::nullopt;
    }
    return j;
}

// The pointer returned leads into `obj`, so it is good only while that JSON lives and is not
// changed. A field holding JSON null counts as present and is left for the type check of the
// caller. Null comes back only after the fault has been reported.
const json* need(const json& obj, const char* field, const Where& w) {
    auto it = obj.find(field);
    if (it == obj.end()) {
        w.refuse(field, "is missing");
        return nullptr;
    }
    return &*it;
}

// The number is checked as a long long and then narrowed, so `min` and `max` must themselves fit
// an int.
bool intOf(const json& v, const char* field, const Where& w, long long min, long long max, int& out) {
    long long n = 0;
    std::string what;
    if (!data::wholeIn(v, min, max, n, what)) return w.refuse(field, what);
    out = static_cast<int>(n);
    return true;
}

// When the field is missing, `need` has already written the error and the reading is skipped. The
// other need... functions for numbers, positions and sizes work the same way.
bool needInt(const json& obj, const char* field, const Where& w, long long min, long long max, int& out) {
    const json* v = need(obj, field, w);
    return v && intOf(*v, field, w, min, max, out);
}

// Leaves `out` as it is (the default) when the field is absent.
bool optInt(const json& obj, const char* field, const Where& w, long long min, long long max, int& out) {
    auto it = obj.find(field);
    return it == obj.end() || intOf(*it, field, w, min, max, out);
}

// Checked as a double, then narrowed to float; `out` changes only on success.
bool numberOf(const json& v, const char* field, const Where& w, double min, double max, float& out) {
    double d = 0;
    std::string what;
    if (!data::numberIn(v, min, max, d, what)) return w.refuse(field, what);
    out = static_cast<float>(d);
    return true;
}

bool needNumber(const json& obj, const char* field, const Where& w, double min, double max, float& out) {
    const json* v = need(obj, field, w);
    return v && numberOf(*v, field, w, min, max, out);
}

// An absent field succeeds without touching `out`, so the caller must put the default there
// beforehand.
bool optNumber(const json& obj, const char* field, const Where& w, double min, double max, float& out) {
    auto it = obj.find(field);
    return it == obj.end() || numberOf(*it, field, w, min, max, out);
}

// Three numbers, each within [min, max]: positions within the world, sizes and angles within theirs.
bool vec3Of(const json& v, const char* field, const Where& w, double min, double max, glm::vec3& out) {
    // Type and count are settled here, which leaves only the range for numberIn to refuse below.
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        return w.refuse(field, "must be three numbers [x, y, z]");
    glm::vec3 r;
    for (int i = 0; i < 3; ++i) {
        double d = 0;
        std::string what;
        // Reuses the tail of numberIn's range message, starting at "from ". That wording matters:
        // substr throws if the text is not found.
        if (!data::numberIn(v[static_cast<std::size_t>(i)], min, max, d, what))
            return w.refuse(field,
                            "must be three numbers [x, y, z], each " + what.substr(what.find("from ")));
        r[i] = static_cast<float>(d);
    }
    // Written in one go, so a bad z does not leave a new x and y behind.
    out = r;
    return true;
}

// The same limit holds on each axis, in both directions from the origin.
bool positionOf(const json& v, const char* field, const Where& w, glm::vec3& out) {
    return vec3Of(v, field, w, -PhysicsWorld::kWorldLimit, PhysicsWorld::kWorldLimit, out);
}

bool needPosition(const json& obj, const char* field, const Where& w, glm::vec3& out) {
    const json* v = need(obj, field, w);
    return v && positionOf(*v, field, w, out);
}

// The range check lets 0 through, so the second test is what refuses a flat box. `out` has been
// written by then: on that fault it holds the refused size, and callers must not use it.
bool sizeOf(const json& v, const char* field, const Where& w, glm::vec3& out) {
    if (!vec3Of(v, field, w, 0, kMaxSize, out)) return false;
    if (out.x <= 0 || out.y <= 0 || out.z <= 0) return w.refuse(field, "must be above 0");
    return true;
}

bool needSize(const json& obj, const char* field, const Where& w, glm::vec3& out) {
    const json* v = need(obj, field, w);
    return v && sizeOf(*v, field, w, out);
}

// `out` is filled before the two length checks, so after a false return its text may be one that
// was refused.
bool needText(const json& obj, const char* field, const Where& w, bool nonEmpty, std::string& out) {
    const json* v = need(obj, field, w);
    if (!v) return false;
    if (!v->is_string()) return w.refuse(field, "must be text");
    out = v->get<std::string>();
    if (nonEmpty && out.empty()) return w.refuse(field, "must not be empty");
    if (out.size() > data::kMaxText)
        return w.refuse(field, "must be at most " + std::to_string(data::kMaxText) + " characters");
    return true;
}

// needText rejects a missing, empty or non-text name first. The limit here is counted by
// characterCount, not by the string's size() as there.
bool needName(const json& obj, const Where& w, std::string& out) {
    if (!needText(obj, "name", w, true, out)) return false;
    if (characterCount(out) > kMaxName)
        return w.refuse("name", "must be at most " + std::to_string(kMaxName) + " characters");
    return true;
}

// Null means missing or of the wrong type; in both cases the error is already written, so the
// caller only has to stop.
const json* needObject(const json& obj, const char* field, const Where& w) {
    const json* v = need(obj, field, w);
    if (v && !v->is_object()) {
        w.refuse(field, "must be an object");
        return nullptr;
    }
    return v;
}

// For lists that must have content: an empty one is refused, which optList allows. Exactly
// `maxCount` entries still pass.
const json* needList(const json& obj, const char* field, const Where& w, std::size_t maxCount) {
    const json* v = need(obj, field, w);
    if (!v) return nullptr;
    if (!v->is_array()) {
        w.refuse(field, "must be a list");
        return nullptr;
    }
    if (v->empty()) {
        w.refuse(field, "must hold at least one entry");
        return nullptr;
    }
    if (v->size() > maxCount) {
        w.refuse(field, "must hold at most " + std::to_string(maxCount) + " entries");
        return nullptr;
    }
    return v;
}

bool colorOf(const json& v, const char* field, const Where& w, glm::vec4& out) {
    // The size must be tested before the loop, since indexing a const JSON array past its end is
    // undefined.
    if (!v.is_array() || v.size() != 4) return w.refuse(field, "must be four numbers [r, g, b, a]");
    glm::vec4 c;
    for (int i = 0; i < 4; ++i)
        if (!numberOf(v[static_cast<std::size_t>(i)], field, w, 0, 1, c[i])) return false;
    out = c;
    return true;
}

const json* optList(const json& obj, const char* field, const Where& w, std::size_t maxCount) {
    // Static because its address is returned and must outlive the call. An absent list thus looks
    // like an empty one: callers can loop over it without a special case, and null is left to mean
    // a fault.
    static const json empty = json::array();
    auto it = obj.find(field);
    if (it == obj.end()) return &empty;
    if (!it->is_array()) {
        w.refuse(field, "must be a list");
        return nullptr;
    }
    if (it->size() > maxCount) {
        w.refuse(field, "must hold at most " + std::to_string(maxCount) + " entries");
        return nullptr;
    }
    return &*it;
}

// The same as colorOf without the alpha: exactly three numbers, so a colour with four is refused
// and not cut short.
bool rgbOf(const json& v, const char* field, const Where& w, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3) return w.refuse(field, "must be three numbers [r, g, b]");
    glm::vec3 c;
    for (int i = 0; i < 3; ++i)
        if (!numberOf(v[static_cast<std::size_t>(i)], field, w, 0, 1, c[i])) return false;
    out = c;
    return true;
}

}  // namespace fh::fields
