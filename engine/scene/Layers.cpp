/*
 * Keeps one shared table of layer names and answers look-ups in both directions. SetName and the
 * callback registered with Statics change it, and both also drop the remembered look-up and raise
 * the version. GetMask resolves its names through NameToLayer, so it uses the same one-entry
 * memory.
 */
#include "engine/scene/Layers.h"

#include "engine/core/Statics.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::Count> BuiltIn() {
    std::array<std::string, Layers::Count> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = BuiltIn();
    return names;
}
const std::string kEmpty;
// The layer last found by name (-1: none), forgotten when a name changes: a level asks the same few names for
// each of its thousands of pieces.
int last = -1;
uint32_t namesVersion = 0;
const bool registered = Statics::Register([] {
    Names() = BuiltIn();
    last = -1;
    ++namesVersion;
});
} // namespace

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) {
        Names()[layer] = std::move(name);
        last = -1;
        ++namesVersion;
    }
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    if (last >= 0 && names[static_cast<size_t>(last)] == name) {
        return last;
    }
    for (int i = 0; i < Count; ++i) {
        // Unnamed layers hold an empty string, so asking for an empty name gives -1 rather than
        // the first unnamed layer.
        if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name) {
            last = i;
            return i;
        }
    }
    return -1;
}

uint32_t Layers::version() {
    return namesVersion;
}

const std::string& Layers::LayerToName(int layer) {
    return layer >= 0 && layer < Count ? Names()[layer] : kEmpty;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // Unknown names add no bit. With the built-in names, "Water" and "UI" give 1 << 4 | 1
            // << 5, or 0x30.
            mask |= 1u << layer;
        }
    }
    return mask;
}

} // namespace engine
