// The engine's log: information, warnings and errors, callable from any thread. No line it writes
// shows a password: the secrets it is told of and any password an address carries are masked, in
// whatever spelling, before a sink sees the line.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

enum class LogLevel { Info, Warning, Error };

// One line as it is written out: the text alone for information, "W: " or "E: " before it otherwise.
std::string formatLogLine(LogLevel level, std::string_view text);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);
    // From now on `secret` is masked in every line (an empty one is ignored). Secrets are kept for
    // the process: a password once used may come back in any later answer.
    static void keepSecret(const std::string& secret);
    // `text` with the kept secrets and any address's password masked, as a line would show it: for
    // outside text that is cut before it is logged, so that a cut cannot leave a password's start.
    static std::string masked(std::string_view text);

    // Headless runs and tests replace the sink; the default writes formatted lines to stdout.
    // Every sink runs under the log's lock, so lines from different threads never interleave.
    static void setSink(Sink sink);
    static void resetSink();
};

// Collects every line written while it lives, for tests. Restores the previous sink when it ends.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;  // formatted as they would be printed
    bool contains(std::string_view formattedLine) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace fh
