// Level progress, cash and weapons in the preference store. Every write is flushed at once, so a
// crash right after a purchase or a level change keeps it; inside a store Transaction the flush is
// the transaction's, at its end, so the writes of one change are kept together.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Listeners.h"

namespace fh {

class PreferenceStore;

class PrefsManager {
public:
    // Status texts. A level or gun that is not `unLocked` counts as locked, whatever its stored text.
    static inline const std::string locked = "Locked";
    static inline const std::string unLocked = "Unlocked";
    static inline const std::string completed = "Completed";
    static inline const std::string yes = "Yes";
    static inline const std::string no = "No";

    // "Level" N "Stars", 0 when absent.
    static void setLevelsStars(PreferenceStore& store, int level, int stars);
    static int getLevelsStars(PreferenceStore& store, int level);
    // "Level" N "BestTime" in seconds, 0 when absent.
    static void setLevelBestTime(PreferenceStore& store, int level, int second);
    static int getLevelBestTime(PreferenceStore& store, int level);
    // "Level" N "CompleteStatus", "Null" when absent.
    static void setLevelCompleteStatus(PreferenceStore& store, int index, const std::string& status);
    static std::string getLevelCompleteStatus(PreferenceStore& store, int index);
    // "CurrentLevel" N "Status", "" when absent: the level select's unlock record.
    static void setCurrentLevelStatus(PreferenceStore& store, int index, const std::string& status);
    static std::string getCurrentLevelStatus(PreferenceStore& store, int index);
    // "CurrentLevel", 0 when absent.
    static void setCurrentLevel(PreferenceStore& store, int index);
    static int getCurrentLevel(PreferenceStore& store);
    // "PlayerTotalCash". `amount` is a change, not a new total: a purchase passes minus the price.
    static void setTotalCash(PreferenceStore& store, int amount);
    static int getTotalCash(PreferenceStore& store);
    // Tells `onChange` after every change of the total cash, while the subscription lives.
    [[nodiscard]] static Subscription watchTotalCash(PreferenceStore& store, std::function<void()> onChange);
    // "SelectedGun", 1 when absent.
    static void setSelectedGun(PreferenceStore& store, int index);
    static int getSelectedGun(PreferenceStore& store);
    // "SetGun" N "Status", "" when absent.
    static void setGunStatus(PreferenceStore& store, int gunID, const std::string& status);
    static std::string getGunStatus(PreferenceStore& store, int gunID);
    // "FirstTimePlayer", "" when absent; `no` once the first-play grant has been made.
    static void setFirstTimePlay(PreferenceStore& store, const std::string& status);
    static std::string getFirstTimePlay(PreferenceStore& store);

    // Composite keys: prefix, the number in decimal, suffix ("CurrentLevel0Status", "Level12Stars").
    static std::string key(const char* prefix, int number, const char* suffix);
};

}  // namespace fh
