#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

// One replaceable handler receives every message; the shell's logger plugs in here.
using LogHandler = std::function<void(LogType, std::string_view)>;

void SetLogHandler(LogHandler handler); // an empty handler restores the default (stderr)
void LogMessage(LogType type, std::string_view message);

inline void Log(std::string_view message) { LogMessage(LogType::Log, message); }
inline void LogWarning(std::string_view message) { LogMessage(LogType::Warning, message); }
inline void LogError(std::string_view message) { LogMessage(LogType::Error, message); }
inline void LogAssert(std::string_view message) { LogMessage(LogType::Assert, message); }
inline void LogException(std::string_view message) { LogMessage(LogType::Exception, message); }

// Formats one line into a buffer on the stack, so that a line of up to 500 characters costs no allocation: a
// damaged file can log a line for each of hundreds of entries.
void LogFormatted(LogType type, fmt::string_view format, fmt::format_args args);
template <typename... Args> void Logf(fmt::format_string<Args...> format, Args&&... args) {
    LogFormatted(LogType::Log, format, fmt::make_format_args(args...));
}
template <typename... Args> void LogWarningf(fmt::format_string<Args...> format, Args&&... args) {
    LogFormatted(LogType::Warning, format, fmt::make_format_args(args...));
}
template <typename... Args> void LogErrorf(fmt::format_string<Args...> format, Args&&... args) {
    LogFormatted(LogType::Error, format, fmt::make_format_args(args...));
}

const char* LogTypeName(LogType type);

// A reported exception: its full text (type, message and the stack where it was reported) goes to the exception
// handler, or to stderr without one.
using ExceptionHandler = std::function<void(std::string_view)>;
void SetExceptionHandler(ExceptionHandler handler); // empty: stderr
void ReportException(const std::exception& exception);
// The text ReportException hands on.
std::string ExceptionText(const std::exception& exception);
// A file offset for a log line: 0x1A, or -0x1A for a damaged negative one. Written straight into the line, so a
// reader that logs an offset per damaged entry makes no string for each.
struct Hex {
    constexpr explicit Hex(int64_t offset) : value(offset) {}
    int64_t value;
};

} // namespace engine

template <> struct fmt::formatter<engine::Hex> {
    constexpr auto parse(fmt::format_parse_context& context) { return context.begin(); }
    auto format(engine::Hex hex, fmt::format_context& context) const {
        if (hex.value < 0) {
            return fmt::format_to(context.out(), "-0x{:X}", 0 - static_cast<uint64_t>(hex.value));
        }
        return fmt::format_to(context.out(), "0x{:X}", static_cast<uint64_t>(hex.value));
    }
};
