// The persistent remote-configuration object's start-up: asks the sheet connector on the same
// object for this app's row, and some seconds later downloads the promotion pictures named by what
// is stored then (this run's answer if it came in time, else an earlier run's).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/visual/Texture.h"

namespace fh {

class MoreGame : public Component {
public:
    static MoreGame* instance;
    static std::vector<std::string> MoreGameLinks;
    // One entry per stored picture address; empty until that download has come in.
    static std::vector<std::shared_ptr<const Texture>> moreGameImage;

    int moreGameLoadingTime = 8;  // seconds of game time from start to the downloads

    static constexpr const char* MoreGameLink = "MoreGamesLinks";
    static constexpr const char* MoreGameImageLink = "MoreGameImageLink";
    static constexpr const char* Version = "Version";
    // More entries than this are not downloaded: a sheet cannot make the game start thousands of
    // transfers.
    static constexpr std::size_t kMaxEntries = 32;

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
};

// The stored list split at commas, each part without surrounding blanks.
std::vector<std::string> splitList(const std::string& list);

}  // namespace fh
