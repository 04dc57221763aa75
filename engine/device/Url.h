#pragma once

#include <functional>
#include <string>

namespace engine {

// Opens an address in the system's web browser (SDL's URL opener on the desktop). Tests plug in a handler that
// records the address instead.
class Url {
public:
    // False when the platform could not open it (also logged).
    static bool Open(const std::string& url);
    // An empty handler restores the system's opener.
    static void SetHandler(std::function<bool(const std::string&)> handler);
    // "file://" followed by the absolute path, with the characters that an address cannot hold escaped.
    static std::string FromFilePath(const std::string& path);
};

} // namespace engine
