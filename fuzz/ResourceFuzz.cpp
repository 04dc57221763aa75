// Resource file chunks and the LZW decoder over arbitrary images.
// Input: bytes 0-1 the chunk number asked for, byte 2 the unpacked size for the raw decode (in 64-byte steps),
// the rest is the resource file image (and the raw LZW stream).
#include "core/DataLoader.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using Hollowmark::DataLoader;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    const int chunkNo = data[0] | (data[1] << 8);
    const std::vector<uint8_t> image(data + 3, data + size);

    DataLoader::Chunk chunk;
    if (DataLoader::LoadChunk(image, chunkNo, chunk)) {
        if (static_cast<int64_t>(chunk.data.size()) != chunk.chunkUnpackedLength) {
            std::abort();
        }
    } else if (chunk.data.size() != 1 || chunk.data[0] != 0) {
        std::abort();
    }

    std::vector<uint8_t> out(static_cast<size_t>(data[2]) * 64);
    const int64_t written = DataLoader::unpack_data(image, out, static_cast<int64_t>(out.size()));
    if (written < 0 || written > static_cast<int64_t>(out.size())) {
        std::abort();
    }
    return 0;
}
