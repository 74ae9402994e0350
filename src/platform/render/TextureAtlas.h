// One texture holding many small pictures side by side (the UI's texts and a white block for its
// plain shapes), so that the UI layer draws with a single texture bound: a software renderer pays
// for every draw call and every change of texture, a phone's GPU for every state change.
//
// Pictures sit on shelves, rows of one height class filled left to right. A picture that no shelf
// has room for fails to be placed; the owner then clears the atlas and places again what it still
// uses (repacking), or draws the picture from a texture of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace fh {

class TextureAtlas {
public:
    struct Region {
        glm::ivec2 min{0};
        glm::ivec2 size{0};      // the picture's texels
        glm::ivec2 reserved{0};  // the room it holds (a later picture up to this size may reuse it)
    };

    TextureAtlas() = default;
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Makes the GL texture, `side` texels square, fully transparent.
    void init(int side);
    unsigned texture() const { return texture_; }
    int side() const { return side_; }

    // Room for a picture of `size` texels, or nothing when no shelf has room now.
    std::optional<Region> place(glm::ivec2 size);
    // Forgets every region: each must be placed (and uploaded) again.
    void clear();
    // Writes `rgba` (tightly packed rows of `region.size`) into the region.
    void upload(const Region& region, const std::uint8_t* rgba);
    // Texture coordinates of the region's corners: its top-left texel's corner, its bottom-right's.
    glm::vec4 uv(const Region& region) const;

    // The shelf packing alone, without GL: for tests.
    static std::vector<Region> packForTest(int side, const std::vector<glm::ivec2>& sizes);

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    unsigned texture_ = 0;
    int side_ = 0;
    std::vector<Shelf> shelves_;
    int top_ = 0;  // where the next shelf would start
};

}  // namespace fh
