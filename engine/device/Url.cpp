/*
 * Opens addresses through a replaceable handler or, when none is set, through SDL, and turns file
 * paths into file addresses.
 */
#include "engine/device/Url.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

#include <SDL.h>

#include <filesystem>

namespace engine {

namespace {
std::function<bool(const std::string&)>& Handler() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}
// Drops a handler set by one test, so it does not receive the addresses of the next.
const bool registered = Statics::Register([] { Handler() = nullptr; });
} // namespace

bool Url::Open(const std::string& url) {
    if (auto& handler = Handler()) {
        return handler(url);
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogErrorf("Cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void Url::SetHandler(std::function<bool(const std::string&)> handler) {
    Handler() = std::move(handler);
}

std::string Url::FromFilePath(const std::string& path) {
    // With an error code, absolute reports failure without throwing; the path is then escaped as
    // it was given.
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : ec ? path : absolute) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

} // namespace engine
