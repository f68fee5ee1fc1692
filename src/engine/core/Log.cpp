/*
 * Turns printf-style calls into single log lines and hands them to one output. The level helpers
 * forward their arguments to a shared writer, which drops messages under the minimum level,
 * formats the rest, escapes control bytes, then passes them to the installed sink or, failing
 * that, stderr. The sink and the threshold are process-wide state, created on first use.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <vector>

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
// Formats in two passes: the first only measures, on a copy because vsnprintf consumes its
// argument list. For "%d" with 42, n is 2 and the second pass gets a limit of 3, leaving room for
// the terminator. A formatting error and an empty result both return an empty string.
std::string FormatV(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}
}  // namespace

void Log::WriteV(LogLevel level, const char* fmt, va_list args) {
    // Tested before formatting so that a dropped message costs no string work; Write tests again
    // because it can be called directly.
    if (level < MinimumLevel()) return;
    Write(level, FormatV(fmt, args));
}

void Log::Write(LogLevel level, const std::string& raw) {
    if (level < MinimumLevel()) return;
    const std::string message = SanitizeForLog(raw);
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    std::fprintf(stderr, "zorvan %s: %s\n", LevelName(level), message.c_str());
}

std::string SanitizeForLog(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up would compare below 0x20 and be escaped; the
        // cast lets UTF-8 text through unchanged. A newline, 0x0A, becomes \x0A.
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

void Log::Info(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    WriteV(LogLevel::Info, fmt, args);
    va_end(args);
}

void Log::Warning(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    WriteV(LogLevel::Warning, fmt, args);
    va_end(args);
}

void Log::Error(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    WriteV(LogLevel::Error, fmt, args);
    va_end(args);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }
LogLevel Log::minimumLevel() { return MinimumLevel(); }

std::string StrFormat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = FormatV(fmt, args);
    va_end(args);
    return out;
}
