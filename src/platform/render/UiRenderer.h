// Draws the 2D layer over the 3D view: the UI elements of the layout and the renderer's own overlays
// (crosshair, minimap, test ads), batched into as few draw calls as the textures allow.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Shader.h"
#include "platform/render/TextCache.h"
#include "platform/ui/UiLayout.h"

namespace fh {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool init(const std::string& fontPath, std::string& error);
    void begin(glm::ivec2 viewport);
    void end();

    // Every element of the layout in its order.
    void drawLayout(const UiLayout& layout);

    // Primitives, in window pixels (y down).
    void rect(const UiRect& r, glm::vec4 color);
    void frame(const UiRect& r, float thickness, glm::vec4 color);
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
    void disc(glm::vec2 centre, float radius, glm::vec4 color, int segments = 16);
    void star(glm::vec2 centre, float radius, glm::vec4 color);
    void ellipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 color, int segments = 20);
    void quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec4 color);
    // A stroke from a to b, `thickness` wide, square at its ends.
    void segment(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color);
    // A band `thickness` wide along a circle of `radius` (its middle), from angle `from` to `to`
    // (radians, clockwise on screen from the right).
    void arc(glm::vec2 centre, float radius, float thickness, float from, float to, glm::vec4 color,
             int segments = 16);
    // A rectangle with round corners and a vertical gradient from `top` to `bottom`. Its edge fades
    // out over `feather` pixels about the outline (one pixel smooths it; a wide one makes a soft
    // shadow; none leaves it hard, for a layer inside another's smoothed edge).
    void roundedRect(const UiRect& r, float radius, glm::vec4 top, glm::vec4 bottom, float feather = 1.f);
    // A band `thickness` wide just inside a rounded rectangle's outline, in a vertical gradient.
    void ring(const UiRect& r, float radius, float thickness, glm::vec4 top, glm::vec4 bottom);
    // A surface as the style draws it (see Surface), `scale` window pixels to a reference pixel.
    // `button` is the pointer's state when the surface is a button's face.
    void surface(const UiRect& r, Surface kind, glm::vec4 color, float scale, const Button* button = nullptr,
                 bool selected = false);
    void crosshair(glm::vec2 centre, float size, glm::vec4 color);
    // A gun's side view, muzzle to the right, fitted into `r`: "rifle", "shotgun", "carbine" or
    // "marksman" (anything else draws the rifle).
    void gun(const UiRect& r, GunSilhouette kind, glm::vec4 color);
    // `key` names the owner of the text's texture (keep it stable from frame to frame).
    void text(std::uint64_t key, const std::string& text, const UiRect& r, int pixelSize, glm::vec4 color,
              Text::Align align = Text::Align::Center, bool wrap = true);

    TextCache& texts() { return texts_; }
    const TextCache& texts() const { return texts_; }
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        glm::vec2 pos;
        glm::vec2 uv;
        glm::vec4 color;
    };
    // A picture of a texture: uploaded the first frame it is drawn, freed once it is no longer drawn.
    struct Picture {
        unsigned texture = 0;
        std::weak_ptr<const Texture> source;
        bool used = true;
    };
    void useTexture(unsigned texture);
    // Two triangles over a..b showing the part `uv` (top left, bottom right) of the bound texture,
    // its top row at a.
    void texturedQuad(glm::vec2 a, glm::vec2 b, glm::vec4 color, glm::vec4 uv);
    void flush();
    void drawImage(const UiItem& item);
    // The roundedRect outline: its corners' points and outward normals, clockwise from the top left.
    int outline(const UiRect& r, float radius, glm::vec2* points, glm::vec2* normals) const;
    void picture(const UiRect& r, const std::shared_ptr<const Texture>& texture, glm::vec4 color);
    void dropUnusedPictures();

    Shader shader_;
    TextCache texts_;
    unsigned vao_ = 0, vbo_ = 0, bound_ = 0;
    // Plain shapes sample white texels in the texts' atlas, so shapes and texts share one draw.
    unsigned solid_ = 0;
    glm::vec2 solidUv_{0.f};
    int uViewport_ = -1;
    // One draw of the layer: a run of vertices_ with one texture. The frame's draws are made at end().
    struct Command {
        unsigned texture;
        int first, count;
    };
    std::vector<Vertex> vertices_;
    std::vector<Command> commands_;
    std::size_t commandStart_ = 0;  // where the run being gathered begins
    std::map<const Texture*, Picture> pictures_;
    glm::ivec2 viewport_{0};
    int drawCalls_ = 0;
};

}  // namespace fh
