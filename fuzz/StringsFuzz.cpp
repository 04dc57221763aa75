// The strings archive reader over arbitrary images: damaged trees, streams that end early, bad block offsets.
// Input: byte 0 picks the game (odd: GK2), the rest is the archive image.
#include "core/StringController.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using Hollowmark::GKEBase;
using Hollowmark::StringController;

namespace {
struct FakeObject {
    int item_id = 0;
    int link = 0;
    bool isQuant() const { return link > 1; }
    bool isEnchanted() const { return false; }
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    GKEBase::_RES = (data[0] & 1) != 0 ? GKEBase::GAME_GK2 : GKEBase::GAME_GK1;
    StringController sc;
    sc.LoadStringsPakBytes(std::span<const uint8_t>(data + 1, size - 1), "fuzz.pak");

    // Whatever was decoded answers look-ups and formatting without faults.
    size_t found = 0;
    for (int block = 0; block <= 12; ++block) {
        for (int number = 0; number < 16; ++number) {
            found += !sc.GetString(block, number).empty();
        }
    }
    if (found > sc.GameStrings.size()) {
        std::abort();
    }
    for (int id = 0; id < 8; ++id) {
        const FakeObject object{id, id};
        (void)sc.GetFormattedObjectNameGK(object);
        (void)sc.GetFormattedObjectNameGK(object, id % 2 ? "old" : "");
        (void)sc.GetObjectNounGK(id);
        (void)sc.GetTextureName(200 + id * 3);
    }
    const int before = sc.AddString(data[0], "added");
    if (sc.GetString(data[0], before) != "added") {
        std::abort();
    }
    return 0;
}
