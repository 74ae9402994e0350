// The settings panel's dialog, built the same in the main menu and in a level.
#pragma once

#include "platform/core/App.h"

namespace fh {

class CanvasGroup;
class SettingsPanel;

// A settings dialog under `parent` (hidden until opened); `below` is the screen it opens over. Over a
// stopped game (the pause panel) it opens without the pop: that motion runs on game time.
SettingsPanel& buildSettingsPanel(App& app, GameObject& parent, CanvasGroup* below, bool popIn);

}  // namespace fh
