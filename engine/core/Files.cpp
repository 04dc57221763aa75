#include "engine/core/Files.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace engine::files {

std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return std::nullopt;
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

bool WriteAllText(const std::string& path, std::string_view text) {
    // Over the old bytes, then cut to length: truncating to nothing first would make the file system flush the
    // file when it is closed, which costs more than the write.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        done += ok ? static_cast<size_t>(n) : 0;
    }
    ok = ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok;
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
