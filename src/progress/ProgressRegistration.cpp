// Registration of the progress subsystem: the level select button, and the progress store's
// class-wide operations and the shared Preferences record for scripts.
#include "progress/ProgressRegistration.h"

#include <functional>

#include "platform/core/App.h"
#include "platform/core/Registry.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Widgets.h"
#include "progress/FreeCash.h"
#include "progress/LevelPages.h"
#include "progress/LevelRecord.h"
#include "progress/Level_Maniger.h"
#include "progress/LockedLevelNotice.h"
#include "progress/Preferences.h"
#include "progress/PrefsManager.h"
#include "progress/RecordsPage.h"
#include "progress/WeaponSelection.h"
#include "progress/WeaponStatus.h"

namespace fh {

namespace {

// Publishes the progress components, the progress store and the shared Preferences object to the
// registry by name, so that scripts can read values and run operations. registerProgressTypes()
// adds the component types and the values that need no app, while registerProgressCommands() adds
// those that work on the app's store. The small helpers wrap a function or method pointer in a
// lambda that converts text arguments and returns false on failure. Those lambdas hold the App by
// reference, so the app must outlive every call made through the registry.
StaticFieldInfo readOnly(FieldKind kind, std::function<std::string()> get) {
    return StaticFieldInfo{kind, std::move(get), [](std::string_view) { return false; }};
}

// Converts one script argument for the operations below. When the codec refuses the text, error
// receives a message quoting it, such as 'abc' is not a whole number, and the caller must return
// false without using out.
bool intArg(const std::string& text, int& out, std::string& error) {
    if (FieldCodec<int>::set(out, text)) return true;
    error = "'" + text + "' is not a whole number";
    return false;
}

// PrefsManager.setX as a script operation: (store, int) or (store, int, text) or (store, text).
void opInt(Registry& r, App& app, const std::string& name, void (*fn)(PreferenceStore&, int)) {
    // The lambda reads a[0] without looking at the number of arguments, so the count declared here
    // has to match what it uses.
    r.staticOp("PrefsManager." + name, StaticOpInfo{1, [&app, fn](TextArgs a, std::string& error) {
                                                        int v = 0;
                                                        if (!intArg(a[0], v, error)) return false;
                                                        // The store is looked up at each call and not
                                                        // captured, so registering an operation does not
                                                        // touch the store.
                                                        fn(prefsFor(app), v);
                                                        return true;
                                                    }});
}
void opIntInt(Registry& r, App& app, const std::string& name, void (*fn)(PreferenceStore&, int, int)) {
    r.staticOp("PrefsManager." + name,
               StaticOpInfo{2, [&app, fn](TextArgs a, std::string& error) {
                                int x = 0, y = 0;
                                // Both numbers are converted before the setter runs, so one bad
                                // argument leaves the store unchanged. The || stops at the first
                                // failure, which is therefore the one that error describes.
                                if (!intArg(a[0], x, error) || !intArg(a[1], y, error)) return false;
                                fn(prefsFor(app), x, y);
                                return true;
                            }});
}
void opIntText(Registry& r, App& app, const std::string& name,
               void (*fn)(PreferenceStore&, int, const std::string&)) {
    r.staticOp("PrefsManager." + name, StaticOpInfo{2, [&app, fn](TextArgs a, std::string& error) {
                                                        int x = 0;
                                                        if (!intArg(a[0], x, error)) return false;
                                                        // Only the number is converted; the text goes to the
                                                        // setter as given. Spelling matters for a level's
                                                        // status, because Level_Maniger compares it exactly:
                                                        // "Unlocked" opens the level and "unlocked" does
                                                        // not.
                                                        fn(prefsFor(app), x, a[1]);
                                                        return true;
                                                    }});
}

// Joins a getter and a setter of Preferences into one script value that can be read and written.
// Instance(app) is called inside the lambdas, so registration alone does not create the shared
// object; a read or write does if it does not exist yet.
void preferenceField(Registry& r, App& app, const std::string& name, int (Preferences::*get)() const,
                     void (Preferences::*set)(int)) {
    r.staticField("Preferences." + name,
                  StaticFieldInfo{FieldKind::Number,
                                  [&app, get] { return formatNumber((Preferences::Instance(app).*get)()); },
                                  [&app, set](std::string_view s) {
                                      int v = 0;
                                      // Refused text returns before the setter, so neither the
                                      // field nor the stored keys change.
                                      if (!FieldCodec<int>::set(v, s)) return false;
                                      (Preferences::Instance(app).*set)(v);
                                      return true;
                                  }});
}

// Wraps a Preferences method that takes no arguments. The method returns nothing, so the operation
// has no failure to pass on and reports true once the call returns.
void preferenceOp(Registry& r, App& app, const std::string& name, void (Preferences::*fn)()) {
    r.staticOp("Preferences." + name, StaticOpInfo{0, [&app, fn](TextArgs, std::string&) {
                                                       (Preferences::Instance(app).*fn)();
                                                       return true;
                                                   }});
}

}  // namespace

// Describes each component type to the registry. Plain members are bound by member pointer, while
// lists and pointers that scripts need as a simple value go through a getter lambda. The quoted
// strings are the names scripts use, so changing one breaks the scripts that mention it, even if
// the C++ member keeps its name.
void registerProgressTypes(Registry& r) {
    r.add<Level_Maniger>("Level_Maniger", [](TypeBuilder<Level_Maniger>& t) {
        t.field("levelNo", &Level_Maniger::levelNo);
        t.field("levelTxt", &Level_Maniger::levelTxt);
        t.field("levelLock", &Level_Maniger::levelLock);
        t.field("starPanel", &Level_Maniger::starPanel);
        t.field("levelTimeText", &Level_Maniger::levelTimeText);
        // The button as its interactable flag; the star icons as the number lit.
        t.property<bool>("levelButton",
                         [](Level_Maniger& m) { return m.levelButton && m.levelButton->interactable; });
        t.property<int>("star", [](Level_Maniger& m) { return m.starsShown(); });
        t.op("loadLevel", &Level_Maniger::loadLevel);
        t.op("refresh", &Level_Maniger::refresh);
    });
    r.add<LevelPages>("LevelPages", [](TypeBuilder<LevelPages>& t) {
        // Given a getter and no setter: scripts move between pages through the two operations
        // below, as a player's press would.
        t.property<int>("current", [](LevelPages& p) { return p.current(); });
        t.field("title", &LevelPages::title);
        t.field("pageNumber", &LevelPages::pageNumber);
        t.op("OnClickPreviousPage", &LevelPages::OnClickPreviousPage);
        t.op("OnClickNextPage", &LevelPages::OnClickNextPage);
    });

    r.add<LevelRecord>("LevelRecord", [](TypeBuilder<LevelRecord>& t) {
        t.field("levelNo", &LevelRecord::levelNo);
        t.field("starPanel", &LevelRecord::starPanel);
        t.field("levelTimeText", &LevelRecord::levelTimeText);
        // Gives the same kind of count as "star" on Level_Maniger, which reaches starsLit()
        // through starsShown().
        t.property<int>("star", [](LevelRecord& m) { return starsLit(m.star); });
        t.op("refresh", &LevelRecord::refresh);
    });
    r.add<RecordsPage>("RecordsPage", [](TypeBuilder<RecordsPage>& t) {
        // A level's row as "stars best-time most-headshots" ("2 75 s 3", "0 -- --" before a win).
        t.property<std::string>("levels", [](RecordsPage& p) {
            std::string out;
            // The row is read from the widgets and not from the store, so it tells what is on the
            // page since the last refresh(). The separator is added only once out holds text: two
            // rows give "2 75 s 3 | 0 -- --".
            for (const RecordsPage::LevelRow& row : p.levels)
                out += (out.empty() ? "" : " | ") + std::to_string(starsLit(row.stars)) + " " +
                       (row.bestTime ? row.bestTime->text : "") + " " +
                       (row.mostHeadshots ? row.mostHeadshots->text : "");
            return out;
        });
        t.property<std::string>("kills", [](RecordsPage& p) {
            std::string out;
            // Stops at the end of the shorter list, so a kind without an entry in kills is left
            // out. An entry that is null still prints its kind, with nothing after the equals
            // sign. Kinds a and b showing 3 and 0 give "a=3 b=0".
            for (std::size_t i = 0; i < p.kills.size() && i < p.kinds.size(); ++i)
                out += (out.empty() ? "" : " ") + p.kinds[i] + "=" + (p.kills[i] ? p.kills[i]->text : "");
            return out;
        });
        t.field("cashEarned", &RecordsPage::cashEarned);
        t.field("hits", &RecordsPage::hits);
        t.field("headshotRate", &RecordsPage::headshotRate);
        t.op("OnClickRecords", &RecordsPage::OnClickRecords);
        t.op("OnClickBack", &RecordsPage::OnClickBack);
        t.op("refresh", &RecordsPage::refresh);
    });
    r.add<LockedLevelNotice>("LockedLevelNotice", [](TypeBuilder<LockedLevelNotice>& t) {
        t.field("panel", &LockedLevelNotice::panel);
        t.field("message", &LockedLevelNotice::message);
        // Takes the level index counted from 0, so a script passing 3 gets the notice for level 4.
        t.op("OnClickLocked", &LockedLevelNotice::OnClickLocked);
    });

    r.add<WeaponSelection>("WeaponSelection", [](TypeBuilder<WeaponSelection>& t) {
        t.field("totalCash", &WeaponSelection::totalCash);
        // The shown display as its gun id (-1 when none), the canvas group as its interactable flag,
        // the guns as how many there are.
        t.property<int>("selectedWeapon",
                        [](WeaponSelection& s) { return s.selectedWeapon ? s.selectedWeapon->gunID : -1; });
        // A missing canvas group reads as false, the same as one that is not interactable.
        t.property<bool>("mainCanvas",
                         [](WeaponSelection& s) { return s.mainCanvas && s.mainCanvas->interactable; });
        t.property<int>("guns", [](WeaponSelection& s) { return static_cast<int>(s.guns.size()); });
        t.field("gunBuyPopUp", &WeaponSelection::gunBuyPopUp);
        t.field("notEnoughCash", &WeaponSelection::notEnoughCash);
        t.field("freeCash", &WeaponSelection::freeCash);
        t.field("buyMessage", &WeaponSelection::buyMessage);
        t.field("notEnoughCashMessage", &WeaponSelection::notEnoughCashMessage);
        t.field("clicksound", &WeaponSelection::clicksound);
        t.op("OnClickGunButton", &WeaponSelection::OnClickGunButton);
        t.op("OnClickBuy", &WeaponSelection::OnClickBuy);
        t.op("OnClickYes", &WeaponSelection::OnClickYes);
        t.op("OnClickNo", &WeaponSelection::OnClickNo);
        t.op("OnClickNotEnoughCashOK", &WeaponSelection::OnClickNotEnoughCashOK);
        t.op("OnClickFreeCash", &WeaponSelection::OnClickFreeCash);
        t.op("ShowRewardedAd", &WeaponSelection::ShowRewardedAd);
        t.op("sounds", &WeaponSelection::sounds);
    });
    // The static pointer is read at each access, so the answer follows the current object and is
    // "null" while there is none. A script cannot replace the object, since readOnly() refuses
    // writes.
    r.staticField("WeaponSelection.instance", readOnly(FieldKind::Text, [] {
                      return WeaponSelection::instance ? WeaponSelection::instance->gameObject().path()
                                                       : std::string("null");
                  }));
    r.add<WeaponStatus>("WeaponStatus", [](TypeBuilder<WeaponStatus>& t) {
        t.field("gunID", &WeaponStatus::gunID);
        t.field("gunPrice", &WeaponStatus::gunPrice);
        t.field("buyBtn", &WeaponStatus::buyBtn);
        t.field("playBtn", &WeaponStatus::playBtn);
        t.field("pricePanel", &WeaponStatus::pricePanel);
        t.field("gunName", &WeaponStatus::gunName);
        t.op("updateGunStatus", &WeaponStatus::updateGunStatus);
    });
    r.add<FreeCash>("FreeCash", [](TypeBuilder<FreeCash>& t) {
        t.field("reward", &FreeCash::reward);
        t.field("popupViewAddsConfirmation", &FreeCash::popupViewAddsConfirmation);
        t.field("popupRewardNotAvailble", &FreeCash::popupRewardNotAvailble);
        t.field("popupGetReward", &FreeCash::popupGetReward);
        t.field("cash", &FreeCash::cash);
        t.op("btnViewAdd", &FreeCash::btnViewAdd);
        t.op("btnClosePopup", &FreeCash::btnClosePopup);
    });

    // Publishes the status texts, so a script can use PrefsManager.unLocked and need not repeat
    // the word "Unlocked". The pairs hold pointers to static strings, which outlive the loop. Each
    // lambda copies its pointer through `value = value`, because the list being walked is gone
    // once the loop ends.
    for (const auto& [name, value] :
         {std::pair{"locked", &PrefsManager::locked}, std::pair{"unLocked", &PrefsManager::unLocked},
          std::pair{"completed", &PrefsManager::completed}, std::pair{"yes", &PrefsManager::yes},
          std::pair{"no", &PrefsManager::no}})
        r.staticField(std::string("PrefsManager.") + name,
                      readOnly(FieldKind::Text, [value = value] { return *value; }));
}

// Takes both the app and its registry from the runner, because these operations need an App to
// find the store and registerProgressTypes() is given only a registry.
void registerProgressCommands(ScriptRunner& runner) {
    App& app = runner.app();
    Registry& r = app.registry();
    // The setter's parameters decide the helper: two integers go through opIntInt, a number and a
    // text through opIntText, one integer through opInt. A mismatched pair does not compile.
    opIntInt(r, app, "setLevelsStars", &PrefsManager::setLevelsStars);
    opIntInt(r, app, "setLevelBestTime", &PrefsManager::setLevelBestTime);
    opIntText(r, app, "setLevelCompleteStatus", &PrefsManager::setLevelCompleteStatus);
    opIntText(r, app, "setCurrentLevelStatus", &PrefsManager::setCurrentLevelStatus);
    opInt(r, app, "setCurrentLevel", &PrefsManager::setCurrentLevel);
    // The argument is added to the stored total: with 500 stored, "-200" leaves 300.
    opInt(r, app, "setTotalCash", &PrefsManager::setTotalCash);
    opInt(r, app, "setSelectedGun", &PrefsManager::setSelectedGun);
    opIntText(r, app, "setGunStatus", &PrefsManager::setGunStatus);
    // Written out in full because its single argument is text, a form none of the helpers takes.
    // With nothing to convert, it has no failing case of its own.
    r.staticOp("PrefsManager.setFirstTimePlay", StaticOpInfo{1, [&app](TextArgs a, std::string&) {
                                                                 PrefsManager::setFirstTimePlay(prefsFor(app),
                                                                                                a[0]);
                                                                 return true;
                                                             }});
    // The getters without arguments read like class-wide values.
    r.staticField("PrefsManager.getCurrentLevel", readOnly(FieldKind::Number, [&app] {
                      return formatNumber(PrefsManager::getCurrentLevel(prefsFor(app)));
                  }));
    // Read from the store at each access, so it shows the effect of a setTotalCash run just
    // before.
    r.staticField("PrefsManager.getTotalCash", readOnly(FieldKind::Number, [&app] {
                      return formatNumber(PrefsManager::getTotalCash(prefsFor(app)));
                  }));
    r.staticField("PrefsManager.getSelectedGun", readOnly(FieldKind::Number, [&app] {
                      return formatNumber(PrefsManager::getSelectedGun(prefsFor(app)));
                  }));
    r.staticField("PrefsManager.getFirstTimePlay", readOnly(FieldKind::Text, [&app] {
                      return PrefsManager::getFirstTimePlay(prefsFor(app));
                  }));

    // Writing any of these four values runs its setter, which saves all four keys and not just the
    // changed one.
    preferenceField(r, app, "Sound", &Preferences::Sound, &Preferences::setSound);
    preferenceField(r, app, "Level", &Preferences::Level, &Preferences::setLevel);
    preferenceField(r, app, "UnlockLevel", &Preferences::UnlockLevel, &Preferences::setUnlockLevel);
    preferenceField(r, app, "Score", &Preferences::Score, &Preferences::setScore);
    preferenceOp(r, app, "Load", &Preferences::Load);
    preferenceOp(r, app, "Save", &Preferences::Save);
    // Reset empties the whole preference store, so it also removes the stars, cash and gun
    // statuses written through PrefsManager.
    preferenceOp(r, app, "Reset", &Preferences::Reset);
}

}  // namespace fh
