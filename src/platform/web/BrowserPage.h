// Whether the program runs in a browser's page: for the few defaults a page's software path needs
// apart from the desktop's (the browser build compiles BrowserPage.web.cpp in this one's place).
#pragma once

namespace fh {

bool inBrowserPage();

}  // namespace fh
