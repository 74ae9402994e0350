// The 2D layer.
#include "platform/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/GlTexture.h"
#include "platform/render/Icons.h"

namespace fh {

namespace {

// Draws the 2D layer by gathering coloured triangles in one vertex list and sending them to GL in
// a single upload. begin resets the list and sets the GL state, the shape methods append to it,
// and end uploads it and replays the runs in the order they were added, so later shapes cover
// earlier ones. A run is a stretch of vertices sharing one texture; useTexture closes it when the
// texture changes. Plain shapes sample a white block in the texts' atlas, so shapes and atlas
// texts can share a run. Positions are pixels from the top left with y down, which the vertex
// shader turns into clip space.
const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uViewport.x * 2.0 - 1.0, 1.0 - aPos.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";
// One program serves shapes, texts and pictures: a white texel leaves the vertex colour as it is,
// while a text or picture is tinted by it.
const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = texture(uTex, vUv) * vColor; }
)";

constexpr float kPi = 3.14159265358979f;
// Points on each round corner of an outline, at most: a software rasteriser pays for every
// triangle, so a corner gets no more than its size can show.
constexpr int kCornerPoints = 4;

glm::vec4 shaded(glm::vec4 c, float k) {
    return {glm::min(glm::vec3(c) * k, glm::vec3(1.f)), c.a};
}
// Mixes the colour a share t of the way to `to`, keeping alpha, so a highlight on a translucent
// surface stays as translucent.
glm::vec4 towards(glm::vec4 c, glm::vec3 to, float t) {
    return {glm::mix(glm::vec3(c), to, t), c.a};
}
// Scales alpha only. The factor may exceed 1, as the Shade surface uses to make its foot denser
// than the colour it was given.
glm::vec4 faded(glm::vec4 c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}
// Moves all four edges in by `by`; the size stops at 0 instead of turning negative. A 10 x 4 rect
// inset by 3 becomes 4 x 0.
UiRect inset(const UiRect& r, float by) {
    return {r.min + glm::vec2(by), glm::max(r.size - glm::vec2(2.f * by), glm::vec2(0.f))};
}

// What the style's surfaces measure, in reference pixels.
constexpr float kPanelRadius = 22.f, kPanelBorder = 2.f, kPanelShadow = 14.f;
// The lip is also measured in drawImage and onFace, which place icons and labels on the face. The
// same formula, at least 2 pixels and otherwise the lip times the scale, has to stay in all three
// places.
constexpr float kButtonRadius = 16.f, kButtonLip = 5.f, kButtonBorder = 1.5f;

}  // namespace

// Needs the GL context still current. The pictures' textures belong to this class and are deleted
// here; the source images are only watched through weak pointers.
UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (auto& [key, p] : pictures_)
        glDeleteTextures(1, &p.texture);
}

bool UiRenderer::init(const std::string& fontPath, std::string& error) {
    if (!shader_.build(kUiVs, kUiFs, error)) return false;
    uViewport_ = shader_.uniform("uViewport");
    shader_.use();
    shader_.set(shader_.uniform("uTex"), 0);
    // Must succeed before the white block is read further down, because the block lives in the
    // texts' atlas.
    if (!texts_.init(fontPath, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Each attribute pointer below records the buffer bound at that moment, so this binding has to
    // come first.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    const TextTexture& solid = texts_.solid();
    solid_ = solid.texture;
    // The middle of the white block. Plain shapes use this one point at every vertex, so their
    // sampling stays clear of the block's edges and its neighbours in the atlas.
    solidUv_ = (glm::vec2(solid.uv.x, solid.uv.y) + glm::vec2(solid.uv.z, solid.uv.w)) * 0.5f;
    return true;
}

// Starts a layer; shapes added before it are lost, since it empties the lists. The first run
// starts on the white block's texture.
void UiRenderer::begin(glm::ivec2 viewport) {
    viewport_ = viewport;
    drawCalls_ = 0;
    vertices_.clear();
    commands_.clear();
    commandStart_ = 0;
    bound_ = solid_;
    glViewport(0, 0, viewport.x, viewport.y);
    // Order alone decides what covers what, and the shapes are wound either way round, so both
    // depth test and culling would drop parts of the layer.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours blend by source alpha, but alpha itself is added with weight one: 0.5 over an empty
    // target leaves 0.5, where the colour's factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.use();
    shader_.set(uViewport_, glm::vec2(viewport));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, solid_);
    glBindVertexArray(vao_);
}

void UiRenderer::end() {
    // Closes the last run; without it the shapes added since the last change of texture would
    // never be drawn.
    flush();
    // The whole layer in one upload, then its draws in order: a software driver would otherwise
    // finish the queued draws before each new upload into the buffer they read.
    if (!commands_.empty()) {
        // The vertex array doesn't hold this binding, so it is made again before the upload.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        // Each run binds its own texture: making a text's texture bound that one behind our back.
        unsigned bound = 0;
        for (const Command& c : commands_) {
            // Binds only on a change. Starting from 0 makes the first run bind its texture
            // whatever was bound before.
            if (c.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = c.texture);
            glDrawArrays(GL_TRIANGLES, c.first, c.count);
            ++drawCalls_;
        }
    }
    glBindVertexArray(0);
    // Blending is switched off again, while depth test and culling stay off as begin left them; a
    // 3D pass that follows has to turn on what it needs.
    glDisable(GL_BLEND);
    // Both clean-ups come after the draws, because the recorded runs refer to textures by name and
    // would otherwise draw with deleted ones.
    texts_.endFrame();
    dropUnusedPictures();
}

// Keeps a picture drawn in this layer whose source is still alive, and clears its mark for the
// next one. A picture that goes one layer without being drawn loses its texture and is uploaded
// anew when next asked for.
void UiRenderer::dropUnusedPictures() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.used && !it->second.source.expired()) {
            it->second.used = false;
            ++it;
        } else {
            glDeleteTextures(1, &it->second.texture);
            // erase hands back the next entry, so the iterator moves on by itself here and by ++
            // in the other branch.
            it = pictures_.erase(it);
        }
    }
}

// `tex` must not be null. Textures are kept by the source's address, uploaded on first use and
// then reused; pixels changed later under the same object aren't uploaded again.
void UiRenderer::picture(const UiRect& r, const std::shared_ptr<const Texture>& tex, glm::vec4 color) {
    if (color.a <= 0.f || r.size.x <= 0 || r.size.y <= 0 || tex->width <= 0 || tex->height <= 0) return;
    Picture& p = pictures_[tex.get()];
    if (p.texture && p.source.lock() != tex) {  // the address was reused by another texture
        glDeleteTextures(1, &p.texture);
        p.texture = 0;
    }
    if (!p.texture) {
        uploadRgbaTexture(p.texture, {tex->width, tex->height}, tex->pixels.data(), TextureFilter::Smooth);
        // The upload works on the texture binding, so the current run's texture is put back.
        glBindTexture(GL_TEXTURE_2D, bound_);
        p.source = tex;
    }
    // Marks the picture for dropUnusedPictures, which would otherwise delete its texture at the
    // end of this layer.
    p.used = true;
    useTexture(p.texture);
    texturedQuad(r.min, r.min + r.size, color, {0.f, 0.f, 1.f, 1.f});
}

// Records a run, and draws nothing yet. With 30 vertices gathered and the run begun at 18, it
// notes first 18 and count 12, and the next run begins at 30. An empty run is skipped, so changing
// texture twice in a row costs no draw.
void UiRenderer::flush() {
    if (vertices_.size() == commandStart_) return;
    commands_.push_back(
        {bound_, static_cast<int>(commandStart_), static_cast<int>(vertices_.size() - commandStart_)});
    commandStart_ = vertices_.size();
}

// Call it before appending vertices, since a run takes the texture set when it is closed. The
// flush comes before the switch for the same reason: reversed, the shapes already gathered would
// be drawn with the new texture.
void UiRenderer::useTexture(unsigned texture) {
    if (texture == bound_) return;
    flush();
    bound_ = texture;
}

// Two triangles sharing the diagonal from top left to bottom right. Empty or fully transparent
// rects add nothing, which callers such as frame rely on.
void UiRenderer::rect(const UiRect& r, glm::vec4 color) {
    if (color.a <= 0.f || r.size.x <= 0 || r.size.y <= 0) return;
    useTexture(solid_);
    const glm::vec2 a = r.min, b = r.min + r.size;
    const glm::vec2 uv = solidUv_;
    vertices_.insert(vertices_.end(), {{a, uv, color},
                                       {{b.x, a.y}, uv, color},
                                       {b, uv, color},
                                       {a, uv, color},
                                       {b, uv, color},
                                       {{a.x, b.y}, uv, color}});
}

// The border lies inside the rect. The side strips leave out the top and bottom ones, so a
// translucent frame has no darker corners: 100 x 40 with t = 3 gives sides 34 tall. In a rect no
// taller than 2t the sides come out empty and rect skips them.
void UiRenderer::frame(const UiRect& r, float t, glm::vec4 color) {
    rect({r.min, {r.size.x, t}}, color);
    rect({{r.min.x, r.min.y + r.size.y - t}, {r.size.x, t}}, color);
    rect({{r.min.x, r.min.y + t}, {t, r.size.y - 2 * t}}, color);
    rect({{r.min.x + r.size.x - t, r.min.y + t}, {t, r.size.y - 2 * t}}, color);
}

// The corners may come in either order, as culling is off.
void UiRenderer::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
    if (color.a <= 0.f) return;
    useTexture(solid_);
    const glm::vec2 uv = solidUv_;
    vertices_.insert(vertices_.end(), {{a, uv, color}, {b, uv, color}, {c, uv, color}});
}

// A fan of equal slices about the centre; 24 segments make each 15 degrees wide. Neighbouring
// slices share an edge without overlapping, so a translucent disc stays even.
void UiRenderer::disc(glm::vec2 c, float radius, glm::vec4 color, int segments) {
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        triangle(c, c + radius * glm::vec2(std::cos(a0), std::sin(a0)),
                 c + radius * glm::vec2(std::cos(a1), std::sin(a1)), color);
    }
}

// Ten slices of 36 degrees whose outer corners alternate between the full radius and 0.45 of it,
// giving five points. Starting at -90 degrees puts the first point straight up, because y grows
// downwards.
void UiRenderer::star(glm::vec2 c, float radius, glm::vec4 color) {
    for (int i = 0; i < 10; ++i) {
        float a0 = -kPi / 2 + kPi * i / 5, a1 = -kPi / 2 + kPi * (i + 1) / 5;
        float r0 = i % 2 ? radius * 0.45f : radius, r1 = i % 2 ? radius : radius * 0.45f;
        triangle(c, c + r0 * glm::vec2(std::cos(a0), std::sin(a0)),
                 c + r1 * glm::vec2(std::cos(a1), std::sin(a1)), color);
    }
}

// As disc, but with the unit circle stretched by a radius for each axis.
void UiRenderer::ellipse(glm::vec2 c, glm::vec2 radii, glm::vec4 color, int segments) {
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        triangle(c, c + radii * glm::vec2(std::cos(a0), std::sin(a0)),
                 c + radii * glm::vec2(std::cos(a1), std::sin(a1)), color);
    }
}

// Give the corners in order round the edge. The shape is split along a to c, so that diagonal must
// lie inside it.
void UiRenderer::quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec4 color) {
    triangle(a, b, c, color);
    triangle(a, c, d, color);
}

void UiRenderer::segment(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color) {
    const glm::vec2 d = b - a;
    const float len = glm::length(d);
    // Equal ends have no direction, and the division below would be by zero.
    if (len <= 0.f) return;
    // Half the thickness, square to the line: from (0, 0) to (10, 0) at thickness 4 it is (0, 2),
    // and the band covers y from -2 to 2. The ends are cut flat at a and b.
    const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (thickness * 0.5f);
    quad(a + n, b + n, b - n, a - n, color);
}

// Angles are in radians and grow clockwise on the screen, since y points down. The radius is the
// middle of the band: 20 with thickness 4 covers 18 to 22. A `to` below `from` simply runs the
// other way.
void UiRenderer::arc(glm::vec2 c, float radius, float thickness, float from, float to, glm::vec4 color,
                     int segments) {
    const float r0 = radius - thickness * 0.5f, r1 = radius + thickness * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = from + (to - from) * i / segments, a1 = from + (to - from) * (i + 1) / segments;
        const glm::vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
        quad(c + d0 * r0, c + d0 * r1, c + d1 * r1, c + d1 * r0, color);
    }
}

// Fills both arrays with the outline clockwise from the top left corner, the same number of points
// on each corner, and returns the total. Both must have room for 4 * kCornerPoints entries. A
// radius of 6 gets 3 points a corner, a radius of 22 the full 4.
int UiRenderer::outline(const UiRect& r, float radius, glm::vec2* points, glm::vec2* normals) const {
    // Beyond half the shorter side the corners would overlap: a radius of 40 on a 100 x 30 rect
    // becomes 15.
    radius = std::clamp(radius, 0.f, std::min(r.size.x, r.size.y) * 0.5f);
    // Small corners need few points: about one every eight pixels of arc.
    const int n = std::clamp(static_cast<int>(radius * 0.18f) + 2, 2, kCornerPoints);
    const glm::vec2 a = r.min + glm::vec2(radius), b = r.min + r.size - glm::vec2(radius);
    const glm::vec2 centres[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
    int count = 0;
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 starts pointing left and turns to up, and each next corner starts where the
        // last one ended. This order has to match `centres`.
        const float start = kPi * (1.f + 0.5f * static_cast<float>(corner));
        for (int i = 0; i < n; ++i) {
            // n is at least 2, so the division holds. The first and last points land exactly on
            // the ends of the quarter turn, where the straight sides begin.
            const float t = start + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(n - 1);
            const glm::vec2 d(std::cos(t), std::sin(t));
            normals[count] = d;
            points[count++] = centres[corner] + d * radius;
        }
    }
    return count;
}

// Paints a solid core with a gradient from top to bottom, then, if there is a feather, a fringe
// around it fading to nothing. Colours depend on a point's height alone, so the pieces meet
// without a visible seam.
void UiRenderer::roundedRect(const UiRect& r, float radius, glm::vec4 top, glm::vec4 bottom, float feather) {
    if ((top.a <= 0.f && bottom.a <= 0.f) || r.size.x <= 0 || r.size.y <= 0) return;
    useTexture(solid_);
    // The fade runs from half the feather inside the outline to half outside, so the shape keeps its
    // size whatever the feather.
    const float half = feather * 0.5f;
    // On a small shape the inset stops at the middle, so the core shrinks to nothing and no
    // further. A 100 x 40 rect with feather 14 has an 86 x 26 core, and its fringe ends 7 pixels
    // outside the rect.
    const UiRect core = inset(r, std::min(half, std::min(r.size.x, r.size.y) * 0.5f));
    glm::vec2 points[4 * kCornerPoints], normals[4 * kCornerPoints];
    const int n = outline(core, radius - half, points, normals);
    const int perCorner = n / 4;
    // A height of at least 1 keeps the gradient's division sound for very thin shapes.
    const float y0 = r.min.y, h = std::max(r.size.y, 1.f);
    // Measured over the whole rect, not the core. Fringe points above or below it are clamped to
    // the end colours.
    auto colorAt = [&](float y) { return glm::mix(top, bottom, std::clamp((y - y0) / h, 0.f, 1.f)); };
    const glm::vec2 uv = solidUv_;
    auto tri = [&](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        vertices_.insert(vertices_.end(),
                         {{a, uv, colorAt(a.y)}, {b, uv, colorAt(b.y)}, {c, uv, colorAt(c.y)}});
    };
    auto box = [&](glm::vec2 a, glm::vec2 b) {
        // A radius of half the height leaves no straight sides, and their boxes are dropped here.
        if (b.x <= a.x || b.y <= a.y) return;
        tri(a, {b.x, a.y}, b);
        tri(a, b, {a.x, b.y});
    };
    // A software rasteriser pays for every 4x4 block a triangle's edge crosses: the inside is three
    // plain boxes and the corners small fans, not slivers fanned across the whole face.
    const float rad = std::clamp(radius - half, 0.f, std::min(core.size.x, core.size.y) * 0.5f);
    const glm::vec2 lo = core.min, hi = core.min + core.size;
    // The middle box takes the full height and the side boxes lie between the corners, so nothing
    // is painted twice and a translucent colour stays even. A 100 x 40 core with radius 10 has a
    // middle 80 wide and sides 10 wide and 20 tall.
    box({lo.x + rad, lo.y}, {hi.x - rad, hi.y});
    box({lo.x, lo.y + rad}, {lo.x + rad, hi.y - rad});
    box({hi.x - rad, lo.y + rad}, {hi.x, hi.y - rad});
    if (rad > 0.f) {
        const glm::vec2 centres[4] = {
            lo + glm::vec2(rad), {hi.x - rad, lo.y + rad}, hi - glm::vec2(rad), {lo.x + rad, hi.y - rad}};
        // Each corner is a fan from its centre, one triangle fewer than it has points. The centres
        // match those outline used, so the fans end on its points.
        for (int corner = 0; corner < 4; ++corner)
            for (int i = 0; i + 1 < perCorner; ++i)
                tri(centres[corner], points[corner * perCorner + i], points[corner * perCorner + i + 1]);
    }
    if (feather <= 0.f) return;  // a layer inside another's smoothed edge needs no fade of its own
    // Along the round corners only, unless the feather is wide enough to be seen as a soft edge: a
    // straight edge on the pixel grid is sharp without one.
    const bool straightToo = feather > 1.5f;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // A step onto the first point of a corner crosses a straight side: with 4 points a corner
        // these are 3 to 4, 7 to 8, 11 to 12 and 15 back to 0. A narrow feather leaves them out.
        if (!straightToo && j % perCorner == 0) continue;
        const glm::vec2 p = points[i], q = points[j];
        const glm::vec2 po = p + normals[i] * feather, qo = q + normals[j] * feather;
        const glm::vec4 pc = colorAt(p.y), qc = colorAt(q.y);
        // Only alpha goes to zero, the colour staying that of the edge. Fading to transparent
        // black would draw a dark rim round light shapes.
        const glm::vec4 poc = faded(colorAt(po.y), 0.f), qoc = faded(colorAt(qo.y), 0.f);
        vertices_.insert(
            vertices_.end(),
            {{p, uv, pc}, {po, uv, poc}, {qo, uv, qoc}, {p, uv, pc}, {qo, uv, qoc}, {q, uv, qc}});
    }
}

// A band inside the rounded outline, reaching `thickness` inwards and coloured by height as
// roundedRect is. The thickness should not exceed the corner radius, or the inner points pass the
// corner's centre and the band folds over itself.
void UiRenderer::ring(const UiRect& r, float radius, float thickness, glm::vec4 top, glm::vec4 bottom) {
    if ((top.a <= 0.f && bottom.a <= 0.f) || r.size.x <= 0 || r.size.y <= 0 || thickness <= 0.f) return;
    useTexture(solid_);
    glm::vec2 points[4 * kCornerPoints], normals[4 * kCornerPoints];
    const int n = outline(r, radius, points, normals);
    const float y0 = r.min.y, h = std::max(r.size.y, 1.f);
    auto at = [&](glm::vec2 p) {
        return Vertex{p, solidUv_, glm::mix(top, bottom, std::clamp((p.y - y0) / h, 0.f, 1.f))};
    };
    // Inside a round corner the band's inner edge is the same corner drawn `thickness` smaller.
    for (int i = 0; i < n; ++i) {
        // Wraps round, so that the last point joins the first and the band closes.
        const int j = (i + 1) % n;
        const Vertex p = at(points[i]), q = at(points[j]);
        const Vertex pi = at(points[i] - normals[i] * thickness), qi = at(points[j] - normals[j] * thickness);
        vertices_.insert(vertices_.end(), {p, q, qi, p, qi, pi});
    }
}

// Builds a style from layers painted back to front. `s` turns reference pixels into screen pixels,
// and `button` may be null, in which case a Button surface is drawn at rest.
void UiRenderer::surface(const UiRect& r, Surface kind, glm::vec4 color, float s, const Button* button,
                         bool selected) {
    const glm::vec3 white(1.f), black(0.f);
    switch (kind) {
        case Surface::Flat:
            rect(r, color);
            break;
        case Surface::Backdrop: {
            // Light falls from above: the top of the screen lighter, its foot deep.
            const glm::vec2 mid = r.min + glm::vec2(0.f, r.size.y * 0.45f);
            // The colours sit on the vertices, so one quad could carry only two of them. Two
            // stacked quads meeting at 45% of the height carry three: on a screen 1000 pixels tall
            // they join at 450.
            const glm::vec4 top = shaded(color, 1.45f), middle = color, foot = shaded(color, 0.55f);
            const glm::vec2 uv = solidUv_;
            // The vertices are appended directly below, past rect's own call, so the white block
            // has to be chosen here.
            useTexture(solid_);
            const glm::vec2 b = r.min + r.size;
            vertices_.insert(vertices_.end(), {{r.min, uv, top},
                                               {{b.x, r.min.y}, uv, top},
                                               {{b.x, mid.y}, uv, middle},
                                               {r.min, uv, top},
                                               {{b.x, mid.y}, uv, middle},
                                               {mid, uv, middle},
                                               {mid, uv, middle},
                                               {{b.x, mid.y}, uv, middle},
                                               {b, uv, foot},
                                               {mid, uv, middle},
                                               {b, uv, foot},
                                               {{r.min.x, b.y}, uv, foot}});
            break;
        }
        case Surface::Shade:
            // Darker towards the foot, where the world's ground is busiest.
            roundedRect(r, 0.f, faded(color, 0.8f), faded(color, 1.1f), 0.f);
            break;
        case Surface::Panel: {
            // The border never gets thinner than a pixel: at a scale of 0.25 it would be half a
            // pixel and vanish in places.
            const float radius = kPanelRadius * s, border = std::max(1.f, kPanelBorder * s);
            // Set a little lower than the panel and painted before it, so that mostly its soft
            // foot shows.
            const UiRect shadow{r.min + glm::vec2(0.f, 6.f * s), r.size};
            roundedRect(shadow, radius, {0.f, 0.f, 0.f, 0.35f * color.a}, {0.f, 0.f, 0.f, 0.5f * color.a},
                        kPanelShadow * s);
            roundedRect(r, radius, shaded(color, 1.25f), shaded(color, 0.78f));
            ring(r, radius, border, towards(color, white, 0.45f), towards(color, white, 0.2f));
            // A soft sheen over the upper part, as of light on a lacquered board.
            const UiRect face = inset(r, border);
            // At most 70 reference pixels tall, and no taller than the face, so the sheen can't
            // spill out of a low panel.
            const UiRect sheen{face.min, {face.size.x, std::min(face.size.y, 70.f * s)}};
            roundedRect(sheen, radius - border, {1.f, 1.f, 1.f, 0.07f * color.a}, {1.f, 1.f, 1.f, 0.f}, 0.f);
            break;
        }
        case Surface::Button: {
            // Without a button the surface counts as live, but neither held nor hovered.
            const bool live = !button || button->interactable;
            const bool down = button && live && button->pressed;
            // Held wins over hovered, so at most one of the two changes the colour below.
            const bool over = button && live && button->hovered && !down;
            glm::vec4 base = color;
            if (!live)
                base =
                    glm::vec4(glm::vec3(glm::dot(glm::vec3(color), glm::vec3(0.3f, 0.59f, 0.11f))), color.a);
            if (over) base = towards(shaded(base, 1.12f), white, 0.06f);
            if (down) base = shaded(base, 0.82f);
            // Limited to half the height, so a low button gets fully round ends.
            const float radius = std::min(kButtonRadius * s, r.size.y * 0.5f);
            const float lip = std::max(2.f, kButtonLip * s), border = std::max(1.f, kButtonBorder * s);
            // The face stands on its lip; held down, it sinks onto it. Either way it stays inside the
            // button's rect, which is what the finger hits.
            const float sink = down ? lip * 0.7f : 0.f;
            // The face is a lip shorter than the button. At scale 1 a 60 pixel button has a 55
            // pixel face from 0 to 55; held, it moves down 3.5 to end at 58.5, leaving 1.5 of the
            // lip in sight.
            const UiRect face{r.min + glm::vec2(0.f, sink), {r.size.x, r.size.y - lip}};
            // Only the lip's foot shows below the face: it starts where the face's sides are still
            // straight, so little of it is drawn twice.
            const float lipTop = std::max(r.min.y + lip, face.min.y + face.size.y - 2.f * radius);
            roundedRect({{r.min.x, lipTop}, {r.size.x, r.min.y + r.size.y - lipTop}}, radius,
                        shaded(base, 0.5f), shaded(base, 0.42f));
            // Held, the gradient starts at 1.1 instead of 1.3 and looks flatter, as if pushed out
            // of the light.
            roundedRect(face, radius, shaded(base, down ? 1.1f : over ? 1.4f : 1.3f), shaded(base, 0.88f));
            const glm::vec4 edge =
                selected ? glm::vec4(1.f, 0.86f, 0.35f, base.a) : towards(base, white, 0.35f);
            // Drawn last so the rim lies over the face's edge. It darkens towards the foot; a
            // selected button has a thicker, yellow rim at the top.
            ring(face, radius, selected ? std::max(2.f, 3.f * s) : border, edge, towards(base, black, 0.2f));
            break;
        }
        case Surface::Inset: {
            const float radius = std::min(12.f * s, r.size.y * 0.5f);
            // Shadowed along its top edge, as a groove is.
            roundedRect(r, radius, shaded(color, 0.55f), towards(color, white, 0.08f));
            break;
        }
        case Surface::Pill: {
            // Half the height makes both ends full half circles.
            const float radius = r.size.y * 0.5f;
            roundedRect(r, radius, shaded(color, 1.25f), shaded(color, 0.8f));
            // A highlight set in half a radius at each end: on a 100 x 20 pill it spans x from 5
            // to 95 and y from 2.4 to 8.4. The width is kept from going negative on a pill
            // narrower than its radius.
            roundedRect({r.min + glm::vec2(radius * 0.5f, r.size.y * 0.12f),
                         {std::max(0.f, r.size.x - radius), r.size.y * 0.3f}},
                        r.size.y * 0.15f, {1.f, 1.f, 1.f, 0.3f * color.a}, {1.f, 1.f, 1.f, 0.05f * color.a},
                        0.f);
            break;
        }
    }
}

void UiRenderer::crosshair(glm::vec2 c, float size, glm::vec4 color) {
    // Gap and arm together make half the size, so the cross spans exactly `size`. At 50 the arms
    // are 4 thick and run from 9 to 25 pixels from the centre.
    const float t = std::max(2.f, size * 0.08f), gap = size * 0.18f, len = size * 0.5f - gap;
    const glm::vec4 shadow(0.f, 0.f, 0.f, color.a * 0.5f);
    // The first pass draws the whole cross one pixel down and right in translucent black, the
    // second the cross itself, so it shows on light ground too.
    for (int pass = 0; pass < 2; ++pass) {
        const float o = pass == 0 ? 1.f : 0.f;
        const glm::vec4 col = pass == 0 ? shadow : color;
        rect({{c.x - t / 2 + o, c.y - gap - len + o}, {t, len}}, col);
        rect({{c.x - t / 2 + o, c.y + gap + o}, {t, len}}, col);
        rect({{c.x - gap - len + o, c.y - t / 2 + o}, {len, t}}, col);
        rect({{c.x + gap + o, c.y - t / 2 + o}, {len, t}}, col);
        rect({{c.x - t / 2 + o, c.y - t / 2 + o}, {t, t}}, col);
    }
}

void UiRenderer::gun(const UiRect& r, GunSilhouette kind, glm::vec4 color) {
    // The silhouette is laid out on a 4:1 box, in box units (0..1 each way, y down).
    const float bw = std::min(r.size.x, r.size.y * 4.f), bh = bw / 4.f;
    // Centres the box in the rect: 200 x 100 fits a 200 x 50 box, 25 pixels down.
    const glm::vec2 o = r.min + (r.size - glm::vec2(bw, bh)) * 0.5f;
    auto at = [&](float x, float y) { return o + glm::vec2(x * bw, y * bh); };
    // Hides the class's own quad inside this method: these corners are in box units and pass
    // through `at`, so the silhouette scales with the rect.
    auto quad = [&](glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec4 col) {
        triangle(at(a.x, a.y), at(b.x, b.y), at(c.x, c.y), col);
        triangle(at(a.x, a.y), at(c.x, c.y), at(d.x, d.y), col);
    };
    auto box = [&](float x0, float y0, float x1, float y1, glm::vec4 col) {
        quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, col);
    };
    const glm::vec4 dark(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, color.a);
    // Trigger guard and pistol grip, shared by every kind.
    auto grip = [&](float x) {
        // x is the left end of the grip's top. The grip slants back to the left as it goes down,
        // and the guard's three bars follow on its right.
        quad({x, 0.55f}, {x + 0.07f, 0.55f}, {x + 0.04f, 0.95f}, {x - 0.04f, 0.95f}, color);
        box(x + 0.07f, 0.55f, x + 0.15f, 0.62f, dark);
        box(x + 0.14f, 0.55f, x + 0.16f, 0.75f, dark);
        box(x + 0.07f, 0.73f, x + 0.16f, 0.76f, dark);
    };
    if (kind == GunSilhouette::Shotgun) {
        quad({0.f, 0.42f}, {0.25f, 0.3f}, {0.25f, 0.58f}, {0.f, 0.8f}, color);  // stock
        box(0.25f, 0.28f, 0.45f, 0.58f, color);                                 // receiver
        box(0.45f, 0.3f, 0.97f, 0.42f, color);                                  // barrel
        box(0.45f, 0.44f, 0.9f, 0.52f, dark);                                   // magazine tube
        box(0.58f, 0.42f, 0.78f, 0.6f, color);                                  // pump
        grip(0.3f);
    } else if (kind == GunSilhouette::Carbine) {
        box(0.f, 0.3f, 0.05f, 0.7f, color);  // folding stock: butt plate and two struts
        box(0.f, 0.3f, 0.25f, 0.37f, color);
        box(0.f, 0.6f, 0.25f, 0.67f, color);
        box(0.25f, 0.25f, 0.55f, 0.55f, color);                                      // receiver
        box(0.55f, 0.28f, 0.78f, 0.52f, dark);                                       // handguard
        box(0.78f, 0.34f, 0.95f, 0.42f, color);                                      // short barrel
        quad({0.45f, 0.55f}, {0.53f, 0.55f}, {0.58f, 0.98f}, {0.5f, 0.98f}, color);  // curved magazine
        box(0.3f, 0.18f, 0.5f, 0.25f, dark);                                         // carry rail
        grip(0.27f);
    } else {
        // Any kind not handled above takes this rifle shape. Marksman adds the scope and a barrel
        // reaching the box's end; the others have a front sight instead.
        const bool scoped = kind == GunSilhouette::Marksman;
        quad({0.f, 0.45f}, {0.3f, 0.33f}, {0.3f, 0.6f}, {0.f, 0.88f}, color);  // stock
        box(0.3f, 0.3f, 0.55f, 0.58f, color);                                  // receiver
        box(0.55f, 0.33f, scoped ? 1.f : 0.93f, 0.42f, color);                 // barrel
        box(0.55f, 0.42f, 0.75f, 0.56f, dark);                                 // fore-end
        grip(0.36f);
        if (scoped) {
            box(0.33f, 0.08f, 0.62f, 0.2f, dark);  // scope tube, its lenses and mounts
            box(0.3f, 0.05f, 0.34f, 0.23f, dark);
            box(0.61f, 0.05f, 0.65f, 0.23f, dark);
            box(0.38f, 0.2f, 0.41f, 0.3f, color);
            box(0.54f, 0.2f, 0.57f, 0.3f, color);
        } else {
            box(0.9f, 0.26f, 0.92f, 0.33f, color);  // front sight
        }
    }
}

// Draws `value` centred vertically in the rect and aligned across it. `key` names the owner in the
// text cache, so two texts drawn with one key would keep replacing each other's texture.
void UiRenderer::text(std::uint64_t key, const std::string& value, const UiRect& r, int pixelSize,
                      glm::vec4 color, Text::Align align, bool wrap) {
    if (value.empty() || color.a <= 0.f || pixelSize <= 0) return;
    int wrapWidth = 0;
    // Wraps only a line that is wider than its rect; a width of 0 asks the cache for a single
    // line. Rects of 8 pixels or less are too narrow to wrap in, and the text runs past them.
    if (wrap && r.size.x > 8 && texts_.measure(key, value, pixelSize) > r.size.x)
        wrapWidth = static_cast<int>(r.size.x);
    const TextTexture* t = texts_.get(key, value, pixelSize, wrapWidth);
    if (!t) return;
    glm::vec2 size(t->size);
    glm::vec2 p(0.f);
    // Whole pixels, because the atlas is sampled by nearest texel: between pixels, strokes would
    // gain or lose a row. The full box is centred, not the ink, so a text stays level when its
    // letters change.
    p.y = std::round(r.min.y + (r.size.y - size.y) * 0.5f);
    switch (align) {
        case Text::Align::Left:
            p.x = r.min.x;
            break;
        case Text::Align::Right:
            p.x = r.min.x + r.size.x - size.x;
            break;
        case Text::Align::Center:
            p.x = r.min.x + (r.size.x - size.x) * 0.5f;
            break;
    }
    p.x = std::round(p.x);
    // A text of spaces has a box but no visible texels.
    if (t->inkSize.x == 0) return;
    useTexture(t->texture);
    // The texture holds just the ink, so the quad starts at its offset in the box: a box at (100,
    // 40) with ink from (2, 5) is drawn from (102, 45).
    const glm::vec2 ink = p + glm::vec2(t->inkMin);
    texturedQuad(ink, ink + glm::vec2(t->inkSize), color, t->uv);
}

// Appends to the current run without choosing a texture, so the caller must have called useTexture
// first. `uv` holds the top left corner in x and y, the bottom right in z and w.
void UiRenderer::texturedQuad(glm::vec2 a, glm::vec2 b, glm::vec4 color, glm::vec4 uv) {
    const glm::vec2 t0(uv.x, uv.y), t1(uv.z, uv.w);
    vertices_.insert(vertices_.end(), {{a, t0, color},
                                       {{b.x, a.y}, {t1.x, t0.y}, color},
                                       {b, t1, color},
                                       {a, t0, color},
                                       {b, t1, color},
                                       {{a.x, b.y}, {t0.x, t1.y}, color}});
}

// The first that applies is drawn: the image's own texture, then a styled surface with its icon,
// then a bare icon, then the plain shape. The item must have an image.
void UiRenderer::drawImage(const UiItem& it) {
    const Image& img = *it.image;
    glm::vec4 color = img.color;
    color.a *= it.alpha;
    const bool styled = img.surface != Surface::Flat;
    // A flat button's own picture answers the pointer: darker while held down, lighter under the
    // mouse. A styled one shows its state in its surface.
    if (!styled && it.button && it.button->interactable) {
        const float shade = it.button->pressed ? 0.7f : it.button->hovered ? 1.25f : 1.f;
        color = glm::vec4(glm::min(glm::vec3(color) * shade, glm::vec3(1.f)), color.a);
    }
    if (color.a <= 0.f) return;
    UiRect r = it.rect;
    if (img.filled) r.size.x *= img.fillAmount();  // a bar cut from the right
    if (img.texture) {
        picture(r, img.texture, color);
        return;
    }
    // Only these two shapes take a surface. A styled star or gun falls through and is drawn
    // plainly below.
    if (styled && (img.shape == SpriteShape::Rectangle || img.shape == SpriteShape::Selected)) {
        if (r.size.x > 0.f)
            surface(r, img.surface, color, it.scale, it.button, img.shape == SpriteShape::Selected);
        if (img.icon != Icon::None) {
            // On a button's face, clear of its lip and its rim, and sunk with it when held.
            const bool button = img.surface == Surface::Button;
            // Measured just as surface measures it, so the icon is centred on the face rather than
            // on the whole button.
            const float lip = button ? std::max(2.f, kButtonLip * it.scale) : 0.f;
            const float sink = button && it.button && it.button->pressed ? lip * 0.7f : 0.f;
            // Four fifths of the face's shorter side: an 80 x 65 button with a lip of 5 has a face
            // 60 tall and an icon of 48.
            const float side = std::min(r.size.x, r.size.y - lip) * 0.8f;
            const glm::vec2 c = r.min + glm::vec2(r.size.x * 0.5f, (r.size.y - lip) * 0.5f + sink);
            // White whatever the button's colour; just the alpha carries over, so the icon fades
            // with the button.
            drawIcon(*this, img.icon, {c - glm::vec2(side * 0.5f), glm::vec2(side)},
                     glm::vec4(1.f, 1.f, 1.f, color.a));
        }
        return;
    }
    if (img.icon != Icon::None) {
        drawIcon(*this, img.icon, r, color);
        return;
    }
    const glm::vec2 c = r.min + r.size * 0.5f;
    const float radius = std::min(r.size.x, r.size.y) * 0.5f;
    switch (img.shape) {
        case SpriteShape::Selected:
            // The chosen one of a row of buttons: brighter, in a light frame.
            rect(r, glm::clamp(color * glm::vec4(1.6f, 1.6f, 1.6f, 1.f), glm::vec4(0.f), glm::vec4(1.f)));
            frame(r, std::max(2.f, radius * 0.1f), {1.f, 0.92f, 0.4f, color.a});
            break;
        case SpriteShape::Gun:
            gun(r, img.gun, color);
            break;
        case SpriteShape::Crosshair:
            crosshair(c, std::min(r.size.x, r.size.y), color);
            break;
        case SpriteShape::Star:
            star(c, radius, color);
            break;
        case SpriteShape::Disc:
            disc(c, radius, color, 24);
            break;
        case SpriteShape::Padlock: {
            // A padlock: shackle over a body with a keyhole, centred in the rect.
            const float w = radius * 1.4f, bodyH = radius * 1.0f, t = std::max(2.f, radius * 0.16f);
            // The body hangs mostly below the centre to leave room for the shackle. With radius 20
            // it runs from 4 above to 16 below, and the shackle reaches 19 above.
            const UiRect body{{c.x - w / 2, c.y - bodyH * 0.2f}, {w, bodyH}};
            // The shackle is 62% of the body's width and made of three bars: two posts standing on
            // the body and one across their tops.
            const float sw = w * 0.62f, sh = radius * 0.75f;
            rect({{c.x - sw / 2, body.min.y - sh}, {t, sh}}, color);
            rect({{c.x + sw / 2 - t, body.min.y - sh}, {t, sh}}, color);
            rect({{c.x - sw / 2, body.min.y - sh}, {sw, t}}, color);
            rect(body, color);
            const glm::vec4 hole(0.f, 0.f, 0.f, color.a * 0.6f);
            disc({c.x, body.min.y + bodyH * 0.4f}, bodyH * 0.13f, hole, 12);
            rect({{c.x - bodyH * 0.05f, body.min.y + bodyH * 0.4f}, {bodyH * 0.1f, bodyH * 0.32f}}, hole);
            break;
        }
        case SpriteShape::PickUpHand:
            // A pick-up prompt: a ring with an open palm suggested by five fingers.
            disc(c, radius, glm::vec4(color.r, color.g, color.b, color.a * 0.35f), 24);
            rect({{c.x - radius * 0.35f, c.y - radius * 0.05f}, {radius * 0.7f, radius * 0.55f}}, color);
            // Fingers 0.13 of the radius wide, one every 0.18, so the last ends at 0.32, inside
            // the palm's edge at 0.35. They reach down to the centre and so overlap the palm's top
            // a little.
            for (int i = 0; i < 4; ++i)
                rect({{c.x - radius * 0.35f + i * radius * 0.18f, c.y - radius * 0.5f},
                      {radius * 0.13f, radius * 0.5f}},
                     color);
            rect({{c.x + radius * 0.35f, c.y - radius * 0.05f}, {radius * 0.25f, radius * 0.12f}}, color);
            break;
        case SpriteShape::Rectangle:
            rect(r, color);
            break;
    }
}

namespace {

// How far what sits on a styled button's face (its label, its icon) moves: up by half the lip, so
// it is centred on the face, and down with the face while it is held.
float onFace(const UiItem& it) {
    // Looks at the direct parent alone; a label nested deeper in a button isn't moved.
    const GameObject* parent = it.object->parent();
    if (!parent) return 0.f;
    const Button* b = parent->getComponent<Button>();
    const Image* face = b ? parent->getComponent<Image>() : nullptr;
    // Stays put unless the parent has an enabled Button and an enabled Image with the button
    // surface, since otherwise there is no raised face to follow.
    if (!face || face->surface != Surface::Button || !face->enabled() || !b->enabled()) return 0.f;
    const float lip = std::max(2.f, kButtonLip * it.scale);
    // With a lip of 5 the shift is -2.5 at rest and -2.5 + 3.5 = 1 while held, which is exactly
    // how far the face's middle lies from the button's.
    return -lip * 0.5f + (b->pressed && b->interactable ? lip * 0.7f : 0.f);
}

}  // namespace

// Paints the items in the layout's order, so later ones cover earlier ones, and an item's text
// goes over its own image. Call it between begin and end.
void UiRenderer::drawLayout(const UiLayout& layout) {
    for (const UiItem& it : layout.items()) {
        if (!layout.shown(it)) continue;
        const float shift = it.image || it.text ? onFace(it) : 0.f;
        if (it.image) {
            if (shift == 0.f) {
                drawImage(it);
            } else {
                // Moves a copy, because the layout is read-only here; items that don't move are
                // drawn without copying.
                UiItem moved = it;
                moved.rect.min.y += shift;
                drawImage(moved);
            }
        }
        if (it.text) {
            const Text& t = *it.text;
            glm::vec4 color = t.color;
            color.a *= it.alpha;
            // Rounded to whole pixels, which the text cache is asked for: 18 at a scale of 1.25 is
            // 22.5 and becomes 23. A size that rounds to 0 is not drawn.
            int px = static_cast<int>(std::round(t.fontSize * it.scale));
            UiRect r = it.rect;
            r.min.y += shift;
            if (t.shadow) {
                // The same texture as the text itself: the copy costs a quad, not a draw.
                const float off = std::max(1.f, 2.f * it.scale);
                const UiRect under{r.min + glm::vec2(off * 0.5f, off), r.size};
                // Drawn before the text so it lies beneath. Key, text, pixel size and rect size
                // are those of the text itself; if any differed, the cache could have to render
                // both again each frame.
                text(t.id(), t.text, under, px, {0.f, 0.f, 0.f, 0.55f * color.a}, t.align);
            }
            text(t.id(), t.text, r, px, color, t.align);
        }
    }
}

}  // namespace fh
