// Registration of the ad analytics types and their class-wide operations.
#include "ads/AnalyticsRegistration.h"

#include "ads/AdmobGA_Helper.h"
#include "ads/Constant.h"
#include "ads/GAScreenLog.h"
#include "ads/Logging.h"
#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"

namespace fh {

namespace {

// A code by member name or as a number; numbers outside the table are passed on as they are, so a
// script can show that they do nothing.
bool codeFromText(const std::string& text, AdmobGAEvents& out) {
    // The member name is tried first, so the numeric reading below only sees text the codec has
    // refused.
    if (FieldCodec<AdmobGAEvents>::set(out, text)) return true;
    // The bounds are those of a 32-bit integer, so the cast below cannot wrap: 3000000000 gives no
    // number and the function returns false, leaving the caller to word the error.
    auto n = parseWhole(text, INT32_MIN, INT32_MAX);
    if (!n) return false;
    out = static_cast<AdmobGAEvents>(static_cast<std::int32_t>(*n));
    return true;
}

}  // namespace

void registerAnalyticsTypes(Registry& r) {
    r.add<GAScreenLog>("GAScreenLog");
    r.staticOp("AdmobGA_Helper.GA_Log", StaticOpInfo{1, [](TextArgs args, std::string& error) {
                                                         AdmobGAEvents code{};
                                                         // A code that cannot be read ends the operation with
                                                         // the error text set, before GA_Log is called. A
                                                         // number without a member name still gets through to
                                                         // it.
                                                         if (!codeFromText(args[0], code)) {
                                                             error = "'" + args[0] + "' is not an event code";
                                                             return false;
                                                         }
                                                         AdmobGA_Helper::GA_Log(code);
                                                         return true;
                                                     }});
    // The operations from here on take free text, so they leave the error parameter unnamed and
    // report success whatever the text holds.
    r.staticOp("AdmobGA_Helper.LogGAEvent", StaticOpInfo{1, [](TextArgs args, std::string&) {
                                                             AdmobGA_Helper::LogGAEvent(args[0]);
                                                             return true;
                                                         }});
    // "level:3:start" is normalised to "level_3_start" and then dropped, so a script sees success
    // and no other effect.
    r.staticOp("Constant.LogDesignEvent", StaticOpInfo{1, [](TextArgs args, std::string&) {
                                                           Constant::LogDesignEvent(args[0]);
                                                           return true;
                                                       }});
    r.staticOp("Logging.Log", StaticOpInfo{1, [](TextArgs args, std::string&) {
                                               Logging::Log(args[0]);
                                               return true;
                                           }});
}

// Empty because scripts reach these classes through the static operations registered above.
void registerAnalyticsCommands(ScriptRunner&) {}

}  // namespace fh
