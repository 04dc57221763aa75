// Writes seed inputs for hm_fuzz_level_archive from the fixture writers: hm_fuzz_level_archive_seeds DIR
#include "engine/core/Files.h"
#include "fixtures/LevelArchiveWriter.h"

#include <cstdio>
#include <string>
#include <vector>

using fixtures::LevelArchiveWriter;
using fixtures::LevelBlockBuilder;
using Bytes = std::vector<uint8_t>;

namespace {

// The fuzzer tests only the lowest bit of the first byte, so 1 selects GK2 and 0 selects GK1; the
// archive image starts right after it.
Bytes Seed(bool gk2, const Bytes& image) {
    Bytes seed{static_cast<uint8_t>(gk2 ? 1 : 0)};
    seed.insert(seed.end(), image.begin(), image.end());
    return seed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hm_fuzz_level_archive_seeds DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    if (!engine::files::MakeDirectories(dir)) {
        return 1;
    }
    LevelArchiveWriter gk1(LevelBlockBuilder::Game::GK1);
    gk1.SetLevel(1, LevelBlockBuilder::FullLevel(3));
    gk1.SetAutomap(1, LevelArchiveWriter::UniformAutomap(0x21));
    gk1.SetNotes(1, {{"HERE", 10, 20}, {"THERE", 30, 40}});
    // Level 4 gets notes but no level block or automap, so its notes stand alone, while level 1
    // has all three.
    gk1.SetNotes(4, {{"LAST", 1, 2}});

    LevelArchiveWriter gk2(LevelBlockBuilder::Game::GK2);
    // The two GK2 levels differ in how they are stored: level 1 asks for compression, level 2 for
    // 40000 bytes of reserved space.
    gk2.SetLevel(1, LevelBlockBuilder::FullLevel(4), {}, {.compress = true});
    gk2.SetLevel(2, LevelBlockBuilder::FullLevel(5), {}, {.reservedSpace = 40000});
    gk2.SetAutomap(1, LevelArchiveWriter::UniformAutomap(0x31), {.compress = true});
    gk2.SetNotes(2, {{"NOTE", 5, 6}});

    // The images are taken here, after all the Set calls; a block set later would not be in them.
    // The fresh GK1 archive comes from a writer on which nothing was set.
    const std::vector<std::pair<std::string, Bytes>> seeds = {
        {"gk1-fresh", Seed(false, LevelArchiveWriter(LevelBlockBuilder::Game::GK1).Bytes())},
        {"gk1-levels", Seed(false, gk1.Bytes())},
        {"gk2-levels", Seed(true, gk2.Bytes())},
    };
    for (const auto& [name, bytes] : seeds) {
        if (!engine::files::WriteAllBytesAtomic(dir + name, bytes)) {
            return 1;
        }
    }
    return 0;
}
