/*
 * Checks that temporary folders do not pile up, whether their process is ended by a signal or is
 * already gone. Both tests use real processes: one dies by a raised signal, the other lends its
 * process id to folder names that the clean-up has to judge.
 */
#include "fixtures/GameFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The directory check comes first because is_empty throws on a missing path.
bool IsEmptyFolder(const std::string& path) {
    return std::filesystem::is_directory(path) && std::filesystem::is_empty(path);
}

} // namespace

TEST(TempFolder, goesWhenSigintOrSigtermEndsTheProcessBeforeAnyDestructorRuns) {
    for (const int sig : {SIGINT, SIGTERM}) {
        fixtures::TempFolder parent;
        // The statement runs in a child process, so parent outlives it and shows whatever the
        // child left behind.
        EXPECT_EXIT(
            {
                signal(sig, SIG_DFL); // as from a terminal, whatever the test runner set
                const fixtures::TempFolder folder("hm_signal_", parent.Path());
                fixtures::GameFolder game(folder.Path() + "game");
                game.WriteText("DATA/NOTE.TXT", "written before the signal");
                raise(sig);
            },
            testing::KilledBySignal(sig), "");
        EXPECT_TRUE(IsEmptyFolder(parent.Path())) << sig;
    }
}

TEST(TempFolder, foldersLeftByProcessesThatNoLongerRunAreRemovedAndNoOthers) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    ASSERT_GT(child, 0);
    // Reaping the child matters: until then its id still belongs to a zombie process.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string gone = "pid" + std::to_string(child) + "_";
    const std::string alive = "pid" + std::to_string(getpid()) + "_";

    fixtures::TempFolder dir;
    // Each name misses the pattern in one way: a running process, no process id, another prefix,
    // or five or seven final characters instead of six.
    const std::string kept[] = {"hm_test_" + alive + "a1b2c3", "hm_test_a1b2c3", "other_" + gone + "a1b2c3",
                                "hm_test_" + gone + "a1b2c", "hm_test_" + gone + "a1b2c3d"};
    for (const std::string& name : kept) {
        std::filesystem::create_directories(dir.Path() + name);
    }
    fixtures::GameFolder left(dir.Path() + "hm_game_" + gone + "Xy9Zw0");
    left.WriteText("DATA/NOTE.TXT", "left behind");

    EXPECT_EQ(fixtures::RemoveLeftoverTempFolders(dir.Path()), 1);
    EXPECT_FALSE(std::filesystem::exists(left.BasePath()));
    for (const std::string& name : kept) {
        EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + name)) << name;
    }
}
