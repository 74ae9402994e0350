// The device.
#include "platform/device/Device.h"

#include "platform/core/Log.h"

namespace fh {

Device::Device(bool realSystem) : real_(realSystem) {}

void Device::openURL(const std::string& url) {
    Log::info("Open URL: " + url);
    (void)real_;
}

const char* reachabilityName(Reachability r) {
    switch (r) {
        case Reachability::NotReachable: return "none";
        case Reachability::ReachableViaCarrierDataNetwork: return "carrier";
        case Reachability::ReachableViaLocalAreaNetwork: return "lan";
    }
    return "none";
}

bool parseReachability(const std::string& text, Reachability& out) {
    if (text == "none") out = Reachability::NotReachable;
    else if (text == "carrier") out = Reachability::ReachableViaCarrierDataNetwork;
    else if (text == "lan") out = Reachability::ReachableViaLocalAreaNetwork;
    else return false;
    return true;
}

}  // namespace fh
