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

// The strip of a 1280x720 canvas that a small banner at the top of the screen covers: screens not
// laid out in a safe area keep their controls below it.
inline constexpr float kTopStrip = 100.f;

// A canvas root covering the screen.
GameObject& canvas(App& app, const std::string& name, glm::vec2 referenceSize = {1280.f, 720.f});
// A UI object under `parent`, anchored at `anchor` (0..1, y down) with its pivot there too.
GameObject& element(App& app, GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                    glm::vec2 size);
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
Text& text(App& app, GameObject& parent, const std::string& name, const std::string& value, glm::vec2 anchor,
           glm::vec2 offset, glm::vec2 size, int fontSize = 28);
// A button with a label; wire its handlers on the returned Button.
Button& button(App& app, GameObject& parent, const std::string& name, const std::string& label,
               glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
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
