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

Seeds BitmapSeeds() {
    fixtures::ArkWriter ark(fixtures::ArkWriter::Format::GK2);
    ark.Add(Pattern(64000, 256));
    fixtures::ArkWriter::Block packed;
    packed.Bytes = Pattern(64000, 256, 3);
    packed.Compress = true;
    ark.Add(packed);
    ark.AddEmpty();
    return {{"gk1", With({3 << 2}, Pattern(64000, 256))},
            {"gk1-alpha", With({(8 << 2) | 2}, Pattern(64000, 256))},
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

Seeds CutsceneSeeds() {
    fixtures::CutsWriter cuts(40, 25);
    std::vector<fixtures::CutsWriter::Colour> colours(256);
    for (size_t k = 0; k < colours.size(); ++k) {
        colours[k] = {static_cast<uint8_t>(k), static_cast<uint8_t>(k * 3), static_cast<uint8_t>(255 - k)};
    }
    cuts.SetPalette(colours);
    cuts.SetRecordsPerPage(3);
    Bytes frame(40 * 25, 0);
    for (int f = 0; f < 5; ++f) {
        for (size_t i = 0; i < frame.size(); ++i) {
            if ((i + static_cast<size_t>(f) * 7) % 13 < 4) {
                frame[i] = static_cast<uint8_t>(f * 40 + i % 9);
            }
        }
        if (f == 2) {
            std::fill(frame.begin() + 100, frame.begin() + 500, 77); // long run and long skip next
        }
        cuts.AddFrame(frame);
    }
    const auto bytes = cuts.Bytes();
    // Only the pages' used bytes matter: drop the zero tail of the last page.
    Bytes trimmed(bytes.begin(), bytes.end() - 60000);
    return {{"opaque", With({0}, trimmed)}, {"alpha", With({1}, trimmed)}, {"first-ten", With({2}, trimmed)}};
}

Seeds WeaponSeeds() {
    Seeds seeds;
    for (const bool gk2 : {false, true}) {
        fixtures::ImageSetWriter gr;
        std::vector<fixtures::WeaponPosition> positions;
        for (int n = 0; n < 8; ++n) {
            gr.AddRle4(10 + n, 12, 0, Pattern(static_cast<size_t>((10 + n) * 12), 16, n));
            positions.push_back({static_cast<uint8_t>(20 * n), static_cast<uint8_t>(40 + 5 * n)});
        }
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
