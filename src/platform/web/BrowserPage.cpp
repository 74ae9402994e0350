// The desktop's and the headless runs' answer: not a page.
#include "platform/web/BrowserPage.h"

namespace fh {

bool inBrowserPage() {
    return false;
}

}  // namespace fh
