#include "engine/core/Files.h"
#include "engine/core/Statics.h"
#include "fixtures/GameFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {
// Every test process gets its own persistent data folder, so settings and prefs never touch the user's.
class PersistentFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = fixtures::MakeTempFolder("hm_persist_");
        engine::files::SetPersistentDataPath(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::string folder_;
};
// Statics that a test changed never leak into the next one.
class StaticsReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::Statics::ResetAll(); }
};
} // namespace

// LeakSanitizer's exit-time scan can crash on the dynamic thread-local blocks of the GL driver's libraries (which
// of the GL tests it hits shifts with the binary's layout); it need not track those blocks.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    // Headless devices for every test. Mesa's software rasteriser runs without worker threads: LeakSanitizer's
    // exit-time scan crashes on them.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PersistentFolderEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StaticsReset);
    return RUN_ALL_TESTS();
}
