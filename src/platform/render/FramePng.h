// A frame read back from GL written as a PNG file, for both window forms (desktop and browser).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace fh {

// `pixels` are `size` pixels of `channels` bytes each (3: RGB, 4: RGBA drawn opaque), rows bottom-up
// as GL reads them. Written beside the target and renamed, so a failed write never leaves half a
// picture; false with `error` set when it cannot be written.
bool writeFramePng(const std::vector<unsigned char>& pixels, glm::ivec2 size, int channels,
                   const std::filesystem::path& path, std::string& error);

}  // namespace fh
