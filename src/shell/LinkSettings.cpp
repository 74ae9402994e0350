// Reading data/links.json.
#include "shell/LinkSettings.h"

#include "platform/device/Device.h"
#include "platform/json/DataFile.h"
#include "platform/json/JsonReader.h"
#include "platform/text/OutsideText.h"

namespace fh {

namespace {

// Turns data/links.json into a LinkSettings in one pass, through a Reader that holds the parsed
// root, the file name and the caller's warnings and error. Its checks return false after writing
// the error, and loadLinkSettings then gives back nothing, so the first fault of shape ends the
// load. A link that cannot be opened takes the milder path: a warning, an emptied field and a load
// that goes on. The six single links come first, then the tiles, then the descriptions, and the
// settings are handed over once all have passed.
constexpr std::size_t kMaxEntries = 32;
// Counted in bytes, as std::string::size does, so a text with multi-byte characters reaches the
// limit with fewer than 500 characters. Exactly 500 still passes.
constexpr std::size_t kMaxText = 500;

// Keeps references to the root, the warnings and the error, so all three must outlive it; the file
// name is its own copy.
class Reader {
public:
    Reader(const JsonValue& root, std::string file, std::vector<std::string>& warnings, std::string& error)
        : root_(root), file_(std::move(file)), warnings_(warnings), error_(error) {}

    // `where` is the field's path as the message shows it, and `out` is written only once both
    // checks have passed.
    bool text(const JsonValue& v, const std::string& where, std::string& out) {
        if (!v.isString()) return fail(where, "must be a text");
        if (v.text().size() > kMaxText) return fail(where, "is longer than " + std::to_string(kMaxText));
        out = v.text();
        return true;
    }
    bool member(const JsonValue& object, const std::string& key, const std::string& where, std::string& out) {
        auto v = object.get(key);
        if (!v) return fail(where, "is missing");
        return text(*v, where, out);
    }
    // A link that would not open is switched off, not fatal: the rest of the menu still works.
    bool link(const JsonValue& object, const std::string& key, const std::string& where, std::string& out,
              const std::string& prefix = "") {
        // False here means a missing, wrong-kind or too long field, which is fatal even for a
        // link.
        if (!member(object, key, where, out)) return false;
        if (!isOpenableUrl(prefix + out)) {
            warnings_.push_back(
                "Links file " + file_ + ": " + where + ": '" + quote(out) +
                "' is not an address with a scheme and no control characters; the link is off");
            // Cleared after the warning, which quotes the refused text.
            out.clear();
        }
        return true;
    }
    // Looks the key up in the root and lets both arrays and objects through, since the tiles are
    // one and the descriptions the other; the caller narrows it down.
    bool list(const std::string& key, std::optional<JsonValue>& out) {
        out = root_.get(key);
        if (!out) return fail(key, "is missing");
        if (!out->isArray() && !out->isObject()) return fail(key, "must be a list");
        if (out->size() > kMaxEntries)
            return fail(key, "has more than " + std::to_string(kMaxEntries) + " entries");
        return true;
    }
    // Returns false so that a check can report and leave in a single statement.
    bool fail(const std::string& where, const std::string& what) {
        error_ = "Links file " + file_ + ": " + where + " " + what;
        return false;
    }

private:
    const JsonValue& root_;
    std::string file_;
    std::vector<std::string>& warnings_;
    std::string& error_;
};

}  // namespace

std::optional<LinkSettings> loadLinkSettings(const std::filesystem::path& file,
                                             std::vector<std::string>& warnings, std::string& error) {
    std::string parseError;
    auto doc = readJsonFile(file, parseError);
    if (!doc) {
        error = "Links file " + parseError;
        return std::nullopt;
    }
    const std::string name = file.string();
    if (!doc->isObject()) {
        error = "Links file " + name + ": must be an object";
        return std::nullopt;
    }
    Reader r(*doc, name, warnings, error);
    // Gives the same report as Reader::fail, but as the empty optional this function returns.
    auto bad = [&r](const std::string& where, const std::string& what) {
        r.fail(where, what);
        return std::optional<LinkSettings>{};
    };
    LinkSettings s;
    // The || chain stops at the first failure, so the error names the first bad field in this
    // order. Warnings added by earlier links stay in the caller's list.
    if (!r.link(*doc, "storeLinkBase", "storeLinkBase", s.storeLinkBase) ||
        !r.link(*doc, "developerPage", "developerPage", s.developerPage) ||
        !r.link(*doc, "privacyPolicyPage", "privacyPolicyPage", s.privacyPolicyPage) ||
        !r.link(*doc, "socialPageId", "socialPageId", s.socialPageId, "fb://page/") ||
        !r.link(*doc, "socialPageWeb", "socialPageWeb", s.socialPageWeb) ||
        !r.link(*doc, "introLink", "introLink", s.introLink))
        return std::nullopt;

    std::optional<JsonValue> tiles;
    if (!r.list("tiles", tiles)) return std::nullopt;
    if (!tiles->isArray()) return bad("tiles", "must be an array");
    for (std::size_t i = 0; i < tiles->size(); ++i) {
        // The index is below size(), so the optional is dereferenced without a test.
        const JsonValue tile = *tiles->at(i);
        // Builds the path for messages: the third tile's link is reported as "tiles[2].link".
        const std::string where = "tiles[" + std::to_string(i) + "]";
        if (!tile.isObject()) return bad(where, "must be an object");
        PromotionTile t;
        if (!r.member(tile, "title", where + ".title", t.title) ||
            !r.link(tile, "link", where + ".link", t.link))
            return std::nullopt;
        s.tiles.push_back(std::move(t));
    }

    std::optional<JsonValue> descriptions;
    if (!r.list("descriptions", descriptions)) return std::nullopt;
    if (!descriptions->isObject()) return bad("descriptions", "must be an object");
    // All four names must be present, though their arrays may be empty. Other keys in the object
    // are not looked at.
    for (const char* popup : {"popupExit", "PrivacyPolicy", "facebook", "_MoreGames"}) {
        const std::string where = std::string("descriptions.") + popup;
        auto v = descriptions->get(popup);
        if (!v) return bad(where, "is missing");
        if (!v->isArray()) return bad(where, "must be an array of texts");
        if (v->size() > kMaxEntries)
            return bad(where, "has more than " + std::to_string(kMaxEntries) + " entries");
        // Indexing creates the entry, so a popup with an empty array still has its key in the map.
        auto& out = s.descriptions[popup];
        for (std::size_t i = 0; i < v->size(); ++i) {
            std::string t;
            if (!r.text(*v->at(i), where + "[" + std::to_string(i) + "]", t)) return std::nullopt;
            out.push_back(std::move(t));
        }
    }
    return s;
}

}  // namespace fh
