// Crosshair and minimap, from the HUD widgets the player fills.
#include "platform/render/HudOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/App.h"
#include "platform/render/UiLayout.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Minimap.h"
#include "platform/ui/Reticle.h"
#include "platform/visual/Camera.h"

namespace fh {

namespace {
constexpr float kMapRange = 45.f;  // metres from the centre to the rim
}

glm::vec2 HudOverlay::mapOffset(glm::vec3 player, float heading, glm::vec3 marker) {
    const glm::vec2 d(marker.x - player.x, marker.z - player.z);
    const float a = glm::radians(heading);
    // Undo the yaw (positive yaw turns +z towards +x): the player's forward becomes +y.
    const float c = std::cos(a), s = std::sin(a);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

void HudOverlay::draw(const App& app, const UiLayout& layout, UiRenderer& ui, glm::vec2 window) const {
    const Reticle* reticle = app.findFirst<Reticle>();
    if (!reticle || layout.dialogOpen()) return;
    // A trail camera's picture has no crosshair and no map: the player is not looking.
    if (const Camera* cam = Camera::drawing(app); cam && !cam->gameObject().getComponentInParent<Reticle>())
        return;
    const float unit = std::min(window.x / 1280.f, window.y / 720.f);
    const glm::vec2 centre = window * 0.5f;

    if (reticle->mode == Reticle::Mode::Scope) {
        // A scope: dark outside a circle, a fine cross inside.
        const float r = std::min(window.x, window.y) * 0.42f;
        const glm::vec4 black(0.f, 0.f, 0.f, 0.92f);
        ui.rect({{0, 0}, {centre.x - r, window.y}}, black);
        ui.rect({{centre.x + r, 0}, {window.x - centre.x - r, window.y}}, black);
        const int n = 48;
        for (int i = 0; i < n; ++i) {
            float a0 = 6.2831853f * i / n, a1 = 6.2831853f * (i + 1) / n;
            glm::vec2 p0 = centre + r * glm::vec2(std::cos(a0), std::sin(a0));
            glm::vec2 p1 = centre + r * glm::vec2(std::cos(a1), std::sin(a1));
            glm::vec2 q0(p0.x, p0.y < centre.y ? 0.f : window.y), q1(p1.x, p1.y < centre.y ? 0.f : window.y);
            ui.triangle(p0, p1, q1, black);
            ui.triangle(p0, q1, q0, black);
        }
        ui.rect({{centre.x - r, centre.y - 1}, {2 * r, 2}}, {0, 0, 0, 0.9f});
        ui.rect({{centre.x - 1, centre.y - r}, {2, 2 * r}}, {0, 0, 0, 0.9f});
    } else if (reticle->mode != Reticle::Mode::Hidden) {
        // The HUD may carry the picture itself; then it is already drawn.
        bool inLayout = false;
        for (const UiItem& it : layout.items())
            if (it.image && it.image->sprite == reticle->picture &&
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

    const Minimap* map = reticle->getComponent<Minimap>();
    if (!map || map->blips.empty()) return;
    const float r = 84.f * unit;
    // Bottom left, above the health bar.
    const glm::vec2 c(r + 20.f * unit, window.y - r - 76.f * unit);
    ui.disc(c, r + 3.f * unit, {0.f, 0.f, 0.f, 0.55f}, 32);
    ui.disc(c, r, {0.1f, 0.22f, 0.12f, 0.6f}, 32);
    ui.rect({{c.x - r, c.y - 0.5f}, {2 * r, 1.f}}, {1, 1, 1, 0.15f});
    ui.rect({{c.x - 0.5f, c.y - r}, {1.f, 2 * r}}, {1, 1, 1, 0.15f});
    for (const Minimap::Blip& m : map->blips) {
        glm::vec2 o = mapOffset(map->centre, map->heading, m.position) / kMapRange;
        float len = glm::length(o);
        if (len > 1.f) o /= len;  // keep far ones on the rim
        glm::vec2 p = c + glm::vec2(o.x, -o.y) * (r - 5.f * unit);
        glm::vec4 col = m.style.find("friend") != std::string::npos  ? glm::vec4(0.35f, 0.9f, 0.4f, 1.f)
                        : m.style.find("enemy") != std::string::npos ? glm::vec4(0.95f, 0.25f, 0.2f, 1.f)
                                                                     : glm::vec4(0.95f, 0.85f, 0.3f, 1.f);
        ui.disc(p, 4.5f * unit, col, 10);
    }
    // The player: an arrow pointing up, the way they look.
    const float a = 9.f * unit;
    ui.triangle({c.x, c.y - a}, {c.x + a * 0.7f, c.y + a * 0.7f}, {c.x - a * 0.7f, c.y + a * 0.7f},
                {1, 1, 1, 1});
}

}  // namespace fh
