// Reading what the sound clips are.
#include "platform/sound/SoundBank.h"

#include <nlohmann/json.hpp>

#include "platform/json/DataFile.h"
#include "platform/text/OutsideText.h"

namespace fh {

namespace {
using json = nlohmann::json;
constexpr std::size_t kMostClips = 200;
constexpr std::size_t kLongestName = 64;

// Joins the names in table order, "shot, headshot, ... blip", so the error text follows the enum's
// name table.
std::string kindList() {
    std::string out;
    for (std::string_view n : EnumNames<SoundKind>::names)
        out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}
}  // namespace

std::optional<SoundKind> SoundBank::kindOf(const std::string& clip) const {
    auto it = clips.find(clip);
    if (it == clips.end()) return std::nullopt;
    return it->second;
}

bool loadSoundBank(const std::filesystem::path& path, SoundBank& out, std::string& error) {
    const std::string file = path.string();
    auto text = data::readText(path, error);
    if (!text) return false;
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    const json j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        error = file + ": not valid JSON";
        return false;
    }
    // The order matters: indexing a const json object by a key it lacks is undefined, so
    // contains() must come first. An empty object passes and gives an empty bank; 200 clips pass,
    // 201 do not.
    if (!j.is_object() || !j.contains("clips") || !j["clips"].is_object() || j["clips"].size() > kMostClips) {
        error = file + ": field \"clips\" must be an object of at most " + std::to_string(kMostClips) +
                " clip names, each with its kind";
        return false;
    }
    // Filled apart from `out`, so a fault in a later clip cannot leave a half-read bank behind.
    SoundBank read;
    for (const auto& [name, kind] : j["clips"].items()) {
        const std::string where = file + ": clip " + quote(name);
        if (name.empty() || name.size() > kLongestName) {
            error = where + ": a clip's name is 1 to " + std::to_string(kLongestName) + " characters";
            return false;
        }
        // Blip is only a starting value for set() to overwrite, not a fallback: an unknown kind
        // fails the load. is_string() goes first because get<std::string>() throws on other types.
        SoundKind k = SoundKind::Blip;
        if (!kind.is_string() || !FieldCodec<SoundKind>::set(k, kind.get<std::string>())) {
            error = where + ": kind " + data::echoJson(kind) + " is not one of " + kindList();
            return false;
        }
        read.clips[name] = k;
    }
    // Replaces the whole bank; clips it held before are not merged in.
    out = std::move(read);
    return true;
}

}  // namespace fh
