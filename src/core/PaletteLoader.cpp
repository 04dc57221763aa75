/*
 * Loads the game palettes and looks up the 16-entry auxiliary ones. The constructor sets the path
 * and chunk number and then calls LoadPalettes, which depends on both and fills Palettes from one
 * chunk or from evenly spaced file offsets, depending on the game. The static auxiliary functions
 * need no loader object: they share a file cache keyed by path and map the 16 indices of a group
 * to colours of the palette passed in. PaletteToImage draws one loaded palette as a ramp.
 */
#include "core/PaletteLoader.h"

#include "core/DataLoader.h"
#include "core/GameModel.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

#include <map>
#include <numeric>
#include <optional>

namespace Hollowmark {

namespace {

// Auxiliary palette files are asked for once per 4-bit image; they are read once per path. Failed reads are not
// kept, so each request repeats the reader's missing-file message.
// Each file read once; one that cannot be read is remembered as none, so it is reported once, not per image.
std::map<std::string, std::optional<std::vector<uint8_t>>>& AuxFiles() {
    static std::map<std::string, std::optional<std::vector<uint8_t>>> files;
    return files;
}
// The callback empties the cache, which ends the life of pointers returned by AuxFile.
const bool registered = engine::Statics::Register([] { AuxFiles().clear(); });

// Returns a pointer into the cache. Later insertions leave it valid, as map nodes do not move.
const std::vector<uint8_t>* AuxFile(const std::string& path) {
    auto& files = AuxFiles();
    auto it = files.find(path);
    if (it == files.end()) {
        std::vector<uint8_t> bytes;
        std::optional<std::vector<uint8_t>> read;
        if (Loader::ReadStreamFile(path, bytes)) {
            read = std::move(bytes);
        }
        // A failed read is stored as an empty optional, so the path is found next time and not
        // read again.
        it = files.emplace(path, std::move(read)).first;
    }
    return it->second ? &*it->second : nullptr;
}

} // namespace

PaletteLoader::PaletteLoader(std::string PathToResource, int chunkID) {
    Path = GameModel::CurrentModel().BasePath + PathToResource;
    PaletteNo = static_cast<int16_t>(chunkID);
    LoadPalettes();
}

void PaletteLoader::LoadPalettes() {
    GreyScale = Palette::MakeGreyScale();
    if (_RES == GAME_VOLTAN) {
        // The black palette is in place before the read, so a failed load still leaves Palettes[0]
        // to draw with.
        Palettes.assign(1, Palette());
        DataLoader::Chunk loaded;
        if (ReadStreamFile(Path, ImageFileData) && DataLoader::LoadChunk(ImageFileData, PaletteNo, loaded)) {
            const std::vector<uint8_t>& chunk = loaded.data;
            if (chunk.size() < 3 * Palette::kGameEntries) {
                engine::Logf("{}: palette chunk {} holds {} bytes, not 768", Path, PaletteNo, chunk.size());
            }
            Palette& pal = Palettes[0];
            for (int k = 0; k < Palette::kGameEntries; ++k) {
                // These bytes are used at full range, without the factor 4 of the other games'
                // palettes.
                pal.red[static_cast<size_t>(k)] = static_cast<uint8_t>(getValAtAddress(chunk, 3 * k, 8));
                pal.green[static_cast<size_t>(k)] = static_cast<uint8_t>(getValAtAddress(chunk, 3 * k + 1, 8));
                pal.blue[static_cast<size_t>(k)] = static_cast<uint8_t>(getValAtAddress(chunk, 3 * k + 2, 8));
            }
        }
        return;
    }
    Palettes.assign(static_cast<size_t>(std::max(NoOfPals, 0)), Palette());
    DataLoaded = ReadStreamFile(Path, ImageFileData);
    if (!DataLoaded) {
        return;
    }
    // The last palette needs 768 bytes from its start: 21 * 256 + 768 = 6144 for 22 palettes.
    const int64_t needed = static_cast<int64_t>(NoOfPals - 1) * kPaletteStride + 3 * Palette::kGameEntries;
    if (static_cast<int64_t>(ImageFileData.size()) < needed) {
        engine::Logf("{}: {} bytes where {} palettes need {}; the missing entries are black", Path,
                     ImageFileData.size(), NoOfPals, needed);
    }
    for (int n = 0; n < NoOfPals; ++n) {
        Palette& pal = Palettes[static_cast<size_t>(n)];
        for (int j = 0; j < Palette::kGameEntries; ++j) {
            // Entry 0 of palette 1 is at byte 256, inside entry 85 of palette 0 (bytes 255 to
            // 257).
            const int64_t at = static_cast<int64_t>(n) * kPaletteStride + 3 * j;
            const auto k = static_cast<size_t>(j);
            // Channels are 6-bit; the top bits of a damaged byte fall away.
            pal.red[k] = static_cast<uint8_t>(4 * getValAtAddress(ImageFileData, at, 8));
            pal.green[k] = static_cast<uint8_t>(4 * getValAtAddress(ImageFileData, at + 1, 8));
            pal.blue[k] = static_cast<uint8_t>(4 * getValAtAddress(ImageFileData, at + 2, 8));
        }
    }
}

std::array<int, Palette::kAuxEntries> PaletteLoader::LoadAuxilaryPalIndices(const std::string& auxPalPath,
                                                                            int auxPalIndex) {
    std::array<int, Palette::kAuxEntries> indices{};
    const auto* file = AuxFile(auxPalPath);
    if (file == nullptr) {
        return indices;
    }
    // Group 3 covers bytes 48 to 63, so the file needs at least 64. The product is taken in 64
    // bits so that a large index cannot overflow it.
    const int64_t start = static_cast<int64_t>(auxPalIndex) * Palette::kAuxEntries;
    if (auxPalIndex < 0 || start + Palette::kAuxEntries > static_cast<int64_t>(file->size())) {
        engine::Logf("{}: no auxiliary palette {} in {} bytes", auxPalPath, auxPalIndex, file->size());
        return indices;
    }
    for (int i = 0; i < Palette::kAuxEntries; ++i) {
        indices[static_cast<size_t>(i)] = (*file)[static_cast<size_t>(start + i)];
    }
    return indices;
}

Palette PaletteLoader::LoadAuxilaryPal(const std::string& auxPalPath, const Palette& gamepal, int auxPalIndex) {
    Palette aux(Palette::kAuxEntries);
    // Checked here as well because the index function returns zeros for an unreadable file, which
    // would give 16 copies of entry 0 of gamepal instead of black. A group outside a readable file
    // does give those copies.
    if (AuxFile(auxPalPath) == nullptr) {
        return aux;
    }
    const auto indices = LoadAuxilaryPalIndices(auxPalPath, auxPalIndex);
    for (int i = 0; i < Palette::kAuxEntries; ++i) {
        const auto colour = gamepal.ColorAtPixel(indices[static_cast<size_t>(i)], false);
        aux.red[static_cast<size_t>(i)] = colour.r;
        aux.green[static_cast<size_t>(i)] = colour.g;
        aux.blue[static_cast<size_t>(i)] = colour.b;
    }
    return aux;
}

ArtLoader::TexturePtr PaletteLoader::PaletteToImage(int PalIndex) {
    std::array<uint8_t, Palette::kGameEntries> ramp;
    // Pixel x holds index x, so the image shows the entries in order.
    std::iota(ramp.begin(), ramp.end(), 0);
    const Palette* pal = nullptr;
    if (PalIndex >= 0 && static_cast<size_t>(PalIndex) < Palettes.size()) {
        pal = &Palettes[static_cast<size_t>(PalIndex)];
    } else {
        engine::Logf("PaletteToImage: no palette {}; palette 0 used", PalIndex);
        // GreyScale serves when there is not even a palette 0, as with a NoOfPals of 0.
        pal = Palettes.empty() ? &GreyScale : &Palettes[0];
    }
    return Image(ramp, 0, Palette::kGameEntries, 1, "Palette " + std::to_string(PalIndex), *pal, true);
}

} // namespace Hollowmark
