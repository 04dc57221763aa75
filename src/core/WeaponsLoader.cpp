/*
 * Draws every placed weapon frame onto a canvas of fixed size and keeps the results in ImageCache,
 * where LoadImageAt only looks them up. DrawFrames does the work and needs ImageFileData filled
 * beforehand, either from disk by ReadAnimData or from bytes given to the second constructor.
 * Positions come from the .DAT data, pixels from the .GR data and colours from the .CM palette.
 * For games other than GK1 and GK2 nothing is drawn.
 */
#include "core/WeaponsLoader.h"

#include "core/GRLoader.h"
#include "core/GameModel.h"
#include "core/NoCoverage.h"
#include "core/PaletteLoader.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <tuple>

namespace Hollowmark {

WeaponsLoader::WeaponsLoader(int AuxPal) {
    if (_RES == GAME_GK1 || _RES == GAME_GK2) {
        ReadAnimData(AuxPal);
    }
}

ArtLoader::TexturePtr WeaponsLoader::LoadImageAt(int index) {
    // A slot is null for a frame that was skipped or missing, and such a frame gets the
    // placeholder just like a number out of range.
    if (index >= 0 && static_cast<size_t>(index) < ImageCache.size() && ImageCache[static_cast<size_t>(index)]) {
        return ImageCache[static_cast<size_t>(index)];
    }
    return Placeholder();
}

std::vector<uint8_t> WeaponsLoader::DecodeRLEBitmap(std::span<const uint8_t> imageData, int64_t datalen, int imageWidth,
                                                    int imageHeight, int BitSize) {
    // The table maps each value from 0 to 15 to itself, so the decoded pixels stay plain indices.
    // The auxiliary palette is applied only when the finished canvas becomes an image.
    std::array<int, 16> ownValues;
    std::iota(ownValues.begin(), ownValues.end(), 0);
    return GRLoader::DecodeRLEBitmap(imageData, datalen, imageWidth, imageHeight, BitSize, ownValues);
}

WeaponsLoader::WeaponsLoader(int AuxPal, std::span<const uint8_t> dat, std::vector<uint8_t> gr) {
    if (_RES == GAME_GK1 || _RES == GAME_GK2) {
        Path = Stem() + ".GR";
        ImageFileData = std::move(gr);
        DataLoaded = true;
        DrawFrames(AuxPal, dat);
    }
}

std::string WeaponsLoader::Stem() {
    return std::string("DATA") + sep + (_RES == GAME_GK2 ? "WEAP" : "WEAPONS");
}

void WeaponsLoader::ReadAnimData(int auxPalIndex) {
    const std::string stem = Stem();
    std::vector<uint8_t> dat;
    Path = stem + ".GR";
    // The .GR file is not loaded when the .DAT file fails, and DrawFrames runs only with both.
    if (!ReadStreamFile(GameModel::CurrentModel().BasePath + stem + ".DAT", dat) || !LoadImageFile()) {
        engine::Logf("{}: the weapon frames cannot be read without their .DAT and .GR files", stem);
        return;
    }
    DrawFrames(auxPalIndex, dat);
}

namespace {
HM_NO_COVERAGE bool AllZero(const uint8_t* begin, const uint8_t* end) {
    return std::all_of(begin, end, [](uint8_t p) { return p == 0; });
}
} // namespace

void WeaponsLoader::DrawFrames(int auxPalIndex, std::span<const uint8_t> dat) {
    const bool gk2 = _RES == GAME_GK2;
    const std::string stem = Stem();
    const std::string& base = GameModel::CurrentModel().BasePath;
    const std::vector<uint8_t>& gr = ImageFileData;
    const auto size = static_cast<int64_t>(gr.size());
    int frames = kFramesGK2;
    // Frames whose offset entry lies past the end of the file are not there (the entry would read as offset 0,
    // the set's header).
    const int64_t fits = std::max<int64_t>(0, (size - 3) / 4);
    // Offsets start at byte 3 and take 4 bytes each, so a file of 43 bytes has room for 10. For
    // GK2 the cache still gets a slot for every frame, and those from listed on stay null.
    int listed = static_cast<int>(std::min<int64_t>(fits, kFramesGK2));
    if (gk2 && listed < kFramesGK2) {
        engine::Logf("{}.GR: offsets for {} of the {} frames; the rest are missing", stem, listed, kFramesGK2);
    }
    if (!gk2) {
        frames = static_cast<int>(getValAtAddress(gr, 1, 16));
        // The announced count is cut to the offsets present, so the loop never asks for an entry
        // past the end of the file.
        if (frames > fits) {
            engine::Logf("{}.GR: {} frames announced, the file holds offsets for {}", stem, frames, fits);
            frames = static_cast<int>(fits);
        }
        if (frames > kPositionSlots) {
            engine::Logf("{}.GR: {} frames; frames from {} on have no position and are not drawn", stem, frames,
                         kPositionSlots);
        }
        if (static_cast<int64_t>(dat.size()) < 56 * 8) {
            engine::Logf("{}.DAT: {} bytes of the 448 positions; the missing ones read as 0", stem, dat.size());
        }
        listed = frames;
    }
    const int canvasW = gk2 ? kCanvasWidthGK2 : kCanvasWidthGK1;
    const int canvasH = gk2 ? kCanvasHeightGK2 : kCanvasHeightGK1;
    const Palette aux = PaletteLoader::LoadAuxilaryPal(base + stem + ".CM", StorePalette(PaletteNo), auxPalIndex);
    // The one slot beyond the frames is never filled.
    ImageCache.assign(static_cast<size_t>(frames) + 1, nullptr);
    std::vector<uint8_t> canvas(static_cast<size_t>(canvasW * canvasH));
    std::vector<uint8_t> nibbles;
    // A damaged offset table can name one record for many frames: each record and place is drawn once.
    std::map<std::tuple<int64_t, int, int>, TexturePtr> drawn;

    for (int n = 0; n < listed; ++n) {
        int X = 0;
        int Y = 0;
        if (gk2) {
            // A negative index marks a frame that has no position in the .DAT data; its slot stays
            // null.
            if (XIndex[static_cast<size_t>(n)] < 0) {
                continue;
            }
            X = ReadByte(dat, XIndex[static_cast<size_t>(n)]);
            Y = ReadByte(dat, YIndex[static_cast<size_t>(n)]);
        } else if (n >= kPositionSlots) {
            continue;
        } else if (n < kPlacedFramesGK1) {
            // Positions come in groups of 56 bytes, 28 X values and then 28 Y values: frame 30 has
            // its X at byte 58 and its Y at byte 86. Frames from kPlacedFramesGK1 on keep X and Y
            // at 0, which puts their first row just below the canvas, so they come out blank.
            X = ReadByte(dat, 56 * (n / 28) + n % 28);
            Y = ReadByte(dat, 56 * (n / 28) + 28 + n % 28);
        }
        const int64_t offset = getValAtAddress(gr, 3 + 4 * static_cast<int64_t>(n), 32);
        // The 6 bytes of the record's header must lie in the file, since the width, height and
        // length are read from them next.
        if (offset < 0 || offset + 6 > size) {
            engine::Logf("{}.GR: frame {} at {} lies outside the file of {} bytes", stem, n, engine::Hex(offset), size);
            continue;
        }
        const int width = gr[static_cast<size_t>(offset + 1)];
        const int height = gr[static_cast<size_t>(offset + 2)];
        const int64_t datalen = ReadWord(gr, offset + 4);
        // Frames of five units or fewer are blank wherever they are placed; so is any frame that leaves every
        // pixel of the canvas at index 0, and all blank frames share one image.
        const auto blankKey = std::make_tuple(int64_t{-1}, 0, 0);
        // The place is part of the key because one record drawn at two positions gives two
        // different images.
        const auto key = datalen > 5 ? std::make_tuple(offset, X, Y) : blankKey;
        if (const auto it = drawn.find(key); it != drawn.end()) {
            ImageCache[static_cast<size_t>(n)] = it->second;
            continue;
        }
        // The canvas is reused, so the previous frame's pixels must be wiped before a smaller
        // frame is drawn.
        std::memset(canvas.data(), 0, canvas.size());
        bool blank = true;
        if (datalen > 5) {
            // Units past the data read as 0 in the decoder: the buffer holds only the units the file has, and
            // the decoder stops where nothing but those zeros is left.
            const int64_t present = 2 * (size - offset - 6);
            nibbles.assign(static_cast<size_t>(std::min(datalen + 1, present)), 0);
            // The length counts units of 4 bits, two to a byte, and an odd length is rounded up: 9
            // units take 5 bytes and a buffer of 10 units, fewer if the file ends sooner.
            GRLoader::copyNibbles(gr, nibbles, (datalen + 1) / 2, offset + 6);
            const auto pixels = DecodeRLEBitmap(nibbles, datalen, width, height, 4);
            // Frame rows count from its top; its top edge lies Y rows above the canvas's bottom.
            const int firstX = std::max(0, -X);
            // A frame 20 wide placed 10 columns short of the right edge gets endX = 10, so only
            // its left half is copied. If no column is left, the row loop does not run and the
            // canvas stays blank.
            const int endX = std::min(width, canvasW - X);
            for (int y = 0; y < height && endX > firstX; ++y) {
                // With Y = 50 the frame's row 0 lands 50 rows above the bottom end of the canvas
                // and its row 49 on the last line. Rows from 50 on are dropped.
                const int row = canvasH - Y + y;
                if (row < 0 || row >= canvasH) {
                    continue;
                }
                const auto from = pixels.begin() + y * width + firstX;
                std::copy_n(from, endX - firstX, canvas.begin() + row * canvasW + X + firstX);
                // Only pixels that reach the canvas are tested, so a frame whose visible part is
                // empty counts as blank. After the first pixel other than 0 the test is no longer
                // run.
                blank = blank && AllZero(&*from, &*from + (endX - firstX));
            }
        }
        if (const auto it = drawn.find(blankKey); blank && it != drawn.end()) {
            ImageCache[static_cast<size_t>(n)] = it->second;
            // The frame's own key is stored too, so that a later frame with the same record and
            // place is found without decoding again.
            drawn.emplace(key, it->second);
            continue;
        }
        ImageCache[static_cast<size_t>(n)] =
            Image(canvas, 0, canvasW, canvasH, stem + "_" + std::to_string(n), aux, true, false);
        drawn.emplace(key, ImageCache[static_cast<size_t>(n)]);
        // The first blank image becomes the shared one. For a frame of five units or fewer the key
        // already is blankKey, and the second emplace changes nothing.
        if (blank) {
            drawn.emplace(blankKey, ImageCache[static_cast<size_t>(n)]);
        }
    }
}

} // namespace Hollowmark
