// A frame read back from GL written as a PNG file.
#include "platform/render/FramePng.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace fh {

// Turns a bottom-up GL picture the right way round, makes it opaque and saves it as a PNG through
// a temporary file that takes the target's name only once the save has succeeded. `pixels` must
// hold at least size.x * size.y * channels bytes, since the row copy does not check.
bool writeFramePng(const std::vector<unsigned char>& pixels, glm::ivec2 size, int channels,
                   const std::filesystem::path& path, std::string& error) {
    const int pitch = size.x * channels;
    // GL's rows run bottom-up.
    std::vector<unsigned char> flipped(pixels.size());
    // With three rows, output row 0 comes from input row 2.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&pixels[static_cast<std::size_t>(size.y - 1 - y) * pitch], pitch,
                    &flipped[static_cast<std::size_t>(y) * pitch]);
    if (channels == 4)
        for (std::size_t i = 3; i < flipped.size(); i += 4)
            flipped[i] = 255;
    // The surface borrows the memory of `flipped` without copying it, so the vector must outlive
    // the save; SDL_FreeSurface leaves that memory alone.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), size.x, size.y, channels * 8, pitch,
                                           channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path tmp = path;
    tmp += ".part";
    bool ok = IMG_SavePNG(s, tmp.string().c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + path.string() + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    if (ok) {
        std::filesystem::rename(tmp, path, ec);
        if (ec) {
            error = "cannot write " + path.string() + ": " + ec.message();
            ok = false;
        }
    }
    if (!ok) std::filesystem::remove(tmp, ec);
    return ok;
}

}  // namespace fh
