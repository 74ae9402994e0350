// Registration of the app shell's types and script commands.
#include "shell/ShellTypes.h"

#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Widgets.h"
#include "shell/LoadLevel.h"
#include "shell/MoreGame.h"
#include "shell/PromotionStrip.h"
#include "shell/SheetDataConnector.h"
#include "shell/SimpleFade.h"
#include "shell/SimpleMove.h"
#include "shell/SimpleRotate.h"
#include "shell/SimpleScale.h"
#include "shell/Test.h"
#include "shell/TitleScreen.h"
#include "shell/multiRez.h"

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
        t.field("currentStatus", &SheetDataConnector::currentStatus);
        t.property<int>("ssObjects",
                        [](SheetDataConnector& c) { return static_cast<int>(c.ssObjects.size()); });
        t.op("Connect", &SheetDataConnector::Connect);
        t.op("SaveDataOnTheCloud", &SheetDataConnector::SaveDataOnTheCloud);
    });
    r.add<MoreGame>("MoreGame", [](TypeBuilder<MoreGame>& t) {
        t.field("moreGameLoadingTime", &MoreGame::moreGameLoadingTime);
        t.op("DownloadImages", &MoreGame::DownloadImages);
    });
    r.staticField("MoreGame.MoreGameLinks", StaticFieldInfo{FieldKind::Text,
                                                            [] {
                                                                std::string s;
                                                                for (const auto& l : MoreGame::MoreGameLinks)
                                                                    s += (s.empty() ? "" : ",") + l;
                                                                return s;
                                                            },
                                                            [](std::string_view) { return false; }});
    r.staticField("MoreGame.moreGameImage",
                  StaticFieldInfo{FieldKind::Text,
                                  [] {
                                      std::string s;
                                      for (const auto& t : MoreGame::moreGameImage) {
                                          if (!s.empty()) s += ",";
                                          s += t ? std::to_string(t->width) + "x" + std::to_string(t->height)
                                                 : "empty";
                                      }
                                      return s;
                                  },
                                  [](std::string_view) { return false; }});
    r.add<PromotionStrip>("PromotionStrip", [](TypeBuilder<PromotionStrip>& t) {
        t.op("OpenLink", &PromotionStrip::OpenLink);
    });
}

// The element a motion component animates: always its own object.
template <class T>
void panelField(TypeBuilder<T>& t) {
    t.template property<GameObject*>("Panel", [](T& c) { return &c.gameObject(); });
}
}  // namespace

void registerShellTypes(Registry& r) {
    registerRemoteConfigTypes(r);
    r.add<LoadLevel>("LoadLevel", [](TypeBuilder<LoadLevel>& t) {
        t.field("Delay", &LoadLevel::Delay);
        t.op("nextLevel", &LoadLevel::nextLevel);
    });
    r.add<TitleScreen>("TitleScreen",
                       [](TypeBuilder<TitleScreen>& t) { t.op("OnClickPlay", &TitleScreen::OnClickPlay); });

    r.add<SimpleFade>("SimpleFade", [](TypeBuilder<SimpleFade>& t) {
        panelField(t);
        t.field("alphaSizeFrom", &SimpleFade::alphaSizeFrom).field("alphaSizeTo", &SimpleFade::alphaSizeTo);
        t.field("time", &SimpleFade::time).field("easeType", &SimpleFade::easeType);
    });
    r.add<SimpleMove>("SimpleMove", [](TypeBuilder<SimpleMove>& t) {
        panelField(t);
        t.field("finalPosition", &SimpleMove::finalPosition);
        t.field("time", &SimpleMove::time).field("easeType", &SimpleMove::easeType);
        t.field("startPosition", &SimpleMove::startPosition, SeparatorAttribute{"Recorded when created"});
    });
    r.add<SimpleRotate>("SimpleRotate", [](TypeBuilder<SimpleRotate>& t) {
        panelField(t);
        t.field("time", &SimpleRotate::time).field("easeType", &SimpleRotate::easeType);
    });
    r.add<SimpleScale>("SimpleScale", [](TypeBuilder<SimpleScale>& t) {
        panelField(t);
        t.field("finalSize", &SimpleScale::finalSize);
        t.field("time", &SimpleScale::time).field("easeType", &SimpleScale::easeType);
        t.field("startSize", &SimpleScale::startSize, SeparatorAttribute{"Recorded when created"});
    });
    r.add<multiRez>("multiRez");
    r.add<Test>("Test");
}

void registerShellCommands(ScriptRunner&) {}

}  // namespace fh
