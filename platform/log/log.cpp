/*
 * Sends log messages to one process-wide sink, or to stderr when none is set and NDEBUG is
 * undefined. LogCapture swaps in a sink that fills its own list and puts the earlier one back on
 * destruction, so nested captures must end in reverse order.
 */
#include "platform/log.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

// Built on first use, so a static initialiser elsewhere can already log.
Logger::Sink& CurrentSink() {
    static Logger::Sink sink;
    return sink;
}

void Emit(LogLevel level, std::string_view message) {
    if (const auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
#ifndef NDEBUG
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    // A string_view need not end in a zero byte, so the precision bounds the read.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
#endif
}

}  // namespace

void Logger::Log(std::string_view message) {
    Emit(LogLevel::Info, message);
}
void Logger::LogWarning(std::string_view message) {
    Emit(LogLevel::Warning, message);
}
void Logger::LogError(std::string_view message) {
    Emit(LogLevel::Error, message);
}

Logger::Sink Logger::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

LogCapture::LogCapture() {
    previous_ = Logger::SetSink([this](LogLevel level, std::string_view message) {
        // Copied, because the view may not outlive the call.
        entries_.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    Logger::SetSink(std::move(previous_));
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& entry : entries_) {
        if (entry.level == level && entry.message.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& entry : entries_) {
        if (entry.message.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace platform
