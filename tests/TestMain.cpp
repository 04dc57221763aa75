#include "engine/core/Files.h"
#include "fixtures/GameFolder.h"

#include <gtest/gtest.h>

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
} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PersistentFolderEnvironment);
    return RUN_ALL_TESTS();
}
