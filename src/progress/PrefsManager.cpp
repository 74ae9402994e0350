// The progress keys of the preference store.
#include "progress/PrefsManager.h"

#include <climits>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace fh {

// Keeps level progress, cash, guns and the first-play mark as single integers and strings in the
// preference store, with key() building the names of the numbered ones. A setter writes its value
// and then flushes, and a getter supplies the default for an absent key. No state is held here, so
// the caller passes the store each time. setTotalCash() is the one setter that reads the old value
// first and adds to it.
std::string PrefsManager::key(const char* prefix, int number, const char* suffix) {
    return prefix + std::to_string(number) + suffix;
}

void PrefsManager::setLevelsStars(PreferenceStore& store, int level, int stars) {
    store.setInt(key("Level", level, "Stars"), stars);
    store.flush();
}
int PrefsManager::getLevelsStars(PreferenceStore& store, int level) {
    return store.getInt(key("Level", level, "Stars"), 0);
}

void PrefsManager::setLevelBestTime(PreferenceStore& store, int level, int second) {
    store.setInt(key("Level", level, "BestTime"), second);
    store.flush();
}
int PrefsManager::getLevelBestTime(PreferenceStore& store, int level) {
    return store.getInt(key("Level", level, "BestTime"), 0);
}

void PrefsManager::setLevelCompleteStatus(PreferenceStore& store, int index, const std::string& status) {
    store.setString(key("Level", index, "CompleteStatus"), status);
    store.flush();
}
std::string PrefsManager::getLevelCompleteStatus(PreferenceStore& store, int index) {
    // An absent status comes back as the text "Null", not as an empty string, so an empty() test
    // does not detect it.
    return store.getString(key("Level", index, "CompleteStatus"), "Null");
}

void PrefsManager::setCurrentLevelStatus(PreferenceStore& store, int index, const std::string& status) {
    store.setString(key("CurrentLevel", index, "Status"), status);
    store.flush();
}
std::string PrefsManager::getCurrentLevelStatus(PreferenceStore& store, int index) {
    return store.getString(key("CurrentLevel", index, "Status"), "");
}

void PrefsManager::setCurrentLevel(PreferenceStore& store, int index) {
    // The bare key cannot collide with the status keys, which carry a number and a suffix, as in
    // "CurrentLevel0Status".
    store.setInt("CurrentLevel", index);
    store.flush();
}
int PrefsManager::getCurrentLevel(PreferenceStore& store) {
    return store.getInt("CurrentLevel", 0);
}

void PrefsManager::setTotalCash(PreferenceStore& store, int amount) {
    // Computed wide: a total that would wrap past the 32-bit range stops at its end instead of
    // turning a fortune into a debt (or the other way round).
    long long total = static_cast<long long>(getTotalCash(store)) + amount;
    // With 2147483647 stored and 100 added, the sum is 2147483747, so the total stays at
    // 2147483647.
    if (total > INT_MAX || total < INT_MIN) {
        Log::warning("PlayerTotalCash would leave the 32-bit range; kept at its limit");
        total = total > INT_MAX ? INT_MAX : INT_MIN;
    }
    store.setInt("PlayerTotalCash", static_cast<int>(total));
    store.flush();
}
int PrefsManager::getTotalCash(PreferenceStore& store) {
    return store.getInt("PlayerTotalCash", 0);
}

Subscription PrefsManager::watchTotalCash(PreferenceStore& store, std::function<void()> onChange) {
    // onChange receives no amount, so it has to read the new total through getTotalCash().
    return store.watch("PlayerTotalCash", std::move(onChange));
}

void PrefsManager::setSelectedGun(PreferenceStore& store, int index) {
    store.setInt("SelectedGun", index);
    store.flush();
}
int PrefsManager::getSelectedGun(PreferenceStore& store) {
    // The default is 1 here, unlike the 0 of the current level, so an empty store selects gun 1.
    return store.getInt("SelectedGun", 1);
}

void PrefsManager::setGunStatus(PreferenceStore& store, int gunID, const std::string& status) {
    store.setString(key("SetGun", gunID, "Status"), status);
    store.flush();
}
std::string PrefsManager::getGunStatus(PreferenceStore& store, int gunID) {
    return store.getString(key("SetGun", gunID, "Status"), "");
}

void PrefsManager::setFirstTimePlay(PreferenceStore& store, const std::string& status) {
    store.setString("FirstTimePlayer", status);
    store.flush();
}
std::string PrefsManager::getFirstTimePlay(PreferenceStore& store) {
    return store.getString("FirstTimePlayer", "");
}

}  // namespace fh
