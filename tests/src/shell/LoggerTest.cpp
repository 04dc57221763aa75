// The log runs: a folder per run under the game folder, "Player.log" with the device header and the messages the
// level lets through, the crash log, and a game folder where nothing can be written.
#include "shell/Logger.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "core/GameModel.h"
#include "shell/GravonKelldeepApplication.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/device/CrashLog.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Hollowmark;
using namespace Hollowmark::Game;
namespace fs = std::filesystem;

namespace {

// The fixture keeps one temporary folder per test. The crash log is reached through static
// functions and so outlives a single Logger, which is why the fixture stops it and does not leave
// that to the tests.
class LoggerTest : public EngineTest {
protected:
    // The path is only named here and nothing is created, so a later check on "game/Logs" sees
    // only what a Logger made. The trailing slash belongs to the value, because the tests append
    // folder names to it directly.
    void SetUp() override { GameModel::CurrentModel().BasePath = dir.Path() + "game/"; }
    // The destructor body runs before the dir member is destroyed, so the crash log is stopped
    // while its folder still has an owner.
    ~LoggerTest() override { engine::CrashLog::Stop(); }

    // The level goes into the model before the component is added, because the Logger picks it up
    // from there when it starts. The single frame lets the component's start callbacks run before
    // the caller looks at the disk.
    Logger& StartLogger(LogLevel level) {
        GameModel::CurrentModel().LogLevel = level;
        Logger& logger = Scene().CreateObject("Logger").AddComponent<Logger>();
        Frames(1);
        return logger;
    }
    // The run folders under Logs, sorted by name.
    std::vector<fs::path> Runs() const {
        std::vector<fs::path> runs;
        // With the error code, a missing Logs folder gives an empty list and no exception, so a
        // test can count zero runs.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir.Path() + "game/Logs", ec)) {
            runs.push_back(entry.path());
        }
        // The directory iterator promises no order. Run names begin with the level name, so this
        // sorts by level first and not by age: a "Fatal_" run comes before a "Verbose_" run even
        // if it was made later.
        std::sort(runs.begin(), runs.end());
        return runs;
    }
    static std::vector<std::string> Files(const fs::path& run) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(run)) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted so that the result can be compared with a fixed list, in which "Crash.log" comes
        // before "Player.log".
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> Lines(const fs::path& file) {
        std::vector<std::string> lines;
        std::string text = engine::files::ReadAllText(file.string()).value_or("");
        size_t start = 0;
        // A line counts only when its newline has been written: "a\nb" gives just "a". A missing
        // file reads as empty text and gives no lines.
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }
    // The order matters to the level test: the reported failure comes last because its text runs
    // over several lines and is cut off from there to the end.
    static void LogOneOfEach() {
        engine::LogError("an error");
        engine::LogWarning("a warning");
        engine::Log("a plain message");
        engine::LogException("an exception message");
        engine::ReportException(std::runtime_error("a reported failure"));
    }

    testing_support::TempDir dir;
};

} // namespace

TEST_F(LoggerTest, eachLevelWritesItsOwnFilesAndLetsItsOwnMessagesThrough) {
    // Expectations for one level. The file names must be listed in sorted order, and the reported
    // exception has its own flag because its stack text can't be compared line by line.
    struct Case {
        LogLevel level;
        std::vector<std::string> files;
        std::vector<std::string> messages; // after the header
        bool reportedException;
    };
    // Error and Info let the same three messages through and differ only in the reported
    // exception. The plain message appears at Verbose alone, and Fatal leaves a crash log without
    // a player log.
    const Case cases[] = {
        {LogLevel::Fatal, {"Crash.log"}, {}, false},
        {LogLevel::Error,
         {"Crash.log", "Player.log"},
         {"[Error] an error", "[Warning] a warning", "[Exception] an exception message"},
         true},
        {LogLevel::Info,
         {"Crash.log", "Player.log"},
         {"[Error] an error", "[Warning] a warning", "[Exception] an exception message"},
         false},
        {LogLevel::Verbose,
         {"Crash.log", "Player.log"},
         {"[Error] an error", "[Warning] a warning", "a plain message", "[Exception] an exception message"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Logger::LevelName(c.level));
        // Each round begins without the folder, otherwise the runs of earlier levels would add up
        // and the count of one below would fail from the second round on.
        fs::remove_all(dir.Path() + "game");
        Logger& logger = StartLogger(c.level);
        LogOneOfEach();
        const auto runs = Runs();
        ASSERT_EQ(runs.size(), 1u);
        // regex_match must cover the whole name, so anything before the level name or after the 13
        // digits fails the check.
        EXPECT_TRUE(std::regex_match(runs[0].filename().string(),
                                     std::regex(std::string(Logger::LevelName(c.level)) + "_[0-9]{13}")))
            << runs[0];
        EXPECT_EQ(Files(runs[0]), c.files);
        // Two files mean that a player log is expected. The Fatal case has only the crash log and
        // skips the content checks.
        if (c.files.size() == 2) {
            const auto lines = Lines(runs[0] / "Player.log");
            ASSERT_GE(lines.size(), 12u);
            // rfind with position 0 can only match at the very start, so a result of 0 means that
            // the line begins with this text.
            EXPECT_EQ(lines[0].rfind("ApplicationPlatform = ", 0), 0u);
            EXPECT_TRUE(lines[2] == "IsDebugBuild = True" || lines[2] == "IsDebugBuild = False") << lines[2];
            EXPECT_EQ(lines[11].rfind("SystemMemorySize = ", 0), 0u);
            std::vector<std::string> body(lines.begin() + 12, lines.end());
            const auto report = std::find_if(body.begin(), body.end(), [](const std::string& line) {
                return line.rfind("std::runtime_error: a reported failure", 0) == 0;
            });
            EXPECT_EQ(report != body.end(), c.reportedException);
            // When nothing was reported, report equals body.end() and the erase removes an empty
            // range, so the same line serves both kinds of case.
            body.erase(report, body.end()); // the exception's text with its stack comes last
            EXPECT_EQ(body, c.messages);
        }
        // The logger has to be gone at once, before the next round removes the folder and adds
        // another Logger.
        Scene().DestroyImmediate(logger.sceneObject());
    }
}

// Three separate reasons not to open a run are tried in turn on one Logger: level None, an empty
// base path, and the switch on the component.
TEST_F(LoggerTest, noFolderIsMadeWithoutAGameFolderAtLevelNoneOrWithLoggingOff) {
    StartLogger(LogLevel::None);
    EXPECT_FALSE(fs::exists(dir.Path() + "game/Logs"));
    GameModel::CurrentModel().LogLevel = LogLevel::Verbose;
    GameModel::CurrentModel().BasePath = "";
    Logger::Instance()->InitLog();
    // The path is valid again and the level is still Verbose, so the switch on the next line is
    // the only thing left that can hold the run back.
    GameModel::CurrentModel().BasePath = dir.Path() + "game/";
    Logger::Instance()->_enableLogging = false;
    Logger::Instance()->InitLog();
    EXPECT_FALSE(fs::exists(dir.Path() + "game/Logs"));
    EXPECT_FALSE(engine::CrashLog::running());
}

TEST_F(LoggerTest, aLevelChangeClosesThePlayerLogAndStartsANewRun) {
    Logger& logger = StartLogger(LogLevel::Verbose);
    engine::Log("before");
    GameModel::CurrentModel().LogLevel = LogLevel::Fatal;
    usleep(2000); // a new millisecond, so a new folder
    // InitLog is called a second time on the same component: it has to finish the Verbose run and
    // open one for the level now in the model.
    logger.InitLog();
    engine::Log("after");
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    // The two runs are told apart by the prefix of their names, so the check doesn't depend on the
    // order in which Runs returns them.
    const fs::path verbose = runs[1].filename().string().rfind("Verbose", 0) == 0 ? runs[1] : runs[0];
    const fs::path fatal = verbose == runs[0] ? runs[1] : runs[0];
    EXPECT_EQ(Files(fatal), std::vector<std::string>{"Crash.log"});
    const auto lines = Lines(verbose / "Player.log");
    // "after" was logged when the new run was already open. If the old file had stayed connected,
    // "after" could have become its last line.
    EXPECT_EQ(lines.back(), "before");
    EXPECT_TRUE(engine::CrashLog::running());
}

TEST_F(LoggerTest, aGameFolderThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    // A file where the game folder should be: nothing can be made below it.
    engine::files::WriteAllTextAtomic(dir.Path() + "blocked", "x");
    GameModel::CurrentModel().BasePath = dir.Path() + "blocked/";
    ::testing::internal::CaptureStderr();
    Logger& logger = StartLogger(LogLevel::Verbose);
    GameModel::CurrentModel().LogLevel = LogLevel::Error;
    // The second attempt uses another level and fails for the same reason. The count below shows
    // that this failure is not reported again.
    logger.InitLog();
    engine::Log("still running");
    const std::string err = ::testing::internal::GetCapturedStderr();
    size_t reports = 0;
    // Counts the reports by their prefix. Searching on from at + 1 steps past the last hit, so the
    // loop ends when find returns npos.
    for (size_t at = err.find("Logger:"); at != std::string::npos; at = err.find("Logger:", at + 1)) {
        ++reports;
    }
    EXPECT_EQ(reports, 1u) << err;
    EXPECT_EQ(logger._logHandler, nullptr);
    EXPECT_FALSE(engine::CrashLog::running());
}

TEST_F(LoggerTest, pickingAGameFolderStartsARunInTheNewFolder) {
    // The first run goes under "game/", so a Logs folder under "other/" can only come from the
    // event.
    StartLogger(LogLevel::Info);
    GameModel::CurrentModel().BasePath = dir.Path() + "other/"; // as the start screen's handler does first
    GravonKelldeepApplication::OnGamePathSet.Invoke(dir.Path() + "other");
    EXPECT_TRUE(fs::is_directory(dir.Path() + "other/Logs"));
}

TEST(CrashLog, theSignalReportIsWrittenWithSafeCallsIntoTheOpenFile) {
    testing_support::TempDir dir;
    const std::string path = dir.Path() + "Crash.log";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // The report is written straight to a descriptor, with no handler installed and no signal
    // raised. The address is an arbitrary value that is easy to find again as hex text.
    engine::CrashLog::WriteReport(fd, SIGSEGV, reinterpret_cast<void*>(0x1234));
    close(fd);
    const std::string text = engine::files::ReadAllText(path).value_or("");
    EXPECT_NE(text.find("Fatal signal 11: SIGSEGV"), std::string::npos) << text;
    EXPECT_NE(text.find("Address: 0x1234"), std::string::npos);
    EXPECT_NE(text.find("Backtrace:\n"), std::string::npos);
}

TEST(CrashLog, aFatalSignalInAChildProcessLeavesItsReport) {
    testing_support::TempDir dir;
    const std::string path = dir.Path() + "Crash.log";
    // The statement runs in a child process, so the abort doesn't end the test program.
    // KilledBySignal also requires the handler to let the signal finish the process: a handler
    // that wrote the report and then exited normally would fail here.
    EXPECT_EXIT(
        {
            engine::CrashLog::Start(path);
            raise(SIGABRT);
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_NE(engine::files::ReadAllText(path).value_or("").find("SIGABRT"), std::string::npos);
}
