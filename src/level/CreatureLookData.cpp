// Reads and checks the creatures file's models, one kind at a time, so that the renderer is only ever
// given builds it can fit to a body.
#include "level/CreatureLookData.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "level/LevelData.h"
#include "platform/json/DataFile.h"
#include "platform/text/OutsideText.h"

namespace fh {

namespace {

using nlohmann::json;

// Carries the error line and the place a fault is in, so the readers below need to name only the
// field. `error` is the caller's string and must outlive this.
struct ModelWhere {
    std::string& error;
    std::string place;  // "file: models, kind \"deer\""
    bool refuse(const std::string& field, const std::string& what) const {
        // Keeps the first message: a later refusal still returns false but does not overwrite it.
        // This relies on `error` being empty when reading starts.
        if (error.empty()) error = place + ": \"" + field + "\" " + what;
        return false;
    }
};

// `out` is left as it is on a fault.
bool number(const json& v, const char* field, const ModelWhere& w, double min, double max, float& out) {
    // Starts from the present value because the write below happens on a fault too. As long as
    // numberIn leaves `d` alone when it refuses, the same number goes back into `out`.
    double d = out;
    std::string what;
    const bool fits = data::numberIn(v, min, max, d, what);
    out = static_cast<float>(d);
    return fits || w.refuse(field, what);
}

// Collects the four numbers in `c` first, so a bad third number cannot leave `out` half changed.
bool color(const json& v, const char* field, const ModelWhere& w, glm::vec4& out) {
    if (!v.is_array() || v.size() != 4) return w.refuse(field, "must be four numbers [r, g, b, a]");
    glm::vec4 c;
    for (std::size_t i = 0; i < 4; ++i)
        if (!number(v[i], field, w, 0, 1, c[static_cast<int>(i)])) return false;
    out = c;
    return true;
}

// Matches text against a table of names and sets the paired enum value. The list for the error
// line is built while searching: for three names it reads "pointed", "round" or "none", the last
// one joined by "or" because there i + 1 equals N.
template <class E, std::size_t N>
bool choice(const json& v, const char* field, const ModelWhere& w,
            const std::array<std::pair<const char*, E>, N>& names, E& out) {
    std::string all;
    for (std::size_t i = 0; i < N; ++i) {
        // The type test must come first, since get<std::string> throws on a value that is not
        // text.
        if (v.is_string() && v.get<std::string>() == names[i].first) {
            out = names[i].second;
            return true;
        }
        all += (i == 0 ? "\"" : i + 1 == N ? " or \"" : ", \"") + std::string(names[i].first) + "\"";
    }
    return w.refuse(field, "must be " + all + ", not " + data::echoJson(v));
}

// Walks the keys that are there and looks each one up, so an absent field keeps FigureModel's
// default and an unknown one is refused. The sum of leg and torso height is checked after the
// loop, because either may come first or be left at its default. The small margin in that check
// allows for float rounding when the shares add up to exactly 1.
bool readModel(const json& m, const ModelWhere& w, FigureModel& out) {
    if (!m.is_object()) return w.refuse("model", "must be an object");
    FigureModel model;
    struct Share {
        const char* field;
        float* out;
        double min, max;
    };
    // The rows point into the local `model`. The array size must equal the number of rows: a spare
    // row would hold a null name, which cannot be compared with a key. A new plain number needs
    // only a row here and a larger size.
    const std::array<Share, 10> shares{{{"legHeight", &model.legHeight, 0.1, 0.8},
                                        {"legWidth", &model.legWidth, 0.02, 0.6},
                                        {"neckWidth", &model.neckWidth, 0.05, 1},
                                        {"hunch", &model.hunch, 0, 1},
                                        {"snout", &model.snout, 0, 1},
                                        {"earSize", &model.earSize, 0, 1.5},
                                        {"crownSize", &model.crownSize, 0, 1},
                                        {"tailLength", &model.tailLength, 0, 1},
                                        {"walkStride", &model.walkStride, 0.5, 3},
                                        {"runStride", &model.runStride, 1, 5}}};
    const std::array<std::pair<const char*, glm::vec4*>, 3> colors{
        {{"fur", &model.fur}, {"underside", &model.underside}, {"crownColor", &model.crownColor}}};
    // Kept apart from the other colours because these are optionals: one that stays empty means
    // the marking is not drawn.
    const std::array<std::pair<const char*, std::optional<glm::vec4>*>, 3> markings{
        {{"back", &model.back}, {"belly", &model.belly}, {"rump", &model.rump}}};
    for (const auto& [key, value] : m.items()) {
        bool known = false;
        for (const Share& s : shares)
            if (key == s.field) {
                if (!number(value, s.field, w, s.min, s.max, *s.out)) return false;
                known = true;
            }
        for (const auto& [field, c] : colors)
            if (key == field) {
                if (!color(value, field, w, *c)) return false;
                known = true;
            }
        for (const auto& [field, c] : markings)
            if (key == field) {
                // Read into a plain colour first, so the optional gets a value only after all four
                // numbers have passed.
                glm::vec4 read;
                if (!color(value, field, w, read)) return false;
                *c = read;
                known = true;
            }
        // A key found in one of the tables must skip the chain below, whose last branch refuses
        // whatever it does not know.
        if (known) continue;
        if (key == "torso") {
            if (!value.is_array() || value.size() != 3)
                return w.refuse("torso", "must be three numbers [width, height, length]");
            // All three shares have the same range. They go straight into `model`, which is
            // dropped on a fault, so a partly filled torso never reaches the caller.
            for (std::size_t i = 0; i < 3; ++i)
                if (!number(value[i], "torso", w, 0.05, 1, model.torso[static_cast<int>(i)])) return false;
        } else if (key == "ears") {
            if (!choice(value, "ears", w,
                        std::array{std::pair{"pointed", EarShape::Pointed},
                                   std::pair{"round", EarShape::Round}, std::pair{"none", EarShape::None}},
                        model.ears))
                return false;
        } else if (key == "crown") {
            if (!choice(
                    value, "crown", w,
                    std::array{std::pair{"antlers", CrownShape::Antlers},
                               std::pair{"horns", CrownShape::Horns}, std::pair{"none", CrownShape::None}},
                    model.crown))
                return false;
        } else if (key == "tail") {
            if (!choice(value, "tail", w,
                        std::array{std::pair{"short", TailShape::Short}, std::pair{"bushy", TailShape::Bushy},
                                   std::pair{"thin", TailShape::Thin}},
                        model.tail))
                return false;
        } else if (key == "idle") {
            if (!choice(
                    value, "idle", w,
                    std::array{std::pair{"sniff", IdleHabit::Sniff}, std::pair{"graze", IdleHabit::Graze}},
                    model.idle))
                return false;
        } else {
            // Refusing here makes a misspelt field an error instead of a default that quietly
            // stays in force.
            return w.refuse(quote(key), "is not a field of a model");
        }
    }
    // The legs carry the torso: together they stand no taller than the kind.
    if (model.legHeight + model.torso.y > 1.0001f)
        return w.refuse("legHeight", "and the torso's height must add up to at most 1 of the kind's height");
    out = model;
    return true;
}

}  // namespace

// The kinds must have been read before this is called, since each model's name is looked up among
// them.
bool readCreatureModels(const json& root, const std::string& file,
                        const std::map<std::string, CreatureKind>& kinds,
                        std::map<std::string, FigureModel>& models, std::string& error) {
    auto it = root.find("models");
    // A file without the section is no fault, and `models` keeps what it held.
    if (it == root.end()) return true;
    const ModelWhere top{error, file};
    if (!it->is_object()) return top.refuse("models", "must be an object");
    // Filled apart from `models`, so a fault in the last kind also discards the ones already read.
    std::map<std::string, FigureModel> read;
    for (const auto& [kind, entry] : it->items()) {
        const ModelWhere w{error, file + ": models, kind \"" + quote(kind) + "\""};
        // Tested before `read[kind]` below, which would insert an entry for the unknown name.
        if (!kinds.count(kind)) return w.refuse("kind", "is not one of the file's kinds");
        if (!readModel(entry, w, read[kind])) return false;
    }
    // Replaces the whole map: models from an earlier read do not survive beside the new ones.
    models = std::move(read);
    return true;
}

// A missing model is only worth a warning, so this is separate from the reading and cannot fail.
// The lines come in the map's order, sorted by kind name.
std::vector<std::string> creatureModelWarnings(const std::map<std::string, CreatureKind>& kinds,
                                               const std::map<std::string, FigureModel>& models,
                                               const std::string& file) {
    std::vector<std::string> out;
    for (const auto& [name, kind] : kinds)
        if (!models.count(name))
            out.push_back(file + ": kind \"" + quote(name) + "\" has no model: drawn as a plain block");
    return out;
}

}  // namespace fh
