// UI layout in window pixels and pointer hit-testing.
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/ui/Display.h"

namespace fh {

namespace {
// A panel is taken for a dialog when it covers this share of the window.
constexpr float kDialogCover = 0.35f;
constexpr float kVisibleAlpha = 0.02f;
}  // namespace

CanvasFit fitCanvas(glm::vec2 referenceSize, glm::vec2 windowSize) {
    CanvasFit f;
    if (referenceSize.x <= 0 || referenceSize.y <= 0 || windowSize.x <= 0 || windowSize.y <= 0) return f;
    f.scale = std::min(windowSize.x, windowSize.y) / std::min(referenceSize.x, referenceSize.y);
    f.size = windowSize / f.scale;
    return f;
}

void UiLayout::build(const App& app, glm::vec2 windowSize, const std::vector<UiRect>& covered) {
    items_.clear();
    input_ = &app.input();
    window_ = windowSize;
    dialogOpen_ = hidesWindow_ = false;
    // The lists are the layout's own, kept from frame to frame so that a frame allocates nothing.
    app.findAll(found_);
    canvases_.clear();
    for (Canvas* c : found_) {
        // A nested canvas is drawn with its parent's tree.
        GameObject* p = c->gameObject().parent();
        if (p && p->getComponentInParent<Canvas>()) continue;
        canvases_.push_back(c);
    }
    // By sort order, ties in creation order: an insertion sort is stable and, unlike stable_sort,
    // needs no buffer for the few canvases there are.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j]->sortOrder < canvases_[j - 1]->sortOrder; --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    // The notch and the home bar, in window pixels as the platform measured them.
    const Display* display = app.findService<Display>();
    const glm::vec4 insets = display ? glm::max(display->safeInsets, glm::vec4(0.f)) : glm::vec4(0.f);
    for (Canvas* c : canvases_) {
        CanvasFit fit = fitCanvas(c->referenceSize, windowSize);
        space_.canvasSize = fit.size;
        space_.insets = fit.scale > 0 ? insets / fit.scale : glm::vec4(0.f);
        space_.covered.clear();
        if (fit.scale > 0)
            for (const UiRect& r : covered)
                space_.covered.push_back({r.min / fit.scale, r.size / fit.scale});
        visit(c->gameObject(), space_, fit.scale, 1.f, false);
    }

    for (const UiItem& it : items_) {
        const Image* img = it.image;
        if (!shown(it)) continue;
        // Only an image drawn as one whole rectangle: a sprite's shape or a round corner may leave gaps.
        if (!img || !img->sprite.empty() || img->shape != SpriteShape::Rectangle || img->texture ||
            (img->filled && img->fillAmount() < 1.f) || img->icon != Icon::None ||
            (img->surface != Surface::Flat && img->surface != Surface::Backdrop))
            continue;
        if (it.alpha * img->color.a < 1.f) continue;
        const glm::vec2 end = it.rect.min + it.rect.size;
        if (it.rect.min.x <= 0.f && it.rect.min.y <= 0.f && end.x >= windowSize.x && end.y >= windowSize.y) {
            hidesWindow_ = true;
            break;
        }
    }

    const float area = windowSize.x * windowSize.y;
    for (std::size_t i = 0; i < items_.size() && !dialogOpen_; ++i) {
        const UiItem& it = items_[i];
        if (!shown(it) || !it.image || it.alpha * it.image->color.a < kVisibleAlpha) continue;
        if (it.rect.size.x * it.rect.size.y < kDialogCover * area) continue;
        for (std::size_t j = i + 1; j < items_.size(); ++j) {
            const UiItem& b = items_[j];
            GameObject* o = b.object;
            bool inside = false;
            for (GameObject* q = o; q && !inside; q = q->parent())
                inside = q == it.object;
            if (!inside) break;  // drawing order is depth-first: the subtree has ended
            if (b.button && b.button->clickable()) {
                dialogOpen_ = true;
                break;
            }
        }
    }
}

void UiLayout::visit(GameObject& object, const UiSpace& space, float scale, float alpha, bool touchOnly) {
    if (!object.activeInHierarchy()) return;
    if (auto* t = object.getComponent<TouchControl>(); t && t->enabled()) touchOnly = true;
    for (CanvasGroup* g : object.getComponents<CanvasGroup>())
        if (g->enabled()) alpha *= std::clamp(g->alpha, 0.f, 1.f);
    if (RectTransform* rt = object.getComponent<RectTransform>()) {
        UiItem it;
        it.object = &object;
        const UiPlacement p = rt->placement(space);
        it.rect = {p.rect.min * scale, p.rect.size * scale};
        it.scale = scale * p.scale;
        it.alpha = alpha;
        auto enabled = [](auto* c) { return c && c->enabled() ? c : nullptr; };
        it.image = enabled(object.getComponent<Image>());
        it.text = enabled(object.getComponent<Text>());
        it.button = enabled(object.getComponent<Button>());
        it.stick = enabled(object.getComponent<TouchStick>());
        it.look = enabled(object.getComponent<TouchLook>());
        it.touchOnly = touchOnly;
        // A button that cannot be pressed now is drawn faded, with what is on it.
        if (it.button && !it.button->interactable) alpha *= 0.45f;
        it.alpha = alpha;
        if (it.image || it.text || it.button || it.stick || it.look) items_.push_back(it);
    }
    for (GameObject* ch : object.children())
        visit(*ch, space, scale, alpha, touchOnly);
}

const UiItem* UiLayout::blockerAt(glm::vec2 point) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!shown(*it) || !it->rect.contains(point)) continue;
        bool blocks = it->button || (it->image && it->alpha * it->image->color.a >= kVisibleAlpha);
        if (blocks) return &*it;
    }
    return nullptr;
}

Button* UiLayout::hit(glm::vec2 point) const {
    const UiItem* top = blockerAt(point);
    Button* b = top ? top->object->getComponentInParent<Button>() : nullptr;
    return b && b->clickable() ? b : nullptr;
}

TouchTarget UiLayout::touchTarget(glm::vec2 point) const {
    TouchTarget t;
    t.blocker = blockerAt(point);
    if (t.blocker) {
        Button* b = t.blocker->object->getComponentInParent<Button>();
        t.onButton = b != nullptr;
        t.button = b && b->clickable() ? b : nullptr;
    }
    for (auto it = items_.rbegin(); it != items_.rend() && !(t.stick && t.look); ++it) {
        if (!shown(*it) || !it->rect.contains(point)) continue;
        if (it->stick && !t.stick) t.stick = &*it;
        if (it->look && !t.look) t.look = &*it;
    }
    return t;
}

}  // namespace fh
