// SDL2_ttf text textures.
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace fh {

TextCache::~TextCache() {
    for (auto& [k, e] : entries_)
        if (e.tex.texture) glDeleteTextures(1, &e.tex.texture);
    for (auto& [s, f] : fonts_)
        TTF_CloseFont(f);
    if (!fontPath_.empty()) TTF_Quit();
}

bool TextCache::init(const std::string& fontPath, std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    fontPath_ = fontPath;
    if (!font(24)) {
        error = "cannot open the font " + fontPath + ": " + TTF_GetError();
        return false;
    }
    return true;
}

TTF_Font* TextCache::font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 6, 300);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (f) fonts_[pixelSize] = f;
    return f;
}

int TextCache::measure(const std::string& text, int pixelSize) {
    int w = 0, h = 0;
    if (TTF_Font* f = font(pixelSize)) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w;
}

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

const TextTexture* TextCache::get(std::uint64_t key, const std::string& text, int pixelSize, int wrapWidth) {
    Entry& e = entries_[key];
    e.used = true;
    if (text.empty()) return nullptr;
    if (e.tex.texture && e.text == text && e.pixelSize == pixelSize && e.wrapWidth == wrapWidth)
        return &e.tex;
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, wrapWidth)
                                   : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    if (!e.tex.texture) glGenTextures(1, &e.tex.texture);
    glBindTexture(GL_TEXTURE_2D, e.tex.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    e.tex.size = {rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    e.text = text;
    e.pixelSize = pixelSize;
    e.wrapWidth = wrapWidth;
    ++renders_;
    return &e.tex;
}

void TextCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            if (it->second.tex.texture) glDeleteTextures(1, &it->second.tex.texture);
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace fh
