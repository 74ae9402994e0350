// Plays a script against the running app, one line at a time between frames:
//
//   # comment
//   wait 1.5                      advance 1.5 s of unscaled time, frame by frame
//   press UI_gamesm.OnClickPlay   click the button wired to that handler (must be clickable)
//   expect Game_levels.levelsStar 3
//   expect-shows-pref ResultCard.wonBestTime Level0BestTime   the text is the stored value
//   touch down 1 300 500          a finger lands (window pixels), then `touch move|up|cancel 1 ...`
//
// A line that cannot be parsed or names an unknown target stops the run with exit code 2; a failed
// expectation (or a press on a button that is not clickable) stops it with exit code 1. Subsystems add
// their own commands with addCommand.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/App.h"

namespace fh {

class Button;

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;  // tokens after the command ("quoted text" is one token)
    std::string rest;               // everything after the command, trimmed
    std::string restAfterFirst;     // everything after the first argument, trimmed and unquoted
};

struct CommandResult {
    enum class Status { Ok, Failed, Error };
    Status status = Status::Ok;
    std::string message;
    double advanceSeconds = 0;  // > 0: let this much unscaled time pass before the next line
    long long advanceFrames = 0;
    // A wait on a condition: from the next frame on, `until` is asked once a frame, before any later
    // line runs, until it holds; after `untilSeconds` of unscaled time without it, the script fails
    // with the text `timedOut` gives.
    std::function<bool()> until;
    double untilSeconds = 0;
    std::function<std::string()> timedOut;

    static CommandResult ok() { return {}; }
    static CommandResult failed(std::string m) { return {Status::Failed, std::move(m)}; }
    static CommandResult error(std::string m) { return {Status::Error, std::move(m)}; }
};

// A field reached by name: a component's field, a class-wide value, or an object's active state.
struct BoundField {
    FieldKind kind = FieldKind::Text;
    std::function<std::string()> get;
    std::function<bool(std::string_view)> set;
};

class ScriptRunner {
public:
    using Command = std::function<CommandResult(ScriptRunner&, const ScriptLine&)>;

    explicit ScriptRunner(App& app);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    bool loadFile(const std::string& path);  // "-" reads standard input
    void loadText(const std::string& text);
    void addCommand(const std::string& name, Command command);

    // Runs lines until one lets time pass, the script ends (the app quits with 0) or a line fails
    // (the app quits with 1 or 2).
    void step();
    // From now on step() runs at the Script stage of every frame.
    void runEachFrame();
    bool finished() const { return next_ >= lines_.size() && waitFrames_ == 0 && waitUntil_ < 0 && !until_; }

    App& app() { return app_; }
    // Resolution shared by the commands, exposed for commands that subsystems add.
    std::optional<BoundField> resolveField(const std::string& target, std::string& error);
    Component* resolveComponent(const std::string& typeName, int index);
    // The buttons a `press` target names: those wired to `Component.handler`, or the one on the
    // object at a path. Empty when the target names none.
    std::vector<Button*> buttonsFor(const std::string& target);
    // Compares a field's text with the expected text by the field's kind.
    static bool matches(FieldKind kind, const std::string& actual, const std::string& expected);

    // Every log line written since the runner attached, in order (formatted as printed).
    void recordLogLine(const std::string& formatted);

private:
    CommandResult run(const ScriptLine& line);
    CommandResult doPress(const ScriptLine& line);
    CommandResult doCall(const ScriptLine& line);
    CommandResult doSet(const ScriptLine& line);
    CommandResult doExpect(const ScriptLine& line);
    CommandResult doExpectNoLog(const ScriptLine& line);
    CommandResult doExpectLog(const ScriptLine& line);
    void registerBuiltinValues();

    App& app_;
    std::vector<ScriptLine> lines_;
    std::size_t next_ = 0;
    long long waitFrames_ = 0;
    double waitUntil_ = -1;
    std::function<bool()> until_;
    std::function<std::string()> timedOut_;
    double untilDeadline_ = 0;
    std::map<std::string, Command> commands_;
    std::mutex logMutex_;  // lines arrive from any thread
    std::vector<std::string> log_;
    std::size_t logCursor_ = 0;
    int stageHook_ = 0;
};

ScriptLine parseScriptLine(const std::string& text, int number);

// A `touch` line: `touch down ID X Y`, `touch move ID X Y`, `touch up ID [X Y]`, `touch cancel ID`,
// in window pixels of the run's screen. An up without a point lifts where the finger last was.
struct TouchLine {
    enum class Phase { Down, Move, Up, Cancel };
    Phase phase = Phase::Down;
    long long id = 0;
    std::optional<glm::vec2> point;
};
std::optional<TouchLine> parseTouchLine(const ScriptLine& line, std::string& error);
// The screen a headless run hit-tests its touches against, in window pixels.
glm::vec2 headlessScreenSize(const App& app);

}  // namespace fh
