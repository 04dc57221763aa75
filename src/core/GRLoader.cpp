/*
 * Turns numbered image sets, and the object art of Voltan, into textures and sprites. An image set
 * is read at construction, but its images are decoded one at a time on first request: LoadImageAt
 * looks in ImageCache, DecodeImage finds the record by its offset, and DrawRecord unpacks it by
 * kind. Voltan art takes another path and is drawn completely by its constructor. Both paths share
 * ImageCache, indexed by image number, and drawnAt_, keyed by offset, so records named twice are
 * drawn once. Sizes and offsets come from the data, so they are checked against its length and a
 * pixel budget before pixels are drawn.
 */
#include "core/GRLoader.h"

#include "core/DataLoader.h"
#include "core/GameModel.h"
#include "core/Palette.h"
#include "core/PaletteLoader.h"
#include "core/TGALoader.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cctype>

namespace Hollowmark {

// Builds a new 1x1 sprite on each call, with the same {0.5f, 0.0f} argument as RequestSprite's
// real sprites.
std::shared_ptr<engine::Sprite> GRLoader::NullSprite() {
    auto texture = engine::Texture2D::Create(1, 1);
    texture->name = "Common/null";
    auto sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, 1, 1}, {0.5f, 0.0f});
    sprite->name = "Common/null";
    return sprite;
}

namespace {

// The length test must come first: with a longer tail the unsigned subtraction would wrap and
// compare would throw.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// Counts up from 1, so the first caller does not get 0.
uint64_t GRLoader::NextSerial() {
    static uint64_t made = 0;
    return ++made;
}

GRLoader::GRLoader(int File) : GRLoader(File, 0) {}

// Reads the file at once. If that fails the loader is still usable, and LoadImageAt answers with
// placeholders.
GRLoader::GRLoader(int File, int PalToUse) {
    AuxPalPath = WithSeparators(AuxPalPath);
    FileToLoad = File;
    PaletteNo = static_cast<int16_t>(PalToUse);
    LoadImageFile();
}

// Takes the file's bytes from the caller instead of reading them. The set number still matters:
// its path names the images in logs and labels and locates the replacement folder, so an unknown
// number drops the bytes.
GRLoader::GRLoader(int File, int PalToUse, std::vector<uint8_t> fileData) {
    AuxPalPath = WithSeparators(AuxPalPath);
    FileToLoad = File;
    PaletteNo = static_cast<int16_t>(PalToUse);
    const std::string path = FilePath();
    if (path.empty()) {
        engine::Logf("GRLoader: there is no image set number {}", FileToLoad);
        return;
    }
    ImageFileData = std::move(fileData);
    UseImageFile(path);
}

GRLoader::GRLoader(const std::string& FileName, int ChunkNo) {
    AuxPalPath = WithSeparators(AuxPalPath);
    // Set before anything can fail, so that after an early return LoadImageAt gives a placeholder
    // and does not try to load a numbered set.
    voltanArt_ = true;
    const std::string& base = GameModel::CurrentModel().BasePath;
    if (!ReadStreamFile(base + FileName, ImageFileData)) {
        engine::Log("Unable to load " + DataFilePath(base + FileName));
        return;
    }
    DataLoader::Chunk chunk;
    if (!DataLoader::LoadChunk(ImageFileData, ChunkNo, chunk) ||
        (chunk.chunkContentType != 17 && chunk.chunkContentType != 2)) {
        return;
    }
    // The chunk is a local and ends with this constructor, so each image has to be drawn now;
    // nothing could be decoded from it later.
    LoadVoltanArt(chunk.data);
}

// An empty string means there is no such set; callers test for it before building a path.
std::string GRLoader::FilePath() const {
    return FileToLoad >= 0 && static_cast<size_t>(FileToLoad) < pathGR.size() ? pathGR[FileToLoad] : "";
}

std::string GRLoader::ImageLabel(int index) const {
    return (voltanArt_ ? std::string("OBJART") : FilePath()) + "_" + std::to_string(index);
}

bool GRLoader::LoadImageFile() {
    const std::string& base = GameModel::CurrentModel().BasePath;
    const std::string path = FilePath();
    if (path.empty()) {
        engine::Logf("GRLoader: there is no image set number {}", FileToLoad);
        return false;
    }
    if (!ReadStreamFile(base + path, ImageFileData)) {
        engine::Log("Unable to load " + DataFilePath(base + path));
        DataLoaded = false;
        // Remembered so that LoadImageAt does not go back to the disk for each image requested
        // from a file that could not be read.
        readFailed_ = true;
        return false;
    }
    return UseImageFile(path);
}

// Prepares the bytes in ImageFileData for use: sets the budget, counts the images and fills the
// cache with any replacement pictures. Records themselves are not decoded here.
bool GRLoader::UseImageFile(const std::string& path) {
    const std::string& base = GameModel::CurrentModel().BasePath;
    const std::string modFolder = ReplacementFolder(path);
    if (engine::files::IsDirectory(modFolder)) {
        LoadMod = true;
    }
    DataLoaded = true;
    budget_ = PixelBudget(ImageFileData.size(), base + path);
    // Offsets have meaning only within one file, so textures remembered for earlier bytes must not
    // answer for these.
    drawnAt_.clear();
    const auto size = static_cast<int64_t>(ImageFileData.size());
    NoOfImages = static_cast<int>(getValAtAddress(ImageFileData, 1, 16));
    // The header is 3 bytes, with the count in bytes 1 and 2, followed by one 4-byte offset per
    // image. A file of 103 bytes can hold (103 - 3) / 4 = 25 offsets, so a count of 40 is cut to
    // 25.
    const int64_t fits = std::max<int64_t>(0, (size - 3) / 4);
    if (NoOfImages > fits) {
        engine::Logf("{}: {} images announced, the file holds offsets for {}", path, NoOfImages, fits);
        NoOfImages = static_cast<int>(fits);
    }
    ImageCache.assign(static_cast<size_t>(NoOfImages), nullptr);
    if (LoadMod) {
        for (int i = 0; i < NoOfImages; ++i) {
            // Replacements are named by three-digit index, so image 7 is 007.tga. One placed in
            // the cache here is found by LoadImageAt before the record in the file is looked at.
            const std::string file = fmt::format("{}{}{:03}.tga", modFolder, sep, i);
            if (engine::files::IsFile(file)) {
                ImageCache[static_cast<size_t>(i)] = TGALoader::LoadTGA(file);
            }
        }
    }
    ImageFileDataLoaded = true;
    return true;
}

ArtLoader::TexturePtr GRLoader::LoadImageAt(int index) {
    return LoadImageAt(index, true);
}

// Returns the cached texture if there is one, else decodes and caches it. The cache is keyed by
// index alone, so an image keeps the Alpha it was first drawn with. Failures give a placeholder
// that is not cached.
ArtLoader::TexturePtr GRLoader::LoadImageAt(int index, bool Alpha) {
    const bool inCache = index >= 0 && static_cast<size_t>(index) < ImageCache.size();
    if (ImageFileDataLoaded && inCache && ImageCache[static_cast<size_t>(index)]) {
        return ImageCache[static_cast<size_t>(index)];
    }
    if (voltanArt_) {
        return Placeholder(); // Voltan art is drawn whole at construction; what is missing stays missing
    }
    if (!ImageFileDataLoaded) {
        if (readFailed_ || !LoadImageFile()) {
            return Placeholder();
        }
        // The load just done may have put a replacement picture in this slot, which wins over the
        // file's own record.
        if (index >= 0 && static_cast<size_t>(index) < ImageCache.size() && ImageCache[static_cast<size_t>(index)]) {
            return ImageCache[static_cast<size_t>(index)];
        }
    }
    if (index < 0 || index >= NoOfImages) {
        engine::Logf("{}: no image {} of {}", FilePath(), index, NoOfImages);
        return Placeholder();
    }
    // DrawRecord clears this when what it returns is only a placeholder, which must stay out of
    // both ImageCache and drawnAt_.
    bool keep = true;
    auto texture = DecodeImage(index, Alpha, keep);
    if (!texture) {
        return Placeholder();
    }
    if (keep) {
        ImageCache[static_cast<size_t>(index)] = texture;
    }
    return texture;
}

ArtLoader::TexturePtr GRLoader::DecodeImage(int index, bool Alpha, bool& keep) {
    const std::span<const uint8_t> file = ImageFileData;
    const auto size = static_cast<int64_t>(file.size());
    const int64_t offset = getValAtAddress(file, 3 + 4 * static_cast<int64_t>(index), 32);
    // Leaves at least two bytes from the offset on, so the kind byte can be read: in a file of 100
    // bytes, 98 passes and 99 does not.
    if (offset < 0 || offset >= size - 1) {
        engine::Logf("{}: image {} at {} lies outside the file of {} bytes", FilePath(), index, engine::Hex(offset),
                     size);
        return nullptr;
    }
    // Several indices may name the same offset. They share one texture, labelled with the index
    // drawn first, and the budget is asked only for that first drawing.
    if (const auto drawn = drawnAt_.find(offset); drawn != drawnAt_.end()) {
        return drawn->second;
    }
    auto texture = DrawRecord(index, offset, Alpha, keep);
    if (texture && keep) {
        drawnAt_.emplace(offset, texture);
    }
    return texture;
}

ArtLoader::TexturePtr GRLoader::DrawRecord(int index, int64_t offset, bool Alpha, bool& keep) {
    const std::span<const uint8_t> file = ImageFileData;
    const auto size = static_cast<int64_t>(file.size());
    // `end` is one past the last byte needed, so a record ending exactly at the file's end fits.
    auto fits = [&](int64_t end) {
        if (end <= size) {
            return true;
        }
        engine::Logf("{}: image {} at {} runs {} bytes past the end of the file", FilePath(), index,
                     engine::Hex(offset), end - size);
        return false;
    };
    auto affordable = [&](int width, int height) { return budget_.Take(static_cast<int64_t>(width) * height, index); };
    const std::string label = ImageLabel(index);
    const std::string auxPath = GameModel::CurrentModel().BasePath + AuxPalPath;
    const int kind = file[static_cast<size_t>(offset)];
    switch (kind) {
    case kPlain4Bit:
    case kRle4Bit: {
        if (!fits(offset + 6)) {
            return nullptr;
        }
        const int width = file[static_cast<size_t>(offset + 1)];
        const int height = file[static_cast<size_t>(offset + 2)];
        const int auxPal = useOverrideAuxPalIndex ? OverrideAuxPalIndex : file[static_cast<size_t>(offset + 3)];
        const int64_t datalen = getValAtAddress(file, offset + 4, 16);
        // Units are nibbles: one per pixel in a plain image, datalen of them in a run-length one.
        // A plain 5x3 image has 15 units and needs (15 + 1) / 2 = 8 bytes.
        const int64_t units = kind == kPlain4Bit ? static_cast<int64_t>(width) * height : datalen;
        if (width == 0 || height == 0) {
            engine::Logf("{}: image {} at {} has no pixels", FilePath(), index, offset);
            return nullptr;
        }
        // The order matters: the budget is asked only once the file is known to hold the data.
        if (!fits(offset + 6 + (units + 1) / 2) || !affordable(width, height)) {
            return nullptr;
        }
        // Room for both nibbles of datalen input bytes, and never less than one entry per pixel,
        // so a plain image with a small datalen is filled out with zeros.
        std::vector<uint8_t> buffer(
            static_cast<size_t>(std::max<int64_t>(2 * datalen + 10, 2 * static_cast<int64_t>(width) * height)), 0);
        copyNibbles(file, buffer, datalen, offset + 6);
        if (kind == kPlain4Bit) {
            // Plain nibbles stay as they are and are coloured by the auxiliary palette. In the
            // run-length case below, decoding already maps each nibble to an index in the main
            // palette.
            const Palette aux = PaletteLoader::LoadAuxilaryPal(auxPath, StorePalette(PaletteNo), auxPal);
            return Image(buffer, 0, width, height, label, aux, Alpha, xfer);
        }
        const auto aux = PaletteLoader::LoadAuxilaryPalIndices(auxPath, auxPal);
        const auto pixels = DecodeRLEBitmap(buffer, datalen, width, height, 4, aux);
        return Image(pixels, 0, width, height, label, StorePalette(PaletteNo), Alpha, xfer);
    }
    case kPlain8Bit: {
        if (!fits(offset + 3)) {
            return nullptr;
        }
        const int width = file[static_cast<size_t>(offset + 1)];
        const int height = file[static_cast<size_t>(offset + 2)];
        if (width == 0 || height == 0) {
            engine::Logf("{}: image {} at {} has no pixels", FilePath(), index, offset);
            return nullptr;
        }
        // Pixels start 5 bytes in; the two bytes between the height and the pixels are not read.
        if (!fits(offset + 5 + static_cast<int64_t>(width) * height) || !affordable(width, height)) {
            return nullptr;
        }
        return Image(file, offset + 5, width, height, label, StorePalette(PaletteNo), Alpha, xfer);
    }
    default: {
        std::string upper = FilePath();
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        if (!EndsWith(upper, "PANELS.GR")) {
            engine::Logf("{}: image {} at {} is of unknown kind {}", FilePath(), index, offset, kind);
            keep = false;
            return Placeholder(2, 2);
        }
        // Panels have no header: pixels start at the offset itself and the size depends on the
        // game, 79x112 (8848 bytes) for GK2 and 83x114 (9462 bytes) otherwise.
        const bool gk2 = _RES == GAME_GK2;
        const int width = gk2 ? 79 : 83;
        const int height = gk2 ? 112 : 114;
        if (!fits(offset + static_cast<int64_t>(width) * height) || !affordable(width, height)) {
            return nullptr;
        }
        return Image(file, offset, width, height, label, StorePalette(PaletteNo), Alpha, xfer);
    }
    }
}

// Looks at the cache and not at LoadImageAt's result, so an image that could not be decoded gives
// NullSprite and not a sprite of the placeholder.
std::shared_ptr<engine::Sprite> GRLoader::RequestSprite(int index) {
    const auto entry = [&]() -> TexturePtr {
        return index >= 0 && static_cast<size_t>(index) < ImageCache.size() ? ImageCache[static_cast<size_t>(index)]
                                                                            : nullptr;
    };
    if (!entry()) {
        LoadImageAt(index);
    }
    auto texture = entry();
    if (!texture) {
        return NullSprite();
    }
    auto sprite = engine::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        {0.5f, 0.0f});
    sprite->name = texture->name;
    return sprite;
}

// The second argument is ignored.
std::shared_ptr<engine::Sprite> GRLoader::RequestSprite(int index, int) {
    return RequestSprite(index);
}

// Counts cache slots, so it reflects the count after it was cut to what the data can hold.
int GRLoader::NoOfFileImages() const {
    return static_cast<int>(ImageCache.size());
}

// Splits each input byte into two output entries, high half first: 0xA5 gives 10, then 5.
// NoOfNibbles is used as a count of input bytes. The range is cut to what both buffers hold, so a
// short input leaves the rest of the output untouched.
void GRLoader::copyNibbles(std::span<const uint8_t> InputData, std::vector<uint8_t>& OutputData, int64_t NoOfNibbles,
                           int64_t add_ptr) {
    const auto size = static_cast<int64_t>(InputData.size());
    const int64_t first = std::max<int64_t>(0, -add_ptr);
    const int64_t last = std::min({NoOfNibbles, size - add_ptr, static_cast<int64_t>(OutputData.size()) / 2});
    for (int64_t k = first; k < last; ++k) {
        const uint8_t byte = InputData[static_cast<size_t>(add_ptr + k)];
        OutputData[static_cast<size_t>(2 * k)] = static_cast<uint8_t>(byte >> 4);
        OutputData[static_cast<size_t>(2 * k + 1)] = static_cast<uint8_t>(byte & 0x0F);
    }
}

// The address moves on even past the end, where the value is 0, so a decoder running off the data
// still makes progress.
int GRLoader::getNibble(std::span<const uint8_t> nibbles, int64_t& addr_ptr) {
    const int64_t at = addr_ptr++;
    return at >= 0 && at < static_cast<int64_t>(nibbles.size()) ? nibbles[static_cast<size_t>(at)] : 0;
}

// Reads a count of one, three or six units, a zero moving on to the longer form. With size 4, the
// unit 5 gives 5; 0, 2, 5 gives 0x25 = 37; and 0, 0, 0, 1, 2, 3 gives 0x123 = 291.
int GRLoader::getcount(std::span<const uint8_t> nibbles, int64_t& addr_ptr, int size) {
    const int u1 = getNibble(nibbles, addr_ptr);
    if (u1 != 0) {
        return u1;
    }
    const int u2 = getNibble(nibbles, addr_ptr);
    const int u3 = getNibble(nibbles, addr_ptr);
    const int two = (u2 << size) | u3;
    if (two != 0) {
        return two;
    }
    const int u4 = getNibble(nibbles, addr_ptr);
    const int u5 = getNibble(nibbles, addr_ptr);
    const int u6 = getNibble(nibbles, addr_ptr);
    return (((u4 << size) | u5) << size) | u6;
}

// Alternates between repeats (a count and one value) and runs (a count and that many values).
// Units 3, 7, 2, 1, 4 give three pixels of auxpal[7], then one each of auxpal[1] and auxpal[4].
// The result has width * height entries, with pixels not reached left at 0.
std::vector<uint8_t> GRLoader::DecodeRLEBitmap(std::span<const uint8_t> imageData, int64_t datalen, int imageWidth,
                                               int imageHeight, int BitSize, std::span<const int> auxpal) {
    const int64_t total = static_cast<int64_t>(std::max(imageWidth, 0)) * std::max(imageHeight, 0);
    std::vector<uint8_t> out(static_cast<size_t>(total), 0);
    // A unit beyond the auxiliary palette maps to 0 instead of reading past it.
    auto entry = [&](int unit) {
        return unit >= 0 && static_cast<size_t>(unit) < auxpal.size() ? static_cast<uint8_t>(auxpal[unit]) : 0;
    };
    int state = repeat_record_start;
    int repeatCounter = 0;
    int count = 0;
    int64_t pixel = 0;
    int64_t addr = 0;
    // Ends when either the pixels or the units run out: going on until both do would spin for ever over the
    // zeros after a frame whose data ends early. Past the buffer every unit is 0, and a count read from zeros
    // is 0: from a record start on there, nothing more is written.
    const auto present = static_cast<int64_t>(imageData.size());
    while (pixel < total && addr < datalen) {
        // A repeat is let through because its count has already been read; its value then reads as
        // 0 and the fill is still bounded by the pixels left.
        if (addr >= present && state != repeat_record) {
            break;
        }
        switch (state) {
        case repeat_record_start:
            count = getcount(imageData, addr, BitSize);
            // A count of 1 means no repeat here: go straight to a run.
            if (count == 1) {
                state = run_record;
            } else if (count == 2) {
                // A count of 2 announces several repeats in a row, and the state stays at record
                // start to read the first one's count. Units 2, 3 set repeatCounter to 2, so three
                // repeats follow before the next run.
                repeatCounter = getcount(imageData, addr, BitSize) - 1;
            } else {
                state = repeat_record;
            }
            break;
        case repeat_record: {
            const uint8_t value = entry(getNibble(imageData, addr));
            // Counts are cut to the pixels left, so a long one cannot write past the image.
            const int64_t n = std::min<int64_t>(count, total - pixel);
            std::fill_n(out.begin() + pixel, n, value);
            pixel += n;
            if (repeatCounter == 0) {
                state = run_record;
            } else {
                --repeatCounter;
                state = repeat_record_start;
            }
            break;
        }
        default: {
            count = getcount(imageData, addr, BitSize);
            const int64_t m = std::min<int64_t>(count, total - pixel);
            for (int64_t k = 0; k < m; ++k) {
                out[static_cast<size_t>(pixel++)] = entry(getNibble(imageData, addr));
            }
            state = repeat_record_start;
            break;
        }
        }
    }
    return out;
}

// Draws each image of the chunk into the cache. One that fails a check is skipped and its slot
// stays null, which LoadImageAt answers with a placeholder and RequestSprite with NullSprite.
void GRLoader::LoadVoltanArt(std::span<const uint8_t> chunkData) {
    const auto size = static_cast<int64_t>(chunkData.size());
    NoOfImages = static_cast<int>(getValAtAddress(chunkData, 0, 16));
    // The count takes 2 bytes here, not 3 as in an image set, and the 4-byte offsets follow it.
    const int64_t fits = std::max<int64_t>(0, (size - 2) / 4);
    if (NoOfImages > fits) {
        engine::Logf("Voltan object art: {} images announced, the chunk holds offsets for {}", NoOfImages, fits);
        NoOfImages = static_cast<int>(fits);
    }
    ImageCache.assign(static_cast<size_t>(NoOfImages), nullptr);
    ImageFileDataLoaded = true;
    const Palette& pal = StorePalette(PaletteNo);
    PixelBudget budget(chunkData.size(), "Voltan object art");
    drawnAt_.clear();
    for (int i = 0; i < NoOfImages; ++i) {
        const int64_t offset = getValAtAddress(chunkData, 2 + 4 * static_cast<int64_t>(i), 32);
        // The whole bitmap header must lie inside the chunk, as kind, width and height are read
        // from it below.
        if (offset < 0 || offset + BitMapHeaderSize > size) {
            engine::Logf("Voltan object art: image {} at {} lies outside the chunk of {} bytes", i, engine::Hex(offset),
                         size);
            continue;
        }
        if (const auto drawn = drawnAt_.find(offset); drawn != drawnAt_.end()) {
            ImageCache[static_cast<size_t>(i)] = drawn->second;
            continue;
        }
        const int64_t kind = getValAtAddress(chunkData, offset + 4, 16);
        const int width = static_cast<int>(getValAtAddress(chunkData, offset + 8, 16));
        const int height = static_cast<int>(getValAtAddress(chunkData, offset + 10, 16));
        if (width <= 0 || height <= 0) {
            continue;
        }
        // The sides are 16-bit values, so a damaged header could claim up to 65535 each; this
        // stops it before the budget is asked.
        if (width > kMaxImageSide || height > kMaxImageSide) {
            engine::Logf("Voltan object art: image {} at {} claims {}x{} pixels", i, offset, width, height);
            continue;
        }
        const int64_t pixels = static_cast<int64_t>(width) * height;
        if (!budget.Take(pixels, i)) {
            continue;
        }
        // Kind 4 is compressed, so its pixel count does not tell how many bytes it occupies; only
        // the uncompressed case can be checked against the chunk by pixel count.
        if (kind == 4) {
            std::vector<uint8_t> bits;
            UncompressBitmap(chunkData, offset + BitMapHeaderSize, bits, pixels);
            ImageCache[static_cast<size_t>(i)] = Image(bits, 0, width, height, ImageLabel(i), pal, true, xfer);
        } else if (offset + BitMapHeaderSize + pixels > size) {
            engine::Logf("Voltan object art: image {} at {} runs past the end of the chunk", i, offset);
        } else {
            ImageCache[static_cast<size_t>(i)] =
                Image(chunkData, offset + BitMapHeaderSize, width, height, ImageLabel(i), pal, true, xfer);
        }
        // Only a finished image is remembered, so a later index with the same offset does not
        // inherit an empty slot.
        if (ImageCache[static_cast<size_t>(i)]) {
            drawnAt_.emplace(offset, ImageCache[static_cast<size_t>(i)]);
        }
    }
}

} // namespace Hollowmark
