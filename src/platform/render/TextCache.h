// Text rendered with SDL2_ttf into textures, kept per Text component and remade only when the text,
// its pixel size or its wrap width change. The texts share one atlas texture (with a white block for
// the UI's plain shapes), so the UI layer draws them all with one texture bound; a text too large for
// it has a texture of its own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/TextureAtlas.h"

typedef struct _TTF_Font TTF_Font;

namespace fh {

struct TextTexture {
    unsigned texture = 0;
    glm::ivec2 size{0};  // the text's whole box, as the font lays it out: what it is aligned by
    // The part of the box with visible texels, from its top left corner: only that is kept and drawn
    // (a fully transparent texel leaves the screen as it was). Empty for a text of spaces.
    glm::ivec2 inkMin{0}, inkSize{0};
    glm::vec4 uv{0.f, 0.f, 1.f, 1.f};  // the ink's corners in the texture: top left, bottom right
};

class TextCache {
public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False with `error` set when the font cannot be opened. Needs the GL context (for the atlas).
    bool init(const std::string& fontPath, std::string& error);
    // A block of white texels in the texts' atlas: plain shapes drawn with it need no other texture.
    const TextTexture& solid() const { return solid_; }
    // The texture of `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: one line), for the
    // owner `key` (a component id). An empty text gives no texture.
    const TextTexture* get(std::uint64_t key, const std::string& text, int pixelSize, int wrapWidth);
    // Drops the textures of owners not asked for since the last call.
    void endFrame();
    int rendersSinceStart() const { return renders_; }
    // Width in pixels of one line of `text` at `pixelSize`.
    int measure(const std::string& text, int pixelSize);
    // The same for the owner `key`, kept until its text or size changes: the HUD's texts are asked
    // every frame and change seldom.
    int measure(std::uint64_t key, const std::string& text, int pixelSize);

private:
    struct Entry {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        TextTexture tex;
        unsigned ownTexture = 0;  // when the text is not in the atlas
        std::optional<TextureAtlas::Region> region;
        std::vector<std::uint8_t> pixels;  // the ink's RGBA texels, kept to place it again
        bool used = true;
        std::string measuredText;  // what `measuredWidth` is the width of, at `measuredSize`
        int measuredSize = -1;
        int measuredWidth = 0;
    };
    TTF_Font* font(int pixelSize);
    // Puts the entry's pixels where they are drawn from: its region when they still fit there, else
    // a new place in the atlas (repacking it when full), else a texture of its own.
    void store(Entry& e);
    void placeSolid();
    void repack(const Entry& skip);
    void useOwnTexture(Entry& e);

    std::string fontPath_;
    TextureAtlas atlas_;
    std::vector<std::uint8_t> scratch_;  // a picture padded to its region, kept between uploads
    TextTexture solid_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    int renders_ = 0;
};

}  // namespace fh
