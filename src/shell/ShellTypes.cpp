// Registration of the app shell's types and script commands.
#include "shell/ShellTypes.h"

#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"
#include "shell/LoadLevel.h"
#include "shell/TitleScreen.h"

namespace fh {

void registerShellTypes(Registry& r) {
    r.add<LoadLevel>("LoadLevel", [](TypeBuilder<LoadLevel>& t) {
        t.field("Delay", &LoadLevel::Delay);
        t.op("nextLevel", &LoadLevel::nextLevel);
    });
    r.add<TitleScreen>("TitleScreen",
                       [](TypeBuilder<TitleScreen>& t) { t.op("OnClickPlay", &TitleScreen::OnClickPlay); });
}

void registerShellCommands(ScriptRunner&) {}

}  // namespace fh
