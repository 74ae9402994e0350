// The device of headless runs and tests: it opens nothing and reads nothing of the machine's network.
#pragma once

#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace fh {

class NullDevice : public Device {
public:
    // Starts out reachable over a local network, so that a run does not depend on the machine's
    // network. Memory is the system's unless given, as on the desktop.
    explicit NullDevice(int memoryMb = systemMemoryMb())
        : Device(memoryMb, Reachability::ReachableViaLocalAreaNetwork) {}

    // Every address handed to the system, in order.
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    void openOnSystem(const std::string& url) override { opened_.push_back(url); }

private:
    std::vector<std::string> opened_;
};

}  // namespace fh
