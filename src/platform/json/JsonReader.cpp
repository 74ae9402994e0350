// The JSON reader on nlohmann-json (ordered, so keys come back in document order).
#include "platform/json/JsonReader.h"

#include <nlohmann/json.hpp>

#include "platform/json/DataFile.h"

namespace fh {

namespace {

using Json = nlohmann::ordered_json;

// Read-only views over parsed nlohmann documents. parseJson builds one shared document and returns
// a view of its root; at and get return further views that share ownership and point at a node
// inside it, so a child view stays valid after its parent is gone. Asking a value for something
// its type lacks gives an empty result, not an exception. parseObjectArray and readJsonFile build
// on parseJson and pass its error text on. The static null here gives a default view a node to
// point at, so the type checks need no pointer test.
const Json& nullJson() {
    static const Json n;
    return n;
}

}  // namespace

JsonValue::JsonValue() : node_(&nullJson()) {}
JsonValue::JsonValue(std::shared_ptr<const Json> doc, const Json* node) : doc_(std::move(doc)), node_(node) {}

bool JsonValue::isNull() const {
    return node_->is_null();
}
bool JsonValue::isObject() const {
    return node_->is_object();
}
bool JsonValue::isArray() const {
    return node_->is_array();
}
bool JsonValue::isString() const {
    return node_->is_string();
}
bool JsonValue::isNumber() const {
    return node_->is_number();
}
bool JsonValue::isInteger() const {
    return node_->is_number_integer();
}
bool JsonValue::isBool() const {
    return node_->is_boolean();
}

// The type test is needed because nlohmann reports size 1 for a string, number or bool.
std::size_t JsonValue::size() const {
    return node_->is_array() || node_->is_object() ? node_->size() : 0;
}

// The index is checked first because the const operator[] does no range check of its own.
std::optional<JsonValue> JsonValue::at(std::size_t index) const {
    if (!node_->is_array() || index >= node_->size()) return std::nullopt;
    return JsonValue(doc_, &(*node_)[index]);
}

std::optional<JsonValue> JsonValue::get(std::string_view key) const {
    if (!node_->is_object()) return std::nullopt;
    auto it = node_->find(key);
    if (it == node_->end()) return std::nullopt;
    // The address stays good because the document is const once parsed and the new view shares its
    // ownership.
    return JsonValue(doc_, &*it);
}

std::vector<std::string> JsonValue::keys() const {
    std::vector<std::string> out;
    if (!node_->is_object()) return out;
    for (auto it = node_->begin(); it != node_->end(); ++it)
        out.push_back(it.key());
    return out;
}

std::string JsonValue::text() const {
    // Taken directly, since dump would add quotes and escapes.
    if (node_->is_string()) return node_->get_ref<const std::string&>();
    if (node_->is_null()) return {};
    // Replacement keeps a malformed UTF-8 string inside an array from throwing.
    return node_->dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> JsonValue::textOf(std::string_view key) const {
    auto v = get(key);
    if (!v) return std::nullopt;
    return v->text();
}

// A string holding digits gives nullopt; integers beyond 2^53 may lose their last digits in the
// double.
std::optional<double> JsonValue::number() const {
    if (!node_->is_number()) return std::nullopt;
    return node_->get<double>();
}

std::optional<JsonValue> parseJson(std::string_view text, std::string& error) {
    // Deeper documents are refused before parsing: walking them (dump, copies) recurses per level.
    if (data::nestedDeeperThan(text, data::kMaxDepth)) {
        error = "nested deeper than " + std::to_string(data::kMaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        auto doc = std::make_shared<const Json>(Json::parse(text.begin(), text.end()));
        // Taken before the move below, which leaves doc empty.
        const Json* root = doc.get();
        return JsonValue(std::move(doc), root);
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 2, column 3: ..." without the tag, and
        // with the text it quotes ("last read: '...'", which can be the whole rest of the file) cut.
        std::string what = e.what();
        auto close = what.find("] ");
        what = close != std::string::npos && what.front() == '[' ? what.substr(close + 2) : what;
        const std::string lastRead = "; last read: '";
        const auto read = what.find(lastRead);
        if (read != std::string::npos) {
            const auto from = read + lastRead.size();
            // Searched from the back, since the quoted text may itself contain this marker.
            // Without it the quote runs to the closing apostrophe: for "last read: '{x'" the cut
            // covers {x and the apostrophe stays as tail.
            auto end = what.rfind("'; expected ");
            if (end == std::string::npos || end < from)
                end = what.back() == '\'' ? what.size() - 1 : what.size();
            const std::string tail = end < what.size() ? what.substr(end) : std::string();
            what = what.substr(0, from) + quote(what.substr(from, end - from)) + tail;
        }
        error = quote(what, 400);
    } catch (const std::exception& e) {
        error = quote(e.what());
    }
    return std::nullopt;
}

// Rows are gathered aside, so out keeps its old content when a later element fails.
bool parseObjectArray(std::string_view text, std::vector<JsonValue>& out, std::string& error) {
    auto doc = parseJson(text, error);
    if (!doc) return false;
    if (!doc->isArray()) {
        error = "expected an array of objects";
        return false;
    }
    std::vector<JsonValue> rows;
    for (std::size_t i = 0; i < doc->size(); ++i) {
        // Always has a value here: doc is an array and i is below its size.
        auto row = doc->at(i);
        if (!row->isObject()) {
            error = "element " + std::to_string(i) + " is not an object";
            return false;
        }
        rows.push_back(*row);
    }
    out = std::move(rows);
    return true;
}

std::optional<JsonValue> readJsonFile(const std::filesystem::path& file, std::string& error) {
    auto text = data::readText(file, error);
    if (!text) return std::nullopt;
    // Kept apart from error so that the file's name can be put in front.
    std::string why;
    auto doc = parseJson(*text, why);
    if (!doc) error = file.string() + ": " + why;
    return doc;
}

}  // namespace fh
