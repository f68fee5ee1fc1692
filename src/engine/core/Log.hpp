#pragma once
#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

// The engine log: one line per message, to stderr by default. Tests can install a sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Write(LogLevel level, const std::string& message);

    // Replaces the output; returns the previous sink. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Messages below this level are dropped (quiet runs, benchmarks).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel minimumLevel();

private:
    static void WriteV(LogLevel level, const char* fmt, va_list args);
};

// printf-style formatting into a std::string.
std::string StrFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// `text` with control bytes (and DEL) written as \xNN, so that a message stays one line however
// hostile the file name or the content it quotes.
std::string SanitizeForLog(std::string_view text);
