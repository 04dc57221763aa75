#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::files {

// The largest file read whole; no data file of the games comes near it.
constexpr uint64_t kMaxReadBytes = uint64_t{256} << 20;

// A whole regular file as bytes; nullopt when it is missing, cannot be read, is not a regular file (a folder, a
// pipe, a device) or is larger than kMaxReadBytes, with the reason in `reason`.
std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path, std::string* reason = nullptr);
std::optional<std::string> ReadAllText(const std::string& path);

// Writes to "<path>.tmp" in the same folder (made when missing), flushes it to disk, renames it over the old file
// and syncs the folder, so a failed write or a power cut never loses the previous contents. False when any step
// fails (the old file is then untouched); the log line gives the system's reason.
bool WriteAllBytesAtomic(const std::string& path, std::span<const uint8_t> bytes);
bool WriteAllTextAtomic(const std::string& path, std::string_view text);
// A plain write straight over the file, for diagnostics that may be lost or left half written.
bool WriteAllText(const std::string& path, std::string_view text);

bool Exists(const std::string& path);
bool IsFile(const std::string& path);
bool IsDirectory(const std::string& path);
// True when the folder exists afterwards; otherwise the system's reason is in `reason`.
bool MakeDirectories(const std::string& path, std::string* reason = nullptr);
bool Remove(const std::string& path);          // a folder with everything in it
// Renames a file or folder (replacing an empty folder or a file at `to`) and syncs the folders of both, so that
// the rename is on disk when it returns. False, with the system's reason logged, when it fails.
bool RenameDurable(const std::string& from, const std::string& to);

// The per-user folder where settings, prefs and diagnostics live, ending in "/".
const std::string& PersistentDataPath();
void SetPersistentDataPath(std::string path); // tests point it at a temporary folder

} // namespace engine::files
