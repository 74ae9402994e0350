// Script commands that play the ad network's user and the application's pauses.
#include "platform/ads_sim/AdsSdkCommands.h"

#include <optional>
#include <sstream>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sim/SdkSimulation.h"
#include "platform/ads_sim/SimulatedBannerView.h"
#include "platform/script/ScriptRunner.h"

namespace fh {

namespace {

// Gives scripts two commands: "ad" acts as the user of the simulated ads and checks what is on
// screen, and "app" moves the application to the background or back. The first argument of "ad"
// picks the action; each branch checks its arguments before it touches the simulation, then
// reports the outcome. A malformed line gives an error result, while a well-formed one whose
// action is refused or whose expectation is not met gives a failed result. Both commands reach the
// SDK through the runner's app on each call and keep no state here.
bool isBannerWord(const std::string& w) {
    return w == "smallBanner" || w == "smallAdaptiveBanner" || w == "smallSmartBanner" || w == "mediumBanner";
}

CommandResult adCommand(ScriptRunner& runner, const ScriptLine& line) {
    ads_sdk::SdkSimulation* simulation = ads_sdk::simulationFor(runner.app());
    if (!simulation) return CommandResult::error("ad: the app's ads SDK is not the simulated one");
    ads_sdk::SdkSimulation& sdk = *simulation;
    if (line.args.empty()) return CommandResult::error("ad: expected close, reward, tap, return, paid, ...");
    const std::string& what = line.args[0];
    std::string error;
    // Takes `error` by reference: the simulation call in the argument runs first and can fill it
    // before the message is built.
    auto result = [&](bool ok) {
        return ok ? CommandResult::ok() : CommandResult::failed("ad " + what + ": " + error);
    };
    // Returns nothing when the line may go on, or the result to hand back. The action word is
    // itself args[0], so a line with a format has two arguments; `optional` also admits the action
    // alone.
    auto needFormat = [&](bool optional) -> std::optional<CommandResult> {
        if (line.args.size() == 1 && optional) return std::nullopt;
        if (line.args.size() != 2 || !isBannerWord(line.args[1]))
            return CommandResult::error("ad " + what +
                                        ": expected a banner format (smallBanner, smallAdaptiveBanner, "
                                        "smallSmartBanner, mediumBanner)");
        return std::nullopt;
    };
    if (what == "close" || what == "reward") {
        if (line.args.size() != 1) return CommandResult::error("ad " + what + ": takes no argument");
        return result(what == "close" ? sdk.userCloses(error) : sdk.userEarnsReward(error));
    }
    if (what == "tap" || what == "return") {
        if (auto bad = needFormat(false)) return *bad;
        return result(what == "tap" ? sdk.userTaps(line.args[1], error)
                                    : sdk.userReturns(line.args[1], error));
    }
    if (what == "paid") {
        if (auto bad = needFormat(true)) return *bad;
        return result(sdk.paid(line.args.size() == 2 ? line.args[1] : "", error));
    }
    if (what == "skip-clock") {
        double s = 0;
        // The number is extracted before `s` is compared, so text that does not start with a
        // number is refused, and 0 is allowed.
        if (line.args.size() != 2 || !(std::istringstream(line.args[1]) >> s) || s < 0)
            return CommandResult::error("ad skip-clock: expected seconds (0 or more)");
        sdk.skipForward(s);
        return CommandResult::ok();
    }
    if (what == "expect-banner") {
        if (line.args.size() != 3 || !isBannerWord(line.args[1]))
            return CommandResult::error("ad expect-banner: expected FORMAT and a position or hidden");
        auto view = sdk.visibleBanner(line.args[1]);
        // No visible view of that format reads as "hidden", so one comparison of words serves both
        // cases: "ad expect-banner mediumBanner hidden" passes when there is none.
        std::string actual = view ? ads_sdk::adPositionName(view->position()) : "hidden";
        if (actual != line.args[2])
            return CommandResult::failed("ad expect-banner " + line.args[1] + ": expected " + line.args[2] +
                                         ", got " + actual);
        return CommandResult::ok();
    }
    if (what == "expect-presented") {
        if (line.args.size() != 2)
            return CommandResult::error("ad expect-presented: expected a format or none");
        // The expected word is not checked against a list of formats, so a misspelled one shows up
        // as a failed expectation, not as an error.
        auto ad = sdk.presentedAd();
        std::string actual = ad ? ad->formatWord : "none";
        if (actual != line.args[1])
            return CommandResult::failed("ad expect-presented: expected " + line.args[1] + ", got " + actual);
        return CommandResult::ok();
    }
    return CommandResult::error("ad: unknown action '" + what + "'");
}

CommandResult appCommand(ScriptRunner& runner, const ScriptLine& line) {
    if (line.args.size() != 1 || (line.args[0] != "background" && line.args[0] != "foreground"))
        return CommandResult::error("app: expected background or foreground");
    // Goes through sdkFor, not simulationFor, so unlike "ad" this does not ask for the simulated
    // SDK. The check above leaves just two words, so whatever is not "background" here is
    // "foreground".
    ads_sdk::sdkFor(runner.app())
        .setAppState(line.args[0] == "background" ? ads_sdk::AppState::Background
                                                  : ads_sdk::AppState::Foreground);
    return CommandResult::ok();
}

}  // namespace

void registerAdsSdkCommands(ScriptRunner& runner) {
    runner.addCommand("ad", adCommand);
    runner.addCommand("app", appCommand);
}

}  // namespace fh
