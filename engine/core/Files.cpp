/*
 * Reads and writes whole files with POSIX calls and answers path queries through the error_code
 * overloads of std::filesystem, so file system failures come back as return values. An atomic
 * write flushes the data, moves the name and then syncs the folder, in that order; the plain
 * writer goes straight over its target. The per-user folder is one shared string, looked up on
 * first use unless it was set beforehand.
 */
#include "engine/core/Files.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace engine::files {

std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path, std::string* reason) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<uint8_t>> {
        if (reason) {
            *reason = why;
        }
        return std::nullopt;
    };
    // Opened without waiting, so a named pipe cannot hold the game up before it is seen not to be a file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return fail(std::strerror(errno));
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the name moves meanwhile.
    if (::fstat(fd, &info) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return fail(std::strerror(error));
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(std::strerror(EISDIR));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    const auto tooLarge = [] { return fmt::format("larger than {} MB", kMaxReadBytes >> 20); };
    // Checked before the reserve below, so an oversized file costs no allocation.
    if (static_cast<uint64_t>(info.st_size) > kMaxReadBytes) {
        ::close(fd);
        return fail(tooLarge());
    }
    std::vector<uint8_t> bytes;
    // Only a hint: the loop reads until the end of the file, so one that changes size meanwhile
    // still comes back with the bytes that read returned.
    bytes.reserve(static_cast<size_t>(info.st_size));
    uint8_t chunk[65536];
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal came before any byte was read; asking again loses nothing.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        if (bytes.size() + static_cast<size_t>(got) > kMaxReadBytes) { // it grew while it was read
            ::close(fd);
            return fail(tooLarge());
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    if (error != 0) {
        return fail(std::strerror(error));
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

namespace {
// Takes errno as it stands, so call it before another system call can change it.
std::string Reason() {
    return std::strerror(errno);
}

// Waits until the folder's entries (a rename into it) are on disk.
bool SyncFolder(const std::string& folder) {
    // An empty folder comes from a path without a parent, such as "a.txt", whose entry is in the
    // working directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
} // namespace

bool WriteAllBytesAtomic(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string folder = fs::path(path).parent_path().string();
    std::string why;
    if (!folder.empty() && !MakeDirectories(folder, &why)) {
        LogErrorf("Cannot make the folder {}: {}", folder, why);
        return false;
    }
    // Sharing a folder keeps both names on one file system, which rename needs to swap them in one
    // step.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogErrorf("Cannot write {}: {}", temp, Reason());
        return false;
    }
    size_t written = 0;
    // write may take only part of the data, so each pass goes on where the last one stopped: if 4
    // of 10 bytes were taken, the next call offers 6 from offset 4.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += static_cast<size_t>(n);
    }
    // The new contents reach the disk before the name moves over, so a power cut leaves the old file or the new.
    bool ok = written == bytes.size();
    std::string reason = ok ? "" : Reason();
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        reason = Reason();
    }
    // close runs whatever happened before, but its error counts only when nothing failed earlier,
    // so the first reason is the one logged.
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = Reason();
    }
    if (!ok) {
        LogErrorf("Cannot write {}: {}", temp, reason);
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
    // By now the new contents stand under the final name, so a folder that cannot be synced is
    // logged and the result stays true.
    if (!SyncFolder(folder)) {
        LogErrorf("Cannot sync the folder of {}: {}", path, Reason());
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
        // Zero bytes taken counts as a failure too, so the loop cannot spin without progress.
        ok = n > 0;
        done += ok ? static_cast<size_t>(n) : 0;
    }
    // The call stands to the left of "&& ok" so that it runs even after a failed write. The same
    // order on the next line makes sure the descriptor is closed.
    ok = ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool Exists(const std::string& path) {
    // Passed so that a path that cannot be examined gives false instead of an exception; the code
    // itself is not looked at.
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

bool MakeDirectories(const std::string& path, std::string* reason) {
    std::error_code ec;
    fs::create_directories(path, ec);
    std::error_code isFolder;
    // Success is judged by what is there afterwards: a folder that already existed passes, and a
    // file in its place fails. ec may be clear in the second case, so ENOTDIR then serves as the
    // reason.
    const bool made = fs::is_directory(path, isFolder);
    if (!made && reason) {
        *reason = ec ? ec.message() : std::string(std::strerror(ENOTDIR));
    }
    return made;
}

bool Remove(const std::string& path) {
    std::error_code ec;
    // remove_all returns the number of entries removed, so a path that was not there gives 0 and
    // thus false. On an error it returns the largest uintmax_t, which is above 0, so ec has to be
    // checked as well.
    return fs::remove_all(path, ec) > 0 && !ec;
}

bool RenameDurable(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        engine::LogError("Files : cannot rename " + from + " to " + to + " : " + Reason());
        return false;
    }
    const std::string fromFolder = fs::path(from).parent_path().string();
    const std::string toFolder = fs::path(to).parent_path().string();
    // A rename within one folder needs one sync, a move between folders needs two. The rename has
    // already happened here, so a false result from this point does not mean that `from` still
    // exists.
    const bool synced = SyncFolder(toFolder) && (fromFolder == toFolder || SyncFolder(fromFolder));
    if (!synced) {
        engine::LogError("Files : the rename of " + from + " could not be synced to disk : " + Reason());
    }
    return synced;
}

namespace {
std::string& PersistentPathStorage() {
    static std::string path;
    return path;
}
} // namespace

const std::string& PersistentDataPath() {
    auto& path = PersistentPathStorage();
    // Empty means not chosen yet; the answer is kept, so later calls skip the lookup.
    if (path.empty()) {
        // SDL allocates this string and the caller frees it with SDL_free. It is null when SDL
        // finds no folder, and the working directory then serves.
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
    // Callers append a bare file name, as Prefs::FilePath does, so the slash must already be
    // there.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    MakeDirectories(path);
    PersistentPathStorage() = std::move(path);
}

} // namespace engine::files
