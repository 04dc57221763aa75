#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::files {

// A whole file as bytes; nullopt when it is missing or cannot be read, with the system's reason in `reason`.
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
bool MakeDirectories(const std::string& path); // true when the folder exists afterwards
bool Remove(const std::string& path);          // a folder with everything in it
// Renames a file or folder (replacing an empty folder or a file at `to`) and syncs the folders of both, so that
// the rename is on disk when it returns. False, with the system's reason logged, when it fails.
bool RenameDurable(const std::string& from, const std::string& to);

// The per-user folder where settings, prefs and diagnostics live, ending in "/".
const std::string& PersistentDataPath();
void SetPersistentDataPath(std::string path); // tests point it at a temporary folder

} // namespace engine::files
