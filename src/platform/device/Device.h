// The device the game runs on: memory, network reachability, the app's identity, and the few
// things the game asks of the operating system.
#pragma once

#include <string>

namespace fh {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Device {
public:
    // `realSystem`: open URLs and quit for real (window mode); headless runs only log them.
    explicit Device(bool realSystem = false);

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
    void openURL(const std::string& url);
    bool keepScreenAwake = false;

private:
    bool real_;
    int memoryMb_ = 4096;
    Reachability reachability_ = Reachability::ReachableViaLocalAreaNetwork;
    std::string identifier_ = "com.foresthunt.game";
    std::string version_ = "1.0";
};

// Text forms used on the command line and in scripts: "none", "carrier", "lan".
const char* reachabilityName(Reachability r);
bool parseReachability(const std::string& text, Reachability& out);

}  // namespace fh
