/*
 * Writes the engine's messages to log files in a new folder under the game folder. Start and each
 * new game path lead to InitLog, which closes the old logs, reads the settings model and opens
 * Crash.log and, above level Fatal, Player.log. LogHandler takes over the engine's global log and
 * exception handlers while its file is open, so there must be at most one at a time. A failure is
 * reported on stderr and leaves the game running.
 */
#include "shell/Logger.h"

#include "shell/GravonKelldeepApplication.h"

#include "engine/core/Files.h"
#include "engine/core/Statics.h"
#include "engine/device/CrashLog.h"
#include "engine/device/DeviceInfo.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>

namespace Hollowmark::Game {

namespace {
// The installed handlers hold a pointer to their LogHandler, so they must not stay behind when the
// statics are reset.
const bool registered = engine::Statics::Register([] {
    engine::SetLogHandler(nullptr);
    engine::SetExceptionHandler(nullptr);
    engine::CrashLog::Stop();
});

void Echo(std::string_view line) {
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
} // namespace

// --- LogHandler

Logger::LogHandler::LogHandler(const std::string& filePath, LogLevel logLevel)
    : _logLevel(logLevel), _streamWriter(filePath, std::ios::out | std::ios::trunc | std::ios::binary) {
    // The engine's handlers stay untouched and installed_ stays false, so Dispose will not remove
    // handlers that this object never set.
    if (!_streamWriter.is_open()) {
        return;
    }
    _streamWriter << Header();
    _streamWriter.flush();
    // Everything still reaches stderr, the desktop's console.
    engine::SetLogHandler([this](engine::LogType type, std::string_view message) {
        // The console gets every message at any level; only the file is filtered, in LogFormat. A
        // warning "low" is shown as "[Warning] low".
        Echo(std::string(Prefix(type)) + std::string(message));
        LogFormat(type, message);
    });
    engine::SetExceptionHandler([this](std::string_view text) {
        Echo(text);
        LogException(text);
    });
    installed_ = true;
}

Logger::LogHandler::~LogHandler() {
    Dispose();
}

std::string Logger::LogHandler::Header() {
    const engine::DeviceInfo info = engine::DeviceInfo::Read();
    std::string header;
    header += fmt::format("ApplicationPlatform = {}\n", info.platform);
    header += fmt::format("EngineVersion = {}\n", info.engineVersion);
    header += fmt::format("IsDebugBuild = {}\n", info.isDebugBuild ? "True" : "False");
    header += "OperatingSystem = " + info.operatingSystem + "\n";
    header += "DeviceName = " + info.deviceName + "\n";
    header += "DeviceModel = " + info.deviceModel + "\n";
    header += "CpuName = " + info.cpuName + "\n";
    header += "CpuModel = " + info.cpuModel + "\n";
    header += fmt::format("CpuFrequency = {}\n", info.cpuFrequencyMHz);
    header += "CpuType = " + info.cpuName + "\n";
    header += "GraphicsName = " + info.graphicsName + "\n";
    header += fmt::format("SystemMemorySize = {}\n", info.systemMemoryMB);
    return header;
}

const char* Logger::LogHandler::Prefix(engine::LogType type) {
    switch (type) {
    case engine::LogType::Error:
        return "[Error] ";
    case engine::LogType::Assert:
        return "[Assert] ";
    case engine::LogType::Warning:
        return "[Warning] ";
    case engine::LogType::Log:
        return "";
    case engine::LogType::Exception:
        return "[Exception] ";
    }
    return "";
}

void Logger::LogHandler::WriteLine(std::string_view line) {
    if (_streamWriter.is_open()) {
        _streamWriter << line << '\n';
        // Flushed line by line, so that the last lines before a crash are in the file.
        _streamWriter.flush();
    }
}

void Logger::LogHandler::LogFormat(engine::LogType type, std::string_view message) {
    const bool serious =
        type == engine::LogType::Error || type == engine::LogType::Warning || type == engine::LogType::Exception;
    // Verbose lets every type through, Fatal and None let nothing through. A plain Log message is
    // thus written at Verbose and dropped at Error.
    if (_logLevel == LogLevel::Verbose || ((_logLevel == LogLevel::Error || _logLevel == LogLevel::Info) && serious)) {
        WriteLine(std::string(Prefix(type)) + std::string(message));
    }
}

void Logger::LogHandler::LogException(std::string_view text) {
    if (_logLevel == LogLevel::Verbose || _logLevel == LogLevel::Error) {
        WriteLine(text);
    }
}

void Logger::LogHandler::Dispose() {
    // The handlers come off before the stream closes, as they write to it. Both steps are guarded,
    // so the destructor may run this again after an explicit call.
    if (installed_) {
        engine::SetLogHandler(nullptr);
        engine::SetExceptionHandler(nullptr);
        installed_ = false;
    }
    if (_streamWriter.is_open()) {
        _streamWriter.close();
    }
}

// --- FatalExceptionsLogger

Logger::FatalExceptionsLogger::~FatalExceptionsLogger() {
    Dispose();
}

bool Logger::FatalExceptionsLogger::StartLog(const std::string& pathToLog) {
    return engine::CrashLog::Start(pathToLog);
}

void Logger::FatalExceptionsLogger::StopLog() {
    engine::CrashLog::Stop();
}

void Logger::FatalExceptionsLogger::Dispose() {
    StopLog();
}

// --- Logger

const char* Logger::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::None:
        return "None";
    case LogLevel::Fatal:
        return "Fatal";
    case LogLevel::Error:
        return "Error";
    case LogLevel::Info:
        return "Info";
    case LogLevel::Verbose:
        return "Verbose";
    }
    return "None";
}

std::string Logger::LogFolder(const std::string& basePath, LogLevel level, long long utcMilliseconds) {
    // The base path must end in a separator, as none is added: "/g/", Info and 5000 give
    // "/g/Logs/Info_5000/". The time gives each start of the log its own folder.
    return basePath + "Logs/" + fmt::format("{0}_{1}", LevelName(level), utcMilliseconds) + "/";
}

void Logger::Start() {
    // Keeps the logger, and with it the open log, across scene changes.
    sceneObject().DontDestroyOnLoad();
    // Must exist before InitLog below, which skips Crash.log without it.
    _fatalExceptionsLogger = std::make_unique<FatalExceptionsLogger>();
    instance_ = this;
    // The event is static and the handler holds this, so OnDestroy has to remove it by the token.
    pathToken_ = GravonKelldeepApplication::OnGamePathSet.Add([this](const std::string& path) { InitLog(path); });
    // Opens the log at once if the model already has a game folder; otherwise it returns early and
    // the event above tries again.
    InitLog();
}

void Logger::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
    GravonKelldeepApplication::OnGamePathSet.Remove(pathToken_);
    if (_logHandler) {
        _logHandler->Dispose();
        _logHandler.reset();
    }
    if (_fatalExceptionsLogger) {
        _fatalExceptionsLogger->Dispose();
        _fatalExceptionsLogger.reset();
    }
}

void Logger::InitLog(const std::string&) {
    // The path is not used: the folder comes from the model's BasePath, which must be up to date
    // before this subscriber runs.
    InitLog();
}

void Logger::InitLog() {
    // The old log is closed before the settings are looked at, so level None or an empty path also
    // ends logging. It must also be gone before a new LogHandler is made, or its Dispose would
    // take off the new one's handlers.
    if (_logHandler) {
        _logHandler->Dispose();
    }
    if (_fatalExceptionsLogger) {
        _fatalExceptionsLogger->StopLog();
    }
    _logHandler.reset();

    const GameModel& model = GameModel::CurrentModel();
    if (!_enableLogging || model.BasePath.empty() || model.LogLevel == LogLevel::None) {
        return;
    }
    const long long now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string folder = LogFolder(model.BasePath, model.LogLevel, now);
    if (!engine::files::MakeDirectories(folder)) {
        ReportFailure("cannot make the log folder " + folder);
        return;
    }
    // Crash.log is started at every level but None. If that fails, Player.log is not started
    // either.
    if (_fatalExceptionsLogger && !_fatalExceptionsLogger->StartLog(folder + "Crash.log")) {
        ReportFailure("cannot write " + folder + "Crash.log");
        return;
    }
    if (model.LogLevel != LogLevel::Fatal) {
        InitLog(folder + "Player.log", model.LogLevel);
    } else {
        // At level Fatal the crash log is all there is, so success counts from here; otherwise it
        // counts once Player.log is open.
        failureReported_ = false;
    }
}

void Logger::InitLog(const std::string& pathToLog, LogLevel logLevel) {
    if (pathToLog.empty()) {
        return;
    }
    auto handler = std::make_unique<LogHandler>(pathToLog, logLevel);
    if (!handler->ok()) {
        ReportFailure("cannot write " + pathToLog);
        return;
    }
    // Kept only once its file is open. Moving the pointer leaves the object where it is, so the
    // this held by the engine's handlers stays valid.
    _logHandler = std::move(handler);
    failureReported_ = false;
}

void Logger::ReportFailure(const std::string& what) {
    // One report per run of failures; the next log that starts clears the flag, so a later failure
    // is reported again.
    if (!failureReported_) {
        std::fprintf(stderr, "Logger: %s; the game goes on without log files\n", what.c_str());
        failureReported_ = true;
    }
}

} // namespace Hollowmark::Game
