// The key-value preference store: integers and strings by key.
//
// Writes stay in memory until flush(). A store made without a file keeps everything in memory.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace fh {

class PreferenceStore {
public:
    PreferenceStore() = default;  // in memory only
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();
    // Commits every write since the last flush; false (with an error line) when it could not.
    bool flush();

    // The stored text form of a key ("absent" when missing), for scripts and tests.
    std::string describe(const std::string& key) const;

private:
    using Value = std::variant<int, std::string>;
    std::map<std::string, Value> values_;
    std::filesystem::path file_;
};

}  // namespace fh
