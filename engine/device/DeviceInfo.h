#pragma once

#include <string>

namespace engine {

// Facts about the device and the build, from SDL and the operating system; "" (or 0) where they cannot be had.
struct DeviceInfo {
    std::string platform;        // "Linux"
    std::string engineVersion;   // the platform library's version, "SDL 2.26.5"
    bool isDebugBuild = false;   // built without NDEBUG
    std::string operatingSystem; // kernel name, release and version
    std::string deviceName;      // the host name
    std::string deviceModel;     // the board's product name
    std::string cpuName;         // the processor's type (its architecture)
    std::string cpuModel;        // the processor's model name
    int cpuFrequencyMHz = 0;
    std::string graphicsName; // the renderer of the current GL context
    int systemMemoryMB = 0;

    static DeviceInfo Read();
};

} // namespace engine
