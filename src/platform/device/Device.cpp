// The device on Linux: sysconf for memory, the routing tables for reachability, xdg-open for URLs.
#include "platform/device/Device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/json/DataFile.h"
#include "platform/json/JsonReader.h"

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

int systemMemoryMb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    const long long mb = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return mb > 0x7fffffff ? 0x7fffffff : static_cast<int>(mb);
}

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

bool isOpenableUrl(std::string_view url) {
    // A scheme ("https:", "market:", "fb:") first: also rules out a leading "-" that xdg-open would
    // take for an option.
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isAlpha(url[0])) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

Device::Device(bool realSystem) : real_(realSystem), memoryMb_(systemMemoryMb()) {
    if (real_)
        reachability_ = reachabilityFromRoutes(readText("/proc/net/route"), readText("/proc/net/ipv6_route"));
}

Device::~Device() {
    reapChildren();
}

bool Device::loadSettings(const std::filesystem::path& file) {
    std::string error;
    auto doc = readJsonFile(file, error);
    if (!doc) {
        Log::error("Settings " + error);
        return false;
    }
    auto identifier = doc->get("applicationIdentifier");
    auto version = doc->get("version");
    const char* bad = !identifier || !identifier->isString() || identifier->text().empty()
                          ? "applicationIdentifier"
                      : !version || !version->isString() || version->text().empty() ? "version"
                                                                                    : nullptr;
    if (bad) {
        Log::error("Settings " + file.string() + ": \"" + bad + "\" must be a non-empty text");
        return false;
    }
    // Both end up in links and log lines: short, and without control characters.
    for (const auto& [field, value] :
         {std::pair{"applicationIdentifier", identifier->text()}, std::pair{"version", version->text()}}) {
        const bool printable = std::none_of(value.begin(), value.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        });
        if (value.size() > 200 || !printable) {
            Log::error("Settings " + file.string() + ": \"" + field +
                       "\" must be at most 200 printable characters, not \"" + data::echo(value) + "\"");
            return false;
        }
    }
    setIdentity(identifier->text(), version->text());
    return true;
}

void Device::openURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::warning("Open URL refused, not an address: " + url);
        return;
    }
    Log::info("Open URL: " + url);
    if (!real_) return;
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

void Device::reapChildren() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void Device::quit(App& app) {
    app.quit(0);
}

const char* reachabilityName(Reachability r) {
    switch (r) {
        case Reachability::NotReachable:
            return "none";
        case Reachability::ReachableViaCarrierDataNetwork:
            return "carrier";
        case Reachability::ReachableViaLocalAreaNetwork:
            return "lan";
    }
    return "none";
}

bool parseReachability(const std::string& text, Reachability& out) {
    if (text == "none")
        out = Reachability::NotReachable;
    else if (text == "carrier")
        out = Reachability::ReachableViaCarrierDataNetwork;
    else if (text == "lan")
        out = Reachability::ReachableViaLocalAreaNetwork;
    else
        return false;
    return true;
}

}  // namespace fh
