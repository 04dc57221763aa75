/*
 * Gathers facts about the machine and the build into one struct, from SDL, uname, Linux's /sys and
 * /proc files and the current GL context. A source that gives nothing leaves its field empty or
 * zero, so one missing fact does not stop the others.
 */
#include "engine/device/DeviceInfo.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace engine {

namespace {

std::string Trim(std::string text) {
    // For "  a b \n" begin is 2 and end is 4, so three characters remain. Text of blanks alone has
    // no begin and gives "".
    const size_t begin = text.find_first_not_of(" \t\r\n");
    const size_t end = text.find_last_not_of(" \t\r\n");
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

std::string FirstLine(const char* path) {
    // A file that cannot be opened leaves line empty, so the result is "" and no error is raised.
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

// The value of the first "key : value" line of /proc/cpuinfo with that key.
std::string CpuInfo(const std::string& key) {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        const size_t colon = line.find(':');
        // The key is padded with tabs before the colon, hence the Trim. Splitting at the first
        // colon keeps later ones in the value.
        if (colon != std::string::npos && Trim(line.substr(0, colon)) == key) {
            return Trim(line.substr(colon + 1));
        }
    }
    return "";
}

} // namespace

DeviceInfo DeviceInfo::Read() {
    DeviceInfo info;
    info.platform = SDL_GetPlatform();
    SDL_version version;
    // Asks the SDL library loaded at run time, which can differ from the headers this was built
    // with.
    SDL_GetVersion(&version);
    info.engineVersion = "SDL " + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                         std::to_string(version.patch);
#ifdef NDEBUG
    info.isDebugBuild = false;
#else
    info.isDebugBuild = true;
#endif
    utsname names{};
    if (uname(&names) == 0) {
        info.operatingSystem = std::string(names.sysname) + " " + names.release + " " + names.version;
        info.deviceName = names.nodename;
        info.cpuName = names.machine;
    }
    info.deviceModel = FirstLine("/sys/class/dmi/id/product_name");
    info.cpuModel = CpuInfo("model name");
    try {
        const std::string mhz = CpuInfo("cpu MHz");
        // The fraction is cut off: "2399.998" gives 2399. stod throws on text that is no number,
        // which ends as 0 below.
        info.cpuFrequencyMHz = mhz.empty() ? 0 : static_cast<int>(std::stod(mhz));
    } catch (...) {
        info.cpuFrequencyMHz = 0;
    }
    // glGetString needs a context current on this thread, so graphicsName is filled only when Read
    // runs after one has been made.
    if (SDL_GL_GetCurrentContext()) {
        if (const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
            info.graphicsName = renderer;
        }
    }
    info.systemMemoryMB = SDL_GetSystemRAM();
    return info;
}

} // namespace engine
