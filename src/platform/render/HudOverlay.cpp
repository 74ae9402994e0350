// Crosshair and minimap, from the HUD widgets the player fills.
#include "platform/render/HudOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/App.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Minimap.h"
#include "platform/ui/Reticle.h"
#include "platform/ui/UiLayout.h"
#include "platform/visual/Camera.h"

namespace fh {

namespace {
constexpr float kMapRange = 45.f;  // metres from the centre to the rim

// A straight stroke from `a` to `b`, `halfWidth` to either side.
void stroke(UiRenderer& ui, glm::vec2 a, glm::vec2 b, float halfWidth, glm::vec4 color) {
    const glm::vec2 d = b - a;
    const float len = glm::length(d);
    if (len < 1e-4f) return;
    const glm::vec2 side = glm::vec2(-d.y, d.x) / len * halfWidth;
    ui.triangle(a - side, b - side, b + side, color);
    ui.triangle(a - side, b + side, a + side, color);
}
}  // namespace

glm::vec2 HudOverlay::mapOffset(glm::vec3 player, float heading, glm::vec3 marker) {
    const glm::vec2 d(marker.x - player.x, marker.z - player.z);
    const float a = glm::radians(heading);
    // Undo the yaw (positive yaw turns +z towards +x): the player's forward becomes +y.
    const float c = std::cos(a), s = std::sin(a);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// A trail camera's picture has no crosshair and no map: the player is not looking.
const Reticle* HudOverlay::playerReticle(const App& app, const UiLayout& layout) const {
    const Reticle* reticle = app.findFirst<Reticle>();
    if (!reticle || layout.dialogOpen()) return nullptr;
    app.findAll(cameras_);
    if (const Camera* cam = Camera::drawing(cameras_);
        cam && !cam->gameObject().getComponentInParent<Reticle>())
        return nullptr;
    return reticle;
}

void HudOverlay::drawScope(const App& app, const UiLayout& layout, UiRenderer& ui, glm::vec2 window) const {
    const Reticle* reticle = playerReticle(app, layout);
    if (!reticle || reticle->mode != Reticle::Mode::Scope) return;
    const float unit = std::min(window.x / 1280.f, window.y / 720.f);
    const glm::vec2 centre = window * 0.5f;
    // Dark outside a circle: one quad per step of the rim, reaching past the window's corners, so
    // neighbours share their edges and leave no seam.
    const float r = std::min(window.x, window.y) * 0.42f;
    const float far = glm::length(window) + r;
    const glm::vec4 black(0.f, 0.f, 0.f, 0.92f);
    const float rim = 5.f * unit;
    const int n = 64;
    for (int i = 0; i < n; ++i) {
        const float a0 = 6.2831853f * i / n, a1 = 6.2831853f * (i + 1) / n;
        const glm::vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
        ui.triangle(centre + r * d0, centre + r * d1, centre + far * d1, black);
        ui.triangle(centre + r * d0, centre + far * d1, centre + far * d0, black);
        ui.triangle(centre + r * d0, centre + r * d1, centre + (r - rim) * d1, black);
        ui.triangle(centre + r * d0, centre + (r - rim) * d1, centre + (r - rim) * d0, black);
    }
    // The cross: its lines end inside the rim, thick at the edge and fine in the middle, with a gap
    // where the target sits.
    const glm::vec4 ink(0.f, 0.f, 0.f, 0.9f);
    const float inner = r - rim - 1.f, gap = 0.06f * r, thick = 3.f * unit, fine = 1.f * unit;
    for (glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
        stroke(ui, centre + d * gap, centre + d * inner * 0.55f, fine, ink);
        stroke(ui, centre + d * inner * 0.55f, centre + d * inner, thick, ink);
    }
    ui.disc(centre, 1.5f * unit, {0.9f, 0.1f, 0.1f, 0.9f}, 8);
}

void HudOverlay::draw(const App& app, const UiLayout& layout, UiRenderer& ui, glm::vec2 window) const {
    const Reticle* reticle = playerReticle(app, layout);
    if (!reticle) return;
    const float unit = std::min(window.x / 1280.f, window.y / 720.f);
    const glm::vec2 centre = window * 0.5f;

    // The scope is drawn under the HUD, by drawScope.
    if (reticle->mode != Reticle::Mode::Hidden && reticle->mode != Reticle::Mode::Scope) {
        // The HUD may carry the picture itself; then it is already drawn.
        const SpriteShape shown =
            reticle->mode == Reticle::Mode::PickUp ? SpriteShape::PickUpHand : SpriteShape::Crosshair;
        bool inLayout = false;
        for (const UiItem& it : layout.items())
            if (it.image && it.image->shape == shown &&
                std::abs(it.rect.min.x + it.rect.size.x * 0.5f - centre.x) < 4.f)
                inLayout = true;
        if (!inLayout) {
            if (reticle->mode == Reticle::Mode::PickUp) {
                const float r = 26.f * unit;
                ui.disc(centre, r, {1.f, 1.f, 1.f, 0.3f}, 24);
                ui.rect({{centre.x - r * 0.35f, centre.y - r * 0.05f}, {r * 0.7f, r * 0.55f}},
                        {1, 1, 1, 0.95f});
                for (int i = 0; i < 4; ++i)
                    ui.rect(
                        {{centre.x - r * 0.35f + i * r * 0.18f, centre.y - r * 0.5f}, {r * 0.13f, r * 0.5f}},
                        {1, 1, 1, 0.95f});
            } else {
                ui.crosshair(centre, 34.f * unit, {1.f, 1.f, 1.f, 0.9f});
            }
        }
    }

    if (reticle->marker != Reticle::Marker::None && reticle->markerFade > 0 &&
        reticle->mode != Reticle::Mode::Hidden) {
        // Four short strokes on the diagonals around the middle; a weak spot's are red and longer.
        const bool weak = reticle->marker == Reticle::Marker::WeakSpot;
        const float fade = std::clamp(reticle->markerFade, 0.f, 1.f);
        const glm::vec4 color = weak ? glm::vec4(1.f, 0.2f, 0.15f, fade) : glm::vec4(1.f, 1.f, 1.f, fade);
        const float from = (weak ? 14.f : 12.f) * unit, to = (weak ? 30.f : 22.f) * unit;
        const float w = (weak ? 2.5f : 1.8f) * unit;
        for (glm::vec2 d : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
            const glm::vec2 dir = glm::normalize(d);
            stroke(ui, centre + dir * from, centre + dir * to, w, color);
        }
    }

    const Minimap* map = reticle->getComponent<Minimap>();
    if (!map || map->blips.empty()) return;
    float r = 84.f * unit;
    // Where the HUD placed it, else bottom left, above the health bar.
    glm::vec2 c(r + 20.f * unit, window.y - r - 76.f * unit);
    for (const UiItem& it : layout.items())
        if (map->frame && it.object == map->frame) {
            r = std::min(it.rect.size.x, it.rect.size.y) * 0.5f - 3.f * unit;
            c = it.rect.min + it.rect.size * 0.5f;
            break;
        }
    if (r <= 0) return;
    ui.disc(c, r + 3.f * unit, {0.f, 0.f, 0.f, 0.55f}, 32);
    ui.disc(c, r, {0.1f, 0.22f, 0.12f, 0.6f}, 32);
    ui.rect({{c.x - r, c.y - 0.5f}, {2 * r, 1.f}}, {1, 1, 1, 0.15f});
    ui.rect({{c.x - 0.5f, c.y - r}, {1.f, 2 * r}}, {1, 1, 1, 0.15f});
    for (const Minimap::Blip& m : map->blips) {
        glm::vec2 o = mapOffset(map->centre, map->heading, m.position) / kMapRange;
        float len = glm::length(o);
        if (len > 1.f) o /= len;  // keep far ones on the rim
        glm::vec2 p = c + glm::vec2(o.x, -o.y) * (r - 5.f * unit);
        ui.disc(p, 4.5f * unit, m.color, 10);
    }
    // The player: an arrow pointing up, the way they look.
    const float a = 9.f * unit;
    ui.triangle({c.x, c.y - a}, {c.x + a * 0.7f, c.y + a * 0.7f}, {c.x - a * 0.7f, c.y + a * 0.7f},
                {1, 1, 1, 1});
}

}  // namespace fh
