// Creature animations over arbitrary files. Input: byte 0 picks the mode: 0 a GK1 page file, 1 a GK2 page file
// (with fixed tables), 2 the GK2 tables (bytes 1 and 2: the lengths of "AS.AN" and "PG.MP", then those files and
// "CR.AN"). The rest is the file.
#include "ImageFuzzSupport.h"
#include "core/CritLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "fixtures/CritterWriter.h"

#include <cstdlib>

using Hollowmark::CritLoader;
using Hollowmark::GKClass;

namespace {

void Check(const CritLoader& set) {
    if (!set.critter) {
        return;
    }
    const auto& anim = set.critter->AnimInfo;
    for (const auto& sprite : anim.animSprites) {
        if (sprite && (!sprite->texture() || sprite->texture()->width() < 1 || sprite->texture()->height() < 1)) {
            std::abort();
        }
    }
}

// Kind 5 uses file 8 with auxiliary palette 1; file 8 has one GK2 page.
void WriteTables(const fixtures::GameFolder& folder) {
    fixtures::CritterKinds kinds(64, {255, 0});
    kinds[5] = {8, 1};
    folder.Write("CRIT/ASSOC.ANM", fixtures::AssocAnm(kinds));
    folder.Write("CRIT/AS.AN", fixtures::AsAn(kinds));
    std::vector<std::array<bool, 8>> pages(9, std::array<bool, 8>{});
    pages[8][0] = true;
    folder.Write("CRIT/PG.MP", fixtures::PgMp(pages));
    const std::vector<fixtures::CritterAnimRecord> records{{8, 0, 0, {0, 1, 2}}, {8, 1, 4, {3, 4}}};
    folder.Write("CRIT/CR.AN", fixtures::CrAn(9, records));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteTables(image_fuzz::Get().folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    auto& world = image_fuzz::Get();
    const int mode = data[0] % 3;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    if (mode == 0) {
        GKClass::_RES = GKClass::GAME_GK1;
        world.folder.Write("CRIT/CR10PAGE.N00", rest);
        Check(CritLoader(5));
    } else if (mode == 1) {
        GKClass::_RES = GKClass::GAME_GK2;
        world.folder.Write("CRIT/CR10.00", rest);
        Check(CritLoader(5));
    } else {
        if (rest.size() < 2) {
            return 0;
        }
        const size_t asan = std::min<size_t>(rest[0], rest.size() - 2);
        const size_t pgmp = std::min<size_t>(rest[1], rest.size() - 2 - asan);
        GKClass::_RES = GKClass::GAME_GK2;
        world.folder.Write("CRIT/AS.AN", rest.subspan(2, asan));
        world.folder.Write("CRIT/PG.MP", rest.subspan(2 + asan, pgmp));
        world.folder.Write("CRIT/CR.AN", rest.subspan(2 + asan + pgmp));
        for (int kind = 0; kind < 4; ++kind) {
            Check(CritLoader(kind));
        }
        WriteTables(world.folder);
    }
    return 0;
}
