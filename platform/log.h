#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

/// The game's logging facade. Debug builds print to stderr; release builds discard messages
/// unless a sink is installed (tests install one to read what was logged).
class Logger {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    /// Replaces the current sink and returns the previous one. An empty sink restores the
    /// build's default behaviour.
    static Sink SetSink(Sink sink);
};

/// Records every message logged while it lives, then restores the previous sink.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    /// True when some message of the given level contains `fragment`.
    bool Contains(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    Logger::Sink previous_;
};

}  // namespace platform
