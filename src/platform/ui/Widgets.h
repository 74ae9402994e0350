// The UI widgets: canvas, text, image, canvas group and button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TextValue.h"
#include "platform/visual/Texture.h"

namespace fh {

// Root of a UI tree; its reference size is the layout space of every RectTransform below it.
class Canvas : public Component {
public:
    glm::vec2 referenceSize{1280.f, 720.f};
    int sortOrder = 0;
};

class Text : public Component {
public:
    std::string text;
    int fontSize = 28;
    glm::vec4 color{1.f};
    enum class Align { Left, Center, Right } align = Align::Center;
};

class Image : public Component {
public:
    std::string sprite;  // a name the renderer maps to a picture, e.g. "Crosshair", "PickUpHand"
    std::shared_ptr<const Texture> texture;  // a picture of its own (a download); wins over `sprite`
    glm::vec4 color{1.f};
    bool filled = false;  // drawn as a bar cut at fillAmount
    float fillAmount() const { return fill_; }
    void setFillAmount(float f) { fill_ = f < 0.f ? 0.f : (f > 1.f ? 1.f : f); }

private:
    float fill_ = 1.f;
};

// Makes everything below it non-interactive (and faded) without hiding it.
class CanvasGroup : public Component {
public:
    bool interactable = true;
    float alpha = 1.f;
};

class Button : public Component {
public:
    struct Handler {
        Component* target = nullptr;
        std::string op;  // an operation registered for the target's type
        std::vector<std::string> args;
    };
    bool interactable = true;
    std::vector<Handler> onClick;

    void wire(Component& target, std::string op, std::vector<std::string> args = {}) {
        onClick.push_back({&target, std::move(op), std::move(args)});
    }
    // Active in the hierarchy, interactable, and under no non-interactable canvas group: the one
    // test a finger, a mouse and a script's `press` all go through.
    bool clickable() const;
    // Runs the handlers in order when clickable; false when it was not.
    bool click();
};

// Text forms for the registry: a Text field reads and writes its text, an Image its fill, an object
// "active" or "inactive".
template <>
struct FieldCodec<Text*> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string get(Text* const& t) { return t ? t->text : std::string("null"); }
    static bool set(Text*& t, std::string_view s) {
        if (!t) return false;
        t->text = std::string(s);
        return true;
    }
};

template <>
struct FieldCodec<Image*> {
    static constexpr FieldKind kind = FieldKind::Image;
    static std::string get(Image* const& i) {
        return i ? formatNumber(i->fillAmount()) : std::string("null");
    }
    static bool set(Image*& i, std::string_view s) {
        auto d = parseNumber(s);
        if (!i || !d) return false;
        i->setFillAmount(static_cast<float>(*d));
        return true;
    }
};

template <>
struct FieldCodec<GameObject*> {
    static constexpr FieldKind kind = FieldKind::Object;
    static std::string get(GameObject* const& o) {
        return o ? (o->activeInHierarchy() ? "active" : "inactive") : std::string("null");
    }
    static bool set(GameObject*& o, std::string_view s) {
        if (!o || (s != "active" && s != "inactive")) return false;
        o->setActive(s == "active");
        return true;
    }
};

}  // namespace fh
