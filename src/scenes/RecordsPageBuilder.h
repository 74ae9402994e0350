// The main menu's records page, built hidden over the menu.
#pragma once

#include "platform/core/App.h"

namespace fh {

class CanvasGroup;
class RecordsPage;

// On `root`, above the menu's canvas `below`, whose buttons it holds still while it shows; a row per
// level of `levels` (at most thirty).
RecordsPage& buildRecordsPage(App& app, GameObject& root, CanvasGroup* below, int levels);

}  // namespace fh
