/*
 * Follows a VOC file from its bytes, or from a path, to an audio clip whose rate comes from the
 * time constant and whose samples are centred floats. All the work happens in the VocLoader
 * constructor, so a test builds a loader and then inspects its fields. When loading is refused,
 * Audio stays null and the reason is logged under the clip's name or path.
 */
#include "core/VocLoader.h"

#include "TestSupport.h"
#include "fixtures/GameFolder.h"
#include "fixtures/VocWriter.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <vector>

using Hollowmark::VocLoader;

TEST(VocLoader, takesTheRateFromTheTimeConstantAndTheSamplesOfTheFirstBlock) {
    struct Case {
        int timeConstant;
        int hertz;
    };
    const std::vector<uint8_t> samples{0, 128, 255, 64, 192};
    // The rate is 1000000 / (256 - time constant). For 165 that is 1000000 / 91, or 10989, and for
    // 0 it is 3906.25, kept as 3906. 255 is the largest byte value and leaves a divisor of 1.
    for (const Case c : {Case{0, 3906}, Case{165, 10989}, Case{255, 1000000}, Case{156, 10000}}) {
        const auto file = fixtures::WriteVoc(samples, {.timeConstant = c.timeConstant, .codec = 4});
        VocLoader voc(file, "line");
        ASSERT_NE(voc.Audio, nullptr) << c.timeConstant;
        // Despite its name, SamplingRate holds the raw time constant; the rate in samples per
        // second is in Hertz.
        EXPECT_EQ(voc.SamplingRate, c.timeConstant);
        EXPECT_EQ(voc.Hertz, c.hertz);
        EXPECT_EQ(voc.Audio->frequency(), c.hertz);
        EXPECT_EQ(voc.Codec, 4);
        EXPECT_TRUE(voc.DataLoaded);
    }

    VocLoader voc(fixtures::WriteVoc(samples), "line");
    ASSERT_NE(voc.Audio, nullptr);
    // The block length counts the time constant and codec: the clip holds the sound data alone, so the
    // terminator byte after the block never becomes a sample.
    EXPECT_EQ(voc.DataSize, 5);
    EXPECT_EQ(voc.Audio->samples(), 5);
    EXPECT_EQ(voc.Audio->channels(), 1);
    EXPECT_EQ(voc.Audio->name(), "line");
    std::vector<float> values(5);
    ASSERT_TRUE(voc.Audio->GetData(values, 0));
    // Unsigned samples are centred: 128 is silence.
    EXPECT_EQ(values, (std::vector<float>{-1.0f, 0.0f, 127.0f / 128.0f, -0.5f, 0.5f}));
}

TEST(VocLoader, refusesFilesThatAreNotSoundBlocks) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* log;
    };
    std::vector<uint8_t> wrongText = fixtures::WriteVoc(std::vector<uint8_t>(4, 128));
    // A change of case in the first letter is enough for the header text to be rejected.
    wrongText[0] = 'c';
    const std::vector<uint8_t> full = fixtures::WriteVoc(std::vector<uint8_t>(4, 128));
    // A sound block must come first: the loader does not skip silence, text or extended blocks to
    // look for one. In the last case the length of 2 covers the time constant and codec, leaving
    // no samples.
    const Case cases[] = {
        {"not a voice file", wrongText, "Invalid File Header clip"},
        {"shorter than the text", {'C', 'r', 'e'}, "Invalid File Header clip"},
        {"silence block first", fixtures::WriteVoc(std::vector<uint8_t>(4, 128), {.blockType = 3}),
         "No Audio Data Detected clip"},
        {"text block first", fixtures::WriteVoc(std::vector<uint8_t>(4, 128), {.blockType = 5}),
         "No Audio Data Detected clip"},
        {"extended block first", fixtures::WriteVoc(std::vector<uint8_t>(4, 128), {.blockType = 9}),
         "No Audio Data Detected clip"},
        {"cut inside the block header", std::vector<uint8_t>(full.begin(), full.begin() + 31), "clip"},
        {"a block with no sound data", fixtures::WriteVoc({}, {.lengthOverride = 2}), "No Audio Data Detected clip"},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        VocLoader voc(c.bytes, "clip");
        EXPECT_EQ(voc.Audio, nullptr) << c.what;
        EXPECT_FALSE(voc.DataLoaded) << c.what;
        EXPECT_TRUE(log.Contains(c.log)) << c.what << ": " << log.Joined();
    }
}

TEST(VocLoader, aBlockLongerThanTheFileEndsInSilence) {
    testing_support::LogCapture log;
    // The declared length of 12 includes the time constant and codec, so the clip gets 10 samples
    // although two were written.
    VocLoader voc(fixtures::WriteVoc(std::vector<uint8_t>{255, 255}, {.lengthOverride = 2 + 10}), "long");
    ASSERT_NE(voc.Audio, nullptr);
    EXPECT_EQ(voc.Audio->samples(), 10);
    std::vector<float> values(10);
    ASSERT_TRUE(voc.Audio->GetData(values, 0));
    EXPECT_GT(values[1], 0.99f);
    EXPECT_EQ(values[2], -1.0f) << "the terminator byte is in the file, so it is read";
    for (size_t i = 3; i < values.size(); ++i) {
        // The seven samples beyond the file must be filled with the centre value 128. Zero bytes
        // would come out as -1 instead of silence.
        EXPECT_EQ(values[i], 0.0f) << i;
    }
    EXPECT_TRUE(log.Contains("runs past the end")) << log.Joined();
}

TEST(VocLoader, aMissingFileLogsItsPathAndGivesNoClip) {
    testing_support::TempDir temp;
    testing_support::LogCapture log;
    VocLoader voc(temp.Path() + "SOUND/NONE.VOC", "none");
    EXPECT_EQ(voc.Audio, nullptr);
    // The log gives the full path, since the short clip name would not tell which file was
    // missing.
    EXPECT_TRUE(log.Contains("Unable to load audio clip " + temp.Path() + "SOUND/NONE.VOC")) << log.Joined();

    // Uses the same temporary directory, now with a real file, so that the path constructor is
    // seen to succeed as well as fail.
    fixtures::GameFolder folder(temp.Path());
    const std::string path = folder.Write("SOUND/01.VOC", fixtures::WriteVoc(std::vector<uint8_t>(100, 140)));
    VocLoader fromFile(path, "01");
    ASSERT_NE(fromFile.Audio, nullptr);
    EXPECT_EQ(fromFile.Path, path);
    EXPECT_EQ(fromFile.Audio->samples(), 100);
}
