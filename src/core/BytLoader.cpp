/*
 * Draws full-screen pictures, either from one file per picture or from a block of a shared
 * archive, depending on _RES. LoadImageAt and extractGK2Bitmap try a replacement image first, then
 * read the game's data and pass the bytes to DrawPicture or DrawGK2Picture. Those two choose the
 * palette and leave the drawing to Image, which pads short data. The file route sets Path before
 * LoadImageFile and leaves the bytes in ImageFileData, while the archive route uses a local
 * buffer.
 */
#include "core/BytLoader.h"

#include "core/DataLoader.h"
#include "core/GameModel.h"
#include "core/TGALoader.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Hollowmark {

namespace {

// 320 * 200 = 64,000 bytes, one palette index per pixel.
constexpr int64_t kPictureBytes = static_cast<int64_t>(BytLoader::kWidth) * BytLoader::kHeight;

} // namespace

ArtLoader::TexturePtr BytLoader::LoadImageAt(int index) {
    return LoadImageAt(index, false);
}

ArtLoader::TexturePtr BytLoader::LoadImageAt(int index, bool Alpha) {
    // This comes before the index test below because the archive states its own picture count,
    // which has nothing to do with FilePaths.
    if (_RES == GAME_GK2) {
        return extractGK2Bitmap(std::string("DATA") + sep + "BYT.ARK", index, Alpha);
    }
    if (index < 0 || static_cast<size_t>(index) >= FilePaths.size()) {
        engine::Logf("BytLoader: there is no picture {}", index);
        return Placeholder();
    }
    const std::string& picture = FilePaths[static_cast<size_t>(index)];
    // Every GK1 replacement folder holds its picture as 001.tga, whatever the picture's number.
    const std::string replacement = ReplacementFolder(picture) + sep + "001.tga";
    if (engine::files::IsFile(replacement)) {
        // A replacement that exists but gives no texture falls through to the game's own picture.
        if (auto texture = TGALoader::LoadTGA(replacement)) {
            return texture;
        }
    }
    // LoadImageFile reads whatever Path names, so it has to be set first.
    Path = picture;
    if (!LoadImageFile()) {
        return Placeholder();
    }
    return DrawPicture(index, ImageFileData, Alpha);
}

ArtLoader::TexturePtr BytLoader::DrawPicture(int index, std::span<const uint8_t> file, bool Alpha) const {
    if (index < 0 || static_cast<size_t>(index) >= FilePaths.size()) {
        engine::Logf("BytLoader: there is no picture {}", index);
        return Placeholder();
    }
    const std::string& picture = FilePaths[static_cast<size_t>(index)];
    // A short file is logged but still drawn. Rows are stored top first, so 32,000 bytes fill the
    // upper 100 rows.
    if (static_cast<int64_t>(file.size()) < kPictureBytes) {
        engine::Logf("{}: {} bytes of the picture's {}; the rest draws as index 0", WithSeparators(picture),
                     file.size(), kPictureBytes);
    }
    // PaletteIndices has ten entries like FilePaths, so the index test above covers both.
    return Image(file, 0, kWidth, kHeight, picture, StorePalette(PaletteIndices[static_cast<size_t>(index)]), Alpha,
                 false);
}

ArtLoader::TexturePtr BytLoader::extractGK2Bitmap(const std::string& path, int index, bool Alpha) {
    // The number is padded to three digits: picture 5 looks for 005.tga.
    const std::string replacement = fmt::format("{}{}{:03}.tga", ReplacementFolder(path), sep, index);
    if (index >= 0 && engine::files::IsFile(replacement)) {
        if (auto texture = TGALoader::LoadTGA(replacement)) {
            return texture;
        }
    }
    std::vector<uint8_t> archive;
    if (!ReadStreamFile(GameModel::CurrentModel().BasePath + path, archive)) {
        return nullptr;
    }
    return DrawGK2Picture(archive, path, index, Alpha);
}

ArtLoader::TexturePtr BytLoader::DrawGK2Picture(std::span<const uint8_t> archive, const std::string& path, int index,
                                                bool Alpha) const {
    const auto size = static_cast<int64_t>(archive.size());
    const int64_t count = ReadByte(archive, 0);
    if (index < 0 || index >= count) {
        engine::Logf("{}: no picture {} among its {} blocks", path, index, count);
        return nullptr;
    }
    // Byte 0 holds the picture count, and two tables of 4-byte entries start at byte 6: the
    // offsets, then the flags. With 11 pictures, picture 6 has its offset at 6 + 24 = 30 and its
    // flags at 6 + 44 + 24 = 74.
    const int64_t entry = 6 + 4 * static_cast<int64_t>(index);
    const int64_t flagEntry = 6 + 4 * count + 4 * static_cast<int64_t>(index);
    // The flag entry lies behind the offset entry, so this one test covers both reads.
    if (flagEntry + 4 > size) {
        engine::Logf("{}: the directory entry of picture {} at {} lies past the end of the file", path, index,
                     engine::Hex(flagEntry));
        return nullptr;
    }
    const int64_t offset = getValAtAddress(archive, entry, 32);
    // Offset 0 marks a picture without data, which gives no texture and no log line.
    if (offset == 0) {
        return nullptr;
    }
    if (offset < 0 || offset >= size) {
        engine::Logf("{}: picture {} at {} lies outside the file of {} bytes", path, index, engine::Hex(offset), size);
        return nullptr;
    }
    // Pictures beyond the palette list use palette 0.
    const int palette =
        index < static_cast<int>(PaletteIndicesGK2.size()) ? PaletteIndicesGK2[static_cast<size_t>(index)] : 0;
    const std::string label = path + "_" + std::to_string(index);
    if ((getValAtAddress(archive, flagEntry, 32) & DataLoader::GK2_ISCOMPRESS) != 0) {
        int64_t unpacked = 0;
        // The unpacked bytes form a buffer of their own, so they are drawn from offset 0, unlike
        // the plain block below, which is drawn in place from the archive.
        const auto pixels = DataLoader::unpackGK2(archive, offset, unpacked);
        if (unpacked < kPictureBytes) {
            engine::Logf("{}: picture {} unpacks to {} bytes of its {}", path, index, unpacked, kPictureBytes);
        }
        return Image(pixels, 0, kWidth, kHeight, label, StorePalette(palette), Alpha, false);
    }
    if (offset + kPictureBytes > size) {
        engine::Logf("{}: picture {} at {} runs past the end of the file", path, index, engine::Hex(offset));
    }
    return Image(archive, offset, kWidth, kHeight, label, StorePalette(palette), Alpha, false);
}

} // namespace Hollowmark
