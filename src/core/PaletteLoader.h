#pragma once

#include "core/ArtLoader.h"
#include "core/Palette.h"

#include <array>
#include <string>
#include <vector>

namespace Hollowmark {

// The game palettes ("PALS.DAT", or Voltan's palette chunk), the grey ramp, and the auxiliary palettes of
// 16 indices into a game palette ("ALLPALS.DAT", the weapon colour maps).
class PaletteLoader : public ArtLoader {
public:
    // Palette n of "PALS.DAT" starts at byte 256 * n, so consecutive palettes overlap.
    static constexpr int kPaletteStride = 256;

    // Slots that cannot be filled hold black palettes, so every reader always has colours to draw with.
    std::vector<Palette> Palettes;
    int NoOfPals = 22;
    Palette GreyScale;

    // PathToResource is relative to the game data folder; chunkID is the Voltan palette chunk (-1 otherwise).
    PaletteLoader(std::string PathToResource, int chunkID);

    void LoadPalettes();

    // Group auxPalIndex of the file at auxPalPath (a full path); zeros when it cannot be read.
    static std::array<int, Palette::kAuxEntries> LoadAuxilaryPalIndices(const std::string& auxPalPath, int auxPalIndex);
    // 16 colours of gamepal picked by that group; black when the file cannot be read.
    static Palette LoadAuxilaryPal(const std::string& auxPalPath, const Palette& gamepal, int auxPalIndex);

    // A 256 x 1 ramp of palette PalIndex, pixel 0 transparent.
    TexturePtr PaletteToImage(int PalIndex);
};

} // namespace Hollowmark
