// The device the game runs on: memory, network reachability, the app's identity, and the few
// things the game asks of the operating system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace fh {

class App;

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Device {
public:
    // `realSystem` (window mode): open URLs for real and read reachability from the system's routes.
    // Headless runs only log URLs and start out reachable over a local network, so that a run does
    // not depend on the machine's network. Memory is the system's in both modes.
    explicit Device(bool realSystem = false);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    int systemMemorySize() const { return memoryMb_; }
    void setSystemMemorySize(int mb) { memoryMb_ = mb; }
    Reachability internetReachability() const { return reachability_; }
    void setInternetReachability(Reachability r) { reachability_ = r; }

    const std::string& identifier() const { return identifier_; }
    const std::string& version() const { return version_; }
    void setIdentity(std::string identifier, std::string version) {
        identifier_ = std::move(identifier);
        version_ = std::move(version);
    }
    // Reads "applicationIdentifier" and "version" from the settings file. On a missing or bad file
    // it writes one error line naming the file (and the field) and keeps the identity it had.
    bool loadSettings(const std::filesystem::path& file);

    // Opens the address in the user's browser or store app: `xdg-open` started directly with the URL
    // as its one argument (no shell). Headless: logs "Open URL: " + url only. An address without a
    // scheme, with control characters or starting with "-" is refused with a warning.
    void openURL(const std::string& url);
    // The Android packages installed beside the game. A desktop has none; tests set the list.
    const std::vector<std::string>& installedPackages() const { return installedPackages_; }
    void setInstalledPackages(std::vector<std::string> packages) { installedPackages_ = std::move(packages); }
    // The app's quit.
    void quit(App& app);
    bool keepScreenAwake = false;

private:
    void reapChildren();

    bool real_;
    int memoryMb_ = 0;
    Reachability reachability_ = Reachability::ReachableViaLocalAreaNetwork;
    std::string identifier_ = "com.foresthunt.game";
    std::string version_ = "1.0";
    std::vector<std::string> installedPackages_;
    std::vector<pid_t> children_;  // xdg-open processes not yet reaped
};

// Text forms used on the command line and in scripts: "none", "carrier", "lan".
const char* reachabilityName(Reachability r);
bool parseReachability(const std::string& text, Reachability& out);

// Total memory in MB as the system reports it (0 when it cannot tell).
int systemMemoryMb();
// Reachability from the kernel's routing tables (the text of /proc/net/route and
// /proc/net/ipv6_route): a default route through an interface other than loopback means a local
// network; a desktop cannot tell carrier data apart.
Reachability reachabilityFromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes);
// Whether openURL would hand the address on.
bool isOpenableUrl(std::string_view url);

}  // namespace fh
