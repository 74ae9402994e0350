// The checked readers every content file of the level module is read with: each takes one field of a
// parsed JSON object, checks it against its bounds and converts it, or writes the one error line that
// names the file, the entry and the field. The first fault wins; later ones write nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace fh::fields {

using nlohmann::json;

// Metres: the most any body or volume may measure.
constexpr double kMaxSize = 1000;
// Characters in a name (a kind's, a creature's, a place's): the log and the scripts quote it whole.
constexpr std::size_t kMaxName = 80;
// Trees, and rocks, a place may scatter.
constexpr long long kMaxTrees = 10000;

// Where in a file a value sits, for the error line: "level 1, wave 0, creature \"beast-2\"".
struct Where {
    std::string* error;
    std::string file;
    std::string place;  // empty at the top of the file

    Where in(const std::string& step) const {
        return {error, file, place.empty() ? step : place + ", " + step};
    }
    // Always false, so that a check can return it.
    bool refuse(const std::string& field, const std::string& what) const;
    bool refuseFile(const std::string& what) const;
};

std::optional<json> readJson(const std::filesystem::path& path, const Where& w);

const json* need(const json& obj, const char* field, const Where& w);
const json* needObject(const json& obj, const char* field, const Where& w);
// A list of 1 to maxCount entries.
const json* needList(const json& obj, const char* field, const Where& w, std::size_t maxCount);
// An optional list of at most maxCount entries: absent is empty.
const json* optList(const json& obj, const char* field, const Where& w, std::size_t maxCount);

bool intOf(const json& v, const char* field, const Where& w, long long min, long long max, int& out);
bool needInt(const json& obj, const char* field, const Where& w, long long min, long long max, int& out);
// The opt readers leave `out` as it is (the default) when the field is absent.
bool optInt(const json& obj, const char* field, const Where& w, long long min, long long max, int& out);

bool numberOf(const json& v, const char* field, const Where& w, double min, double max, float& out);
bool needNumber(const json& obj, const char* field, const Where& w, double min, double max, float& out);
bool optNumber(const json& obj, const char* field, const Where& w, double min, double max, float& out);

// Three numbers, each within [min, max]: positions within the world, sizes and angles within theirs.
bool vec3Of(const json& v, const char* field, const Where& w, double min, double max, glm::vec3& out);
bool positionOf(const json& v, const char* field, const Where& w, glm::vec3& out);
bool needPosition(const json& obj, const char* field, const Where& w, glm::vec3& out);
bool sizeOf(const json& v, const char* field, const Where& w, glm::vec3& out);
bool needSize(const json& obj, const char* field, const Where& w, glm::vec3& out);

bool needText(const json& obj, const char* field, const Where& w, bool nonEmpty, std::string& out);
// "name": text of 1 to kMaxName characters.
bool needName(const json& obj, const Where& w, std::string& out);

// Four numbers, each a colour channel from 0 to 1.
bool colorOf(const json& v, const char* field, const Where& w, glm::vec4& out);
// Three numbers, each a colour channel from 0 to 1.
bool rgbOf(const json& v, const char* field, const Where& w, glm::vec3& out);

}  // namespace fh::fields
