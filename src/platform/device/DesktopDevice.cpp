// The device on a Linux desktop: the routing tables for reachability, xdg-open for URLs.
#include "platform/device/DesktopDevice.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

extern char** environ;

namespace fh {

namespace {

std::string readText(const char* path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool isHexZeros(std::string_view s) {
    return !s.empty() && s.find_first_not_of('0') == std::string_view::npos;
}

}  // namespace

Reachability reachabilityFromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    // /proc/net/route: "Iface Destination Gateway Flags ..." with hex fields; RTF_UP is 0x1.
    std::istringstream v4{std::string(ipv4Routes)};
    std::string line;
    std::getline(v4, line);  // header
    while (std::getline(v4, line)) {
        std::istringstream f(line);
        std::string iface, dest, gateway, flags;
        if (!(f >> iface >> dest >> gateway >> flags)) continue;
        if (iface != "lo" && isHexZeros(dest) && (std::strtoul(flags.c_str(), nullptr, 16) & 0x1))
            return Reachability::ReachableViaLocalAreaNetwork;
    }
    // /proc/net/ipv6_route: "dest destlen src srclen nexthop metric refcnt use flags iface", no header.
    std::istringstream v6{std::string(ipv6Routes)};
    while (std::getline(v6, line)) {
        std::istringstream f(line);
        std::string dest, destLen, src, srcLen, nextHop, metric, refs, use, flags, iface;
        if (!(f >> dest >> destLen >> src >> srcLen >> nextHop >> metric >> refs >> use >> flags >> iface))
            continue;
        if (iface != "lo" && isHexZeros(dest) && isHexZeros(destLen) &&
            (std::strtoul(flags.c_str(), nullptr, 16) & 0x1))
            return Reachability::ReachableViaLocalAreaNetwork;
    }
    return Reachability::NotReachable;
}

DesktopDevice::DesktopDevice()
    : Device(systemMemoryMb(),
             reachabilityFromRoutes(readText("/proc/net/route"), readText("/proc/net/ipv6_route"))) {}

DesktopDevice::~DesktopDevice() {
    reapChildren();
}

void DesktopDevice::openOnSystem(const std::string& url) {
    reapChildren();
    // argv, not a command line: no character of the URL reaches a shell.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error("Open URL: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return;
    }
    children_.push_back(pid);
}

void DesktopDevice::reapChildren() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace fh
