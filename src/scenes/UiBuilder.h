// Small helpers the scene builders share to lay out UI objects.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/App.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Widgets.h"

namespace fh::ui {

// The game's look, defined once: every builder takes its colours and its type sizes from here, and
// the helpers below put them on what they make, so a screen built with them has the house style.
namespace palette {
inline const glm::vec4 ink{0.97f, 0.95f, 0.88f, 1.f};      // text on boards and buttons
inline const glm::vec4 muted{0.74f, 0.82f, 0.72f, 1.f};    // what is said beside the main text
inline const glm::vec4 gold{1.f, 0.84f, 0.36f, 1.f};       // cash, prices and the best results
inline const glm::vec4 alarm{1.f, 0.38f, 0.28f, 1.f};      // what the player must see at once
inline const glm::vec4 board{0.13f, 0.27f, 0.2f, 1.f};     // a dialog's panel
inline const glm::vec4 button{0.22f, 0.47f, 0.3f, 1.f};    // a button
inline const glm::vec4 primary{0.95f, 0.55f, 0.14f, 1.f};  // the button that leads on
inline const glm::vec4 well{0.03f, 0.07f, 0.05f, 0.72f};   // the ground of a bar or a price
inline const glm::vec4 shade{0.01f, 0.03f, 0.02f, 0.66f};  // the world dimmed behind a dialog
inline const glm::vec4 backdrop{0.08f, 0.2f, 0.14f, 1.f};  // a whole-screen ground
inline const glm::vec4 health{0.86f, 0.2f, 0.18f, 1.f};
inline const glm::vec4 meter{0.98f, 0.72f, 0.2f, 1.f};  // stat and reload bars
}  // namespace palette
// At most three of these on any one screen: the display size is for the game's name alone.
namespace type {
inline constexpr int display = 72;
inline constexpr int title = 44;
inline constexpr int heading = 32;
inline constexpr int body = 26;
inline constexpr int caption =
    24;  // the HUD's labels, where the view must stay clear (12 CSS px on a small phone)
}  // namespace type

// The strip of a 1280x720 canvas that a small banner at the top of the screen covers: screens not
// laid out in a safe area keep their controls below it.
inline constexpr float kTopStrip = 100.f;

// A canvas root covering the screen.
GameObject& canvas(App& app, const std::string& name, glm::vec2 referenceSize = {1280.f, 720.f});
// A UI object under `parent`, anchored at `anchor` (0..1, y down) with its pivot there too.
GameObject& element(App& app, GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                    glm::vec2 size);
// An element stretched across its parent from `top` down to the foot, `shrink` (x, y) reference
// pixels narrower and shorter than that span, centred across it.
GameObject& band(App& app, GameObject& parent, const std::string& name, float top, glm::vec2 shrink);
// A board under `o`'s content: the same rounded panel as a dialog's, `alpha` opaque.
Image& board(GameObject& o, float alpha);
// A layer stretched over the part of its parent that no banner covers: a screen's titles and
// buttons go in it, its background beside it.
GameObject& safeLayer(App& app, GameObject& parent, const std::string& name);
// A screen drawn for `designSize` (reference pixels), shown whole: centred in its parent, shrunk
// when the window's layout space is narrower or shorter.
GameObject& fittedLayer(App& app, GameObject& parent, const std::string& name, glm::vec2 designSize);
// Lays the children of `o` out in equal cells: a grid of up to `maxColumns` columns that stacks
// into more rows on a narrow screen.
GridLayout& grid(GameObject& o, glm::vec2 cellSize, int maxColumns);
// A panel stretched over its parent, with a background image of `color`.
GameObject& panel(App& app, GameObject& parent, const std::string& name, glm::vec4 color);
// A whole-screen ground in the house style: the backdrop's gradient, opaque.
GameObject& backdrop(App& app, GameObject& parent, const std::string& name);
// Text in the ink colour; `fontSize` one of the type scale's.
Text& text(App& app, GameObject& parent, const std::string& name, const std::string& value, glm::vec2 anchor,
           glm::vec2 offset, glm::vec2 size, int fontSize = type::body);
// A button with a label; wire its handlers on the returned Button.
Button& button(App& app, GameObject& parent, const std::string& name, const std::string& label,
               glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
// The button that leads on (Play, Yes, Start): the primary colour. Returns the button.
Button& primary(Button& button);
// A picture of `icon` under `parent`, placed as `element` places it.
GameObject& icon(App& app, GameObject& parent, const std::string& name, Icon icon, glm::vec2 anchor,
                 glm::vec2 offset, glm::vec2 size);
// The icon at the button's left; the label moves right of it only when it would run into it.
Button& withIcon(App& app, Button& button, Icon icon);
// The icon in place of the button's label (the label object stays, empty).
Button& iconOnly(Button& button, Icon icon);
// A bar: a dark background and a second child, "Fill", whose image is cut at its fill amount.
GameObject& bar(App& app, GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                glm::vec2 size, glm::vec4 color, Image** fill = nullptr);
// A modal dialog: a shade over the whole of `parent` (inactive, so it starts hidden) holding a box
// named "Box" at `anchor`/`offset` with the title at its top. The box is placed in the part of the
// screen no banner covers, and shrinks to fit there. Returns the shade; put content in Box.
GameObject& dialog(App& app, GameObject& parent, const std::string& name, const std::string& title,
                   glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);

// Motion as the player expects it on the menu: a dialog's box pops open, a panel fades in, each
// time it is shown.
void popIn(GameObject& box);
void fadeIn(GameObject& panel);
// A dialog whose box pops open.
GameObject& popupDialog(App& app, GameObject& parent, const std::string& name, const std::string& title,
                        glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);

// Fills a dialog's box with a message and a yes / no pair of buttons wired to `target`; returns the
// box.
GameObject& choice(App& app, GameObject& dialog, const std::string& message, Component& target,
                   const std::string& yesLabel, const char* yes, const std::string& noLabel, const char* no,
                   std::vector<std::string> noArgs = {});

}  // namespace fh::ui
