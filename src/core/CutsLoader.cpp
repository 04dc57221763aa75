/*
 * Decodes a cutscene file into one texture per frame, kept in ImageCache for RequestSprite. A
 * record holds changes to the picture before it, so ReadCutsFile takes the frames in order, keeps
 * a single picture in dstImage and stops at the first frame it cannot find. For each frame
 * myPlayRunSkipDump applies the record and notes the span it wrote in changedFirst_ and
 * changedEnd_, and DrawFrame recolours only the rows of that span.
 */
#include "core/CutsLoader.h"

#include "core/GRLoader.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cctype>

namespace Hollowmark {

CutsLoader::CutsLoader(const std::string& File) {
    // Name comes first because it sets the Path to load and the label used in the log lines.
    Name(File);
    if (LoadImageFile()) {
        // Transparency and the early stop follow the name as given, not the file it names.
        ReadCutsFile(ImageFileData, UseAlpha(File), UseErrorHandling(File));
    }
}

CutsLoader::CutsLoader(const std::string& File, std::span<const uint8_t> fileData) {
    Name(File);
    DataLoaded = true;
    ReadCutsFile(fileData, UseAlpha(File), UseErrorHandling(File));
}

void CutsLoader::Name(const std::string& File) {
    std::string upper = File;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    Path = std::string("CUTS") + sep + upper;
    label_ = upper;
}

// The comparison is case-sensitive: cs401.n01 is drawn with transparency, CS401.N01 is not.
bool CutsLoader::UseAlpha(const std::string& File) {
    return File == "cs401.n01" || File == "cs402.n01" || File == "cs403.n01" || File == "cs403.n02" ||
           File == "cs404.n01" || File == "cs410.n01";
}

bool CutsLoader::UseErrorHandling(const std::string& File) {
    return File == "cs000.n23";
}

void CutsLoader::ReadCutsFile(std::span<const uint8_t> cutsFile, bool Alpha, bool ErrorHandling) {
    const auto size = static_cast<int64_t>(cutsFile.size());
    // Past this check the header, palette and page table can be read at their fixed offsets
    // without further tests.
    if (size < kPagesOffset) {
        engine::Logf("{}: {} bytes, too short for the header, palette and page table of {}", label_, size,
                     kPagesOffset);
        return;
    }
    header_.NoOfPages = ReadWord(cutsFile, 6);
    header_.NoOfRecords = static_cast<int>(getValAtAddress(cutsFile, 8, 32));
    header_.width = ReadWord(cutsFile, 20);
    header_.height = ReadWord(cutsFile, 22);
    header_.nFrames = ReadWord(cutsFile, 64);
    const int width = header_.width;
    const int height = header_.height;
    // A side of 0 must not get through: the frame limit below divides by the pixel count, and
    // DrawFrame divides by the width.
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
        engine::Logf("{}: frames of {}x{} cannot be drawn", label_, width, height);
        return;
    }

    Palette pal;
    for (int k = 0; k < Palette::kGameEntries; ++k) {
        // Each entry takes four bytes, blue, green and red first; the fourth is not read.
        const int64_t at = kPaletteOffset + 4 * static_cast<int64_t>(k);
        pal.blue[static_cast<size_t>(k)] = static_cast<uint8_t>(cutsFile[static_cast<size_t>(at)]);
        pal.green[static_cast<size_t>(k)] = static_cast<uint8_t>(cutsFile[static_cast<size_t>(at + 1)]);
        pal.red[static_cast<size_t>(k)] = static_cast<uint8_t>(cutsFile[static_cast<size_t>(at + 2)]);
    }
    std::array<lp_descriptor, kPageTableEntries> pages{};
    for (int p = 0; p < kPageTableEntries; ++p) {
        const int64_t at = kPageTableOffset + 6 * static_cast<int64_t>(p);
        pages[static_cast<size_t>(p)] = {ReadWord(cutsFile, at), ReadWord(cutsFile, at + 2),
                                         ReadWord(cutsFile, at + 4)};
    }
    // The header may claim more pages than the table has room for, so the search stays within the
    // table.
    const int noOfPages = std::min(header_.NoOfPages, kPageTableEntries);

    const int64_t framePixels = static_cast<int64_t>(width) * height;
    int frames = header_.nFrames;
    // The product is taken in 64 bits. Frames beyond the limit are cut from the end, so the ones
    // that remain still build on each other correctly.
    if (frames * framePixels > kMaxDecodedPixels) {
        frames = static_cast<int>(kMaxDecodedPixels / framePixels);
        engine::Logf("{}: {} frames of {}x{} are more than one cutscene can hold; {} are decoded", label_,
                     header_.nFrames, width, height, frames);
    }
    // The first record is applied over a picture of index 0. The slack lets a record write a
    // little past the picture; DrawFrame does not draw those positions.
    dstImage.assign(static_cast<size_t>(framePixels + kFrameBufferSlack), 0);
    std::array<engine::Color32, Palette::kGameEntries> colours;
    for (int k = 0; k < Palette::kGameEntries; ++k) {
        colours[static_cast<size_t>(k)] = pal.ColorAtPixel(k, Alpha);
    }
    std::vector<engine::Color32> scratch;
    // Starts with null in each place, which is what RequestSprite finds for frames that decoding
    // never reaches.
    ImageCache.assign(static_cast<size_t>(std::max(frames, 1)), nullptr);

    // Where record sumRecord of the page at sumPage starts.
    int64_t sumPage = -1;
    int sumRecord = 0;
    int64_t sumAt = 0;
    for (int i = 0; i < frames; ++i) {
        // Frames 0 to 9 are decoded and the rest stay null.
        if (ErrorHandling && i == 10) {
            break;
        }
        const auto page = std::find_if(pages.begin(), pages.begin() + noOfPages, [i](const lp_descriptor& d) {
            return d.baseRecord <= i && i < d.baseRecord + d.nRecords;
        });
        if (page == pages.begin() + noOfPages) {
            engine::Logf("{}: no large page holds frame {}; decoding stops there", label_, i);
            break;
        }
        // A page's place in the table gives its place in the file: entry 2 starts two page sizes
        // after kPagesOffset. The last page may be cut short by the end of the file.
        const int64_t pageStart = kPagesOffset + static_cast<int64_t>(page - pages.begin()) * kPageSize;
        const int64_t pageEnd = std::min(pageStart + kPageSize, size);
        const int first = ReadWord(cutsFile, pageStart);
        const int records = ReadWord(cutsFile, pageStart + 2);
        const int j = i - first;
        if (pageStart + 8 + 2 * static_cast<int64_t>(records) > pageEnd || j < 0 || j >= records) {
            engine::Logf("{}: the page at {} does not hold frame {} (records {} to {}); decoding stops there", label_,
                         engine::Hex(pageStart), i, first, first + records - 1);
            break;
        }
        // Record j starts after the sizes of records 0 to j - 1; the next frame of the same page goes on from
        // this one's start rather than adding them all up again.
        if (pageStart != sumPage || j < sumRecord) {
            sumPage = pageStart;
            sumRecord = 0;
            sumAt = pageStart + 8 + 2 * static_cast<int64_t>(records);
        }
        // The record sizes start 8 bytes into the page, two bytes each, and the data follows them.
        // With three records sized 100, 50 and 70, the data starts at 14 and record 2 at 14 + 150
        // = 164.
        for (; sumRecord < j; ++sumRecord) {
            sumAt += ReadWord(cutsFile, pageStart + 8 + 2 * static_cast<int64_t>(sumRecord));
        }
        const int64_t at = sumAt + 4;
        // Frame 0 counts as wholly changed, so that every row gets its colours once. Later frames
        // start with an inverted, empty span that the first write replaces.
        changedFirst_ = i == 0 ? 0 : framePixels;
        changedEnd_ = i == 0 ? framePixels : 0;
        // The data is cut at the end of the page, so a damaged record cannot read on into the next
        // one. Whatever it wrote before failing stays in the picture.
        if (!myPlayRunSkipDump(at, cutsFile.first(static_cast<size_t>(pageEnd)))) {
            engine::Logf("{}: frame {} at {} is damaged; it is drawn as far as it goes", label_, i, engine::Hex(at));
        }
        // A record that changes nothing (a held frame) shows the previous frame's picture.
        if (i > 0 && changedEnd_ <= changedFirst_ && ImageCache[static_cast<size_t>(i - 1)]) {
            // Both frames then share one texture, which saves drawing it again.
            ImageCache[static_cast<size_t>(i)] = ImageCache[static_cast<size_t>(i - 1)];
            continue;
        }
        ImageCache[static_cast<size_t>(i)] = DrawFrame(colours, scratch, label_ + "_" + std::to_string(i));
    }
}

// ArtLoader::Image's drawing without transfer colours, through one colour table and one scratch buffer for all
// of the file's frames: a cutscene draws dozens of full-screen frames at once.
ArtLoader::TexturePtr CutsLoader::DrawFrame(std::span<const engine::Color32> colours,
                                            std::vector<engine::Color32>& scratch, const std::string& name) const {
    const auto w = static_cast<size_t>(header_.width);
    const auto h = static_cast<size_t>(header_.height);
    // The scratch buffer holds the previous frame's colours: only the rows the record changed are drawn anew.
    scratch.resize(w * h);
    // The start is rounded down and the end up to whole rows. At a width of 320, positions 700 to
    // 1000 give first 2 and end 1319 / 320 = 4, so rows 2 and 3 are redrawn.
    const auto first = static_cast<size_t>(std::clamp<int64_t>(changedFirst_, 0, static_cast<int64_t>(w * h))) / w;
    const auto end =
        (static_cast<size_t>(std::clamp<int64_t>(changedEnd_, 0, static_cast<int64_t>(w * h))) + w - 1) / w;
    for (size_t row = first; row < end; ++row) {
        // The picture's rows are stored in reverse: with 200 rows, row 0 goes to row 199 of the
        // texture.
        const size_t r = h - 1 - row;
        const uint8_t* in = dstImage.data() + row * w;
        LookUpColours(in, in + w, scratch.data() + r * w, colours.data());
    }
    auto texture = engine::Texture2D::Create(header_.width, header_.height);
    texture->name = name;
    texture->filterMode = engine::FilterMode::Point;
    texture->SetPixels32(scratch);
    texture->Apply();
    return texture;
}

// Applies one record to dstImage, with p as the position in the picture. It returns true only at
// the end code; running out of data or room returns false and leaves the earlier writes in place.
bool CutsLoader::myPlayRunSkipDump(int64_t inptr, std::span<const uint8_t> srcData) {
    const auto size = static_cast<int64_t>(srcData.size());
    const auto limit = static_cast<int64_t>(dstImage.size());
    uint8_t* out = dstImage.data();
    int64_t p = 0;
    // Every write goes through fits, which also widens the span of positions the record changed.
    auto fits = [&](int64_t n) {
        // Skips are not checked, so p may already lie past the limit. The difference is then
        // negative and the next write is refused, even one of length 0.
        if (n > limit - p) {
            return false;
        }
        if (n > 0) {
            changedFirst_ = std::min(changedFirst_, p);
            changedEnd_ = std::max(changedEnd_, p + n);
        }
        return true;
    };
    while (true) {
        if (inptr < 0 || inptr >= size) {
            return false;
        }
        const int b = srcData[static_cast<size_t>(inptr)];
        // The bytes 3 10 11 12 write the three pixels 10, 11, 12.
        if (b > 0 && b < 128) { // dump
            if (inptr + 1 + b > size || !fits(b)) {
                return false;
            }
            std::copy_n(srcData.begin() + inptr + 1, b, out + p);
            p += b;
            inptr += 1 + b;
        } else if (b == 0) { // run
            if (inptr + 3 > size) {
                return false;
            }
            // The bytes 0 5 7 write five pixels of 7.
            const int n = srcData[static_cast<size_t>(inptr + 1)];
            if (!fits(n)) {
                return false;
            }
            std::fill_n(out + p, n, srcData[static_cast<size_t>(inptr + 2)]);
            p += n;
            inptr += 3;
        } else if (b > 128) { // skip
            // A skip leaves the previous frame's pixels standing: 131 moves on by 3.
            p += b - 128;
            inptr += 1;
        } else {
            if (inptr + 3 > size) {
                return false;
            }
            // Code 128 is followed by a word for longer steps: 0 ends the record, below 0x8000
            // skips, below 0xC000 copies, and the rest fill. The word 0xC190 repeats the next byte
            // 0x190 = 400 times.
            const int w = ReadWord(srcData, inptr + 1);
            if (w == 0) {
                return true;
            }
            if (w < 0x8000) {
                p += w;
                inptr += 3;
            } else if (w < 0xC000) {
                const int n = w - 0x8000;
                if (inptr + 3 + n > size || !fits(n)) {
                    return false;
                }
                std::copy_n(srcData.begin() + inptr + 3, n, out + p);
                p += n;
                inptr += 3 + n;
            } else {
                const int n = w - 0xC000;
                if (inptr + 4 > size || !fits(n)) {
                    return false;
                }
                std::fill_n(out + p, n, srcData[static_cast<size_t>(inptr + 3)]);
                p += n;
                inptr += 4;
            }
        }
    }
}

// Each call makes a new Sprite over the cached texture. An index out of range or a frame that was
// not decoded gives the null sprite of GRLoader.
std::shared_ptr<engine::Sprite> CutsLoader::RequestSprite(int index) {
    if (index < 0 || static_cast<size_t>(index) >= ImageCache.size() || !ImageCache[static_cast<size_t>(index)]) {
        return GRLoader::NullSprite();
    }
    const auto& texture = ImageCache[static_cast<size_t>(index)];
    auto sprite = engine::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        {0.5f, 0.0f});
    sprite->name = texture->name;
    return sprite;
}

} // namespace Hollowmark
