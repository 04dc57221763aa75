// Writes seed inputs for hm_fuzz_voc from the fixture writer: hm_fuzz_voc_seeds DIR
#include "engine/core/Files.h"
#include "fixtures/VocWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hm_fuzz_voc_seeds DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    if (!engine::files::MakeDirectories(dir)) {
        return 1;
    }
    const auto speech = fixtures::SynthVoiceSamples(10989, 0.05f, 150.0f, 220.0f);
    bool ok = engine::files::WriteAllBytesAtomic(dir + "speech.voc", fixtures::WriteVoc(speech));
    // Reuses the samples with the time constant and length set by hand, so these header fields no
    // longer follow from the sound data.
    ok &= engine::files::WriteAllBytesAtomic(dir + "long_block.voc",
                                             fixtures::WriteVoc(speech, {.timeConstant = 0, .lengthOverride = 4000}));
    // `&=` doesn't short-circuit: all three files are attempted even after one fails, and any
    // failure still gives exit status 1.
    ok &= engine::files::WriteAllBytesAtomic(dir + "text_block.voc", fixtures::WriteVoc(speech, {.blockType = 5}));
    return ok ? 0 : 1;
}
