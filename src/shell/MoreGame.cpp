// Remote configuration at start-up and the promotion picture downloads.
#include "shell/MoreGame.h"

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/OutsideText.h"
#include "platform/text/Passwords.h"
#include "platform/web/Url.h"
#include "platform/web/WebClient.h"
#include "shell/SheetDataConnector.h"

namespace fh {

// Runs the remote configuration's start-up on one object that is kept across scene loads. start()
// asks the connector for the sheet and sets a timer; when it ends, DownloadImages reads the link
// and picture lists from the preferences, wherever they came from, and starts a routine per
// picture. The results go into static lists that PromotionStrip reads by entry number, so a
// picture and its link belong together by position.
MoreGame* MoreGame::instance = nullptr;
std::vector<std::string> MoreGame::MoreGameLinks;
std::vector<std::shared_ptr<const Texture>> MoreGame::moreGameImage;

// Empty parts are kept, because dropping one would shift every later entry: "a, ,b" gives "a", ""
// and "b". An empty list gives one empty part, so callers test for that first.
std::vector<std::string> splitList(const std::string& list) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const auto comma = list.find(',', from);
        std::string part = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const auto b = part.find_first_not_of(" \t\r\n");
        out.push_back(b == std::string::npos ? std::string()
                                             : part.substr(b, part.find_last_not_of(" \t\r\n") - b + 1));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

void MoreGame::awake() {
    app().keepAcrossLoads(gameObject());
    instance = this;
}

void MoreGame::start() {
    // The connector is optional; without one, the timer below still works from what is already
    // stored.
    if (auto* connector = getComponent<SheetDataConnector>()) connector->Connect();
    invoke("DownloadImages", moreGameLoadingTime, [this] { DownloadImages(); });
}

void MoreGame::onDestroy() {
    // Only the current instance clears the pointer, so the end of an older object cannot unset a
    // newer one.
    if (instance == this) instance = nullptr;
}

void MoreGame::DownloadImages() {
    PreferenceStore& prefs = prefsFor(app());
    const std::string links = prefs.getString(MoreGameLink, "");
    // With nothing stored, the links already in memory stay as they are.
    if (!links.empty()) {
        MoreGameLinks = splitList(links);
        if (MoreGameLinks.size() > kMaxEntries) {
            Log::warning("More games: " + std::to_string(MoreGameLinks.size()) +
                         " links listed, only the first " + std::to_string(kMaxEntries) + " are kept");
            MoreGameLinks.resize(kMaxEntries);
        }
    }
    const std::string images = prefs.getString(MoreGameImageLink, "");
    if (images.empty()) return;
    std::vector<std::string> addresses = splitList(images);
    if (addresses.size() > kMaxEntries) {
        Log::warning("More games: " + std::to_string(addresses.size()) + " pictures listed, only the first " +
                     std::to_string(kMaxEntries) + " are downloaded");
        addresses.resize(kMaxEntries);
    }
    // Sized before the routines start, so each has its slot by index and can finish in any order.
    moreGameImage.assign(addresses.size(), nullptr);
    for (std::size_t i = 0; i < addresses.size(); ++i)
        startRoutine(loadBgImage(addresses[i], static_cast<int>(i)));
}

Routine MoreGame::loadBgImage(std::string imgURL, int index) {
    Log::info("ImageURL:" + quote(Log::masked(imgURL), kQuotedAddressChars));
    if (const std::string where = passwordInAddress(imgURL); !where.empty()) {
        Log::warning("Promotion picture not loaded from " + quote(Log::masked(imgURL), kQuotedAddressChars) +
                     ": its address holds a password in " + where);
        co_return;
    }
    // In list order, a few at a time: the first pictures listed are the first to get room.
    while (downloading_ >= kDownloadsAtOnce)
        co_await NextFrame();
    // Taken with no wait between the test above and here, so two routines cannot claim the same
    // free place.
    ++downloading_;
    WebLimits limits = WebClient::imageLimits();
    // The budget is shared by all of this object's downloads, so it bounds their sum and not each
    // picture alone.
    limits.budget = pictures_;
    auto request = WebClient::of(app()).getTexture(imgURL, limits);
    while (!request->done())
        co_await NextFrame();
    // Given back before the error is looked at, so a failed download frees its place too.
    --downloading_;
    if (!request->error().empty()) {
        Log::warning("Promotion picture not loaded from " + quote(Log::masked(imgURL), kQuotedAddressChars) +
                     ": " + quote(Log::masked(request->error()), kQuotedAddressChars));
        co_return;
    }
    // The static list may have been assigned again at a shorter length while this routine waited.
    if (index < static_cast<int>(moreGameImage.size()))
        moreGameImage[static_cast<std::size_t>(index)] = request->texture();
}

}  // namespace fh
