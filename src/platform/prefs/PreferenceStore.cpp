// The preference store (in memory for now; the SQLite file comes next).
#include "platform/prefs/PreferenceStore.h"

namespace fh {

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}
PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
    return std::get<std::string>(it->second);
}

void PreferenceStore::setInt(const std::string& key, int value) { values_[key] = value; }
void PreferenceStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }
bool PreferenceStore::hasKey(const std::string& key) const { return values_.count(key) > 0; }
void PreferenceStore::deleteKey(const std::string& key) { values_.erase(key); }
void PreferenceStore::deleteAll() { values_.clear(); }
bool PreferenceStore::flush() { return true; }

std::string PreferenceStore::describe(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "absent";
    if (std::holds_alternative<int>(it->second)) return std::to_string(std::get<int>(it->second));
    return std::get<std::string>(it->second);
}

}  // namespace fh
