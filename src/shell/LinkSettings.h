// The menu's outbound links and popup texts, from data/links.json: the store's details link, the
// developer and privacy-policy pages, the social page, the intro overlay's link, the exit popup's
// promotion tiles and the popups' descriptions.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fh {

struct PromotionTile {
    std::string title;
    std::string link;
};

struct LinkSettings {
    std::string storeLinkBase;  // followed by the app's identifier
    std::string developerPage;
    std::string privacyPolicyPage;
    std::string socialPageId;
    std::string socialPageWeb;
    std::string introLink;
    std::vector<PromotionTile> tiles;
    // By popup: "popupExit", "PrivacyPolicy", "facebook", "_MoreGames".
    std::map<std::string, std::vector<std::string>> descriptions;
};

// Reads and checks the whole file. A fault of shape (not JSON, a field missing or of the wrong kind,
// too many or too long entries) returns nothing with `error` naming the file and the field. A link
// that is not an address with a scheme, or holds a control character, is left empty with a line in
// `warnings`: its button then opens nothing.
std::optional<LinkSettings> loadLinkSettings(const std::filesystem::path& file,
                                             std::vector<std::string>& warnings, std::string& error);

}  // namespace fh
