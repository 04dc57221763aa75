#pragma once

#include "core/GameModel.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace Hollowmark::Game {

// Writes the app's diagnostic output into a new folder under the game data folder for each log run,
// "Logs/<Level>_<UTC ms>/": "Player.log" (a device header, then one line per message the level lets through) and
// "Crash.log" (the native crash log). Lives from the shell scene to the end of the run.
class Logger : public engine::Component {
public:
    // The "Player.log" writer, installed as the handler of the app's diagnostic output while it lives.
    class LogHandler {
    public:
        // Creates (replaces) the file and writes the header; ok() is false when it cannot be created.
        LogHandler(const std::string& filePath, LogLevel logLevel);
        ~LogHandler();
        LogHandler(const LogHandler&) = delete;
        LogHandler& operator=(const LogHandler&) = delete;

        bool ok() const { return _streamWriter.is_open(); }
        // One line when the level lets the type through: at Verbose every type, at Error and Info errors,
        // warnings and exceptions.
        void LogFormat(engine::LogType type, std::string_view message);
        // A reported exception's full text, at Verbose and Error only.
        void LogException(std::string_view text);
        // Closes the file and detaches from the diagnostic output.
        void Dispose();

        // The twelve header lines, from the device's facts.
        static std::string Header();
        static const char* Prefix(engine::LogType type);

    private:
        void WriteLine(std::string_view line);

        LogLevel _logLevel;
        std::ofstream _streamWriter;
        bool installed_ = false;
    };

    // The crash-log bridge: the native crash logger writing "Crash.log".
    class FatalExceptionsLogger {
    public:
        FatalExceptionsLogger() = default;
        ~FatalExceptionsLogger();
        FatalExceptionsLogger(const FatalExceptionsLogger&) = delete;
        FatalExceptionsLogger& operator=(const FatalExceptionsLogger&) = delete;

        // False when the file cannot be made.
        bool StartLog(const std::string& pathToLog);
        // Harmless when no crash log runs.
        void StopLog();
        void Dispose();
    };

    static Logger* Instance() { return instance_; }

    bool _enableLogging = true;
    std::unique_ptr<LogHandler> _logHandler;
    std::unique_ptr<FatalExceptionsLogger> _fatalExceptionsLogger;

    // Closes the current logs and opens new ones by the current settings.
    void InitLog();
    // The form the path event calls; the argument is not used.
    void InitLog(const std::string& ignored);
    void InitLog(const std::string& pathToLog, LogLevel logLevel);

    // "<BasePath>Logs/<Level>_<ms>/" for the current settings and time.
    static std::string LogFolder(const std::string& basePath, LogLevel level, long long utcMilliseconds);
    static const char* LevelName(LogLevel level);

    void Start() override;
    void OnDestroy() override;

private:
    // Said on stderr once, until logging works again, so a read-only game folder does not repeat it.
    void ReportFailure(const std::string& what);

    static inline Logger* instance_ = nullptr;
    engine::Event<const std::string&>::Token pathToken_ = 0;
    bool failureReported_ = false;
};

} // namespace Hollowmark::Game
