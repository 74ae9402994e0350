// SDL2_ttf text textures.
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/GlTexture.h"

namespace fh {

namespace {
// Texels a side of the texts' atlas: room for every text of the busiest screen at 1280x720.
constexpr int kAtlasSide = 1024;
// Side in texels of the opaque white block that placeSolid() keeps in the atlas.
constexpr int kSolidSide = 4;
}  // namespace

TextCache::~TextCache() {
    for (auto& [k, e] : entries_)
        if (e.ownTexture) glDeleteTextures(1, &e.ownTexture);
    for (auto& [s, f] : fonts_)
        TTF_CloseFont(f);
    // init() sets the path only after TTF_Init succeeded, so a path here means SDL_ttf is running.
    // The fonts are closed first, because they need the library.
    if (!fontPath_.empty()) TTF_Quit();
}

bool TextCache::init(const std::string& fontPath, std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    fontPath_ = fontPath;
    // Opening one size now shows at start-up whether the file can be used. The font stays cached
    // for later calls.
    if (!font(24)) {
        error = "cannot open the font " + fontPath + ": " + TTF_GetError();
        return false;
    }
    atlas_.init(kAtlasSide);
    placeSolid();
    return true;
}

// Must run right after atlas_.init(): the place is used unchecked, which holds only while the
// atlas is empty.
void TextCache::placeSolid() {
    const std::vector<std::uint8_t> white(kSolidSide * kSolidSide * 4, 255);
    const auto r = atlas_.place({kSolidSide, kSolidSide});  // the first place in an empty atlas
    atlas_.upload(*r, white.data());
    solid_ = {atlas_.texture(), r->size, glm::ivec2(0), r->size, atlas_.uv(*r)};
}

TTF_Font* TextCache::font(int pixelSize) {
    // Sizes outside the range share a font: 3 gives the one for 6, and 400 the one for 300.
    pixelSize = std::clamp(pixelSize, 6, 300);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    // A failed open is not remembered, so the next call tries the file again.
    if (f) fonts_[pixelSize] = f;
    return f;
}

int TextCache::measure(const std::string& text, int pixelSize) {
    int w = 0, h = 0;
    if (TTF_Font* f = font(pixelSize)) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w;
}

// Shares the entry with get() but keeps its own text and size, so measuring a different text under
// the same key does not spoil the finished texture.
int TextCache::measure(std::uint64_t key, const std::string& text, int pixelSize) {
    Entry& e = entries_[key];
    e.used = true;
    if (e.measuredSize != pixelSize || e.measuredText != text) {
        e.measuredWidth = measure(text, pixelSize);
        e.measuredText = text;
        e.measuredSize = pixelSize;
    }
    return e.measuredWidth;
}

// Null for an empty text or when the font or rendering fails. The pointer leads into the cache
// entry, so it must not outlive the endFrame() that drops that entry.
const TextTexture* TextCache::get(std::uint64_t key, const std::string& text, int pixelSize, int wrapWidth) {
    Entry& e = entries_[key];
    e.used = true;
    if (text.empty()) return nullptr;
    if (e.tex.texture && e.text == text && e.pixelSize == pixelSize && e.wrapWidth == wrapWidth)
        return &e.tex;
    // The entry still holds the old text and size, so after a failure below only this zero stops
    // the test above from returning a stale picture.
    e.tex.texture = 0;  // until it is made again
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, wrapWidth)
                                   : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    e.tex.size = {rgba->w, rgba->h};
    // The ink: the rows and columns holding a texel that is not fully transparent.
    auto texel = [rgba](int x, int y) {
        return static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch +
               x * 4;
    };
    // Starting with the corners crossed lets the first inked texel set both; hi.x still at -1
    // afterwards means no ink. Ink in columns 3 to 9 gives a width of 9 - 3 + 1 = 7.
    glm::ivec2 lo(rgba->w, rgba->h), hi(-1, -1);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (texel(x, y)[3] != 0) {
                lo = glm::min(lo, glm::ivec2(x, y));
                hi = glm::max(hi, glm::ivec2(x, y));
            }
    e.tex.inkMin = hi.x < 0 ? glm::ivec2(0) : lo;
    e.tex.inkSize = hi.x < 0 ? glm::ivec2(0) : hi - lo + 1;
    // Rows are packed without the surface's pitch. The copy stays in the entry so that repack()
    // can upload the text again without rendering it.
    const std::size_t row = static_cast<std::size_t>(e.tex.inkSize.x) * 4;
    e.pixels.resize(row * e.tex.inkSize.y);
    for (int y = 0; y < e.tex.inkSize.y; ++y)
        std::copy_n(texel(e.tex.inkMin.x, e.tex.inkMin.y + y), row, e.pixels.data() + y * row);
    SDL_FreeSurface(rgba);
    e.text = text;
    e.pixelSize = pixelSize;
    e.wrapWidth = wrapWidth;
    store(e);
    ++renders_;
    return &e.tex;
}

// Tries the entry's present place, then a new one, then a new one after a repack, and last a
// texture of its own. Needs inkSize and pixels already filled in.
void TextCache::store(Entry& e) {
    const glm::ivec2 size = e.tex.inkSize;
    if (size.x == 0) {  // nothing to see: nothing to keep
        e.region.reset();
        if (e.ownTexture) glDeleteTextures(1, &e.ownTexture);
        e.ownTexture = 0;
        // A texture other than 0 lets get() count a text of blanks as cached instead of rendering
        // it each time.
        e.tex.texture = atlas_.texture();
        return;
    }
    if (e.region && size.x <= e.region->reserved.x && size.y <= e.region->reserved.y) {
        // Where its last text was: what that left beyond the new one is cleared with it.
        TextureAtlas::Region r = *e.region;
        r.size = r.reserved;
        // With 40x12 reserved and a new text of 30x10, the buffer is 40 * 12 * 4 = 1920 zero
        // bytes, and ten rows of 120 bytes are copied in at steps of 160.
        scratch_.assign(static_cast<std::size_t>(r.size.x) * r.size.y * 4, 0);
        for (int y = 0; y < size.y; ++y)
            std::copy_n(e.pixels.data() + static_cast<std::size_t>(y) * size.x * 4, size.x * 4,
                        scratch_.data() + static_cast<std::size_t>(y) * r.size.x * 4);
        atlas_.upload(r, scratch_.data());
        e.region->size = size;
    } else {
        e.region = atlas_.place(size);
        // A text larger than the whole atlas would not fit after a repack either, so it goes
        // straight to its own texture.
        if (!e.region && size.x <= atlas_.side() && size.y <= atlas_.side()) {
            repack(e);
            e.region = atlas_.place(size);
        }
        if (!e.region) {
            useOwnTexture(e);
            return;
        }
        atlas_.upload(*e.region, e.pixels.data());
    }
    // The text is in the atlas now, so a texture left from an earlier, unplaceable one is freed.
    if (e.ownTexture) glDeleteTextures(1, &e.ownTexture);
    e.ownTexture = 0;
    e.tex.texture = atlas_.texture();
    e.tex.uv = atlas_.uv(*e.region);
}

// The atlas is full of the places of texts gone or changed: it starts again with the texts in use.
void TextCache::repack(const Entry& skip) {
    atlas_.init(kAtlasSide);
    // Before the texts, while there is sure to be room; this also renews solid_ for the restarted
    // atlas.
    placeSolid();
    for (auto& [key, e] : entries_) {
        // Entries without a region have no ink or a texture of their own, so the restart does not
        // touch them. `skip` is placed by store() afterwards.
        if (&e == &skip || !e.region) continue;
        e.region = atlas_.place(e.tex.inkSize);
        if (e.region) {
            atlas_.upload(*e.region, e.pixels.data());
            e.tex.uv = atlas_.uv(*e.region);
        } else {
            useOwnTexture(e);
        }
    }
}

void TextCache::useOwnTexture(Entry& e) {
    e.region.reset();
    uploadRgbaTexture(e.ownTexture, e.tex.inkSize, e.pixels.data(), TextureFilter::Smooth);
    e.tex.texture = e.ownTexture;
    e.tex.uv = {0.f, 0.f, 1.f, 1.f};
}

// Drops the entries that neither get() nor the keyed measure() asked for since the last call, and
// clears the mark on the rest. A dropped entry's place in the atlas is not handed back here;
// repack() wins it back.
void TextCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            if (it->second.ownTexture) glDeleteTextures(1, &it->second.ownTexture);
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace fh
