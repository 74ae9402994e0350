// The command line of foresthunt.
#include "app/CommandLine.h"

#include "platform/core/TextValue.h"
#include "platform/text/OutsideText.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace fh {

namespace {

// One row serves both the parser and the usage text, so an option added to the table is parsed and
// listed in the help without further code.
struct OptionSpec {
    const char* name;   // "--seed"
    // Also decides the parsing: with nullptr the parser leaves the next argument alone, otherwise
    // it consumes it as the value.
    const char* value;  // what its value is, e.g. "N"; nullptr for a flag
    const char* help;
    // Takes the value (empty for a flag); false with `error` set when it is not a fit.
    std::function<bool(RunOptions&, const std::string& value, std::string& error)> apply;
};

// Accepts what strtod reads to the very end of the text, so "1e3" is 1000. `out` is written even
// when the result is false, so a caller must not use it after a failure.
bool toNumber(const std::string& text, const char* flag, double& out, std::string& error) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // Each test catches a different case: empty text, where strtod stops at once on the
    // terminator; trailing characters, as in "12x"; and "nan", "inf" or an overflowing "1e999",
    // which strtod reads without complaint.
    if (text.empty() || *end || !std::isfinite(out)) {
        error = std::string(flag) + ": '" + quote(text) + "' is not a number";
        return false;
    }
    return true;
}

// A number that its use can hold (a 32-bit seed, a day of play, an int of megabytes), else false with
// `error` set.
bool toNumberIn(const std::string& text, const char* flag, bool fits(double), double& out,
                std::string& error) {
    // Runs first so that `fits` only ever sees a finite number, and so that text such as "abc" is
    // reported as not a number rather than as out of range.
    if (!toNumber(text, flag, out, error)) return false;
    if (!fits(out)) {
        error = std::string(flag) + ": '" + quote(text) + "' is out of range";
        return false;
    }
    return true;
}

// Builds the handler for an option that only stores a path in RunOptions. The member pointer is
// captured by value, so the handler can outlive this call. The path is kept as typed and its
// existence is not checked here.
auto path(std::filesystem::path RunOptions::*member) {
    return [member](RunOptions& o, const std::string& v, std::string&) {
        o.*member = v;
        return true;
    };
}

// The same for a path inside the nested AppConfig, which needs its own helper because the member
// pointer belongs to another class.
auto contentFile(std::filesystem::path AppConfig::*member) {
    return [member](RunOptions& o, const std::string& v, std::string&) {
        o.app.*member = v;
        return true;
    };
}

const std::vector<OptionSpec>& options() {
    // Built on the first call and kept for the run, which lets the parser hold a pointer to a row.
    // The order of the rows is the order of the help text.
    static const std::vector<OptionSpec> specs = {
        {"--headless", nullptr, "no window, no audio: the real scenes on a virtual clock of 1/60 s a frame",
         [](RunOptions& o, const std::string&, std::string&) { return o.app.headless = true; }},
        {"--data-dir", "DIR", "where the preference store is kept",
         [](RunOptions& o, const std::string& v, std::string&) {
             o.app.dataDir = v;
             return true;
         }},
        {"--content", "DIR", "the content folder (default: beside the program, then the installed one)",
         path(&RunOptions::contentDir)},
        {"--seed", "N", "the random seed (default 1)",
         [](RunOptions& o, const std::string& v, std::string& e) {
             double d = 0;
             // The floor test refuses fractions such as 1.5, and the bounds are those of 32
             // unsigned bits, so the cast below is exact. A double holds every whole number in
             // this range without rounding.
             auto fits = [](double x) { return x >= 0 && x <= 4294967295.0 && x == std::floor(x); };
             if (!toNumberIn(v, "--seed", fits, d, e)) return false;
             o.app.seed = static_cast<std::uint32_t>(d);
             return true;
         }},
        {"--scene", "NAME", "the first scene (default: the start-up scene)",
         [](RunOptions& o, const std::string& v, std::string&) {
             o.scene = v;
             return true;
         }},
        {"--script", "FILE|-", "play this script (- reads standard input)",
         [](RunOptions& o, const std::string& v, std::string&) {
             o.script = v;
             return true;
         }},
        {"--seconds", "S", "without a script: stop after S seconds (default 10)",
         [](RunOptions& o, const std::string& v, std::string& e) {
             auto fits = [](double x) { return x >= 0 && x <= 86400; };
             // Parses straight into the options. A refused value may already be stored by then,
             // but the parser discards the whole object on failure.
             if (!toNumberIn(v, "--seconds", fits, o.seconds, e)) return false;
             // Tells an explicit "--seconds 10" from the default of the same length.
             o.secondsGiven = true;
             return true;
         }},
        {"--levels", "FILE", "the levels file in place of the content folder's",
         contentFile(&AppConfig::levelsFile)},
        {"--creatures", "FILE", "the creatures file in place of the content folder's",
         contentFile(&AppConfig::creaturesFile)},
        {"--items", "FILE", "the gear items' looks in place of the content folder's",
         contentFile(&AppConfig::itemsFile)},
        {"--guns", "FILE", "the guns file in place of the content folder's",
         contentFile(&AppConfig::gunsFile)},
        {"--ads", "FILE", "the ads settings file in place of the content folder's",
         contentFile(&AppConfig::adsFile)},
        {"--settings", "FILE", "the app's settings file in place of the content folder's",
         contentFile(&AppConfig::settingsFile)},
        {"--links", "FILE", "the menu's links file in place of the content folder's",
         contentFile(&AppConfig::linksFile)},
        {"--sheet", "FILE", "the sheet service settings in place of the content folder's",
         contentFile(&AppConfig::sheetFile)},
        {"--sheet-url", "URL", "the sheet service's address in place of the settings' one",
         [](RunOptions& o, const std::string& v, std::string&) {
             o.app.sheetUrl = v;
             return true;
         }},
        {"--ad-plan", "FILE", "how the simulated ads SDK answers (default: the content folder's)",
         contentFile(&AppConfig::adPlanFile)},
        {"--sdk-log", nullptr, "one log line per ads SDK operation",
         [](RunOptions& o, const std::string&, std::string&) { return o.app.sdkLog = true; }},
        {"--touch-log", nullptr,
         "one log line per finger event (with its frame and what owns the finger) and per shot fired",
         [](RunOptions& o, const std::string&, std::string&) { return o.app.touchLog = true; }},
        {"--ad-overlay", nullptr, "show the ad waterfalls over the game from the start (F3 toggles them)",
         [](RunOptions& o, const std::string&, std::string&) { return o.app.adOverlay = true; }},
        {"--device-memory-mb", "N", "the device's memory in MB (default: the machine's)",
         [](RunOptions& o, const std::string& v, std::string& e) {
             double d = 0;
             // The int range has to be checked while the number is still a double, since
             // converting one that does not fit is undefined behaviour.
             auto fits = [](double x) { return fitsIn<int>(x) && x >= 0; };
             if (!toNumberIn(v, "--device-memory-mb", fits, d, e)) return false;
             o.memoryMb = static_cast<int>(d);
             return true;
         }},
        {"--reachability", "none|carrier|lan", "the device's network",
         [](RunOptions& o, const std::string& v, std::string& e) {
             // Has no initial value; it is read only after parseReachability has succeeded.
             Reachability r;
             if (!parseReachability(v, r)) {
                 e = "--reachability: '" + quote(v) + "' is not none, carrier or lan";
                 return false;
             }
             o.reachability = r;
             return true;
         }},
        {"--portrait", nullptr, "a 9:16 window, as the phone is held",
         [](RunOptions& o, const std::string&, std::string&) { return o.app.portrait = true; }},
        {"--render-scale", "X",
         "draw the 3D view at X (0.5 to 1) of the screen's resolution, for this run (default: the stored "
         "setting, else 1)",
         [](RunOptions& o, const std::string& v, std::string& e) {
             double d = 0;
             if (!toNumber(v, "--render-scale", d, e)) return false;
             o.renderScale = static_cast<float>(d);
             return true;
         }},
        {"--show-fps", nullptr, "show the frame-rate counter (window only), whatever the settings say",
         [](RunOptions& o, const std::string&, std::string&) { return o.showFps = true; }},
        {"--screenshot", "FILE", "write the last frame as PNG at quit (window only)",
         path(&RunOptions::screenshot)},
        {"--help", nullptr, "this text",
         [](RunOptions& o, const std::string&, std::string&) { return o.help = true; }},
    };
    return specs;
}

// Picks the first usable place in the order XDG_DATA_HOME, HOME, working directory. It only builds
// the path and creates nothing. With HOME=/home/player and no XDG_DATA_HOME the result is
// /home/player/.local/share/foresthunt.
std::filesystem::path defaultDataDir() {
    // A variable that is set but empty counts as absent; otherwise the result would be a relative
    // path.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "foresthunt";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local/share/foresthunt";
    // Depends on where the program is started, so a start from another folder uses another store.
    return std::filesystem::current_path() / "foresthunt-data";
}

}  // namespace

// Applies the arguments from left to right, so a repeated option overrides its earlier value:
// "--seed 1 --seed 2" ends with 2. The first bad argument stops the parse with `error` set and no
// options returned, not even those already read.
std::optional<RunOptions> parseCommandLine(int argc, char** argv, std::string& error) {
    RunOptions o;
    o.app.headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The short form is rewritten before the lookup, so the table needs no second row for it.
        if (a == "-h") a = "--help";
        const OptionSpec* spec = nullptr;
        // Names must match exactly: "--seed=5" and "--se" are both unknown options.
        for (const OptionSpec& s : options())
            if (a == s.name) spec = &s;
        if (!spec) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        std::string value;
        if (spec->value) {
            // Checked before argv is read, so a trailing "--seed" is reported instead of reading
            // past the last argument.
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return std::nullopt;
            }
            // Advancing `i` keeps the loop from treating the value as an option. The value is
            // taken whatever it starts with, which lets "--script -" work and makes "--seed
            // --help" fail as not a number.
            value = argv[++i];
        }
        if (!spec->apply(o, value, error)) return std::nullopt;
    }
    // Comes after the loop so that the environment is consulted only when no option gave a folder.
    // An empty --data-dir value also ends up here.
    if (o.app.dataDir.empty()) o.app.dataDir = defaultDataDir();
    return o;
}

// Lists the rows in table order, with the help texts aligned after a 30-character left column.
std::string usageText() {
    std::string text = "usage: foresthunt [OPTION]...\n";
    for (const OptionSpec& s : options()) {
        std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "");
        // "  --seed N" has 10 characters and is padded to 30. "  --reachability none|carrier|lan"
        // has 33, which resize would cut short, so it keeps its length and gets two spaces before
        // its help.
        if (left.size() < 30)
            left.resize(30, ' ');
        else
            left += "  ";
        text += left + s.help + "\n";
    }
    return text;
}

}  // namespace fh
