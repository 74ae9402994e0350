// The UI's shared texture.
#include "platform/render/TextureAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/render/GlTexture.h"

namespace fh {

namespace {
// A texel of empty space after each picture and below each shelf, so that a filter reaching past a
// picture's edge finds nothing of its neighbour's.
constexpr int kGap = 1;
// A picture may go on a taller shelf while it wastes no more than this share of the shelf's height.
bool shelfFits(int shelfHeight, int height) {
    return height <= shelfHeight && shelfHeight <= height + height / 4 + 4;
}
}  // namespace

TextureAtlas::~TextureAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void TextureAtlas::init(int side) {
    side_ = side;
    clear();
    // Texts are drawn texel for pixel, so the nearest texel is the one under the pixel.
    // Zeroed by calloc: memory fresh from the system comes zeroed, so none of it is written here.
    const std::unique_ptr<void, decltype(&std::free)> empty(
        std::calloc(static_cast<std::size_t>(side) * side, 4), &std::free);
    uploadRgbaTexture(texture_, {side, side}, empty.get(), TextureFilter::Nearest);
}

void TextureAtlas::clear() {
    shelves_.clear();
    top_ = 0;
}

std::optional<TextureAtlas::Region> TextureAtlas::place(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0 || size.x > side_ || size.y > side_) return std::nullopt;
    // A little wider than asked, so that the next text of its owner (a clock's next second) most
    // often fits where this one was.
    const int width = std::min((size.x + 7) / 8 * 8, side_);
    for (Shelf& s : shelves_)
        if (shelfFits(s.height, size.y) && s.x + width <= side_) {
            const Region r{{s.x, s.y}, size, {width, s.height}};
            s.x += width + kGap;
            return r;
        }
    if (top_ + size.y > side_) return std::nullopt;
    shelves_.push_back({top_, size.y, width + kGap});
    const Region r{{0, top_}, size, {width, size.y}};
    top_ += size.y + kGap;
    return r;
}

void TextureAtlas::upload(const Region& r, const std::uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.min.x, r.min.y, r.size.x, r.size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

glm::vec4 TextureAtlas::uv(const Region& r) const {
    const float s = static_cast<float>(side_);
    return {static_cast<float>(r.min.x) / s, static_cast<float>(r.min.y) / s,
            static_cast<float>(r.min.x + r.size.x) / s, static_cast<float>(r.min.y + r.size.y) / s};
}

std::vector<TextureAtlas::Region> TextureAtlas::packForTest(int side, const std::vector<glm::ivec2>& sizes) {
    TextureAtlas a;
    a.side_ = side;
    std::vector<Region> out;
    for (glm::ivec2 s : sizes)
        out.push_back(a.place(s).value_or(Region{{-1, -1}, s, {0, 0}}));
    return out;
}

}  // namespace fh
