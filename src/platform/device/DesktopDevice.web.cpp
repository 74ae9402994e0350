// The device in a browser page: the browser's own idea of its memory and network, and URLs opened
// in a new tab (the checked URL is handed over as a string, never as script).
#include <emscripten.h>

#include "platform/device/DesktopDevice.h"

namespace fh {

namespace {
// navigator.deviceMemory (GB, rounded and capped by the browser); a browser that keeps it to itself
// counts as a 2 GB device, which shows ads like the phones the game is made for.
int pageMemoryMb() {
    return EM_ASM_INT({
        const gb = navigator.deviceMemory;
        return gb ? Math.round(gb * 1024) : 2048;
    });
}

Reachability pageReachability() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? Reachability::ReachableViaLocalAreaNetwork
                                                            : Reachability::NotReachable;
}
}  // namespace

DesktopDevice::DesktopDevice() : Device(pageMemoryMb(), pageReachability()) {}

DesktopDevice::~DesktopDevice() = default;

void DesktopDevice::openOnSystem(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
}

void DesktopDevice::reapChildren() {}

}  // namespace fh
