// The device the game runs on, as the game sees it: memory, network reachability, the app's
// identity, and the few things the game asks of the operating system. A platform implements the
// hand-over to the system (DesktopDevice on a desktop, a phone's own form); NullDevice serves
// headless runs and tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

class App;

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Device {
public:
    virtual ~Device() = default;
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

    // Opens the address in the user's browser or store app. An address without a scheme, with
    // control characters or starting with "-" is refused with a warning; any other is logged as
    // "Open URL: " + url and handed to the system.
    void openURL(const std::string& url);
    // The Android packages installed beside the game. A desktop has none; tests set the list.
    const std::vector<std::string>& installedPackages() const { return installedPackages_; }
    void setInstalledPackages(std::vector<std::string> packages) { installedPackages_ = std::move(packages); }
    // The app's quit.
    virtual void quit(App& app);
    bool keepScreenAwake = false;

protected:
    Device(int memoryMb, Reachability reachability) : memoryMb_(memoryMb), reachability_(reachability) {}
    // Hands a checked address to the system. Main thread.
    virtual void openOnSystem(const std::string& url) = 0;

private:
    int memoryMb_ = 0;
    Reachability reachability_ = Reachability::ReachableViaLocalAreaNetwork;
    std::string identifier_ = "com.foresthunt.game";
    std::string version_ = "1.0";
    std::vector<std::string> installedPackages_;
};

// The app's device: the one set with setDevice, else a NullDevice made on first use.
Device& deviceFor(App& app);
void setDevice(App& app, std::unique_ptr<Device> device);

// Text forms used on the command line and in scripts: "none", "carrier", "lan".
const char* reachabilityName(Reachability r);
bool parseReachability(const std::string& text, Reachability& out);

// Total memory in MB as the system reports it (0 when it cannot tell).
int systemMemoryMb();
// Whether openURL would hand the address on.
bool isOpenableUrl(std::string_view url);

}  // namespace fh
