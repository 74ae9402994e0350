// Registration of the app shell's types and script commands.
#include "shell/ShellRegistration.h"

#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/Display.h"
#include "platform/ui/Widgets.h"
#include "platform/visual/RenderScale.h"
#include "shell/ElementPlacement.h"
#include "shell/FacebookPage.h"
#include "shell/LevelSelectFlow.h"
#include "shell/LoadLevel.h"
#include "shell/Loading.h"
#include "shell/LoadingGame_Manager.h"
#include "shell/MM_Controlers.h"
#include "shell/MoreGame.h"
#include "shell/PrivacyPolicy.h"
#include "shell/PromotionStrip.h"
#include "shell/QuitGame_Manager.h"
#include "shell/RateUS_Popup.h"
#include "shell/SettingsPanel.h"
#include "shell/SheetDataConnector.h"
#include "shell/ShowLeaderBoard.h"
#include "shell/SimpleFade.h"
#include "shell/SimpleMove.h"
#include "shell/SimpleRotate.h"
#include "shell/SimpleScale.h"
#include "shell/Test.h"
#include "shell/UI_gamesm.h"
#include "shell/UpDateGame.h"
#include "shell/_MoreGames.h"
#include "shell/facebook.h"
#include "shell/load_ppp.h"
#include "shell/multiRez.h"
#include "shell/popupExit.h"

namespace fh {

namespace {

// The remote configuration: the connector's settings and status, the promotion lists as text ("WxH"
// or "empty" per picture), and the strip's tap.
void registerRemoteConfigTypes(Registry& r) {
    r.add<SheetDataConnector>("SheetDataConnector", [](TypeBuilder<SheetDataConnector>& t) {
        // The password is left out on purpose: a failed expect would print it.
        t.field("webServiceUrl", &SheetDataConnector::webServiceUrl);
        t.field("spreadsheetId", &SheetDataConnector::spreadsheetId);
        t.field("worksheetName", &SheetDataConnector::worksheetName);
        t.field("statisticsWorksheetName", &SheetDataConnector::statisticsWorksheetName);
        t.field("maxWaitTime", &SheetDataConnector::maxWaitTime);
        t.field("debugMode", &SheetDataConnector::debugMode);
        t.field("saveToGS", &SheetDataConnector::saveToGS);
        // The text shown for the service's state. Together with ssObjects below it is how a script
        // can tell what a read has led to, since Connect hands back no result.
        t.field("currentStatus", &SheetDataConnector::currentStatus);
        // Scripts get the number of rows from the last successful read, not the rows themselves.
        t.property<int>("ssObjects",
                        [](SheetDataConnector& c) { return static_cast<int>(c.ssObjects.size()); });
        // Connect only starts the read as a routine and returns, so a script has to let frames
        // pass before it looks at currentStatus or ssObjects for the outcome.
        t.op("Connect", &SheetDataConnector::Connect);
        // Sends nothing unless saveToGS is on, so a script that wants a row appended sets that
        // field first. Like Connect, it returns before the transfer is over.
        t.op("SaveDataOnTheCloud", &SheetDataConnector::SaveDataOnTheCloud);
    });
    // SheetSettings has a moreGameLoadingTime as well, but its applyTo fills only the connector,
    // so this field does not follow from applying the settings there.
    r.add<MoreGame>("MoreGame", [](TypeBuilder<MoreGame>& t) {
        t.field("moreGameLoadingTime", &MoreGame::moreGameLoadingTime);
        t.op("DownloadImages", &MoreGame::DownloadImages);
    });
    // The lists belong to the class, not to one component, so they are registered as static
    // fields. The setter returns false whatever it is given and changes nothing: the links can be
    // read this way but not replaced.
    r.staticField("MoreGame.MoreGameLinks", StaticFieldInfo{FieldKind::Text,
                                                            [] {
                                                                std::string s;
                                                                // The comma goes in front of a link once the text
                                                                // has something in it, so no comma trails at the
                                                                // end: links "a" and "b" give "a", then "a,b".
                                                                for (const auto& l : MoreGame::MoreGameLinks)
                                                                    s += (s.empty() ? "" : ",") + l;
                                                                return s;
                                                            },
                                                            [](std::string_view) { return false; }});
    r.staticField("MoreGame.moreGameImage",
                  StaticFieldInfo{FieldKind::Text,
                                  [] {
                                      std::string s;
                                      // Each picture adds either its size or "empty", never
                                      // nothing, so entries keep their place in the list and
                                      // testing `s` for emptiness is enough to place the commas. A
                                      // 512 by 256 picture followed by an empty slot reads
                                      // "512x256,empty". The pointer is tested before width and
                                      // height are read.
                                      for (const auto& t : MoreGame::moreGameImage) {
                                          if (!s.empty()) s += ",";
                                          s += t ? std::to_string(t->width) + "x" + std::to_string(t->height)
                                                 : "empty";
                                      }
                                      return s;
                                  },
                                  [](std::string_view) { return false; }});
    r.add<PromotionStrip>("PromotionStrip", [](TypeBuilder<PromotionStrip>& t) {
        // The only thing registered for the strip is its tap; what it would open is read from the
        // static lists above.
        t.op("OpenLink", &PromotionStrip::OpenLink);
    });
}

// Loading.LoadLevel takes a scene name or a scene index: an integer literal is an index.
bool loadLevelByText(Loading& l, TextArgs args, std::string& error) {
    float delay = 0;
    // The delay is parsed before the scene is looked at, so a bad delay returns false with the
    // message and starts no load. args[0] and args[1] are read without a size check here; this
    // relies on the op being registered with an argument count of 2.
    if (!FieldCodec<float>::set(delay, args[1])) {
        error = "delay '" + args[1] + "' is not a number";
        return false;
    }
    int index = 0;
    // Both tests must hold for the index form. "3" loads index 3, while "3.0" and "3e0" are passed
    // on as scene names, even if the number codec would take them, because they contain a point or
    // an exponent letter. Text the codec refuses, such as "Menu", also goes to the name form.
    if (FieldCodec<int>::set(index, args[0]) && args[0].find_first_of(".eE") == std::string::npos)
        l.LoadLevel(index, delay);
    else
        l.LoadLevel(args[0], delay);
    return true;
}

// The element a motion component animates: always its own object.
template <class T>
void panelField(TypeBuilder<T>& t) {
    // The word `template` is required because the type of `t` depends on T; without it the
    // compiler would read the following < as a comparison. The getter returns the address of a
    // reference, so Panel is not null, and with no setter given a script cannot point the motion
    // at another object here.
    t.template property<GameObject*>("Panel", [](T& c) { return &c.gameObject(); });
}

void registerSettingsTypes(Registry& r) {
    // The first seven fields are the panel's labels. The values themselves are not kept in the
    // panel as far as scripts are concerned: the properties further down ask the app's input,
    // sound, display and render scale each time they are read. A script can therefore click an op
    // and then compare the property to see whether the setting really took effect.
    r.add<SettingsPanel>("SettingsPanel", [](TypeBuilder<SettingsPanel>& t) {
        t.field("sensitivityText", &SettingsPanel::sensitivityText);
        t.field("invertText", &SettingsPanel::invertText);
        t.field("effectsText", &SettingsPanel::effectsText);
        t.field("musicText", &SettingsPanel::musicText);
        t.field("fullscreenText", &SettingsPanel::fullscreenText);
        t.field("frameRateText", &SettingsPanel::frameRateText);
        t.field("renderScaleText", &SettingsPanel::renderScaleText);
        // What is in effect now, wherever it was set from.
        t.property<float>("lookSensitivity",
                          [](SettingsPanel& p) { return p.app().input().lookSensitivity; });
        t.property<bool>("invertLook", [](SettingsPanel& p) { return p.app().input().invertLook; });
        // The sound player is looked up from the app on every read, so a volume changed outside
        // the panel shows here too.
        t.property<float>("effectsVolume",
                          [](SettingsPanel& p) { return SoundPlayer::of(p.app()).effectsVolume(); });
        t.property<float>("musicVolume",
                          [](SettingsPanel& p) { return SoundPlayer::of(p.app()).musicVolume(); });
        t.property<bool>("fullscreen", [](SettingsPanel& p) { return displayFor(p.app()).fullscreen; });
        t.property<bool>("showFrameRate",
                         [](SettingsPanel& p) { return displayFor(p.app()).frameRateShown(); });
        t.property<float>("renderScale", [](SettingsPanel& p) { return RenderScale::of(p.app()).value(); });
        // These ops call the same handlers by name that the buttons are named for, so a script
        // changes a setting by a click rather than by writing a value. Grass density, shadows and
        // view distance have an op but no property in this type, so their result cannot be read
        // back through it.
        t.op("OnClickSettings", &SettingsPanel::OnClickSettings);
        t.op("OnClickBack", &SettingsPanel::OnClickBack);
        t.op("OnClickSensitivity", &SettingsPanel::OnClickSensitivity);
        t.op("OnClickInvertY", &SettingsPanel::OnClickInvertY);
        t.op("OnClickEffects", &SettingsPanel::OnClickEffects);
        t.op("OnClickMusic", &SettingsPanel::OnClickMusic);
        t.op("OnClickFullscreen", &SettingsPanel::OnClickFullscreen);
        t.op("OnClickFrameRate", &SettingsPanel::OnClickFrameRate);
        t.op("OnClickRenderScale", &SettingsPanel::OnClickRenderScale);
        t.op("OnClickGrassDensity", &SettingsPanel::OnClickGrassDensity);
        t.op("OnClickShadows", &SettingsPanel::OnClickShadows);
        t.op("OnClickViewDistance", &SettingsPanel::OnClickViewDistance);
    });
}

// The level loading and the start screen.
void registerLoadingTypes(Registry& r) {
    r.add<LoadLevel>("LoadLevel", [](TypeBuilder<LoadLevel>& t) {
        t.field("Delay", &LoadLevel::Delay);
        // An op here, whereas LevelSelectFlow registers nextLevel as a number to read; the type in
        // front decides which one a script gets.
        t.op("nextLevel", &LoadLevel::nextLevel);
    });
    r.add<load_ppp>("load_ppp", [](TypeBuilder<load_ppp>& t) {
        t.field("PrivacyPanel", &load_ppp::PrivacyPanel);
        t.field("waitIndicator", &load_ppp::waitIndicator);
        t.field("waitBar", &load_ppp::waitBar);
        t.op("loadpp", &load_ppp::loadpp);
    });
    r.add<LevelSelectFlow>("LevelSelectFlow", [](TypeBuilder<LevelSelectFlow>& t) {
        t.field("playNextLabel", &LevelSelectFlow::playNextLabel);
        // Calls the method on each read, so the number is worked out at that moment and is not a
        // stored copy.
        t.property<int>("nextLevel", [](LevelSelectFlow& f) { return f.nextLevel(); });
        t.op("OnClickPlayNext", &LevelSelectFlow::OnClickPlayNext);
        t.op("OnClickHome", &LevelSelectFlow::OnClickHome);
    });
    r.add<Loading>("Loading", [](TypeBuilder<Loading>& t) {
        t.field("loadingBar", &Loading::loadingBar);
        t.field("LoadingCounter", &Loading::LoadingCounter);
        // The pending load as its progress; "none" before the wait has ended.
        t.property<std::string>("a", [](Loading& l) { return l.a ? formatNumber(l.a->progress) : "none"; });
        // Registered through a function instead of a member pointer, because Loading.LoadLevel is
        // called with either an index or a name and the choice has to be made from the text. The 2
        // is the argument count loadLevelByText depends on: scene, then delay.
        t.op("LoadLevel", 2, loadLevelByText);
    });
    r.add<LoadingGame_Manager>("LoadingGame_Manager", [](TypeBuilder<LoadingGame_Manager>& t) {
        t.op("btnPlayClick", &LoadingGame_Manager::btnPlayClick);
        t.op("OpenLink", &LoadingGame_Manager::OpenLink);
    });
    // Registered straight from the address of the static member, so no getter or setter is written
    // here, unlike the MoreGame lists, which have to be turned into text first.
    r.staticField("LoadingGame_Manager.isDisplayed", &LoadingGame_Manager::isDisplayed);
}

// The main menu and its level grid.
void registerMenuTypes(Registry& r) {
    r.add<UI_gamesm>("UI_gamesm", [](TypeBuilder<UI_gamesm>& t) {
        t.field("mainMenu", &UI_gamesm::mainMenu);
        t.field("gunSelection", &UI_gamesm::gunSelection);
        t.field("levelsSelection", &UI_gamesm::levelsSelection);
        t.field("loading", &UI_gamesm::loading);
        t.field("quitDialog", &UI_gamesm::quitDialog);
        // Reads as a flag, not as an object: true only when there is a canvas and it is
        // interactable. A missing canvas and a blocked one both read false. The pointer is tested
        // first, so reading this before the canvas is set does no harm.
        t.property<bool>("mainCanvas",
                         [](UI_gamesm& u) { return u.mainCanvas && u.mainCanvas->interactable; });
        t.field("rateUsDialog", &UI_gamesm::rateUsDialog);
        t.field("moreGamesDialog", &UI_gamesm::moreGamesDialog);
        // MM_Controlers, RateUS_Popup and UpDateGame register a storeLinkBase of their own, so
        // setting it on this component leaves theirs as they were.
        t.field("storeLinkBase", &UI_gamesm::storeLinkBase);
        t.field("developerPage", &UI_gamesm::developerPage);
        t.field("privacyPolicyPage", &UI_gamesm::privacyPolicyPage);
        t.op("OnClickPlay", &UI_gamesm::OnClickPlay);
        t.op("OnClickGunSelectionPlay", &UI_gamesm::OnClickGunSelectionPlay);
        t.op("OnClickGunSelectionBack", &UI_gamesm::OnClickGunSelectionBack);
        t.op("OnClickBack", &UI_gamesm::OnClickBack);
        t.op("loadingOn", &UI_gamesm::loadingOn);
        t.op("OnClickExit", &UI_gamesm::OnClickExit);
        t.op("OnClickYes", &UI_gamesm::OnClickYes);
        t.op("OnClickNo", &UI_gamesm::OnClickNo);
        t.op("OnClickRateUs", &UI_gamesm::OnClickRateUs);
        t.op("OnRateUs", &UI_gamesm::OnRateUs);
        t.op("OnClickMoreGames", &UI_gamesm::OnClickMoreGames);
        t.op("OnMoreGames", &UI_gamesm::OnMoreGames);
        t.op("OnClickPrivacyPolicy", &UI_gamesm::OnClickPrivacyPolicy);
        // A dialog by its object path, as a close button passes its own dialog.
        t.op("objectDeactive", 1, [](UI_gamesm& u, TextArgs a, std::string& error) {
            // The path is resolved first and a miss ends the op with an error naming the path, so
            // objectDeactive is called from here only with an object that was found. a[0] relies
            // on the argument count of 1 given above.
            GameObject* o = u.app().findObject(a[0]);
            if (!o) {
                error = "no object '" + a[0] + "'";
                return false;
            }
            u.objectDeactive(o);
            return true;
        });
    });

    r.add<MM_Controlers>("MM_Controlers", [](TypeBuilder<MM_Controlers>& t) {
        t.field("popupPrivcyPolicy", &MM_Controlers::popupPrivcyPolicy);
        t.field("popupExit", &MM_Controlers::popupExit);
        t.field("loading", &MM_Controlers::loading);
        // The grid as "open" or "locked" per button, in order.
        t.property<std::string>("Levels", [](MM_Controlers& m) {
            // One word per entry, with a space before all but the first, so the position in the
            // text matches the position in the grid. An empty entry counts as "locked": an
            // interactable button, an empty entry and a disabled button give "open locked locked".
            std::string out;
            for (Button* b : m.Levels)
                out += std::string(out.empty() ? "" : " ") + (b && b->interactable ? "open" : "locked");
            return out;
        });
        // Tells only whether the pointer is set; the object behind it is not offered to scripts.
        // popupExit does the same with its own ads_shows.
        t.property<bool>("ads_shows", [](MM_Controlers& m) { return m.ads_shows != nullptr; });
        t.field("storeLinkBase", &MM_Controlers::storeLinkBase);
        t.field("developerPage", &MM_Controlers::developerPage);
        t.op("OnClickPlay", &MM_Controlers::OnClickPlay);
        t.op("OnClickExit", &MM_Controlers::OnClickExit);
        // This and the next op differ in more than letter case at the start: OnClickRateus and
        // onClickRateUS are two separate methods, so a script must spell the one it wants exactly.
        t.op("OnClickRateus", &MM_Controlers::OnClickRateus);
        t.op("onClickRateUS", &MM_Controlers::onClickRateUS);
        t.op("OnClickMoreGames", &MM_Controlers::OnClickMoreGames);
        t.op("OnClickPrivcyPolicy", &MM_Controlers::OnClickPrivcyPolicy);
    });
}

// The menu's dialogs and the links they open.
void registerPopupTypes(Registry& r) {
    // popupExit, PrivacyPolicy, facebook and _MoreGames give this type's name as their last
    // argument. That link is plain text the compiler does not check, so a change of the name here
    // has to be made in those four places as well.
    r.add<DescriptionPopup>("DescriptionPopup", [](TypeBuilder<DescriptionPopup>& t) {
        t.field("showRandomDescriptions", &DescriptionPopup::showRandomDescriptions);
        t.field("descriptionText", &DescriptionPopup::descriptionText);
        // Gives how many descriptions there are, not their words. The registered name keeps the
        // member's spelling, and scripts have to use it in that form.
        t.property<int>("descritions",
                        [](DescriptionPopup& p) { return static_cast<int>(p.descritions.size()); });
        t.op("btnNo", &DescriptionPopup::btnNo);
    });
    // The last argument names the base type. Only what the dialog adds is listed, here its own
    // btnYes; btnNo and the description fields are registered once, on DescriptionPopup.
    r.add<popupExit>(
        "popupExit",
        [](TypeBuilder<popupExit>& t) {
            t.property<bool>("ads_shows", [](popupExit& p) { return p.ads_shows != nullptr; });
            t.op("btnYes", &popupExit::btnYes);
        },
        "DescriptionPopup");
    r.add<PrivacyPolicy>(
        "PrivacyPolicy",
        [](TypeBuilder<PrivacyPolicy>& t) {
            t.field("privacyPolicyPage", &PrivacyPolicy::privacyPolicyPage);
            t.op("btnYes", &PrivacyPolicy::btnYes);
        },
        "DescriptionPopup");
    // btnYes and FacebookClick are separate ops on this dialog. FacebookPage further down is a
    // different type with no base named, although it registers a checkPackageAppIsPresent as well.
    r.add<facebook>(
        "facebook",
        [](TypeBuilder<facebook>& t) {
            t.op("btnYes", &facebook::btnYes);
            t.op("FacebookClick", &facebook::FacebookClick);
            t.op("checkPackageAppIsPresent", &facebook::checkPackageAppIsPresent);
        },
        "DescriptionPopup");
    r.add<_MoreGames>(
        "_MoreGames", [](TypeBuilder<_MoreGames>& t) { t.op("btnYes", &_MoreGames::btnYes); },
        "DescriptionPopup");
    r.add<ShowLeaderBoard>("ShowLeaderBoard", [](TypeBuilder<ShowLeaderBoard>& t) {
        t.op("Clicked", &ShowLeaderBoard::Clicked);
    });
    r.add<QuitGame_Manager>("QuitGame_Manager", [](TypeBuilder<QuitGame_Manager>& t) {
        // The tile that shows, by name; "none" when none does.
        t.property<std::string>("Games", [](QuitGame_Manager& q) {
            // The first active tile in list order is the answer, even if several are active at
            // once. Empty entries are skipped, so a gap in the list does not stop the search.
            for (GameObject* g : q.Games)
                if (g && g->activeSelf()) return g->name();
            // Written as a std::string, not a plain literal, because both returns of a lambda
            // without a stated return type must have the same type.
            return std::string("none");
        });
        t.op("OpenLink", &QuitGame_Manager::OpenLink);
    });
    r.add<RateUS_Popup>("RateUS_Popup", [](TypeBuilder<RateUS_Popup>& t) {
        t.field("displayPopupAfter", &RateUS_Popup::displayPopupAfter);
        t.field("popUp", &RateUS_Popup::popUp);
        t.field("rateUScount", &RateUS_Popup::rateUScount);
        t.field("storeLinkBase", &RateUS_Popup::storeLinkBase);
        t.op("CheckRateUS", &RateUS_Popup::CheckRateUS);
        t.op("SetGameAsRated", &RateUS_Popup::SetGameAsRated);
        t.op("btnRateClick", &RateUS_Popup::btnRateClick);
        t.op("btnNoClick", &RateUS_Popup::btnNoClick);
    });
    // Lets a script check which popup is the current instance, and only read it: the setter
    // refuses every value.
    r.staticField("RateUS_Popup.instance", StaticFieldInfo{FieldKind::Text,
                                                           [] {
                                                               // The pointer is copied once and tested before use.
                                                               // The text joins path and id, for example
                                                               // "Menu/Popup#12", so two popups that sit at the
                                                               // same path can still be told apart; without an
                                                               // instance it is "null".
                                                               RateUS_Popup* i = RateUS_Popup::instance;
                                                               return i ? i->gameObject().path() + "#" +
                                                                              std::to_string(i->id())
                                                                        : std::string("null");
                                                           },
                                                           [](std::string_view) { return false; }});
    r.add<UpDateGame>("UpDateGame", [](TypeBuilder<UpDateGame>& t) {
        t.field("upgradePopUp", &UpDateGame::upgradePopUp);
        t.field("restrictUpdate", &UpDateGame::restrictUpdate);
        t.field("storeLinkBase", &UpDateGame::storeLinkBase);
        // Exposed as a property although it is a method: the question is asked anew at each read,
        // so the answer can change while the game runs.
        t.property<bool>("isUpdateRequire", [](UpDateGame& u) { return u.isUpdateRequire(); });
        t.op("btnUpdate", &UpDateGame::btnUpdate);
        t.op("btnCancel", &UpDateGame::btnCancel);
    });
    r.add<FacebookPage>("FacebookPage", [](TypeBuilder<FacebookPage>& t) {
        t.field("pageId", &FacebookPage::pageId);
        t.field("pageWebAddress", &FacebookPage::pageWebAddress);
        t.op("ButtonClick", &FacebookPage::ButtonClick);
        t.op("checkPackageAppIsPresent", &FacebookPage::checkPackageAppIsPresent);
    });
}

// The panel slides, fades, turns and scalings.
void registerTweenTypes(Registry& r) {
    // All four motion types start with panelField, so a script finds the animated element under
    // the same name, Panel, in each of them.
    r.add<SimpleFade>("SimpleFade", [](TypeBuilder<SimpleFade>& t) {
        panelField(t);
        // field returns something field can be called on again, which is why two registrations can
        // share a line; the calls still register in the order written.
        t.field("alphaSizeFrom", &SimpleFade::alphaSizeFrom).field("alphaSizeTo", &SimpleFade::alphaSizeTo);
        t.field("time", &SimpleFade::time).field("easeType", &SimpleFade::easeType);
    });
    r.add<SimpleMove>("SimpleMove", [](TypeBuilder<SimpleMove>& t) {
        panelField(t);
        t.field("finalPosition", &SimpleMove::finalPosition);
        t.field("time", &SimpleMove::time).field("easeType", &SimpleMove::easeType);
        // Differs from finalPosition in that it is recorded when the component is created and is
        // not a setting. With both ends registered, a script can compare them with the position
        // property below to see how far the slide has come.
        t.field("startPosition", &SimpleMove::startPosition, SeparatorAttribute{"Recorded when created"});
        // Where the element is now, for scripts that follow the slide.
        t.property<glm::vec3>("position", [](SimpleMove& m) { return elementPosition(m.gameObject()); });
    });
    r.add<SimpleRotate>("SimpleRotate", [](TypeBuilder<SimpleRotate>& t) {
        panelField(t);
        // No start or end value is registered for the turn, only its duration and easing.
        t.field("time", &SimpleRotate::time).field("easeType", &SimpleRotate::easeType);
    });
    r.add<SimpleScale>("SimpleScale", [](TypeBuilder<SimpleScale>& t) {
        panelField(t);
        t.field("finalSize", &SimpleScale::finalSize);
        t.field("time", &SimpleScale::time).field("easeType", &SimpleScale::easeType);
        // As with startPosition in SimpleMove, this is the recorded size, the counterpart of
        // finalSize.
        t.field("startSize", &SimpleScale::startSize, SeparatorAttribute{"Recorded when created"});
    });
}

}  // namespace

// Runs every group above, then adds the two types that belong to none. A new group function has no
// effect until it is called from here. Within registerPopupTypes, DescriptionPopup comes before
// the dialogs that name it as their base; keep it so when moving entries.
void registerShellTypes(Registry& r) {
    registerRemoteConfigTypes(r);
    registerSettingsTypes(r);
    registerLoadingTypes(r);
    registerMenuTypes(r);
    registerPopupTypes(r);
    registerTweenTypes(r);
    // Registered by name alone, as Test is: neither lists a field, property or op.
    r.add<multiRez>("multiRez");
    r.add<Test>("Test");
}

// Adds no commands: what scripts can do with the shell goes through the ops registered on its
// types. The parameter has no name because it is not used.
void registerShellCommands(ScriptRunner&) {}

}  // namespace fh
