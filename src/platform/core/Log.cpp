// The engine's log and its stdout sink.
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/Passwords.h"

namespace fh {
namespace {

// Passes each line, with its secrets masked, to one replaceable sink while holding a process-wide
// mutex. The mutex, sink, secrets and saved sinks are function-local statics, built on first use,
// so logging also works from another file's static initialisers. A LogCapture pushes the current
// sink onto the saved stack and takes its place until it is destroyed.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

void stdoutSink(LogLevel level, std::string_view text) {
    std::string line = formatLogLine(level, text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

Log::Sink& currentSink() {
    static Log::Sink sink = stdoutSink;
    return sink;
}

std::vector<std::string>& secrets() {
    static std::vector<std::string> kept;
    return kept;
}

std::vector<Log::Sink>& savedSinks() {
    static std::vector<Log::Sink> saved;
    return saved;
}

}  // namespace

std::string formatLogLine(LogLevel level, std::string_view text) {
    switch (level) {
        case LogLevel::Info:
            return std::string(text);
        case LogLevel::Warning:
            return "W: " + std::string(text);
        case LogLevel::Error:
            return "E: " + std::string(text);
    }
    return std::string(text);
}

void Log::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(logMutex());
    // The sink runs with the mutex held, so it must not call back into Log: a std::mutex cannot be
    // locked twice by one thread. An empty sink drops the line.
    if (currentSink()) currentSink()(level, maskPasswords(text, secrets()));
}

std::string Log::masked(std::string_view text) {
    std::lock_guard lock(logMutex());
    return maskPasswords(text, secrets());
}

void Log::keepSecret(const std::string& secret) {
    if (secret.empty()) return;
    std::lock_guard lock(logMutex());
    if (std::find(secrets().begin(), secrets().end(), secret) == secrets().end()) secrets().push_back(secret);
}

void Log::setSink(Sink sink) {
    std::lock_guard lock(logMutex());
    currentSink() = std::move(sink);
}

void Log::resetSink() {
    std::lock_guard lock(logMutex());
    currentSink() = stdoutSink;
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex());
    savedSinks().push_back(currentSink());
    // The sink holds a pointer to this object, so the capture must stay at one address while
    // installed.
    currentSink() = [this](LogLevel level, std::string_view text) {
        // A lock of its own, since lines(), contains() and clear() do not take the log's mutex.
        std::lock_guard inner(mutex_);
        lines_.push_back(formatLogLine(level, text));
    };
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex());
    // Nested captures must end in reverse order of creation, as each takes back the top of the
    // stack.
    currentSink() = savedSinks().back();
    savedSinks().pop_back();
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view formattedLine) const {
    std::lock_guard lock(mutex_);
    // Matches whole lines, prefix included: "W: low" is not found by "low".
    for (const auto& l : lines_)
        if (l == formattedLine) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace fh
