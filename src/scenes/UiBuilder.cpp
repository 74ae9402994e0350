// UI layout helpers for the scene builders.
#include "scenes/UiBuilder.h"

#include <algorithm>

#include "shell/SimpleFade.h"
#include "shell/SimpleScale.h"

namespace fh::ui {

// Creates game objects, gives them a RectTransform and styles them from the shared palette and
// type sizes, so a scene builder gets a finished piece from one call. The larger helpers are made
// of the smaller ones: element does the anchoring, panel, text and button add the visuals, and
// dialog, popupDialog and choice put those together. Some children are found again by name,
// "Label" in withIcon and iconOnly, "Box" in popupDialog and choice, so these names must stay the
// same where they are created and where they are looked up.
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
    // Sharing one value for anchor and pivot makes the offset run from the parent's edge to the
    // element's own matching edge. With anchor {1, 0}, offset {-30, 100} and size {180, 64}, the
    // right edge is 30 inside the parent's right and the left edge 210 inside it.
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    return o;
}

GameObject& band(App& app, GameObject& parent, const std::string& name, float top, glm::vec2 shrink) {
    // The size is negative because, once the anchors below span the parent, sizeDelta is added to
    // that span: a shrink.x of 40 in a 1280 wide parent leaves 1240.
    GameObject& o = element(app, parent, name, {0.5f, 0.f}, {0.f, top}, -shrink);
    auto& rt = *o.getComponent<RectTransform>();
    // Only the anchors are widened. The pivot set by element stays at the top centre, so `top`
    // still places the upper edge.
    rt.anchorMin = {0.f, 0.f};
    rt.anchorMax = {1.f, 1.f};
    return o;
}

Image& board(GameObject& o, float alpha) {
    auto& face = o.addComponent<Image>();
    face.color = palette::board;
    // The palette's board is opaque, so the caller's alpha has to be set after the colour is
    // copied.
    face.color.a = alpha;
    face.surface = Surface::Panel;
    return face;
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

GameObject& backdrop(App& app, GameObject& parent, const std::string& name) {
    GameObject& o = panel(app, parent, name, palette::backdrop);
    o.getComponent<Image>()->surface = Surface::Backdrop;
    return o;
}

Text& text(App& app, GameObject& parent, const std::string& name, const std::string& value, glm::vec2 anchor,
           glm::vec2 offset, glm::vec2 size, int fontSize) {
    GameObject& o = element(app, parent, name, anchor, offset, size);
    auto& t = o.addComponent<Text>();
    t.text = value;
    // Alignment is left at its default; a caller that wants left or right text sets it on the
    // returned Text.
    t.fontSize = fontSize;
    t.color = palette::ink;
    t.shadow = true;
    return t;
}

Button& button(App& app, GameObject& parent, const std::string& name, const std::string& label,
               glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    GameObject& o = element(app, parent, name, anchor, offset, size);
    // The face is an Image on the button object itself, where primary and iconOnly look for it,
    // while the text sits on a child of its own.
    auto& face = o.addComponent<Image>();
    face.color = palette::button;
    face.surface = Surface::Button;
    auto& b = o.addComponent<Button>();
    GameObject& l = app.createObject("Label", &o);
    l.addComponent<RectTransform>().stretch();
    auto& t = l.addComponent<Text>();
    t.text = label;
    t.fontSize = type::body;
    t.color = palette::ink;
    t.shadow = true;
    return b;
}

Button& primary(Button& button) {
    // A button without a face image comes back unchanged.
    if (auto* face = button.getComponent<Image>()) face->color = palette::primary;
    return button;
}

GameObject& icon(App& app, GameObject& parent, const std::string& name, Icon icon, glm::vec2 anchor,
                 glm::vec2 offset, glm::vec2 size) {
    GameObject& o = element(app, parent, name, anchor, offset, size);
    o.addComponent<Image>().icon = icon;
    return o;
}

Button& withIcon(App& app, Button& button, Icon which) {
    GameObject& o = button.gameObject();
    // sizeDelta is the real size only for a button with a single anchor point, as button makes it;
    // on a stretched one it would be a difference from the parent's size.
    const glm::vec2 size = o.getComponent<RectTransform>()->sizeDelta;
    // Both scale with the button's height up to a cap. A height of 72 gives 43.2 and 21.6, capped
    // to a side of 40 and a margin of 18.
    const float side = std::min(size.y * 0.6f, 40.f), margin = std::min(size.y * 0.3f, 18.f);
    // The pivot moves from the left edge to the middle, which is why the offset includes half the
    // side: centred at 38, a 40 wide icon covers 18 to 58.
    icon(app, o, "Icon", which, {0.f, 0.5f}, {margin + side * 0.5f, 0.f}, {side, side})
        .getComponent<RectTransform>()
        ->pivot = {0.5f, 0.5f};
    // The label stays centred on the whole face, as on the buttons without an icon beside it, unless
    // it would run into the icon: then it takes the rest of the face.
    if (GameObject* label = o.child("Label"))
        if (auto* t = label->getComponent<Text>()) {
            // The icon's space is taken off both sides because a centred label grows both ways: a
            // 220 wide button with an icon ending at 58 has 104 left.
            const float room = size.x - 2.f * (margin + side);
            // An estimate of 0.6 of the font size per byte of text. At size 26, "Free cash" comes
            // to 140.4 and has to move in a room of 104, while "Play" comes to 62.4 and stays
            // centred.
            const float guess = 0.6f * static_cast<float>(t->fontSize) * static_cast<float>(t->text.size());
            if (guess > room) {
                auto& rt = *label->getComponent<RectTransform>();
                // The label is stretched, so this narrows it by 58 in the same example, and the
                // shift of 29 then puts it from 58 to the button's right edge.
                rt.sizeDelta.x = -(margin + side);
                rt.anchoredPosition.x = (margin + side) * 0.5f;
            }
        }
    return button;
}

Button& iconOnly(Button& button, Icon which) {
    // The face image itself carries the icon, so no child is added as in withIcon.
    button.getComponent<Image>()->icon = which;
    if (GameObject* label = button.gameObject().child("Label"))
        if (auto* t = label->getComponent<Text>()) t->text.clear();
    return button;
}

GameObject& bar(App& app, GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                glm::vec2 size, glm::vec4 color, Image** fill) {
    GameObject& b = element(app, parent, name, anchor, offset, size);
    GameObject& back = app.createObject("Background", &b);
    back.addComponent<RectTransform>().stretch();
    auto& ground = back.addComponent<Image>();
    ground.color = palette::well;
    ground.surface = Surface::Inset;
    // Created after the background so that it is drawn over it.
    GameObject& f = app.createObject("Fill", &b);
    f.addComponent<RectTransform>().stretch();
    auto& img = f.addComponent<Image>();
    img.color = color;
    img.surface = Surface::Pill;
    img.filled = true;
    // The pointer refers to the component on the "Fill" object, so it is good only while the bar
    // exists. The fill amount is not set here; callers set it through this pointer.
    if (fill) *fill = &img;
    return b;
}

GameObject& dialog(App& app, GameObject& parent, const std::string& name, const std::string& title,
                   glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    // The shade dims the screen below; the box itself is opaque, so nothing below reads through it.
    GameObject& shade = panel(app, parent, name, palette::shade);
    shade.getComponent<Image>()->surface = Surface::Shade;
    shade.setActive(false);
    // The box is a child of the shade, so activating the shade that is returned shows both.
    GameObject& box = element(app, shade, "Box", anchor, offset, size);
    auto& board = box.addComponent<Image>();
    board.color = palette::board;
    board.surface = Surface::Panel;
    box.addComponent<SafeArea>();
    text(app, box, "Title", title, {0.5f, 0.f}, {0.f, 24.f}, {size.x - 40.f, 56.f}, type::title).color =
        palette::gold;
    return shade;
}

void popIn(GameObject& box) {
    // The box starts at 0.7 of its size and grows to full size in a quarter of a second;
    // EaseOutBack goes slightly past the target before it settles. The motion runs on game time,
    // so a dialog opened over a stopped game has to do without it.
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
    // Only the box is animated; the shade is at its full strength at once.
    popIn(*shade.child("Box"));
    return shade;
}

GameObject& choice(App& app, GameObject& dialog, const std::string& message, Component& target,
                   const std::string& yesLabel, const char* yes, const std::string& noLabel, const char* no,
                   std::vector<std::string> noArgs) {
    // The dialog must come from dialog or popupDialog, since the "Box" child is used without a
    // check.
    GameObject& box = *dialog.child("Box");
    text(app, box, "Description", message, {0.5f, 0.f}, {0, 96},
         {box.getComponent<RectTransform>()->sizeDelta.x - 60.f, 110}, type::body);
    // The two buttons reach from 20 to 260 on either side of the centre, which leaves a gap of 40
    // and needs a box at least 520 wide.
    primary(button(app, box, "Yes", yesLabel, {0.5f, 1.f}, {-140, -30}, {240, 70})).wire(target, yes);
    button(app, box, "No", noLabel, {0.5f, 1.f}, {140, -30}, {240, 70}).wire(target, no, std::move(noArgs));
    return box;
}

}  // namespace fh::ui
