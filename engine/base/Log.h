// The engine's log sink: one line of text at a level. The game's debug log writes through it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zb {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink (the default writes to stderr); returns the previous one so tests can restore it.
LogSink SetLogSink(LogSink sink);
void LogLine(LogLevel level, std::string_view line);
inline void LogInfo(std::string_view line) {
    LogLine(LogLevel::Info, line);
}
inline void LogWarning(std::string_view line) {
    LogLine(LogLevel::Warning, line);
}
inline void LogError(std::string_view line) {
    LogLine(LogLevel::Error, line);
}

// The current call stack as text, one frame a line (best effort; empty where unavailable).
std::string CurrentStackTrace(int skipFrames = 1);

}  // namespace zb
