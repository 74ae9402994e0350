// The browser build's answer: a page.
#include "platform/web/BrowserPage.h"

namespace fh {

bool inBrowserPage() {
    return true;
}

}  // namespace fh
