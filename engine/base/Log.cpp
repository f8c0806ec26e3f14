/*
 * Passes log lines to a replaceable sink, or to stderr while the slot is empty, and captures stack
 * traces as text. A mutex guards the slot but not the sink's own run, so a sink called from
 * several threads must do its own locking.
 */
#include "engine/base/Log.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace zb {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

LogSink& sinkSlot() {
    static LogSink sink;
    return sink;
}

void defaultSink(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
    // A string_view need not end in a null, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

}  // namespace

LogSink SetLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    LogSink old = std::move(sinkSlot());
    sinkSlot() = std::move(sink);
    return old;
}

void LogLine(LogLevel level, std::string_view line) {
    LogSink sink;
    {
        std::lock_guard lock(sinkMutex());
        // Calling a copy after unlocking lets a sink log or replace the sink itself without
        // deadlock.
        sink = sinkSlot();
    }
    if (sink) {
        sink(level, line);
    } else {
        defaultSink(level, line);
    }
}

std::string CurrentStackTrace(int skipFrames) {
    void* frames[64];
    int n = backtrace(frames, 64);
    char** names = backtrace_symbols(frames, n);
    std::string out;
    if (names == nullptr) return out;
    for (int i = skipFrames; i < n; ++i) {
        out += names[i];
        out += '\n';
    }
    // backtrace_symbols returns one allocated block, so the strings are not freed singly.
    std::free(names);
    return out;
}

}  // namespace zb
