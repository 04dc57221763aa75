#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogHandler& Handler() {
    static LogHandler handler;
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
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
}

} // namespace engine
