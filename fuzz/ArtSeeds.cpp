// Writes seed inputs for the picture, creature, cutscene and weapon fuzzers from the fixture writers:
// hm_fuzz_art_seeds bitmap|critter|cutscene|weapons DIR
#include "engine/core/Files.h"
#include "fixtures/ArkWriter.h"
#include "fixtures/CritterWriter.h"
#include "fixtures/CutsWriter.h"
#include "fixtures/ImageSetWriter.h"
#include "fixtures/WeaponWriter.h"

#include <cstdio>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;
using Seeds = std::vector<std::pair<std::string, Bytes>>;

namespace {

Bytes With(std::initializer_list<uint8_t> head, const Bytes& body) {
    Bytes seed(head);
    seed.insert(seed.end(), body.begin(), body.end());
    return seed;
}

Bytes Pattern(size_t count, int values, int seed = 0) {
    Bytes units(count);
    for (size_t i = 0; i < count; ++i) {
        units[i] =
            static_cast<uint8_t>(i % 7 < 3 ? 0 : (i / 5 + static_cast<size_t>(seed)) % static_cast<size_t>(values));
    }
    return units;
}

// Every picture is drawn whole (320 x 200) whatever the input's size, so short files cover the same code at a
// fraction of each mutated input's bytes: the rest of a short picture draws as index 0.
Seeds BitmapSeeds() {
    fixtures::ArkWriter ark(fixtures::ArkWriter::Format::GK2);
    ark.Add(Pattern(320 * 10, 256));
    // Rows that repeat every four rows pack into a few kilobytes.
    Bytes picture(64000);
    const Bytes rows = Pattern(320 * 4, 256, 3);
    for (size_t i = 0; i < picture.size(); ++i) {
        picture[i] = rows[i % rows.size()];
    }
    fixtures::ArkWriter::Block packed;
    packed.Bytes = picture;
    packed.Compress = true;
    ark.Add(packed);
    ark.AddEmpty();
    return {{"gk1", With({3 << 2}, Pattern(320 * 24, 256))},
            {"gk1-alpha", With({(8 << 2) | 2}, Pattern(320 * 12, 256, 1))},
            {"gk2-plain", With({1}, ark.Bytes())},
            {"gk2-packed", With({(1 << 2) | 1}, ark.Bytes())}};
}

std::vector<fixtures::CritterAuxPal> AuxPalettes() {
    std::vector<fixtures::CritterAuxPal> pals(2);
    for (size_t u = 1; u < 32; ++u) {
        pals[0][u] = static_cast<uint8_t>(10 + u);
        pals[1][u] = static_cast<uint8_t>(100 + u);
    }
    return pals;
}

std::vector<fixtures::CritterFrame> Frames() {
    std::vector<fixtures::CritterFrame> frames;
    for (int i = 0; i < 4; ++i) {
        const int w = 6 + i, h = 8 + i;
        frames.push_back(
            {w, h, w / 2 + i % 2, h - i, i == 3, Pattern(static_cast<size_t>(w * h), i == 3 ? 32 : 16, i)});
    }
    return frames;
}

Seeds CritterSeeds() {
    fixtures::CritterPage page;
    page.slotBase = 32;
    page.slots = {0, 255, 1, 2};
    page.segments = {{0, 1, 255, 255, 255, 255, 255, 255},
                     {2, 3, 255, 255, 255, 255, 255, 255},
                     {1, 255, 255, 255, 255, 255, 255, 255}};
    page.auxPalettes = AuxPalettes();
    page.frames = Frames();
    const auto gk2Page = fixtures::Gk2PageFile(AuxPalettes(), Frames());
    fixtures::CritterKinds kinds(4, {255, 0});
    kinds[1] = {0, 1};
    kinds[2] = {1, 0};
    const auto asan = fixtures::AsAn(kinds);
    std::vector<std::array<bool, 8>> pages(2, std::array<bool, 8>{true, false, true});
    const auto pgmp = fixtures::PgMp(pages);
    const std::vector<fixtures::CritterAnimRecord> records{{0, 0, 1, {0, 1}}, {1, 3, 4, {1, 2, 3}}};
    Bytes tables{static_cast<uint8_t>(asan.size()), static_cast<uint8_t>(pgmp.size())};
    tables.insert(tables.end(), asan.begin(), asan.end());
    tables.insert(tables.end(), pgmp.begin(), pgmp.end());
    const auto cran = fixtures::CrAn(2, records);
    tables.insert(tables.end(), cran.begin(), cran.end());
    return {{"gk1-page", With({0}, fixtures::Gk1PageFile(page))},
            {"gk2-page", With({1}, gk2Page)},
            {"gk2-tables", With({2}, tables)}};
}

// A cutscene of `frames` frames of 40 x 25, `perPage` records to a large page; only the pages' used bytes are kept.
Bytes Cutscene(int frames, int perPage) {
    fixtures::CutsWriter cuts(40, 25);
    std::vector<fixtures::CutsWriter::Colour> colours(256);
    for (size_t k = 0; k < colours.size(); ++k) {
        colours[k] = {static_cast<uint8_t>(k), static_cast<uint8_t>(k * 3), static_cast<uint8_t>(255 - k)};
    }
    cuts.SetPalette(colours);
    cuts.SetRecordsPerPage(perPage);
    Bytes frame(40 * 25, 0);
    for (int f = 0; f < frames; ++f) {
        for (size_t i = 0; i < frame.size() && f != 4; ++i) { // frame 4 holds frame 3
            if ((i + static_cast<size_t>(f) * 7) % 13 < 4) {
                frame[i] = static_cast<uint8_t>(f * 40 + i % 9);
            }
        }
        if (f == 2) {
            std::fill(frame.begin() + 100, frame.begin() + 500, 77); // long run and long skip next
        }
        cuts.AddFrame(frame);
    }
    // The last page's zero tail goes; its last record ends in the end operation 128, 0, 0.
    Bytes bytes = cuts.Bytes();
    while (bytes.size() > 2816 && bytes.back() == 0) {
        bytes.pop_back();
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

// Small one-page files for most seeds: every mutated input is about as large as its seed. One file of two pages
// keeps the page look-up covered.
Seeds CutsceneSeeds() {
    const Bytes onePage = Cutscene(5, 5);
    return {{"opaque", With({0}, onePage)},
            {"alpha", With({1}, onePage)},
            {"first-ten", With({2}, Cutscene(12, 12))},
            {"two-pages", With({0}, Cutscene(5, 3))}};
}

// Every frame is drawn on a whole canvas (172 x 112 or 208 x 128): a few frames per seed keep each input cheap.
// GK2 frame 3 does not exist; the last frame's five units draw it blank.
Seeds WeaponSeeds() {
    Seeds seeds;
    for (const bool gk2 : {false, true}) {
        fixtures::ImageSetWriter gr;
        std::vector<fixtures::WeaponPosition> positions;
        for (int n = 0; n < 4; ++n) {
            gr.AddRle4(10 + n, 12, 0, Pattern(static_cast<size_t>((10 + n) * 12), 16, n));
            positions.push_back({static_cast<uint8_t>(20 * n), static_cast<uint8_t>(40 + 5 * n)});
        }
        gr.AddRle4Units(3, 3, 0, std::vector<int>{3, 9, 0, 0, 0}, 5);
        positions.push_back({7, 30});
        const auto dat = gk2 ? fixtures::WeapDatGK2(positions) : fixtures::WeaponsDatGK1(positions);
        Bytes seed{static_cast<uint8_t>(gk2 ? 1 : 2), static_cast<uint8_t>(dat.size()),
                   static_cast<uint8_t>(dat.size() >> 8)};
        seed.insert(seed.end(), dat.begin(), dat.end());
        const auto set = gr.Bytes();
        seed.insert(seed.end(), set.begin(), set.end());
        seeds.push_back({gk2 ? "gk2" : "gk1", seed});
    }
    return seeds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hm_fuzz_art_seeds bitmap|critter|cutscene|weapons DIR\n");
        return 2;
    }
    const std::string kind = argv[1];
    const std::string dir = std::string(argv[2]) + "/";
    const Seeds seeds = kind == "bitmap"     ? BitmapSeeds()
                        : kind == "critter"  ? CritterSeeds()
                        : kind == "cutscene" ? CutsceneSeeds()
                                             : WeaponSeeds();
    if (!engine::files::MakeDirectories(dir)) {
        return 1;
    }
    for (const auto& [name, bytes] : seeds) {
        if (!engine::files::WriteAllBytesAtomic(dir + name, bytes)) {
            return 1;
        }
    }
    return 0;
}
