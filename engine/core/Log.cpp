/*
 * Sends log messages and reported exceptions to one replaceable handler each, or to stderr while
 * that handler is empty. Formatted lines are built in LogFormatted and then join the plain ones in
 * LogMessage. Exceptions take their own path, which turns type, message and call stack into one
 * text first.
 */
#include "engine/core/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

namespace {
// Built on first use, so code that logs during static initialisation finds a constructed handler.
LogHandler& Handler() {
    static LogHandler handler;
    return handler;
}
ExceptionHandler& OnException() {
    static ExceptionHandler handler;
    return handler;
}
} // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

void SetLogHandler(LogHandler handler) { Handler() = std::move(handler); }

void LogMessage(LogType type, std::string_view message) {
    if (auto& handler = Handler()) {
        handler(type, message);
        return;
    }
    // A string_view need not end in a null character, so its length goes along as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
}

void LogFormatted(LogType type, fmt::string_view format, fmt::format_args args) {
    fmt::memory_buffer text;
    fmt::vformat_to(fmt::appender(text), format, args);
    LogMessage(type, std::string_view(text.data(), text.size()));
}

void SetExceptionHandler(ExceptionHandler handler) {
    OnException() = std::move(handler);
}

std::string ExceptionText(const std::exception& exception) {
    int status = 0;
    // std::exception is polymorphic, so typeid looks through the reference and names the object's
    // own class.
    const char* mangled = typeid(exception).name();
    // The demangled name comes from malloc, hence free as the deleter; when demangling fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string text = (status == 0 && demangled ? demangled.get() : mangled);
    text += ": ";
    text += exception.what();
    void* frames[32];
    const int count = backtrace(frames, 32);
    // The strings lie in the same malloc block as the array, so one free releases them all.
    if (char** symbols = backtrace_symbols(frames, count)) {
        for (int i = 1; i < count; ++i) { // not this function's own frame
            text += "\n  at ";
            text += symbols[i];
        }
        std::free(symbols);
    }
    return text;
}

void ReportException(const std::exception& exception) {
    const std::string text = ExceptionText(exception);
    if (auto& handler = OnException()) {
        handler(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace engine
