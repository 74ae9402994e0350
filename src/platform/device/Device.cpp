// The device as the game sees it: its settings, the checks before an address leaves the game.
#include "platform/device/Device.h"

#include <unistd.h>

#include <algorithm>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/device/NullDevice.h"
#include "platform/json/DataFile.h"
#include "platform/json/JsonReader.h"
#include "platform/text/OutsideText.h"

namespace fh {

int systemMemoryMb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a value it cannot report, so either failure ends as 0 here instead of a
    // negative size.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before the multiplication, because the byte count can exceed a 32-bit long: 2097152
    // pages of 4096 bytes come to 8192 MB.
    const long long mb = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return mb > 0x7fffffff ? 0x7fffffff : static_cast<int>(mb);
}

bool isOpenableUrl(std::string_view url) {
    // A scheme ("https:", "market:", "fb:") first: also rules out a leading "-" that xdg-open would
    // take for an option.
    auto colon = url.find(':');
    // An empty address has no colon and leaves here, which makes reading url[0] below valid.
    if (colon == std::string_view::npos || colon == 0) return false;
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isAlpha(url[0])) return false;
    // Only the part before the colon is held to scheme characters: "my app:x" fails at its space,
    // while "market:a b" passes.
    for (std::size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
    // character without the cast.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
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
    // The tests run in order, so text() is read only from a value that exists and is a string. If
    // both fields are bad, only applicationIdentifier is named.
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
                       "\" must be at most 200 printable characters, not \"" + quote(value) + "\"");
            return false;
        }
    }
    // Set once, after both fields have passed, so a bad version cannot leave a new identifier
    // beside the old version.
    setIdentity(identifier->text(), version->text());
    return true;
}

void Device::openURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::warning("Open URL refused, not an address: " + url);
        return;
    }
    Log::info("Open URL: " + url);
    // Overrides get only addresses that passed the check above, so NullDevice's opened() lists no
    // refused ones.
    openOnSystem(url);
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
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "none";
}

// Accepts exactly the names reachabilityName returns, case included: "LAN" gives false and leaves
// out untouched.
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

Device& deviceFor(App& app) {
    if (auto* d = app.findService<Device>()) return *d;
    // Registered with the app, not just returned, so later calls find this same device and its
    // state.
    return app.setService<Device>(std::make_shared<NullDevice>());
}

void setDevice(App& app, std::unique_ptr<Device> device) {
    // Registered as Device, the type deviceFor looks up, not as the concrete class.
    app.setService<Device>(std::shared_ptr<Device>(std::move(device)));
}

}  // namespace fh
