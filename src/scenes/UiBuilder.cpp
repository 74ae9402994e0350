// UI layout helpers for the scene builders.
#include "scenes/UiBuilder.h"

#include "shell/SimpleFade.h"
#include "shell/SimpleScale.h"

namespace fh::ui {

GameObject& canvas(App& app, const std::string& name, glm::vec2 referenceSize) {
    GameObject& o = app.createObject(name);
    o.addComponent<Canvas>().referenceSize = referenceSize;
    auto& rt = o.addComponent<RectTransform>();
    rt.stretch();
    return o;
}

GameObject& element(App& app, GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                    glm::vec2 size) {
    GameObject& o = app.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    return o;
}

GameObject& safeLayer(App& app, GameObject& parent, const std::string& name) {
    GameObject& o = app.createObject(name, &parent);
    o.addComponent<RectTransform>().stretch();
    o.addComponent<SafeArea>().fit = false;
    return o;
}

GameObject& fittedLayer(App& app, GameObject& parent, const std::string& name, glm::vec2 designSize) {
    GameObject& o = element(app, parent, name, {0.5f, 0.5f}, {0.f, 0.f}, designSize);
    o.addComponent<SafeArea>().clearOfAds = false;
    return o;
}

GridLayout& grid(GameObject& o, glm::vec2 cellSize, int maxColumns) {
    auto& g = o.addComponent<GridLayout>();
    g.cellSize = cellSize;
    g.maxColumns = maxColumns;
    return g;
}

GameObject& panel(App& app, GameObject& parent, const std::string& name, glm::vec4 color) {
    GameObject& o = app.createObject(name, &parent);
    o.addComponent<RectTransform>().stretch();
    o.addComponent<Image>().color = color;
    return o;
}

Text& text(App& app, GameObject& parent, const std::string& name, const std::string& value, glm::vec2 anchor,
           glm::vec2 offset, glm::vec2 size, int fontSize) {
    GameObject& o = element(app, parent, name, anchor, offset, size);
    auto& t = o.addComponent<Text>();
    t.text = value;
    t.fontSize = fontSize;
    return t;
}

Button& button(App& app, GameObject& parent, const std::string& name, const std::string& label,
               glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    GameObject& o = element(app, parent, name, anchor, offset, size);
    o.addComponent<Image>().color = glm::vec4(0.18f, 0.35f, 0.2f, 0.95f);
    auto& b = o.addComponent<Button>();
    GameObject& l = app.createObject("Label", &o);
    l.addComponent<RectTransform>().stretch();
    auto& t = l.addComponent<Text>();
    t.text = label;
    t.fontSize = 26;
    return b;
}

GameObject& bar(App& app, GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                glm::vec2 size, glm::vec4 color, Image** fill) {
    GameObject& b = element(app, parent, name, anchor, offset, size);
    GameObject& back = app.createObject("Background", &b);
    back.addComponent<RectTransform>().stretch();
    back.addComponent<Image>().color = glm::vec4(0.f, 0.f, 0.f, 0.6f);
    GameObject& f = app.createObject("Fill", &b);
    f.addComponent<RectTransform>().stretch();
    auto& img = f.addComponent<Image>();
    img.color = color;
    img.filled = true;
    if (fill) *fill = &img;
    return b;
}

GameObject& dialog(App& app, GameObject& parent, const std::string& name, const std::string& title,
                   glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    // The shade dims the screen below; the box itself is opaque, so nothing below reads through it.
    GameObject& shade = panel(app, parent, name, {0.f, 0.f, 0.f, 0.7f});
    shade.setActive(false);
    GameObject& box = element(app, shade, "Box", anchor, offset, size);
    box.addComponent<Image>().color = {0.1f, 0.16f, 0.11f, 1.f};
    box.addComponent<SafeArea>();
    text(app, box, "Title", title, {0.5f, 0.f}, {0.f, 24.f}, {size.x - 40.f, 56.f}, 40);
    return shade;
}

void popIn(GameObject& box) {
    box.getComponent<RectTransform>()->scale = glm::vec2(0.7f);
    auto& s = box.addComponent<SimpleScale>();
    s.finalSize = glm::vec3(1.f);
    s.time = 0.25f;
    s.easeType = Ease::EaseOutBack;
}

void fadeIn(GameObject& panel) {
    auto& f = panel.addComponent<SimpleFade>();
    f.alphaSizeFrom = 0;
    f.alphaSizeTo = 1;
    f.time = 0.3f;
    f.easeType = Ease::EaseOutQuad;
}

GameObject& popupDialog(App& app, GameObject& parent, const std::string& name, const std::string& title,
                        glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    GameObject& shade = dialog(app, parent, name, title, anchor, offset, size);
    popIn(*shade.child("Box"));
    return shade;
}

GameObject& choice(App& app, GameObject& dialog, const std::string& message, Component& target,
                   const std::string& yesLabel, const char* yes, const std::string& noLabel, const char* no,
                   std::vector<std::string> noArgs) {
    GameObject& box = *dialog.child("Box");
    text(app, box, "Description", message, {0.5f, 0.f}, {0, 96},
         {box.getComponent<RectTransform>()->sizeDelta.x - 60.f, 110}, 26);
    button(app, box, "Yes", yesLabel, {0.5f, 1.f}, {-140, -30}, {240, 70}).wire(target, yes);
    button(app, box, "No", noLabel, {0.5f, 1.f}, {140, -30}, {240, 70}).wire(target, no, std::move(noArgs));
    return box;
}

}  // namespace fh::ui
