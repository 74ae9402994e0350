// The JSON reader: parse text, walk arrays and objects, read any value as text. Parse failures come
// back as an error text, never as an exception.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace fh {

// A read-only view of one value of a parsed document; it keeps the document alive.
class JsonValue {
public:
    JsonValue();  // null

    bool isNull() const;
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isNumber() const;
    bool isInteger() const;
    bool isBool() const;

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t size() const;
    std::optional<JsonValue> at(std::size_t index) const;      // an array's element
    std::optional<JsonValue> get(std::string_view key) const;  // an object's member
    std::vector<std::string> keys() const;                     // an object's keys, in document order

    // A string's own characters; numbers and bools as written in JSON ("120", "1.5", "true"); null as
    // ""; arrays and objects as compact JSON.
    std::string text() const;
    // text() of an object's member, nullopt when the member is missing.
    std::optional<std::string> textOf(std::string_view key) const;
    std::optional<double> number() const;

    const nlohmann::ordered_json& raw() const { return *node_; }

private:
    friend std::optional<JsonValue> parseJson(std::string_view, std::string&);
    JsonValue(std::shared_ptr<const nlohmann::ordered_json> doc, const nlohmann::ordered_json* node);
    std::shared_ptr<const nlohmann::ordered_json> doc_;
    const nlohmann::ordered_json* node_;
};

// Parses a whole document. On failure returns nullopt and sets `error` (with line and column).
std::optional<JsonValue> parseJson(std::string_view text, std::string& error);
// A document that must be an array of objects (the shape of a remote sheet's answer).
bool parseObjectArray(std::string_view text, std::vector<JsonValue>& out, std::string& error);
// Reads and parses a file; `error` names the file.
std::optional<JsonValue> readJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace fh
