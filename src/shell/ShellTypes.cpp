// Registration of the app shell's types and script commands.
#include "shell/ShellTypes.h"

#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"
#include "shell/LoadLevel.h"
#include "shell/MoreGame.h"
#include "shell/PromotionStrip.h"
#include "shell/SheetDataConnector.h"
#include "shell/TitleScreen.h"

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

}  // namespace

void registerShellTypes(Registry& r) {
    registerRemoteConfigTypes(r);
    r.add<LoadLevel>("LoadLevel", [](TypeBuilder<LoadLevel>& t) {
        t.field("Delay", &LoadLevel::Delay);
        t.op("nextLevel", &LoadLevel::nextLevel);
    });
    r.add<TitleScreen>("TitleScreen",
                       [](TypeBuilder<TitleScreen>& t) { t.op("OnClickPlay", &TitleScreen::OnClickPlay); });
}

void registerShellCommands(ScriptRunner&) {}

}  // namespace fh
