#include "engine/core/Files.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace engine::files {

std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path, std::string* reason) {
    auto fail = [&](int error) -> std::optional<std::vector<uint8_t>> {
        if (reason) {
            *reason = std::strerror(error);
        }
        return std::nullopt;
    };
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return fail(EISDIR);
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return fail(errno);
    }
    std::vector<uint8_t> bytes;
    const auto size = fs::file_size(path, ec);
    if (!ec) {
        bytes.reserve(static_cast<size_t>(size));
    }
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        return fail(error != 0 ? error : EIO);
    }
    return bytes;
}

std::optional<std::string> ReadAllText(const std::string& path) {
    auto bytes = ReadAllBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

bool WriteAllBytesAtomic(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        LogErrorf("Cannot write {}", temp);
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = (std::fflush(file) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) {
        LogErrorf("Cannot write {}", temp);
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        LogErrorf("Cannot replace {}: {}", path, ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool WriteAllTextAtomic(const std::string& path, std::string_view text) {
    return WriteAllBytesAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool MakeDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove_all(path, ec) > 0 && !ec;
}

namespace {
std::string& PersistentPathStorage() {
    static std::string path;
    return path;
}
} // namespace

const std::string& PersistentDataPath() {
    auto& path = PersistentPathStorage();
    if (path.empty()) {
        if (char* pref = SDL_GetPrefPath("Hollowmark", "Hollowmark")) {
            path = pref;
            SDL_free(pref);
        } else {
            path = "./";
        }
        if (path.back() != '/') {
            path += '/';
        }
    }
    return path;
}

void SetPersistentDataPath(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    MakeDirectories(path);
    PersistentPathStorage() = std::move(path);
}

} // namespace engine::files
