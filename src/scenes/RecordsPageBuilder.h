// The main menu's records page, built hidden over the menu.
#pragma once

#include "platform/core/App.h"

namespace fh {

class RecordsPage;

// On `root`, standing in for the menu's panel `menu` while it shows; a row per level of `levels` (at
// most thirty).
RecordsPage& buildRecordsPage(App& app, GameObject& root, GameObject& menu, int levels);

}  // namespace fh
