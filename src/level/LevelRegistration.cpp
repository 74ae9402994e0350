// Registration of the level subsystem's types and script commands.
#include "level/LevelRegistration.h"

#include "ads/MediationHandler.h"
#include "level/DamageWarning.h"
#include "level/Game_UI_Main.h"
#include "level/Game_levels.h"
#include "level/LevelFreeTime.h"
#include "level/LevelTimeTrial.h"
#include "level/Level_Plays.h"
#include "level/PauseOnFocusLoss.h"
#include "level/PortraitPause.h"
#include "level/ResultCard.h"
#include "level/ShotFeedback.h"
#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Widgets.h"

namespace fh {

namespace {

// A list of objects as their active states, "active active inactive".
std::string objectsText(const std::vector<GameObject*>& list) {
    // An empty list gives an empty string. The position of each word is the index in the list, so
    // a reader can tell which object is active: "inactive active inactive" means index 1.
    std::string out;
    for (GameObject* o : list) {
        if (!out.empty()) out += ' ';
        // The entry goes to the codec as it is, null or not. This is the same codec type as for a
        // single object pointer, so a list reads in the same words as one object.
        out += FieldCodec<GameObject*>::get(o);
    }
    return out;
}

// The waves as "levelsEnemy/levelsFriendly" pairs, "2/1 3/0".
std::string wavesText(const std::vector<Wave>& waves) {
    // An empty list of waves gives an empty string, so the number of space-separated pairs equals
    // the number of waves.
    std::string out;
    for (const Wave& w : waves) {
        if (!out.empty()) out += ' ';
        out += std::to_string(w.levelsEnemy) + "/" + std::to_string(w.levelsFriendly);
    }
    return out;
}

// Takes the base pointer so that one helper serves the controller, player, weapon and singleton
// pointers alike. The conversion needs the full class, so the header of any component type passed
// here has to be included above; a forward declaration will not compile.
std::string nameOf(const Component* c) {
    // The name is that of the object carrying the component, not of the component's type. A null
    // pointer gives the word "null", so an object that is really named "null" would read the same.
    return c ? c->gameObject().name() : std::string("null");
}

void describeLevelPlays(TypeBuilder<Level_Plays>& t) {
    // The four clock values answer through the concrete kind, as every reader must.
    t.property<LevelMode>(
        "mode", [](Level_Plays& l) { return l.getMode(); },
        [](Level_Plays& l, const LevelMode& v) { l.setMode(v); });
    // Bound through the getter and setter instead of a member pointer, so a read or write by name
    // runs the same code as a C++ caller. A value written here passes through setLevelTime, which
    // decides what is kept.
    t.property<int>(
        "levelTime", [](Level_Plays& l) { return l.getLevelTime(); },
        [](Level_Plays& l, const int& v) { l.setLevelTime(v); });
    // Not the same entry as timeFor3Star, which the two concrete kinds register as a plain field
    // of their own. This one is the answer of getTime3Star.
    t.property<int>(
        "time3Star", [](Level_Plays& l) { return l.getTime3Star(); },
        [](Level_Plays& l, const int& v) { l.setTime3Star(v); });
    t.property<int>(
        "time2Star", [](Level_Plays& l) { return l.getTime2Star(); },
        [](Level_Plays& l, const int& v) { l.setTime2Star(v); });
    t.field("LevelStartMessage", &Level_Plays::LevelStartMessage);
    // Given a getter and no setter, because the text is built from the wave list on each read, for
    // example "2/1 3/0" for two waves.
    t.property<std::string>("levelsWave", [](Level_Plays& l) { return wavesText(l.levelsWave); });
    t.field("headShotCount", &Level_Plays::headShotCount);
    t.field("rewardFor1HeadShot", &Level_Plays::rewardFor1HeadShot);
    t.field("rewardFor1SavedFriendly", &Level_Plays::rewardFor1SavedFriendly);
    t.field("cashFor1Star", &Level_Plays::cashFor1Star);
    t.field("playerStartPosition", &Level_Plays::playerStartPosition);
}

// Lists what the time trial adds to the entries of Level_Plays. levelsTime appears here and not in
// describeFreeTime, since a count-up level starts its clock at 0 and has no such field.
void describeTimeTrial(TypeBuilder<LevelTimeTrial>& t) {
    t.field("levelsTime", &LevelTimeTrial::levelsTime);
    t.field("timeFor3Star", &LevelTimeTrial::timeFor3Star);
    t.field("timeFor2Star", &LevelTimeTrial::timeFor2Star);
}

// These are elapsed times, so timeFor3Star has to be the smaller for all three ratings to occur.
// With 60 and 120 the rating falls from three stars to two at 60 and to one at 120.
void describeFreeTime(TypeBuilder<LevelFreeTime>& t) {
    t.field("timeFor3Star", &LevelFreeTime::timeFor3Star);
    t.field("timeFor2Star", &LevelFreeTime::timeFor2Star);
}

// The strings are the names scripts look up, while the member pointers are checked by the
// compiler. Renaming a C++ member therefore breaks the build here, but changing a string compiles
// and silently breaks whatever uses the old name. Keep the spellings as they stand. Plain values
// are bound by pointer; object lists and component pointers are turned into text by a getter.
void describeGameLevels(TypeBuilder<Game_levels>& t) {
    t.field("enviroment", &Game_levels::enviroment);
    t.property<std::string>("levels", [](Game_levels& g) { return objectsText(g.levels); });
    t.property<std::string>("_UIController", [](Game_levels& g) { return nameOf(g._UIController); });
    t.property<std::string>("player", [](Game_levels& g) { return nameOf(g.player); });
    // Bound straight to a member of Game_levels, unlike the levelsWave of Level_Plays, which is
    // text made by wavesText.
    t.field("levelsWave", &Game_levels::levelsWave);
    t.field("wavesEnemy", &Game_levels::wavesEnemy);
    t.field("levelsFriendly", &Game_levels::levelsFriendly);
    t.field("levelsTime", &Game_levels::levelsTime);
    t.field("levelsMin3StarTime", &Game_levels::levelsMin3StarTime);
    t.field("levelsMin2StarTime", &Game_levels::levelsMin2StarTime);
    t.field("levelsStar", &Game_levels::levelsStar);
    t.field("levelsBullet", &Game_levels::levelsBullet);
    t.field("levelsHeadshot", &Game_levels::levelsHeadshot);
    t.field("levelsReward", &Game_levels::levelsReward);
    t.property<std::string>("currentLevel", [](Game_levels& g) { return nameOf(g.currentLevel); });
    t.field("ourPlayer", &Game_levels::ourPlayer);
    t.property<std::string>("ads_shows", [](Game_levels& g) { return nameOf(g.ads_shows); });
    t.field("levelIndex", &Game_levels::levelIndex);
    t.field("levelsHits", &Game_levels::levelsHits);
    t.field("timeBeforeContinues", &Game_levels::timeBeforeContinues);
    // The operations are bound by method address, so a call by name runs the very method that C++
    // code calls, with its full effect on the running level.
    t.op("CountLevelsTime", &Game_levels::CountLevelsTime);
    t.op("levelsCountDownTime", &Game_levels::levelsCountDownTime);
    t.op("checkIsLevelComplete", &Game_levels::checkIsLevelComplete);
    t.op("LevelComplete", &Game_levels::LevelComplete);
    t.op("LevelFaild", &Game_levels::LevelFaild);
    t.op("setLevelComplete", &Game_levels::setLevelComplete);
    t.op("setLevelFaild", &Game_levels::setLevelFaild);
    t.op("hostileKilled", &Game_levels::hostileKilled);
    t.op("friendlyKilled", &Game_levels::friendlyKilled);
    t.op("headshotScored", &Game_levels::headshotScored);
}

// Follows the same pattern as describeGameLevels: lists and component pointers read as text, other
// members are bound directly, and the button handlers are operations so that a script can press a
// button without a pointer.
void describeHud(TypeBuilder<Game_UI_Main>& t) {
    t.property<std::string>("EnemyHeathBar", [](Game_UI_Main& h) { return objectsText(h.EnemyHeathBar); });
    t.field("pickupButton", &Game_UI_Main::pickupButton);
    t.field("pauseDialog", &Game_UI_Main::pauseDialog);
    t.field("playerHealth", &Game_UI_Main::playerHealth);
    t.field("ammoText", &Game_UI_Main::ammoText);
    t.property<std::string>("ads_shows", [](Game_UI_Main& h) { return nameOf(h.ads_shows); });
    t.field("startLevelText", &Game_UI_Main::startLevelText);
    t.field("hudWaveText", &Game_UI_Main::hudWaveText);
    t.field("hudHeadshotText", &Game_UI_Main::hudHeadshotText);
    t.field("hudEnemyText", &Game_UI_Main::hudEnemyText);
    t.field("hudTimeText", &Game_UI_Main::hudTimeText);
    // Shows the rating as object states: "active active inactive" means that the first two star
    // objects are on and the third is off.
    t.property<std::string>("hudLevelStar", [](Game_UI_Main& h) { return objectsText(h.hudLevelStar); });
    t.field("gameOverMessage", &Game_UI_Main::gameOverMessage);
    t.field("gameOverDialog", &Game_UI_Main::gameOverDialog);
    t.field("levelCompleteDialog", &Game_UI_Main::levelCompleteDialog);
    t.field("CashText", &Game_UI_Main::CashText);
    t.field("headshotText", &Game_UI_Main::headshotText);
    t.field("usedTimeText", &Game_UI_Main::usedTimeText);
    t.field("cameraText", &Game_UI_Main::cameraText);
    t.field("meatText", &Game_UI_Main::meatText);
    t.field("trapText", &Game_UI_Main::trapText);
    t.field("allWavesDone", &Game_UI_Main::allWavesDone);
    t.property<std::string>("playerLevelStar",
                            [](Game_UI_Main& h) { return objectsText(h.playerLevelStar); });
    t.field("loading", &Game_UI_Main::loading);
    t.field("levelsStartDialog", &Game_UI_Main::levelsStartDialog);
    t.property<std::string>("_levelController", [](Game_UI_Main& h) { return nameOf(h._levelController); });
    t.property<std::string>("player", [](Game_UI_Main& h) { return nameOf(h.player); });
    t.property<std::string>("playerWeapon", [](Game_UI_Main& h) { return nameOf(h.playerWeapon); });
    t.field("timeUsedBeforeVideo", &Game_UI_Main::timeUsedBeforeVideo);
    t.field("bulletUsedBeforeVideo", &Game_UI_Main::bulletUsedBeforeVideo);
    t.field("resultStars", &Game_UI_Main::resultStars);
    t.field("resultTime", &Game_UI_Main::resultTime);
    t.field("resultCash", &Game_UI_Main::resultCash);
    t.field("handBackText", &Game_UI_Main::handBackText);
    t.field("handBackSeconds", &Game_UI_Main::handBackSeconds);
    t.field("safeDistance", &Game_UI_Main::safeDistance);
    // This and the next two entries call methods instead of reading members, and have no setter,
    // so a script can observe the hand-back but not force its state through them.
    t.property<bool>("handingBack", [](Game_UI_Main& h) { return h.handingBack(); });
    t.property<double>("handBackLeft", [](Game_UI_Main& h) { return h.handBackLeft(); });
    t.property<bool>("hostileNear", [](Game_UI_Main& h) { return h.hostileNear(); });
    t.field("gearInHandName", &Game_UI_Main::gearInHandName);
    t.op("showStartLevel", &Game_UI_Main::showStartLevel);
    t.op("GameOver", &Game_UI_Main::GameOver);
    t.op("LevelComplete", &Game_UI_Main::LevelComplete);
    t.op("OnCLickLevelStart", &Game_UI_Main::OnCLickLevelStart);
    t.op("OnCLickPause", &Game_UI_Main::OnCLickPause);
    t.op("OnCLickUnPause", &Game_UI_Main::OnCLickUnPause);
    t.op("OnCLickReplay", &Game_UI_Main::OnCLickReplay);
    t.op("OnCLickNextLevel", &Game_UI_Main::OnCLickNextLevel);
    t.op("OnCLickHome", &Game_UI_Main::OnCLickHome);
    t.op("OnCLickWatchVideo", &Game_UI_Main::OnCLickWatchVideo);
    t.op("OnVideoComplete", &Game_UI_Main::OnVideoComplete);
    t.op("timeZero", &Game_UI_Main::timeZero);
}

// A missing widget gives an empty string, not the "null" of nameOf, so it reads the same as a
// widget with no text. Whether the widget is showing is not checked, unlike in shownLines: a
// hidden one still gives its text.
std::string textOf(const Text* t) {
    return t ? t->text : "";
}

// The lines of a list that show, joined by " | ".
std::string shownLines(const std::vector<Text*>& lines, const std::vector<Text*>& after = {}) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Null entries and lines whose own object is switched off are skipped, so stale text left
        // in a hidden line does not reach the result.
        if (!lines[i] || !lines[i]->gameObject().activeSelf()) continue;
        // The separator depends on what has been written so far, not on the index, so skipped
        // lines at the front leave no stray " | ".
        if (!out.empty()) out += " | ";
        out += lines[i]->text;
        // Pairs by index in the full lists, so a hidden line does not shift the others. Labels A,
        // B (hidden), C with amounts 10, 20, 30 give "A = 10 | C = 30". A label with no partner,
        // because the second list is shorter or holds null there, stands alone.
        if (i < after.size() && after[i]) out += " = " + after[i]->text;
    }
    return out;
}

// Registers one set of properties for either half of the card. The prefix keeps the names apart
// ("won" gives "wonStars", "lost" gives "lostStars"), and the pointer to member picks the half.
// The lambdas capture that pointer by value because they run after this function has returned; a
// reference would dangle. Each read goes through the card it is given, so it sees the current
// widgets.
void describeCardLines(TypeBuilder<ResultCard>& t, const std::string& prefix,
                       ResultCard::Lines ResultCard::*which) {
    t.property<std::string>(prefix + "Stars",
                            [which](ResultCard& c) { return objectsText((c.*which).stars); });
    // No second list is passed, so the reasons come out as plain lines without " = ".
    t.property<std::string>(prefix + "StarsLost",
                            [which](ResultCard& c) { return shownLines((c.*which).starReasons); });
    t.property<std::string>(prefix + "Time", [which](ResultCard& c) { return textOf((c.*which).time); });
    t.property<std::string>(prefix + "TimeLimits",
                            [which](ResultCard& c) { return textOf((c.*which).timeLimits); });
    t.property<std::string>(prefix + "Headshots",
                            [which](ResultCard& c) { return textOf((c.*which).headshots); });
    t.property<std::string>(prefix + "HeadshotQuota",
                            [which](ResultCard& c) { return textOf((c.*which).headshotQuota); });
    t.property<std::string>(prefix + "BestTime",
                            [which](ResultCard& c) { return textOf((c.*which).bestTime); });
}

void describeResultCard(TypeBuilder<ResultCard>& t) {
    // The two halves share one layout type, so a line added to describeCardLines appears under
    // both prefixes.
    describeCardLines(t, "won", &ResultCard::won);
    describeCardLines(t, "lost", &ResultCard::lost);
    // Each shown label is joined to the amount at its own index, so cashLabels and cashAmounts
    // must be kept in the same order.
    t.property<std::string>("cashLines",
                            [](ResultCard& c) { return shownLines(c.cashLabels, c.cashAmounts); });
    t.property<std::string>("paid", [](ResultCard& c) { return textOf(c.paid); });
    t.field("newRecord", &ResultCard::newRecord);
    t.property<std::string>("cause", [](ResultCard& c) { return textOf(c.cause); });
    t.property<std::string>("hint", [](ResultCard& c) { return textOf(c.hint); });
}

}  // namespace

// Ties each type's name to its C++ class and to the function that lists its entries. Types with
// few entries are described by a lambda in place.
void registerLevelTypes(Registry& r) {
    r.add<ResultCard>("ResultCard", describeResultCard);
    r.add<Level_Plays>("Level_Plays", describeLevelPlays);
    // The last argument names the parent type as text, so it must match the name given to
    // Level_Plays above. The describe functions of both clock kinds list just their own fields.
    r.add<LevelTimeTrial>("LevelTimeTrial", describeTimeTrial, "Level_Plays");
    r.add<LevelFreeTime>("LevelFreeTime", describeFreeTime, "Level_Plays");
    r.add<Game_levels>("Game_levels", describeGameLevels);
    r.add<Game_UI_Main>("Game_UI_Main", describeHud);
    r.add<ShotFeedback>("ShotFeedback", [](TypeBuilder<ShotFeedback>& t) {
        t.field("hitMarker", &ShotFeedback::hitMarker);
        t.field("hits", &ShotFeedback::hits);
        t.field("headshots", &ShotFeedback::headshots);
        t.field("markerTime", &ShotFeedback::markerTime);
        t.field("headshotTime", &ShotFeedback::headshotTime);
        t.field("gunNameText", &ShotFeedback::gunNameText);
        t.field("headshotSign", &ShotFeedback::headshotSign);
        t.field("reloadIndicator", &ShotFeedback::reloadIndicator);
        t.field("reloadFill", &ShotFeedback::reloadFill);
    });
    r.add<DamageWarning>("DamageWarning", [](TypeBuilder<DamageWarning>& t) {
        t.field("flashStrength", &DamageWarning::flashStrength);
        t.field("lastStrength", &DamageWarning::lastStrength);
        t.field("arrowBearing", &DamageWarning::arrowBearing);
        t.field("arrowShown", &DamageWarning::arrowShown);
        t.field("shaking", &DamageWarning::shaking);
        t.field("blows", &DamageWarning::blows);
        t.field("arrow", &DamageWarning::arrow);
        t.field("flashTime", &DamageWarning::flashTime);
        t.field("fullFlashDamage", &DamageWarning::fullFlashDamage);
    });
    r.add<PauseOnFocusLoss>("PauseOnFocusLoss", [](TypeBuilder<PauseOnFocusLoss>& t) {
        t.op("pauseForAbsence", &PauseOnFocusLoss::pauseForAbsence);
    });
    r.add<PortraitPause>("PortraitPause", [](TypeBuilder<PortraitPause>& t) {
        t.field("panel", &PortraitPause::panel);
        t.property<bool>("holding", [](PortraitPause& p) { return p.holding(); });
        t.op("OnClickPauseMenu", &PortraitPause::OnClickPauseMenu);
    });
    // The two outcome flags belong to the class, not to an object, so they are registered under a
    // "Type.member" name and bound to the variable's address.
    r.staticField("Game_levels.isGameOver", &Game_levels::isGameOver);
    r.staticField("Game_levels.isLevelComplete", &Game_levels::isLevelComplete);
    // The lambda looks at the pointer on each read, so the answer follows the current instance and
    // is "null" when there is none. The setter ignores its text and returns false, so the pointer
    // cannot be replaced by name.
    r.staticField("Game_levels.instence",
                  StaticFieldInfo{FieldKind::Text, [] { return nameOf(Game_levels::instence); },
                                  [](std::string_view) { return false; }});
    r.staticField("Game_UI_Main.instence",
                  StaticFieldInfo{FieldKind::Text, [] { return nameOf(Game_UI_Main::instence); },
                                  [](std::string_view) { return false; }});
}

void registerLevelCommands(ScriptRunner& runner) {
    // The HUD's class-wide property looks the HUD up in the running scene, so it needs the app.
    App* app = &runner.app();
    runner.app().registry().staticField(
        "Game_UI_Main.Instence",
        StaticFieldInfo{FieldKind::Text, [app] { return nameOf(Game_UI_Main::Instence(*app)); },
                        [](std::string_view) { return false; }});
}

}  // namespace fh
