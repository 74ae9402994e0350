// What each sound clip is, as the content says it in data/sounds.json: the synthesiser makes a clip
// from its kind, never from the words in its name, so a clip renamed in the content keeps its sound
// as long as the file says what it is.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/TextValue.h"

namespace fh {

// The sounds the synthesiser can make.
enum class SoundKind { Shot, Headshot, PickUp, HandFull, Click, Footstep, Growl, Yelp, Reload, Empty, Blip };
template <>
struct EnumNames<SoundKind> {
    static constexpr std::array<std::string_view, 11> names{"shot",   "headshot", "pickUp", "handFull",
                                                            "click",  "footstep", "growl",  "yelp",
                                                            "reload", "empty",    "blip"};
};

struct SoundBank {
    std::map<std::string, SoundKind> clips;  // clip name -> what it sounds like

    // The kind the content gave the clip; nothing for a clip it does not name.
    std::optional<SoundKind> kindOf(const std::string& clip) const;
};

// Reads {"clips": {"NAME": "KIND", ...}}; KIND is one of EnumNames<SoundKind>. On a fault returns false
// with `error` naming the file and the clip; `out` is left untouched then.
bool loadSoundBank(const std::filesystem::path& path, SoundBank& out, std::string& error);

}  // namespace fh
