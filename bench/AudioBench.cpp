#include "cutscenes/MusicController.h"

#include "fixtures/GameFolder.h"
#include "fixtures/OggWriter.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OggStream.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// A three-minute track of our own, written once per run and removed at exit.
struct TemporaryTrack {
    std::string folder = fixtures::MakeTempFolder("hm_audio_bench_");
    std::string file = folder + "01.ogg";
    TemporaryTrack() {
        constexpr int kRate = 44100;
        std::vector<float> notes;
        for (int i = 0; i < 360; ++i) {
            notes.push_back(220.0f + 55.0f * static_cast<float>(i % 8));
        }
        const auto samples = fixtures::SynthTune(kRate, notes, 0.5f);
        fixtures::GameFolder(folder).Write("01.ogg", fixtures::WriteOggVorbis(samples, 1, kRate, 0.3f));
    }
    ~TemporaryTrack() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

const std::string& ThreeMinuteTrack() {
    static const TemporaryTrack track;
    return track.file;
}

void WaitFor(const engine::AudioClip& clip) {
    while (clip.loadState() == engine::AudioClip::LoadState::Loading) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

} // namespace

// The main thread's share of starting a three-minute Ogg track: opening it as a stream, starting its decoding
// and playing it. Reading the header and decoding happen on the audio loader thread, outside the timing.
static void BM_StartThreeMinuteOggStream(benchmark::State& state) {
    const std::string& path = ThreeMinuteTrack();
    engine::Engine engine;
    auto& source = engine.scene().CreateObject("music").AddComponent<engine::AudioSource>();
    for (auto _ : state) {
        auto clip = engine::AudioClip::OpenStream(path, "01");
        source.clip = clip;
        source.Play();
        auto stream = engine::OggStream::Start(clip, false);
        benchmark::DoNotOptimize(stream);
        state.PauseTiming();
        WaitFor(*clip);
        if (clip->length() < 179.0f) {
            state.SkipWithError("the track is not three minutes long");
        }
        stream->Stop();
        source.Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartThreeMinuteOggStream)->Unit(benchmark::kMicrosecond);

// One frame of the music controller while a track plays and the situation holds.
static void BM_MusicControllerUpdate(benchmark::State& state) {
    engine::Engine engine;
    auto& music = engine.scene().CreateObject("MusicController").AddComponent<Hollowmark::MusicController>();
    engine.Tick(0.016f);
    for (size_t n = 1; n < music.MainTrackList.size(); ++n) {
        music.MainTrackList[n] = engine::AudioClip::Create(std::to_string(n), 44100 * 180, 1, 44100);
    }
    Hollowmark::MusicController::ready = true;
    engine.Tick(0.016f);
    for (auto _ : state) {
        music.UpdateMusicState();
    }
    Hollowmark::MusicController::ready = false;
}
BENCHMARK(BM_MusicControllerUpdate)->Unit(benchmark::kNanosecond);
