#pragma once

#include <cstdint>

namespace engine::ui {

// Change counters that let a canvas skip its layout and its draw build when nothing changed since the last frame.
// Layout: a rectangle or a canvas setting moved. Structure: a widget component came, went, or was switched on or
// off. Visual: something a widget draws changed.
struct UiDirty {
    static inline uint64_t layout = 1;
    static inline uint64_t structure = 1;
    static inline uint64_t visual = 1;

    static void Layout() { ++layout; }
    static void Structure() { ++structure; }
    static void Visual() { ++visual; }
};

} // namespace engine::ui
