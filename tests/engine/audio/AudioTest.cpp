/*
 * Checks audio clips, sources, Ogg streaming and the output device. Most tests use the null
 * device, where play heads advance with engine frames of 0.1 s, so the clip lengths are chosen to
 * end between two frames. The stream tests write a generated tone to a temporary folder and must
 * wait for the loader thread to read its header before they ask for the clip's format. The last
 * test opens OpenAL instead, where play heads follow the wall clock, and closes it again because
 * the device is shared by the whole process.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioDeviceState.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OggStream.h"

#include "AudioTestSupport.h"
#include "EngineTest.h"
#include "TestSupport.h"
#include "fixtures/GameFolder.h"
#include "fixtures/OggWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

using engine::AudioClip;
using engine::AudioSource;

namespace {

// The sample count is length times rate, so 0.45 s at the default rate gives 4500 mono samples. No
// sample data is set here; the tests that use it look at timing, not at sound.
std::shared_ptr<AudioClip> Silence(float seconds, int rate = 10000) {
    return AudioClip::Create("silence", static_cast<int>(seconds * static_cast<float>(rate)), 1, rate);
}

// Builds a mono tone. The phase is worked out from the sample index in double precision rather
// than summed up, so rounding does not drift over a long tone.
std::vector<float> Sine(int rate, float seconds, float hz, float level) {
    std::vector<float> out(static_cast<size_t>(static_cast<float>(rate) * seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = level * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    }
    return out;
}

} // namespace

class AudioTest : public EngineTest {
protected:
    // Each call makes a new object with its own source, so a test that needs one source twice has
    // to keep the reference.
    AudioSource& Source() { return Scene().CreateObject("speaker").AddComponent<AudioSource>(); }
};

TEST_F(AudioTest, clipsFromEightAndSixteenBitSamplesKeepLengthChannelsAndCentre) {
    // Eight-bit samples are unsigned with their centre at 128, so a byte b becomes (b - 128) /
    // 128: 0 gives -1, 128 gives 0, 255 gives 127/128 and 64 gives -0.5.
    const std::vector<uint8_t> bytes{0, 128, 255, 64};
    auto mono = AudioClip::FromPcm8("mono", bytes, 1, 8000);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->samples(), 4);
    EXPECT_FLOAT_EQ(mono->length(), 4.0f / 8000.0f);
    std::vector<float> values(4);
    ASSERT_TRUE(mono->GetData(values, 0));
    EXPECT_FLOAT_EQ(values[0], -1.0f);
    EXPECT_FLOAT_EQ(values[1], 0.0f);
    EXPECT_NEAR(values[2], 127.0f / 128.0f, 1e-6);

    // Past the given samples the clip is silence; a shorter length takes the first ones.
    auto padded = AudioClip::FromPcm8("padded", bytes, 1, 8000, 6);
    ASSERT_EQ(padded->samples(), 6);
    // Filled with ones so that the two zeros at the end must come from GetData and not from the
    // vector's own start values.
    std::vector<float> six(6, 1.0f);
    ASSERT_TRUE(padded->GetData(six, 0));
    EXPECT_EQ(six, (std::vector<float>{-1.0f, 0.0f, values[2], -0.5f, 0.0f, 0.0f}));
    auto cut = AudioClip::FromPcm8("cut", bytes, 1, 8000, 2);
    ASSERT_EQ(cut->samples(), 2);
    std::vector<float> two(2);
    ASSERT_TRUE(cut->GetData(two, 0));
    EXPECT_EQ(two, (std::vector<float>{-1.0f, 0.0f}));

    // Six interleaved values over two channels make three samples, since samples() counts per
    // channel.
    const std::vector<int16_t> frames{100, -100, 200, -200, 300, -300};
    auto stereo = AudioClip::FromPcm16("stereo", frames, 2, 22050);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->samples(), 3);
    EXPECT_EQ(std::vector<int16_t>(stereo->pcm().begin(), stereo->pcm().end()), frames);

    // A clip without channels or without a sample rate is refused with null.
    EXPECT_EQ(AudioClip::Create("bad", 10, 0, 8000), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 10, 1, 0), nullptr);
    // Five values do not fit a clip of four samples, so the write is refused.
    EXPECT_FALSE(mono->SetData(std::vector<float>(5, 0.0f), 0)) << "past the clip's end";
}

TEST_F(AudioTest, theNullDevicePlayHeadEndsAClipAfterItsLength) {
    ASSERT_TRUE(engine::AudioDevice::isNull());
    AudioSource& source = Source();
    // The length lies between two frame ends: four frames reach 0.4 s, still inside the clip, and
    // the fifth reaches 0.5 s and ends it.
    source.clip = Silence(0.45f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Frames(4); // 0.4 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.4f, 1e-3);
    Frames(1);
    EXPECT_FALSE(source.isPlaying());

    // Twice the pitch plays it out in half the time; a loop never ends and wraps its head.
    source.pitch = 2.0f;
    // Each frame now moves the head by 0.2 s: two frames reach 0.4 s of 0.45 s, the third passes
    // the end.
    source.Play();
    Frames(2);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    source.pitch = 1.0f;
    source.loop = true;
    source.Play();
    // Six frames play 0.6 s, which is one whole round of 0.45 s and 0.15 s of the next.
    Frames(6);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.15f, 1e-3);
}

// The device services exactly the sources that live, whichever of them are destroyed and in what order.
TEST_F(AudioTest, theDeviceKeepsEveryLiveSourceWhenOthersAreDestroyed) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 6; ++i) {
        sources.push_back(&Source());
    }
    // Sorted by address because the order of the device's list is not part of what is checked; the
    // binary search below also relies on it.
    auto live = [] {
        std::vector<AudioSource*> list = engine::audio_detail::LiveSources();
        std::sort(list.begin(), list.end());
        return list;
    };
    // Takes one from the middle, then the last, then the first, the positions where removal from a
    // list tends to go wrong.
    for (const size_t gone : {1u, 5u, 0u}) {
        Scene().DestroyImmediate(sources[gone]->sceneObject());
        // The slot is cleared rather than erased, so the later indices still name the same
        // sources; the copy below drops the null entries.
        sources[gone] = nullptr;
        std::vector<AudioSource*> left;
        std::copy_if(sources.begin(), sources.end(), std::back_inserter(left), [](AudioSource* s) { return s; });
        std::sort(left.begin(), left.end());
        EXPECT_EQ(live(), left) << "after destroying source " << gone;
    }
    AudioSource& late = Source();
    EXPECT_TRUE(std::ranges::binary_search(live(), &late));
    // Six sources less three destroyed, plus the late one.
    EXPECT_EQ(live().size(), 4u);
}

TEST_F(AudioTest, pauseHoldsThePlayHeadAndOneShotsCountAsPlaying) {
    AudioSource& source = Source();
    source.clip = Silence(0.25f);
    source.Play();
    Frames(1);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // A whole second passes while paused, four times the clip's length, and the head stays at 0.1
    // s.
    Frames(10);
    EXPECT_NEAR(source.time(), 0.1f, 1e-3);
    source.UnPause();
    // The head goes on from 0.1 s to 0.2 s and is still inside the 0.25 s clip; the next frame
    // ends it.
    Frames(1);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());

    source.Stop();
    // The one-shot has its own play head: isPlaying() reports it while time() stays at zero. Two
    // frames cover 0.2 s, more than its 0.15 s.
    source.PlayOneShot(Silence(0.15f));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f) << "one-shots leave the source's own clip alone";
    Frames(2);
    EXPECT_FALSE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, aStreamedOggFileDecodesOnTheLoaderThreadToTheSamplesItWasMadeFrom) {
    testing_support::TempDir temp;
    constexpr int kRate = 22050;
    const std::vector<float> made = Sine(kRate, 1.5f, 440.0f, 0.5f); // several chunks long
    fixtures::GameFolder folder(temp.Path());
    const std::string path = folder.Write("tone.ogg", fixtures::WriteOggVorbis(made, 1, kRate, 0.6f));

    auto clip = AudioClip::OpenStream(path, "tone"); // its header is read on the loader thread
    // The format is not known until the header has been read, so the checks below would race with
    // the loader thread without this wait.
    ASSERT_TRUE(testing_support::WaitForHeader(*clip));
    ASSERT_EQ(clip->loadState(), AudioClip::LoadState::Loaded);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), kRate);
    EXPECT_EQ(clip->samples(), static_cast<int>(made.size()));

    auto stream = engine::OggStream::Start(clip, false);
    std::vector<float> decoded;
    std::vector<int16_t> chunk;
    // Each poll first drains the chunks that are ready and then asks whether the stream has
    // finished, collecting the tone piece by piece.
    ASSERT_TRUE(testing_support::WaitForLoader([&] {
        while (stream->TakeChunk(chunk)) {
            for (int16_t s : chunk) {
                // Dividing by 32768 maps 16-bit samples to the range from -1 up to just below 1,
                // the scale of the tone they are compared with.
                decoded.push_back(static_cast<float>(s) / 32768.0f);
            }
        }
        return stream->finished();
    }));
    EXPECT_FALSE(stream->failed());
    ASSERT_EQ(decoded.size(), made.size());
    // Vorbis is lossy, so the sample count must match exactly but the values only on average. The
    // tone's own RMS is about 0.35 (0.5 / sqrt 2), so 0.02 allows roughly six percent.
    double error = 0.0;
    for (size_t i = 0; i < made.size(); ++i) {
        error += (decoded[i] - made[i]) * (decoded[i] - made[i]);
    }
    EXPECT_LT(std::sqrt(error / static_cast<double>(made.size())), 0.02) << "RMS error beyond the codec's";
}

TEST_F(AudioTest, aDamagedOggFileFailsWithALogLineAndPlaysNothing) {
    testing_support::TempDir temp;
    fixtures::GameFolder folder(temp.Path());
    // The bytes start with the Ogg page signature but stop long before a full page header, so the
    // file fails as damaged content and not as a missing file.
    const std::string path = folder.Write("broken.ogg", std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 1, 2, 3});
    // Capturing has to begin before OpenStream, as the loader thread may log the failure at once.
    testing_support::LogCapture log;
    auto clip = AudioClip::OpenStream(path);
    ASSERT_TRUE(testing_support::WaitForHeader(*clip));
    EXPECT_EQ(clip->loadState(), AudioClip::LoadState::Failed);
    EXPECT_TRUE(log.Contains(path)) << log.Joined();

    AudioSource& source = Source();
    source.clip = clip;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(engine::OggStream::Start(Silence(0.1f), false), nullptr) << "only streamed clips stream";
}

TEST_F(AudioTest, aStreamedClipPlaysOnTheNullDeviceForItsLength) {
    testing_support::TempDir temp;
    fixtures::GameFolder folder(temp.Path());
    const std::string path = folder.Write("short.ogg", fixtures::WriteOggVorbis(Sine(8000, 0.25f, 300, 0.3f), 1, 8000));
    AudioSource& source = Source();
    source.clip = AudioClip::OpenStream(path);
    // Play is called before the header is known to be read, so the source has to count as playing
    // without knowing the clip's length yet.
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << "playing while its header is read";
    ASSERT_TRUE(testing_support::WaitForHeader(*source.clip));
    // The clip's 0.25 s are still to be played after the wait: two frames reach 0.2 s, the third
    // passes the end.
    Frames(2);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
}

// OpenAL's own silent output stands in for a sound card, so the OpenAL side runs for real: clips, one-shots,
// streamed buffers and their play heads, which advance with the wall clock here.
TEST_F(AudioTest, onOpenAlWithoutASoundCardClipsAndStreamsPlayOutAndEnd) {
    // OpenAL Soft reads this variable to pick its output backend, so it has to be set before the
    // device is opened.
    setenv("ALSOFT_DRIVERS", "null", 1);
    // Copied into a string because the pointer from getenv may no longer be valid once the
    // variable is unset.
    const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    unsetenv("SDL_AUDIODRIVER");
    const bool opened = engine::AudioDevice::Open() == engine::AudioDevice::Kind::OpenAL;
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    if (!opened) {
        GTEST_SKIP() << "OpenAL has no null output here";
    }
    testing_support::TempDir temp;
    fixtures::GameFolder folder(temp.Path());
    const std::string path = folder.Write("tune.ogg", fixtures::WriteOggVorbis(Sine(22050, 0.8f, 330, 0.3f), 1, 22050));
    {
        AudioSource& music = Source();
        music.clip = AudioClip::OpenStream(path);
        music.Play();
        AudioSource& effects = Source();
        effects.spatial = true;
        effects.PlayOneShot(Silence(0.2f));
        // No engine frames run in this test; the device is updated directly, and the wait helper
        // is given this step to keep the streamed buffers served.
        auto step = [] { engine::AudioDevice::Update(); };
        EXPECT_TRUE(music.isPlaying());
        EXPECT_TRUE(effects.isPlaying());
        // Once the music's head is past 0.3 s, the one-shot of 0.2 s started alongside it must be
        // over.
        ASSERT_TRUE(testing_support::WaitForLoader([&] { return music.time() > 0.3f; }, step));
        EXPECT_FALSE(effects.isPlaying()) << "the one-shot has played out";
        EXPECT_TRUE(music.isPlaying());
        ASSERT_TRUE(testing_support::WaitForLoader([&] { return !music.isPlaying(); }, step));
        // After the end the head stays at the clip's length instead of going back to zero. The
        // tolerance covers the real clock.
        EXPECT_NEAR(music.time(), 0.8f, 0.05f);

        music.loop = true;
        music.clip = Silence(0.1f);
        music.Play();
        // The sleep spans two and a half lengths of the 0.1 s clip, so without looping it would
        // have ended.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        step();
        EXPECT_TRUE(music.isPlaying()) << "a looping clip never ends";
    }
    // The sources go while the device they play on is still open. The references to them ended
    // with the block above, so nothing here can reach a destroyed source.
    Scene().DestroyAll();
    engine::AudioDevice::Close();
    EXPECT_TRUE(engine::AudioDevice::isNull());
}
