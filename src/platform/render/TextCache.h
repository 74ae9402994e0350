// Text rendered with SDL2_ttf into textures, kept per Text component and remade only when the text,
// its pixel size or its wrap width change.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

typedef struct _TTF_Font TTF_Font;

namespace fh {

struct TextTexture {
    unsigned texture = 0;
    glm::ivec2 size{0};
};

class TextCache {
public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False with `error` set when the font cannot be opened.
    bool init(const std::string& fontPath, std::string& error);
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
        bool used = true;
        std::string measuredText;  // what `measuredWidth` is the width of, at `measuredSize`
        int measuredSize = -1;
        int measuredWidth = 0;
    };
    TTF_Font* font(int pixelSize);

    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    int renders_ = 0;
};

}  // namespace fh
