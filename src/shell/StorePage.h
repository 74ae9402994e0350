// This app's page in the store: the store's details link followed by the identifier the device
// reports for the running app.
#pragma once

#include <string>

namespace fh {

class App;

std::string storePage(App& app, const std::string& storeLinkBase);
void openStorePage(App& app, const std::string& storeLinkBase);

}  // namespace fh
