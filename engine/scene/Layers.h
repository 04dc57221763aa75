#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers of scene objects; the game names its own at start-up.
class Layers {
public:
    static constexpr int Count = 32;
    static void SetName(int layer, std::string name);
    static int NameToLayer(std::string_view name); // -1 when no layer has the name
    static const std::string& LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Changes whenever a layer is named (or the names reset), so a caller may keep the layers it found by name.
    static uint32_t version();
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
};

} // namespace engine
