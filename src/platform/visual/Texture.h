// A decoded picture that the UI can show: 8-bit RGBA pixels, rows from the top. It is never changed
// once made, so the decoder, the game and the renderer share it without locks.
#pragma once

#include <cstdint>
#include <vector>

namespace fh {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};

}  // namespace fh
