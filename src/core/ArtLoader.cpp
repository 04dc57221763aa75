/*
 * Turns byte grids of palette indices into textures and unpacks the two codings such grids can
 * arrive in. The decoders fill plain index buffers; Image then maps a buffer to colours through a
 * palette, which StorePalette can supply from the world controller's store. Bad sizes, bad offsets
 * and input that ends early are met by clamping, by stopping or by a placeholder texture. The
 * drawing and decoding functions are static and keep no picture data between calls, while
 * LoadImageFile changes the object it is called on. Texture rows run from the bottom up, so Image
 * reverses the row order of its input.
 */
#include "core/ArtLoader.h"

#include "core/GameModel.h"
#include "core/NoCoverage.h"
#include "core/Palette.h"
#include "core/PaletteLoader.h"
#include "world/GameWorldController.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace Hollowmark {

std::string ArtLoader::ReplacementFolder(const std::string& relativePath) {
    std::string folder = WithSeparators(relativePath);
    // Dots are replaced anywhere in the relative path, directory names included. BasePath is added
    // afterwards and so keeps its own dots.
    std::replace(folder.begin(), folder.end(), '.', '_');
    return GameModel::CurrentModel().BasePath + folder;
}

// The byte count is capped at 2^32 before it is multiplied, so the budget stays near 2^38 at most
// and cannot overflow int64_t. An input of 1,000 bytes gets 1,000 * 64 + 4,194,304 = 4,258,304
// pixels.
ArtLoader::PixelBudget::PixelBudget(size_t inputBytes, std::string inputName)
    : left_(static_cast<int64_t>(std::min<size_t>(inputBytes, size_t{1} << 32)) * kPixelsPerByte + kMargin),
      name_(std::move(inputName)) {}

bool ArtLoader::PixelBudget::Take(int64_t pixels, int image) {
    if (pixels <= left_) {
        // A negative count passes the test above; taking it as 0 keeps it from enlarging the
        // budget. A refusal leaves left_ unchanged, so a smaller image asked for later can still
        // fit.
        left_ -= std::max<int64_t>(pixels, 0);
        return true;
    }
    if (!reported_) {
        reported_ = true;
        engine::LogErrorf("{}: image {} of {} pixels passes what the data can hold ({} pixels left); images past "
                          "that are not drawn",
                          name_, image, pixels, left_);
    }
    return false;
}

namespace {

using engine::Color32;

// Indices drawn with fixed colours when transfer colours are on, whatever the palette holds.
constexpr std::array<std::pair<int, Color32>, 8> kTransferColours{{
    {240, {252, 56, 76, 40}},
    {249, {252, 56, 76, 40}},
    {244, {92, 92, 252, 40}},
    {248, {96, 172, 84, 40}},
    {251, {4, 4, 4, 40}},
    {253, {4, 4, 4, 40}},
    {252, {204, 204, 220, 40}},
}};

// Gives a colour for each of the 256 values a byte can hold, which lets the pixel loops index the
// table without a range check.
std::array<Color32, 256> ColourTable(const Palette& pal, bool Alpha, bool useXFER) {
    std::array<Color32, 256> table;
    const uint8_t alpha = Alpha ? 255 : 0;
    const size_t n = std::min<size_t>(static_cast<size_t>(pal.NoOfEntries()), table.size());
    for (size_t i = 0; i < n; ++i) {
        table[i] = {pal.red[i], pal.green[i], pal.blue[i], alpha};
    }
    // A palette shorter than 256 entries is completed with black at the common alpha, so an index
    // it lacks still has a defined colour.
    std::fill(table.begin() + static_cast<ptrdiff_t>(n), table.end(), Color32{0, 0, 0, alpha});
    // Index 0 is see-through even when Alpha is set. This has to come after the two fills above,
    // which both may write entry 0.
    table[0].a = 0;
    if (useXFER) {
        for (const auto& [index, colour] : kTransferColours) {
            // Seven pairs are listed in an array of eight, so the last one is value-initialised
            // and carries index 0. Skipping it keeps the clear entry 0 set above.
            if (index != 0) {
                table[static_cast<size_t>(index)] = colour;
            }
        }
    }
    return table;
}

// Reads units of 4 or 5 bits, most significant bit first, within a unit budget and the file's end.
class UnitReader {
public:
    // start is a byte offset and is held as a bit position, while budget counts units, not bytes.
    UnitReader(std::span<const uint8_t> bytes, int64_t start, int bits, int64_t budget)
        : bytes_(bytes), bit_(start * 8), bits_(bits), budget_(budget) {}

    bool Next(int& unit) {
        // The last test rounds up to the bytes the unit touches. A 5-bit unit at bit 5 needs (5 +
        // 5 + 7) / 8 = 2 bytes, so a one-byte input refuses it and bytes_[at + 1] below stays in
        // range.
        if (read_ >= budget_ || bit_ < 0 || (bit_ + bits_ + 7) / 8 > static_cast<int64_t>(bytes_.size())) {
            return false;
        }
        const auto at = static_cast<size_t>(bit_ / 8);
        const int shift = static_cast<int>(bit_ % 8);
        unsigned window = static_cast<unsigned>(bytes_[at]) << 8;
        if (shift + bits_ > 8) {
            window |= bytes_[at + 1];
        }
        // The unit sits in a 16-bit window whose high byte is the current one. For 5 bits at shift
        // 5 the window moves right by 16 - 5 - 5 = 6, which leaves three bits of the first byte
        // above two of the second.
        unit = static_cast<int>((window >> (16 - shift - bits_)) & ((1u << bits_) - 1));
        bit_ += bits_;
        ++read_;
        return true;
    }

    // One, three or six units; the factor is 16 whatever the unit width.
    bool Count(int& count) {
        // A zero unit announces the next longer form. Units 7 give 7; units 0, 2, 5 give 2 * 16 +
        // 5 = 37; units 0, 0, 0, 1, 2, 3 give (1 * 16 + 2) * 16 + 3 = 291.
        int u1 = 0, u2 = 0, u3 = 0, u4 = 0, u5 = 0, u6 = 0;
        if (!Next(u1)) {
            return false;
        }
        if (u1 != 0) {
            count = u1;
            return true;
        }
        if (!Next(u2) || !Next(u3)) {
            return false;
        }
        count = u2 * 16 + u3;
        if (count != 0) {
            return true;
        }
        if (!Next(u4) || !Next(u5) || !Next(u6)) {
            return false;
        }
        // Six zero units end here with a count of 0 and still report success, so a caller can
        // receive 0.
        count = (u4 * 16 + u5) * 16 + u6;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    int64_t bit_;
    int bits_;
    int64_t budget_;
    int64_t read_ = 0;
};

// A unit with no entry in auxpal becomes index 0, and an entry is cut to its low 8 bits.
uint8_t AuxEntry(std::span<const int> auxpal, int unit) {
    return unit >= 0 && static_cast<size_t>(unit) < auxpal.size() ? static_cast<uint8_t>(auxpal[unit]) : 0;
}

// True when entry i is (i, i, i) for every one of the 256 indices: the palette-index textures of the level, whose
// colours the compiler can then work out many at a time instead of looking each up.
bool IsGreyRamp(const Palette& pal) {
    static const std::array<uint8_t, 256> ramp = [] {
        std::array<uint8_t, 256> values{};
        std::iota(values.begin(), values.end(), uint8_t{0});
        return values;
    }();
    auto same = [](const std::vector<uint8_t>& channel) {
        // The four-iterator form of std::equal also compares lengths, so a channel with more or
        // fewer than 256 entries is not a ramp.
        return std::equal(channel.begin(), channel.end(), ramp.begin(), ramp.end());
    };
    return same(pal.red) && same(pal.green) && same(pal.blue);
}

// The grey ramp's colours: index 0 clear black, every other index i (i, i, i) with the given alpha.
HM_NO_COVERAGE Color32* GreyColours(const uint8_t* in, const uint8_t* end, Color32* out, uint8_t alpha) {
    const auto n = static_cast<size_t>(end - in);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t v = in[i];
        // Clearing the alpha of index 0 matches what ColourTable does, so a grey palette looks the
        // same on either route through Image.
        out[i] = Color32{v, v, v, v != 0 ? alpha : uint8_t{0}};
    }
    return out + n;
}

// StorePalette returns a reference, so its fallback has to outlive the call; the static is built
// on first use and then shared.
const Palette& BlackPalette() {
    static const Palette black;
    return black;
}

} // namespace

// Path has to be set before the call and is taken relative to BasePath. DataLoaded reflects the
// latest read, not an earlier success.
bool ArtLoader::LoadImageFile() {
    DataLoaded = ReadStreamFile(GameModel::CurrentModel().BasePath + Path, ImageFileData);
    return DataLoaded;
}

// colours needs 256 entries, since an input byte is used as the index without a check, and out
// needs room for end - in colours.
HM_NO_COVERAGE engine::Color32* ArtLoader::LookUpColours(const uint8_t* in, const uint8_t* end, engine::Color32* out,
                                                         const engine::Color32* colours) {
    // Four at a time: the loop's own count and branch cost as much as a lookup.
    for (; end - in >= 4; in += 4, out += 4) {
        out[0] = colours[in[0]];
        out[1] = colours[in[1]];
        out[2] = colours[in[2]];
        out[3] = colours[in[3]];
    }
    while (in != end) {
        *out++ = colours[*in++];
    }
    return out;
}

// The base class knows no picture format, so both forms give a placeholder unless a reader
// overrides them.
ArtLoader::TexturePtr ArtLoader::LoadImageAt(int) {
    return Placeholder();
}

ArtLoader::TexturePtr ArtLoader::LoadImageAt(int, bool) {
    return Placeholder();
}

ArtLoader::TexturePtr ArtLoader::Placeholder(int width, int height) {
    return engine::Texture2D::Create(width, height);
}

ArtLoader::TexturePtr ArtLoader::Image(std::span<const uint8_t> databuffer, int64_t dataOffSet, int width, int height,
                                       const std::string& imageName, const Palette& pal, bool Alpha) {
    return Image(databuffer, dataOffSet, width, height, imageName, pal, Alpha, false);
}

ArtLoader::TexturePtr ArtLoader::Image(std::span<const uint8_t> databuffer, int64_t dataOffSet, int width, int height,
                                       const std::string& imageName, const Palette& pal, bool Alpha, bool useXFER) {
    // The test comes before any allocation and limits a picture to 1024 x 1024 = 1,048,576 pixels.
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
        engine::Logf("Image {}: size {}x{} cannot be drawn", imageName, width, height);
        return Placeholder();
    }
    // The grey shortcut computes colours straight from the indices. Transfer colours would replace
    // some of them, so it is taken only without useXFER; the table then serves just for its entry
    // 0, the padding below.
    const bool grey = !useXFER && IsGreyRamp(pal);
    const uint8_t greyAlpha = Alpha ? 255 : 0;
    const auto table = grey ? std::array<Color32, 256>{} : ColourTable(pal, Alpha, useXFER);
    const auto w = static_cast<size_t>(width);
    auto texture = engine::Texture2D::Create(width, height);
    const std::span<Color32> pixels = texture->GetPixelData();
    const auto size = static_cast<int64_t>(databuffer.size());
    for (int r = 0; r < height; ++r) {
        // The part of the row inside the buffer is looked up; the rest is index 0.
        const int64_t from = dataOffSet + static_cast<int64_t>(height - 1 - r) * width;
        // Clamping both ends keeps the row inside the buffer. With width 4, height 3, offset 10
        // and 20 bytes, texture row 0 starts at 10 + 2 * 4 = 18, so bytes 18 and 19 are looked up
        // and the other two pixels are padded.
        const int64_t first = std::clamp<int64_t>(from, 0, size);
        const int64_t end = std::clamp<int64_t>(from + width, 0, size);
        Color32* out = pixels.data() + static_cast<size_t>(r) * w;
        Color32* const rowEnd = out + w;
        if (first > from) {
            // The minimum matters when the whole row lies before the buffer: the gap is then wider
            // than the row, and an uncapped fill would run into the next one.
            out = std::fill_n(out, std::min<int64_t>(first - from, width), table[0]);
        }
        if (end > first) {
            const uint8_t* in = databuffer.data() + first;
            out = grey ? GreyColours(in, databuffer.data() + end, out, greyAlpha)
                       : LookUpColours(in, databuffer.data() + end, out, table.data());
        }
        std::fill(out, rowEnd, table[0]);
    }
    texture->name = imageName;
    texture->filterMode = engine::FilterMode::Point;
    texture->Apply();
    return texture;
}

void ArtLoader::kd_image_decode_rle(std::span<const uint8_t> FileIn, std::span<uint8_t> pixels, int bits,
                                    int64_t datalen, int64_t maxpix, int64_t addr_ptr, std::span<const int> auxpal) {
    if (bits != 4 && bits != 5) {
        engine::Logf("kd_image_decode_rle: units of {} bits", bits);
        return;
    }
    // An offset equal to the file size is let through; the first read then fails and no pixel is
    // written.
    if (addr_ptr < 0 || addr_ptr > static_cast<int64_t>(FileIn.size())) {
        engine::Logf("kd_image_decode_rle: frame at {} lies outside the file of {} bytes", engine::Hex(addr_ptr),
                     FileIn.size());
        return;
    }
    // From here on maxpix is also the bound for writes into pixels, so the loops below need only
    // compare against it.
    maxpix = std::clamp<int64_t>(maxpix, 0, static_cast<int64_t>(pixels.size()));
    UnitReader units(FileIn, addr_ptr, bits, datalen);
    int64_t written = 0;
    int repeatCounter = 0;
    // The stream alternates between a repeated value and a literal run. RepeatStart reads a count
    // and picks the next step, Repeat writes one value count times, and RunStart copies units one
    // by one.
    enum class State { RepeatStart, Repeat, RunStart } state = State::RepeatStart;
    int count = 0;
    while (written < maxpix) {
        switch (state) {
        case State::RepeatStart:
            if (!units.Count(count)) {
                return;
            }
            // At this point 1 and 2 are commands, not lengths: 1 goes directly to a literal run,
            // and 2 announces several repeats in a row.
            if (count == 1) {
                state = State::RunStart;
            } else if (count == 2) {
                if (!units.Count(count)) {
                    return;
                }
                // The state stays RepeatStart, so the next count belongs to the first repeat of
                // the series. A second count of 3 sets the counter to 2: the first two repeats
                // lower it and return to RepeatStart, and the third finds 0 and moves on to a
                // literal run.
                repeatCounter = count - 1;
            } else {
                state = State::Repeat;
            }
            break;
        case State::Repeat: {
            int unit = 0;
            if (!units.Next(unit)) {
                return;
            }
            const uint8_t value = AuxEntry(auxpal, unit);
            // A repeat longer than the space left is cut, and the outer loop then ends.
            const int64_t n = std::min<int64_t>(count, maxpix - written);
            std::fill_n(pixels.begin() + written, n, value);
            written += n;
            if (repeatCounter == 0) {
                state = State::RunStart;
            } else {
                --repeatCounter;
                state = State::RepeatStart;
            }
            break;
        }
        case State::RunStart:
            if (!units.Count(count)) {
                return;
            }
            for (int k = 0; k < count && written < maxpix; ++k) {
                int unit = 0;
                if (!units.Next(unit)) {
                    return;
                }
                pixels[static_cast<size_t>(written++)] = AuxEntry(auxpal, unit);
            }
            state = State::RepeatStart;
            break;
        }
    }
}

// Four entry values are replaced by a number built from the nibble itself, which passes 255 and so
// needs 16 bits. An entry of 240 at nibble 3 gives 3 + 384 = 387, while an entry of 17 gives 17. A
// nibble outside auxpal counts as entry 0.
uint16_t ArtLoader::getActualAuxPalVal(std::span<const int> auxpal, int nibble) {
    const int entry = nibble >= 0 && static_cast<size_t>(nibble) < auxpal.size() ? auxpal[nibble] : 0;
    switch (entry) {
    case 240:
        return static_cast<uint16_t>(nibble + 384);
    case 244:
        return static_cast<uint16_t>(nibble + 640);
    case 248:
        return static_cast<uint16_t>(nibble + 768);
    case 252:
        return static_cast<uint16_t>(nibble + 896);
    default:
        return static_cast<uint16_t>(entry);
    }
}

void ArtLoader::UncompressBitmap(std::span<const uint8_t> chunk_bits, int64_t chunk_ptr, std::vector<uint8_t>& outbits,
                                 int64_t numbits) {
    numbits = std::max<int64_t>(numbits, 0);
    // Earlier contents are dropped and the buffer is zeroed up front, because the skip operations
    // only move p and rely on the zeros already there.
    outbits.assign(static_cast<size_t>(numbits), 0);
    const auto size = static_cast<int64_t>(chunk_bits.size());
    auto byteAt = [&](int64_t at) { return chunk_bits[static_cast<size_t>(at)]; };
    // Copies up to n input bytes from `from`, never past either end; gives the number copied.
    auto copy = [&](int64_t from, int64_t& p, int64_t n) {
        // Callers have checked the operation's own bytes, so from is at most size and a copy of 0
        // bytes at the very end is valid.
        n = std::max<int64_t>(0, std::min({n, numbits - p, size - from}));
        std::copy_n(chunk_bits.begin() + from, n, outbits.begin() + p);
        p += n;
        return n;
    };
    int64_t p = 0;
    int64_t in = chunk_ptr;
    while (p < numbits) {
        if (in < 0 || in >= size) {
            return;
        }
        // The first byte picks the operation. 0, 5, 9 writes five nines; 3 copies the next three
        // bytes; 130 leaves 130 - 128 = 2 elements at zero; 128 is followed by two more bytes.
        const int b = byteAt(in);
        if (b == 0) {
            if (in + 2 >= size) {
                return;
            }
            const int64_t n = std::min<int64_t>(byteAt(in + 1), numbits - p);
            std::fill_n(outbits.begin() + p, n, byteAt(in + 2));
            p += n;
            in += 3;
        } else if (b < 128) {
            const int64_t copied = copy(in + 1, p, b);
            if (copied < b && p < numbits) {
                return; // the input ran out inside the literal
            }
            in += 1 + copied;
        } else if (b > 128) {
            // This may carry p past numbits, which is harmless because the loop condition is
            // tested before p is used again.
            p += b - 128;
            in += 1;
        } else {
            if (in + 2 >= size) {
                return;
            }
            const int lo = byteAt(in + 1);
            const int hi = byteAt(in + 2);
            if (lo == 0) {
                return;
            }
            in += 3;
            if (hi < 128) {
                // With lo 44 and hi 1 this skips 44 + 256 = 300 elements, further than the
                // one-byte form can reach.
                p += lo + hi * 256;
            } else {
                const int64_t copied = copy(in, p, lo);
                if (copied < lo && p < numbits) {
                    return;
                }
                in += copied;
            }
        }
    }
}

ArtLoader::TexturePtr ArtLoader::CreateBlankImage(int ImgWidth, int ImgHeight) {
    if (ImgWidth < 1 || ImgHeight < 1 || ImgWidth > kMaxImageSide || ImgHeight > kMaxImageSide) {
        engine::Logf("CreateBlankImage: size {}x{} cannot be made", ImgWidth, ImgHeight);
        return Placeholder();
    }
    auto texture = engine::Texture2D::Create(ImgWidth, ImgHeight);
    texture->Fill(StorePalette(0).ColorAtPixel(0, true));
    texture->Apply();
    return texture;
}

// The destination is left untouched and the caller gets a new texture. A null source gives a plain
// copy, whereas a null destination gives a placeholder.
ArtLoader::TexturePtr ArtLoader::InsertImage(const TexturePtr& srcImg, const TexturePtr& dstImg, int CornerX,
                                             int CornerY) {
    if (!dstImg) {
        engine::Log("InsertImage: no destination image");
        return Placeholder();
    }
    auto result = engine::Texture2D::Create(dstImg->width(), dstImg->height());
    result->SetPixels32(dstImg->GetPixels32());
    if (srcImg) {
        const int w = dstImg->width();
        const int h = dstImg->height();
        const auto& src = srcImg->GetPixels32();
        auto pixels = result->GetPixels32();
        for (int j = 0; j < srcImg->height(); ++j) {
            // The corner counts from texture row 0, the bottom of the picture, so a larger CornerY
            // places the source higher. Negative corners crop: with CornerX -2 the source columns
            // 0 and 1 are dropped and column 2 lands at x 0.
            const int y = CornerY + j;
            if (y < 0 || y >= h) {
                continue;
            }
            for (int i = 0; i < srcImg->width(); ++i) {
                const int x = CornerX + i;
                if (x >= 0 && x < w) {
                    pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                        src[static_cast<size_t>(j) * static_cast<size_t>(srcImg->width()) + static_cast<size_t>(i)];
                }
            }
        }
        result->SetPixels32(pixels);
    }
    result->filterMode = engine::FilterMode::Point;
    result->Apply();
    return result;
}

ArtLoader::TexturePtr ArtLoader::rotateTexture(const TexturePtr& originalTexture, bool clockwise) {
    if (!originalTexture) {
        engine::Log("rotateTexture: no image");
        return Placeholder();
    }
    const int W = originalTexture->width();
    const int H = originalTexture->height();
    auto rotated = engine::Texture2D::Create(H, W);
    const auto& src = originalTexture->GetPixels32();
    std::vector<Color32> pixels(src.size());
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Rows count upwards, so a clockwise turn sends (x, y) to (y, W - 1 - x). In a 3 x 2
            // image the bottom left pixel (0, 0) moves to (0, 2), the top left of the 2 x 3
            // result.
            const int nx = clockwise ? y : H - 1 - y;
            const int ny = clockwise ? W - 1 - x : x;
            pixels[static_cast<size_t>(ny) * static_cast<size_t>(H) + static_cast<size_t>(nx)] =
                src[static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x)];
        }
    }
    rotated->SetPixels32(pixels);
    rotated->Apply();
    return rotated;
}

PaletteLoader* ArtLoader::PaletteStore() {
    auto* world = GameWorldController::instance;
    return world ? world->palLoader.get() : nullptr;
}

// The result refers into the store itself, so it must not be kept beyond the life of the store's
// palette list.
const Palette& ArtLoader::StorePalette(int paletteNo) {
    PaletteLoader* store = PaletteStore();
    if (store == nullptr || store->Palettes.empty()) {
        engine::Logf("No palette store for palette {}: drawn black", paletteNo);
        return BlackPalette();
    }
    if (paletteNo < 0 || static_cast<size_t>(paletteNo) >= store->Palettes.size()) {
        engine::Logf("Palette {} is not in the store: palette 0 used", paletteNo);
        return store->Palettes[0];
    }
    return store->Palettes[static_cast<size_t>(paletteNo)];
}

} // namespace Hollowmark
