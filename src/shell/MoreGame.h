// The persistent remote-configuration object's start-up: asks the sheet connector on the same
// object for this app's row, and some seconds later downloads the promotion pictures named by what
// is stored then (this run's answer if it came in time, else an earlier run's).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/visual/Texture.h"
#include "platform/web/MemoryBudget.h"

namespace fh {

class MoreGame : public Component {
public:
    static MoreGame* instance;
    static std::vector<std::string> MoreGameLinks;
    // One entry per stored picture address; empty until that download has come in.
    static std::vector<std::shared_ptr<const Texture>> moreGameImage;

    int moreGameLoadingTime = 8;  // seconds of game time from start to the downloads

    // Made once at start-up: a key read in play is not built anew (this one is too long to be made
    // without the heap) each time.
    static inline const std::string MoreGameLink{"MoreGamesLinks"};
    static inline const std::string MoreGameImageLink{"MoreGameImageLink"};
    static constexpr const char* Version = "Version";
    // More entries than this are not taken: a sheet cannot make the game start thousands of
    // transfers or keep thousands of links.
    static constexpr std::size_t kMaxEntries = 32;
    // What a sheet can make the game hold, bounded whatever it lists: the decoded pictures kept at
    // once (a picture that does not fit is dropped with a warning naming it), and the downloads in
    // flight at once (so their bodies, each up to its own cap, are a few at a time).
    static constexpr std::size_t kPictureBytes = std::size_t(64) << 20;
    static constexpr int kDownloadsAtOnce = 4;

    // One sheet row's values.
    struct DataContainer {
        std::string MoreGamesLinks;
        std::string moreGamesImageLink;
        std::string version;
    };

    void awake() override;
    void start() override;
    void onDestroy() override;

    void DownloadImages();

private:
    Routine loadBgImage(std::string imgURL, int index);

    std::shared_ptr<MemoryBudget> pictures_ =
        std::make_shared<MemoryBudget>("the promotion pictures", kPictureBytes);
    int downloading_ = 0;
};

// The stored list split at commas, each part without surrounding blanks.
std::vector<std::string> splitList(const std::string& list);

}  // namespace fh
