#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace testing_support {

// Collects every log message while it lives; restores the default sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    std::string Joined() const;

private:
    std::vector<std::string> lines_;
};

// A unique temporary folder, ending in "/", removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace testing_support
