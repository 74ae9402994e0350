// The device on a Linux desktop: the routing tables for reachability, xdg-open for URLs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "platform/device/Device.h"

namespace fh {

class DesktopDevice : public Device {
public:
    DesktopDevice();
    ~DesktopDevice() override;

protected:
    // xdg-open started directly with the URL as its one argument (no shell).
    void openOnSystem(const std::string& url) override;

private:
    void reapChildren();

    std::vector<pid_t> children_;  // xdg-open processes not yet reaped
};

// Reachability from the kernel's routing tables (the text of /proc/net/route and
// /proc/net/ipv6_route): a default route through an interface other than loopback means a local
// network; a desktop cannot tell carrier data apart.
Reachability reachabilityFromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes);

}  // namespace fh
