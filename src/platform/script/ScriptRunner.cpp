// The script runner and its built-in commands.
#include "platform/script/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/OutsideText.h"
#include "platform/ui/Display.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace fh {

namespace {

// Bounds of script values: a day of virtual time at most, and instance indices far beyond any scene.
constexpr double kMaxWaitSeconds = 86400;
// A day counted at 60 frames a second: 86400 * 60 = 5,184,000 frames.
constexpr long long kMaxFrames = 86400LL * 60;
// Small enough that splitMember() can narrow a parsed index to int without losing anything.
constexpr long long kMaxIndex = 1000000;
constexpr double kMaxTimeScale = 100;
// 1 << 30 is 1,073,741,824, below the largest 32-bit int, so the Device.memory setter can cast a
// value it has accepted.
constexpr long long kMaxMemoryMb = 1LL << 30;
constexpr long long kMaxFingerId = 1000000;
constexpr double kMaxTouchPixel = 100000;  // far outside any screen: a finger lifted off the window

// The carriage return counts as blank, so a script saved with Windows line ends reads the same.
// For two spaces, "a b" and a final "\r", b is 2 and e is 4, which keeps 3 characters. Text that
// is all blank gives an empty string.
std::string trim(std::string_view s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// Takes off one outer pair of quotes and leaves the rest as written; there are no escapes. The
// size test keeps a lone quote mark from counting as both its own opening and its own closing.
std::string unquote(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Splits "Type[2].member" into its parts; false when the text is not of that shape.
bool splitMember(const std::string& target, std::string& type, int& index, std::string& member) {
    // The first dot divides the text, so a member may hold further dots: "A.b.c" gives type "A"
    // and member "b.c". A dot at either end is refused. The outputs may be partly written when the
    // result is false, so callers must go by the result.
    auto dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= target.size()) return false;
    type = target.substr(0, dot);
    member = target.substr(dot + 1);
    // Without brackets the first instance is meant.
    index = 0;
    auto br = type.find('[');
    if (br != std::string::npos) {
        // The closing bracket must end the type. Knowing that, the length below cannot wrap round:
        // for "Type[2]", br is 4 and the size 7, so one character is taken from position 5.
        if (type.back() != ']') return false;
        auto n = parseWhole(type.substr(br + 1, type.size() - br - 2), 0, kMaxIndex);
        if (!n) return false;
        index = static_cast<int>(*n);
        type = type.substr(0, br);
    }
    return true;
}

}  // namespace

// Cuts the comment, trims, then splits into words while noting where each one ends. The args are
// taken from the words, but rest and restAfterFirst are cut from the text itself, so spacing
// inside a value survives. For `expect A.b "x  y" # note` the args are `A.b` and `x  y`, rest is
// `A.b "x  y"` and restAfterFirst is `x  y` with both its spaces.
ScriptLine parseScriptLine(const std::string& text, int number) {
    ScriptLine line;
    line.number = number;
    std::string s = text;
    // A '#' outside quotes starts a comment.
    bool inQuote = false;
    // An unclosed quote leaves inQuote set to the end of the line, so a '#' after it stays part of
    // the text.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') inQuote = !inQuote;
        if (s[i] == '#' && !inQuote) {
            s.resize(i);
            break;
        }
    }
    s = trim(s);
    // A blank or comment-only line keeps its number and an empty command, which step() passes
    // over. Returning here also means there is at least one token when tokens[0] is read below.
    if (s.empty()) return line;
    std::vector<std::pair<std::string, std::size_t>> tokens;  // token, end offset
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        if (i >= s.size()) break;
        std::string tok;
        // Quotes group words only where a token starts: `"a b"` is one token, while `x"a b"`
        // splits at the space. `""` gives an empty token that still counts as an argument, which
        // is how a script passes an empty value.
        if (s[i] == '"') {
            ++i;
            while (i < s.size() && s[i] != '"')
                tok.push_back(s[i++]);
            // Steps over the closing quote. If the quote was not closed, i ends up one past the
            // size of s, and that is stored as the token's end; the std::min calls below bring it
            // back in range, since substr throws for a start beyond the end.
            ++i;
        } else {
            while (i < s.size() && s[i] != ' ' && s[i] != '\t')
                tok.push_back(s[i++]);
        }
        tokens.emplace_back(tok, i);
    }
    line.command = tokens[0].first;
    for (std::size_t t = 1; t < tokens.size(); ++t)
        line.args.push_back(tokens[t].first);
    line.rest = trim(s.substr(std::min(s.size(), tokens[0].second)));
    // Everything after the first argument, as one value with its outer quotes removed. With no
    // first argument it keeps its default.
    if (tokens.size() > 1)
        line.restAfterFirst = unquote(trim(s.substr(std::min(s.size(), tokens[1].second))));
    return line;
}

// Reads `down 1 100 200`, `move 1 120 200`, `up 1`, `up 1 120 200` and `cancel 1`. The point stays
// unset when the line gives none, and the touch command then picks one.
std::optional<TouchLine> parseTouchLine(const ScriptLine& l, std::string& error) {
    static const std::map<std::string, TouchLine::Phase> phases = {{"down", TouchLine::Phase::Down},
                                                                   {"move", TouchLine::Phase::Move},
                                                                   {"up", TouchLine::Phase::Up},
                                                                   {"cancel", TouchLine::Phase::Cancel}};
    // Set ahead of the checks so that the bare returns below carry the usage text. It is still
    // there after a success, so the caller must test the result and not the error string.
    error = "touch takes down|move ID X Y, up ID [X Y] or cancel ID";
    if (l.args.size() < 2) return std::nullopt;
    auto ph = phases.find(l.args[0]);
    if (ph == phases.end()) return std::nullopt;
    TouchLine t;
    t.phase = ph->second;
    auto id = parseWhole(l.args[1], 0, kMaxFingerId);
    if (!id) {
        error = "touch: finger id '" + l.args[1] + "' is not a whole number from 0 to " +
                std::to_string(kMaxFingerId);
        return std::nullopt;
    }
    t.id = *id;
    // Down and move must say where the finger is, up may, and cancel may not.
    const bool needsPoint = t.phase == TouchLine::Phase::Down || t.phase == TouchLine::Phase::Move;
    const bool mayPoint = needsPoint || t.phase == TouchLine::Phase::Up;
    if (l.args.size() == 4 && mayPoint) {
        // Negative values and values past the screen's edge are accepted up to the limit, so a
        // script can drag a finger off the window.
        auto x = parseNumberIn(l.args[2], -kMaxTouchPixel, kMaxTouchPixel);
        auto y = parseNumberIn(l.args[3], -kMaxTouchPixel, kMaxTouchPixel);
        if (!x || !y) {
            error = "touch: the point " + l.args[2] + " " + l.args[3] + " is not two numbers within " +
                    formatNumber(kMaxTouchPixel) + " pixels";
            return std::nullopt;
        }
        t.point = glm::vec2(static_cast<float>(*x), static_cast<float>(*y));
    } else if (l.args.size() != 2 || needsPoint) {
        // Left over here are a down or move without a point, a cancel with one, and any line with
        // three or more than four arguments. The usage text set at the top explains them.
        return std::nullopt;
    }
    return t;
}

// The pixel size the touch command lays the UI out for. The coordinates in a script's touch lines
// are therefore on a 1280 by 720 screen, or 720 by 1280 in portrait.
glm::vec2 headlessScreenSize(const App& app) {
    return app.config().portrait ? glm::vec2(720, 1280) : glm::vec2(1280, 720);
}

// Fills the app's registry with the built-in values and the command table with the built-in
// commands. A command does not wait by itself: it returns a CommandResult asking for frames,
// seconds or a condition, and step() does the waiting. By convention error() is for a script that
// is wrong and failed() for a check that did not hold, since step() gives them different exit
// codes.
ScriptRunner::ScriptRunner(App& app) : app_(app) {
    registerBuiltinValues();
    addCommand("wait", [](ScriptRunner&, const ScriptLine& l) {
        // A wait of 0 is accepted and costs no frame: step() goes straight on to the next line.
        auto s = l.args.size() == 1 ? parseNumberIn(l.args[0], 0, kMaxWaitSeconds) : std::nullopt;
        if (!s) return CommandResult::error("wait takes a number of seconds");
        CommandResult r;
        r.advanceSeconds = *s;
        return r;
    });
    addCommand("frames", [](ScriptRunner&, const ScriptLine& l) {
        auto n = l.args.size() == 1 ? parseWhole(l.args[0], 0, kMaxFrames) : std::nullopt;
        if (!n) return CommandResult::error("frames takes a whole number");
        CommandResult r;
        r.advanceFrames = *n;
        return r;
    });
    addCommand("load-scene", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.args.size() != 1) return CommandResult::error("load-scene takes a scene name");
        const auto& names = r.app().sceneNames();
        // The name is looked up first, so a misspelled scene stops the script with a message and
        // loadScene() gets only names from the list.
        if (std::find(names.begin(), names.end(), l.args[0]) == names.end())
            return CommandResult::error("unknown scene '" + l.args[0] + "'");
        r.app().loadScene(l.args[0]);
        return CommandResult::ok();
    });
    addCommand("load", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.args.size() == 1 && l.args[0] == "release") {
            r.app().releaseSceneLoads();
            return CommandResult::ok();
        }
        auto p = l.args.size() == 2 && l.args[0] == "hold" ? parseNumber(l.args[1]) : std::nullopt;
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused as well.
        if (!p || !(*p >= 0 && *p <= 1))
            return CommandResult::error("load takes hold PROGRESS (0 to 1) or release");
        r.app().holdSceneLoads(static_cast<float>(*p));
        return CommandResult::ok();
    });
    addCommand("key", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.args.size() != 1) return CommandResult::error("key takes a key name");
        r.app().input().tap(l.args[0]);
        return CommandResult::ok();
    });
    // A key held across frames, as a finger keeps a button down: key-down NAME ... key-up NAME.
    addCommand("key-down", [](ScriptRunner& r, const ScriptLine& l) {
        // A press stays in force until a key-up line releases the same name; nothing here pairs
        // the two, so the script must.
        if (l.args.size() != 1) return CommandResult::error("key-down takes a key name");
        r.app().input().press(l.args[0]);
        return CommandResult::ok();
    });
    addCommand("key-up", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.args.size() != 1) return CommandResult::error("key-up takes a key name");
        r.app().input().release(l.args[0]);
        return CommandResult::ok();
    });
    addCommand("focus", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.args.size() != 1 || (l.args[0] != "lost" && l.args[0] != "gained"))
            return CommandResult::error("focus takes lost or gained");
        r.app().input().setFocused(l.args[0] == "gained");
        return CommandResult::ok();
    });
    addCommand("press", [](ScriptRunner& r, const ScriptLine& l) { return r.doPress(l); });
    // Headless fingers, hit-tested against the UI laid out on the run's screen as a window would.
    addCommand("touch", [layout = std::make_shared<UiLayout>()](ScriptRunner& r, const ScriptLine& l) {
        std::string error;
        auto t = parseTouchLine(l, error);
        if (!t) return CommandResult::error(error);
        // The parse has succeeded by now, so a malformed touch line changes neither the input
        // state nor the layout.
        App& a = r.app();
        TouchInput& touch = touchInputFor(a);
        // Set before the layout is built and before the finger lands. The other phases leave the
        // flag as it is.
        if (t->phase == TouchLine::Phase::Down) a.input().usingTouch = true;
        // Built anew for each touch line, since the UI may have changed since the last one. What
        // the lambda captures is const in its body, but what the shared pointer points to is not,
        // so one UiLayout can be reused from line to line.
        layout->build(a, headlessScreenSize(a));
        // Raised only around this command's own calls and put back to 0 after the update. An early
        // return placed between the two would leave it raised for touches that come from
        // elsewhere.
        touch.logFrameAhead = 1;
        // A point on the line wins, then the finger's last known point, then the origin. So `up 1`
        // after a drag lifts finger 1 where it was last seen instead of needing the coordinates
        // again.
        const glm::vec2 at = t->point ? *t->point : touch.lastPoint(t->id).value_or(glm::vec2(0.f));
        switch (t->phase) {
            case TouchLine::Phase::Down:
                touch.down(t->id, at, *layout);
                break;
            case TouchLine::Phase::Move:
                touch.move(t->id, at, *layout);
                break;
            case TouchLine::Phase::Up:
                touch.up(t->id, at, *layout);
                break;
            case TouchLine::Phase::Cancel:
                touch.cancel(t->id);
                break;
        }
        // Runs within the command, against the same layout the finger was just tested on, while
        // logFrameAhead is still raised.
        touch.update(*layout);
        touch.logFrameAhead = 0;
        return CommandResult::ok();
    });
    addCommand("call", [](ScriptRunner& r, const ScriptLine& l) { return r.doCall(l); });
    addCommand("set", [](ScriptRunner& r, const ScriptLine& l) { return r.doSet(l); });
    addCommand("expect", [](ScriptRunner& r, const ScriptLine& l) { return r.doExpect(l); });
    addCommand("expect-log", [](ScriptRunner& r, const ScriptLine& l) { return r.doExpectLog(l); });
    addCommand("expect-no-log", [](ScriptRunner& r, const ScriptLine& l) { return r.doExpectNoLog(l); });
    addCommand("set-pref", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.args.size() < 2) return CommandResult::error("set-pref takes a key and a value");
        const std::string& value = l.restAfterFirst;
        // Decides the stored type from the text. `5` is stored as an int; `5.0` and `1e3` are kept
        // as strings exactly as written, because of the check for '.', 'e' and 'E'; 3000000000 is
        // beyond INT32_MAX and becomes a string too.
        auto n = parseWhole(value, INT32_MIN, INT32_MAX);
        bool integer = n && value.find_first_of(".eE") == std::string::npos;
        if (integer)
            prefsFor(r.app()).setInt(l.args[0], static_cast<int>(*n));
        else
            prefsFor(r.app()).setString(l.args[0], value);
        // Flushed as part of the command, so the change does not wait for some later write.
        prefsFor(r.app()).flush();
        return CommandResult::ok();
    });
    addCommand("expect-pref", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.args.size() < 2) return CommandResult::error("expect-pref takes a key and a value");
        std::string actual = prefsFor(r.app()).describe(l.args[0]);
        const std::string& expected = l.restAfterFirst;
        // Equal text passes at once. Otherwise both sides must be numbers of exactly the same
        // value, so a stored 5 meets an expected 5.0; the tolerance that expect allows does not
        // apply here.
        if (actual == expected) return CommandResult::ok();
        auto a = parseNumber(actual), e = parseNumber(expected);
        if (a && e && *a == *e) return CommandResult::ok();
        return CommandResult::failed("expect-pref " + l.args[0] + ": expected " + expected + ", actual " +
                                     quote(actual));
    });
    // What a screen shows checked against the store itself, not against a number the script repeats.
    addCommand("expect-shows-pref", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.args.size() != 2) return CommandResult::error("expect-shows-pref takes a target and a key");
        std::string error;
        auto f = r.resolveField(l.args[0], error);
        if (!f) return CommandResult::error(error);
        const std::string shown = f->get();
        const std::string stored = prefsFor(r.app()).describe(l.args[1]);
        // Compared as text only, so a screen showing 5.0 does not agree with a stored 5.
        if (shown == stored) return CommandResult::ok();
        return CommandResult::failed("expect-shows-pref " + l.args[0] + " shows " + quote(shown) + ", " +
                                     l.args[1] + " holds " + quote(stored));
    });
    addCommand("show", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.args.size() != 1) return CommandResult::error("show takes a target");
        std::string error;
        auto f = r.resolveField(l.args[0], error);
        if (!f) return CommandResult::error(error);
        Log::info(l.args[0] + " = " + f->get());
        return CommandResult::ok();
    });
    addCommand("log", [](ScriptRunner&, const ScriptLine& l) {
        Log::info(unquote(l.rest));
        return CommandResult::ok();
    });
    addCommand("quit", [](ScriptRunner& r, const ScriptLine&) {
        r.app().quit(0);
        return CommandResult::ok();
    });
}

// Each value is a getter and a setter under a full name, which resolveField() looks up ahead of
// components and objects. A setter returns false to refuse the text, and the set command turns
// that into an error; read-only values have a setter that refuses everything. The kind decides how
// expect compares. The lambdas hold the app and not the runner, so they do not depend on the
// runner's lifetime.
void ScriptRunner::registerBuiltinValues() {
    Registry& reg = app_.registry();
    App* app = &app_;
    reg.staticField("Time.timeScale", StaticFieldInfo{FieldKind::Number,
                                                      [app] { return formatNumber(app->time().timeScale()); },
                                                      [app](std::string_view s) {
                                                          // From 0 to 100, both ends included. A refused value
                                                          // leaves the scale as it was.
                                                          auto d = parseNumberIn(s, 0, kMaxTimeScale);
                                                          if (!d) return false;
                                                          app->time().setTimeScale(*d);
                                                          return true;
                                                      }});
    reg.staticField("Time.time",
                    StaticFieldInfo{FieldKind::Number, [app] { return formatNumber(app->time().time()); },
                                    [](std::string_view) { return false; }});
    reg.staticField(
        "Time.frameCount",
        StaticFieldInfo{FieldKind::Number,
                        [app] { return formatNumber(static_cast<double>(app->time().frameCount())); },
                        [](std::string_view) { return false; }});
    reg.staticField("Scene.name", StaticFieldInfo{FieldKind::Text, [app] { return app->sceneName(); },
                                                  [](std::string_view) { return false; }});
    reg.staticField(
        "Device.reachability",
        StaticFieldInfo{
            FieldKind::Enum,
            [app] { return std::string(reachabilityName(deviceFor(*app).internetReachability())); },
            [app](std::string_view s) {
                Reachability r;
                // r has no value until the name is recognised, so it must not be used before this
                // check.
                if (!parseReachability(std::string(s), r)) return false;
                deviceFor(*app).setInternetReachability(r);
                return true;
            }});
    // Comma-separated package names; "" for none.
    reg.staticField("Device.installedPackages",
                    StaticFieldInfo{FieldKind::Text,
                                    [app] {
                                        // The comma goes in front of each name but the first, so
                                        // the text has none at its end and the setter can read it
                                        // back.
                                        std::string out;
                                        for (const std::string& p : deviceFor(*app).installedPackages())
                                            out += (out.empty() ? "" : ",") + p;
                                        return out;
                                    },
                                    [app](std::string_view s) {
                                        // The given list replaces the old one. Names are trimmed
                                        // and blank ones dropped: "a, ,b" gives a and b. Empty
                                        // text yields no names and so clears the list.
                                        std::vector<std::string> packages;
                                        std::stringstream ss{std::string(s)};
                                        for (std::string p; std::getline(ss, p, ',');)
                                            if (!trim(p).empty()) packages.push_back(trim(p));
                                        deviceFor(*app).setInstalledPackages(std::move(packages));
                                        return true;
                                    }});
    // The edges a notch and a home bar take, "left top right bottom" in window pixels, as a phone's
    // page reports them: scripts and tests lay the screen out as such a phone shows it.
    reg.staticField("Display.safeInsets",
                    StaticFieldInfo{FieldKind::Text,
                                    [app] {
                                        // Printed in the order the setter reads, so a value shown
                                        // by a script can be set again as it stands.
                                        const glm::vec4 v = displayFor(*app).safeInsets;
                                        return formatNumber(v.x) + " " + formatNumber(v.y) + " " +
                                               formatNumber(v.z) + " " + formatNumber(v.w);
                                    },
                                    [app](std::string_view s) {
                                        std::stringstream ss{std::string(s)};
                                        // Gathered in a local first: if the third word is bad, the
                                        // insets in use keep all four of their old values.
                                        glm::vec4 v{0.f};
                                        for (int i = 0; i < 4; ++i) {
                                            std::string word;
                                            // The stream is tested as the condition, so running
                                            // out of words before the fourth gives no number and
                                            // the text is refused.
                                            auto d = ss >> word ? parseNumber(word) : std::nullopt;
                                            if (!d || *d < 0 || *d > 16384) return false;
                                            v[i] = static_cast<float>(*d);
                                        }
                                        // A fifth word means the text was not four insets: "0 40 0
                                        // 20" is taken, "0 40 0 20 5" is not.
                                        if (std::string rest; ss >> rest) return false;
                                        displayFor(*app).safeInsets = v;
                                        return true;
                                    }});
    reg.staticField(
        "Device.keepScreenAwake",
        StaticFieldInfo{
            FieldKind::Bool, [app] { return FieldCodec<bool>::get(deviceFor(*app).keepScreenAwake); },
            [app](std::string_view s) { return FieldCodec<bool>::set(deviceFor(*app).keepScreenAwake, s); }});
    reg.staticField(
        "Device.memory",
        StaticFieldInfo{FieldKind::Number, [app] { return formatNumber(deviceFor(*app).systemMemorySize()); },
                        [app](std::string_view s) {
                            auto d = parseWhole(s, 0, kMaxMemoryMb);
                            if (!d) return false;
                            deviceFor(*app).setSystemMemorySize(static_cast<int>(*d));
                            return true;
                        }});
}

// A path of "-" reads standard input to its end. False comes back only when the file cannot be
// opened; an empty script loads as no lines at all, and step() then quits with 0.
bool ScriptRunner::loadFile(const std::string& path) {
    std::stringstream ss;
    if (path == "-") {
        ss << std::cin.rdbuf();
    } else {
        std::ifstream in(path);
        if (!in) {
            Log::error("script: cannot open '" + path + "'");
            return false;
        }
        ss << in.rdbuf();
    }
    loadText(ss.str());
    return true;
}

// Replaces the script and starts at its first line. Only the lines and the position are reset: a
// wait already pending still runs out first, and expect-log goes on from where it was in the log.
void ScriptRunner::loadText(const std::string& text) {
    lines_.clear();
    std::stringstream ss(text);
    std::string l;
    // Read whole before the first runs, so that running one (at the end of a long session, say)
    // takes no memory for its words.
    while (std::getline(ss, l))
        lines_.push_back(parseScriptLine(l, static_cast<int>(lines_.size()) + 1));
    next_ = 0;
}

// A name added again replaces the earlier command, built-in ones included.
void ScriptRunner::addCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

// The log is shared with the expect-log commands under the same mutex. Those return their failure
// text instead of logging it themselves, so the lock is free again by the time step() writes the
// error to the log.
void ScriptRunner::recordLogLine(const std::string& formatted) {
    std::lock_guard lock(logMutex_);
    log_.push_back(formatted);
}

ScriptRunner::~ScriptRunner() {
    // The hook's callback holds this runner's address, so it has to go before the runner does. The
    // app must therefore outlive the runner.
    if (stageHook_) app_.removeStageHook(stageHook_);
}

void ScriptRunner::runEachFrame() {
    // Calling this again does nothing; a second hook would run step() twice a frame and halve each
    // wait counted in frames.
    if (!stageHook_) stageHook_ = app_.addStageHook(FrameStage::Script, [this] { step(); });
}

// Runs once per frame. It first serves the wait left by an earlier line, then runs lines one after
// another within the same frame until one asks to wait, fails or quits. At most one of the three
// kinds of wait is pending at a time, because the loop returns as soon as it sets one.
void ScriptRunner::step() {
    if (app_.quitRequested()) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // Negative means no clock wait is pending, since 0 is a valid time.
    if (waitUntil_ >= 0) {
        if (app_.time().realtimeSinceStartup() < waitUntil_) return;
        waitUntil_ = -1;
    }
    if (until_) {
        // The condition is tried before the deadline, so one that comes true on the very frame the
        // time runs out still passes. Once it holds, the script goes on in this same frame.
        if (!until_()) {
            if (app_.time().realtimeSinceStartup() < untilDeadline_) return;
            const std::string why = timedOut_ ? timedOut_() : "the condition never held";
            until_ = nullptr;
            // next_ already stands one past the waiting line, which makes it that line's number
            // counted from 1: the line at index 4 left next_ at 5.
            Log::error("script line " + std::to_string(next_) + ": " + why);
            app_.quit(1);
            return;
        }
        until_ = nullptr;
    }
    while (next_ < lines_.size()) {
        const int number = static_cast<int>(next_) + 1;
        // next_ moves on before the command runs, so a wait resumes at the following line. The
        // reference points into lines_, so a command must not load another script while it runs.
        const ScriptLine& line = lines_[next_++];
        if (line.command.empty()) continue;
        CommandResult r = run(line);
        if (r.status != CommandResult::Status::Ok) {
            Log::error("script line " + std::to_string(number) + ": " + r.message);
            // The exit code tells the two apart: 1 for a check that did not hold, 2 for a line
            // that could not be carried out.
            app_.quit(r.status == CommandResult::Status::Failed ? 1 : 2);
            return;
        }
        if (app_.quitRequested()) return;
        // A condition takes precedence: frames or seconds asked for in the same result are not
        // looked at.
        if (r.until) {
            until_ = std::move(r.until);
            timedOut_ = std::move(r.timedOut);
            untilDeadline_ = app_.time().realtimeSinceStartup() + r.untilSeconds;
            return;
        }
        long long frames = r.advanceFrames;
        if (r.advanceSeconds > 0) {
            // Virtual time moves in fixed steps, so seconds become a count of frames and a run
            // repeats exactly. With a step of 1/60 s, for example, 1.5 s is 90 frames. Rounding
            // keeps a quotient that falls a hair under 90 from losing a frame; a wait under half a
            // step becomes none.
            if (app_.time().isVirtual()) {
                frames += std::llround(r.advanceSeconds / Time::kFixedStep);
            } else {
                waitUntil_ = app_.time().realtimeSinceStartup() + r.advanceSeconds;
                return;
            }
        }
        // `frames 3` sets the counter to 2: the next two calls only count down and the third runs
        // the following line. `frames 1` sets it to 0, so the next line runs on the very next
        // frame.
        if (frames > 0) {
            waitFrames_ = frames - 1;  // this frame is the first of them
            return;
        }
    }
    // Reached when no lines are left and the last one's wait is over, so exit code 0 means that
    // each line passed.
    app_.quit(0);
}

// Both a built-in command and one added from outside get the runner itself, which gives them the
// app and the resolve methods.
CommandResult ScriptRunner::run(const ScriptLine& line) {
    auto it = commands_.find(line.command);
    if (it == commands_.end()) return CommandResult::error("unknown command '" + line.command + "'");
    return it->second(*this, line);
}

Component* ScriptRunner::resolveComponent(const std::string& typeName, int index) {
    // Counts only instances of the type, in the order liveComponents() gives: for index 1 the
    // first match compares 0 and is passed over, the second compares 1 and is returned. Null
    // stands for an unknown type as well as for too few instances, so callers that want to tell
    // them apart look the type up first.
    const TypeInfo* type = app_.registry().byName(typeName);
    if (!type) return nullptr;
    int seen = 0;
    for (Component* c : app_.liveComponents())
        if (type->isInstance(*c) && seen++ == index) return c;
    return nullptr;
}

// Tries three readings of the target in turn: a registered static value, a member of a live
// component, then a scene object. On failure the result is empty and the error says which part was
// not found.
std::optional<BoundField> ScriptRunner::resolveField(const std::string& target, std::string& error) {
    Registry& reg = app_.registry();
    if (const StaticFieldInfo* s = reg.staticFieldInfo(target)) return BoundField{s->kind, s->get, s->set};
    std::string type, member;
    int index = 0;
    // A slash marks an object path, whose names may hold dots of their own. When the part before
    // the dot is no registered type, the text is still tried as an object; once the type is known,
    // a missing instance or field is final.
    if (target.find('/') == std::string::npos && splitMember(target, type, index, member) &&
        reg.byName(type)) {
        Component* c = resolveComponent(type, index);
        if (!c) {
            // Appended piece by piece: GCC 12's -Wrestrict misreads the same as one sum in Release.
            error = "no live " + type;
            if (index) error += "[" + std::to_string(index) + "]";
            error += " for '" + target + "'";
            return std::nullopt;
        }
        const FieldInfo* f = reg.fieldOf(*c, member);
        if (!f) {
            error = "unknown field '" + member + "' of " + type;
            return std::nullopt;
        }
        // Holds plain pointers to the component and its field, so it is good only while the
        // component lives. The built-in commands use it before they return; it must not be kept
        // across frames.
        return BoundField{f->kind, [f, c] { return f->get(*c); },
                          [f, c](std::string_view v) { return f->set(*c, v); }};
    }
    if (GameObject* o = app_.findObject(target)) {
        std::uint64_t id = o->id();
        App* app = &app_;
        // Bound by id, so a field read after the object died reports it instead of crashing.
        return BoundField{
            FieldKind::Object,
            [app, id] {
                // Looked up afresh at each read. Reading goes by activeInHierarchy() while setting
                // calls setActive().
                GameObject* g = app->objectById(id);
                return std::string(!g ? "destroyed" : g->activeInHierarchy() ? "active" : "inactive");
            },
            [app, id](std::string_view v) {
                GameObject* g = app->objectById(id);
                // "destroyed" can be read and expected but not set.
                if (!g || (v != "active" && v != "inactive")) return false;
                g->setActive(v == "active");
                return true;
            }};
    }
    error = "unknown target '" + target + "'";
    return std::nullopt;
}

// The tolerance scales with the expected value and does not fall below 1e-5. For an expected 200
// it is 0.002, so 200.001 passes and 200.01 does not; for 0.5 it is 0.00001. If either side does
// not parse, the texts must be equal.
bool ScriptRunner::matches(FieldKind kind, const std::string& actual, const std::string& expected) {
    switch (kind) {
        case FieldKind::Number:
        case FieldKind::Image: {
            auto a = parseNumber(actual), e = parseNumber(expected);
            if (!a || !e) return actual == expected;
            return std::abs(*a - *e) <= 1e-5 * std::max(1.0, std::abs(*e));
        }
        case FieldKind::Vector: {
            // Each component has its own tolerance: for an expected (100, 0, 0) x may be off by
            // 0.001 but y and z only by 0.00001.
            auto a = parseVector(actual), e = parseVector(expected);
            if (!a || !e) return actual == expected;
            for (int i = 0; i < 3; ++i)
                if (std::abs((*a)[i] - (*e)[i]) > 1e-5f * std::max(1.f, std::abs((*e)[i]))) return false;
            return true;
        }
        default:
            return actual == expected;
    }
}

// A target of the form Type.operation finds the buttons whose click handlers call that operation
// on a live target of that type. Any other target is looked up as an object, which must carry a
// Button itself. The list is empty when nothing fits.
std::vector<Button*> ScriptRunner::buttonsFor(const std::string& target) {
    std::vector<Button*> found;
    std::string type, member;
    int index = 0;
    const TypeInfo* ti = nullptr;
    if (target.find('/') == std::string::npos && splitMember(target, type, index, member) &&
        (ti = app_.registry().byName(type))) {
        for (Button* b : app_.findAll<Button>(true))
            for (auto& h : b->onClick)
                if (h.op == member && h.target && !h.target->destroyed() && ti->isInstance(*h.target)) {
                    found.push_back(b);
                    // One fitting handler is enough; going on would list a button with two of them
                    // twice.
                    break;
                }
    } else if (GameObject* o = app_.findObject(target)) {
        if (Button* b = o->getComponent<Button>()) found.push_back(b);
    }
    return found;
}

// Clicks only the first button that can be clicked, so an operation wired on several screens is
// pressed on one that is usable. No button at all is an error in the script, while a button that
// cannot be clicked is a failed check.
CommandResult ScriptRunner::doPress(const ScriptLine& line) {
    if (line.args.size() != 1) return CommandResult::error("press takes one target");
    const std::string& target = line.args[0];
    std::vector<Button*> candidates = buttonsFor(target);
    if (candidates.empty()) return CommandResult::error("no button wired to '" + target + "'");
    for (Button* b : candidates)
        if (b->clickable()) {
            b->click();
            // Returns straight after the click: a handler may change the scene, and the candidates
            // are plain pointers.
            return CommandResult::ok();
        }
    // None could be clicked, so the message speaks for the first one found. The reasons are tried
    // in order, and the canvas group is named when the other two do not apply.
    Button* b = candidates.front();
    std::string why = !b->gameObject().activeInHierarchy() ? "inactive"
                      : !b->interactable                   ? "not interactable"
                                                           : "under a non-interactable canvas group";
    return CommandResult::failed("press " + target + ": the button " + b->gameObject().path() + " is " + why);
}

CommandResult ScriptRunner::doCall(const ScriptLine& line) {
    if (line.args.empty()) return CommandResult::error("call takes a target");
    const std::string& target = line.args[0];
    // The target is left out; `call A.b` passes an empty list.
    std::vector<std::string> args(line.args.begin() + 1, line.args.end());
    std::string error;
    if (const StaticOpInfo* s = app_.registry().staticOpInfo(target)) {
        // A negative arity means the operation takes any number of arguments and judges them
        // itself through its result and error text.
        if (s->arity >= 0 && static_cast<int>(args.size()) != s->arity)
            return CommandResult::error(target + " takes " + std::to_string(s->arity) + " argument(s)");
        if (!s->call(args, error)) return CommandResult::error(target + ": " + error);
        return CommandResult::ok();
    }
    std::string type, member;
    int index = 0;
    // Unlike set and expect, call does not accept an object's path: an operation belongs to a
    // component or is static.
    if (!splitMember(target, type, index, member) || !app_.registry().byName(type))
        return CommandResult::error("unknown target '" + target + "'");
    Component* c = resolveComponent(type, index);
    if (!c) return CommandResult::error("no live " + type + " for '" + target + "'");
    const OpInfo* op = app_.registry().opOf(*c, member);
    if (!op) return CommandResult::error("unknown operation '" + member + "' of " + type);
    // No count is checked here for a component's operation; a refusal has to come from the
    // operation, with its reason in error.
    if (!op->call(*c, args, error)) return CommandResult::error(target + ": " + error);
    return CommandResult::ok();
}

CommandResult ScriptRunner::doSet(const ScriptLine& line) {
    // `set X ""` passes, because the quoted empty text counts as an argument, and sets an empty
    // value. `set X` alone is an error.
    if (line.args.size() < 2) return CommandResult::error("set takes a target and a value");
    std::string error;
    auto f = resolveField(line.args[0], error);
    if (!f) return CommandResult::error(error);
    // The setter is tested before it is called, as a field may come without one. A refused value
    // counts as an error in the script, not as a failed check.
    if (!f->set || !f->set(line.restAfterFirst))
        return CommandResult::error("cannot set " + line.args[0] + " to '" + line.restAfterFirst + "'");
    return CommandResult::ok();
}

CommandResult ScriptRunner::doExpect(const ScriptLine& line) {
    if (line.args.size() < 2) return CommandResult::error("expect takes a target and a value");
    std::string error;
    auto f = resolveField(line.args[0], error);
    // A target that cannot be resolved stops the script with exit code 2, whereas a differing
    // value gives 1.
    if (!f) return CommandResult::error(error);
    std::string actual = f->get();
    if (matches(f->kind, actual, line.restAfterFirst)) return CommandResult::ok();
    return CommandResult::failed("expect " + line.args[0] + ": expected " + line.restAfterFirst +
                                 ", actual " + quote(actual));
}

// Looks for the line among those written since the last line an expect-log matched, so a run of
// expect-log lines checks that the lines came in that order.
CommandResult ScriptRunner::doExpectLog(const ScriptLine& line) {
    // The whole line must match, not a part of it. The command does not wait: a line that comes
    // later needs a wait in front of this check.
    const std::string wanted = unquote(line.rest);
    std::lock_guard lock(logMutex_);
    for (std::size_t i = logCursor_; i < log_.size(); ++i)
        if (log_[i] == wanted) {
            // With A, B, A in the log, expecting A, B and A moves the cursor to 1, 2 and 3, and a
            // further B then fails. Lines skipped on the way to a match are passed for good. A
            // failed search leaves the cursor alone.
            logCursor_ = i + 1;
            return CommandResult::ok();
        }
    return CommandResult::failed("expect-log: no line \"" + wanted + "\" after the last matched line");
}

CommandResult ScriptRunner::doExpectNoLog(const ScriptLine& line) {
    const std::string prefix = unquote(line.rest);
    // Each line starts with the empty string, so an empty prefix would fail on any line at all.
    if (prefix.empty()) return CommandResult::error("expect-no-log takes the start of a line");
    std::lock_guard lock(logMutex_);
    // Covers the lines from the last match up to this moment and leaves the cursor where it is, so
    // several of these checks in a row look at the same stretch. Placing it after an expect-log
    // therefore narrows what it looks at.
    for (std::size_t i = logCursor_; i < log_.size(); ++i)
        if (log_[i].starts_with(prefix))
            return CommandResult::failed("expect-no-log: \"" + log_[i] +
                                         "\" was written after the last matched line");
    return CommandResult::ok();
}

}  // namespace fh
