#include "TestSupport.h"

#include "fixtures/GameFolder.h"

#include <filesystem>

namespace testing_support {

LogCapture::LogCapture() {
    engine::SetLogHandler([this](engine::LogType, std::string_view message) { lines_.emplace_back(message); });
}

LogCapture::~LogCapture() { engine::SetLogHandler({}); }

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string LogCapture::Joined() const {
    std::string all;
    for (const auto& line : lines_) {
        all += line;
        all += '\n';
    }
    return all;
}

TempDir::TempDir() : path_(fixtures::MakeTempFolder("hm_test_")) {}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace testing_support
