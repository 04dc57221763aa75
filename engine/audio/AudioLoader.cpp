/*
 * Runs Ogg Vorbis work on one background thread and hands the outcome to the rest of the audio
 * layer. Callers queue header jobs and streams under the loader's mutex_ and wake the thread; Run
 * takes the queues, reads headers and tops up the streams' chunks. Header results and log lines
 * travel back through Deliver, while decoded chunks pass through the stream's own mutex to
 * TakeChunk, which pokes the loader to refill. The two mutexes are never held together.
 */
#include "engine/audio/AudioLoader.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggStream.h"
#include "engine/core/Log.h"

#include <vorbis/vorbisfile.h>


namespace engine {

// Owns one open Vorbis file. open is set only after OpenVorbis succeeds, since a failed open has
// already cleaned up. Two copies would both clear the same handle, so copying is barred.
struct OggStream::Decoder {
    OggVorbis_File file{};
    bool open = false;
    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() {
        if (open) {
            ov_clear(&file);
        }
    }
};

namespace {

const char* VorbisError(int code) {
    switch (code) {
    case OV_EREAD:
        return "read error";
    case OV_ENOTVORBIS:
        return "not Ogg Vorbis data";
    case OV_EVERSION:
        return "unsupported Vorbis version";
    case OV_EBADHEADER:
        return "bad Vorbis header";
    case OV_EFAULT:
        return "decoder fault";
    default:
        return "cannot be opened";
    }
}

// Opens path and checks that it can be played: one or two channels at a usable rate.
bool OpenVorbis(const std::string& path, OggVorbis_File& file, std::string& error) {
    const int code = ov_fopen(path.c_str(), &file);
    if (code != 0) {
        error = VorbisError(code);
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
        error = "only mono and stereo tracks are played";
        // The open itself succeeded, so a rejected file must be closed here; on true the caller
        // takes over that duty.
        ov_clear(&file);
        return false;
    }
    return true;
}

} // namespace

AudioLoader& AudioLoader::instance() {
    static AudioLoader loader;
    return loader;
}

// thread_ is declared last in the class, so the mutex, queues and flags that Run uses exist before
// it starts.
AudioLoader::AudioLoader() : thread_([this] { Run(); }) {}

AudioLoader::~AudioLoader() {
    {
        // quit_ changes under the mutex so that the thread can't miss it between testing its wait
        // condition and falling asleep. Jobs still queued are dropped.
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void AudioLoader::OpenHeader(std::shared_ptr<AudioClip> clip) {
    {
        std::lock_guard lock(mutex_);
        headerJobs_.push_back(std::move(clip));
    }
    wake_.notify_one();
}

void AudioLoader::AddStream(std::shared_ptr<OggStream> stream) {
    {
        std::lock_guard lock(mutex_);
        newStreams_.push_back(std::move(stream));
    }
    wake_.notify_one();
}

void AudioLoader::Poke() {
    {
        std::lock_guard lock(mutex_);
        poked_ = true;
    }
    wake_.notify_one();
}

void AudioLoader::Deliver() {
    if (pendingResults_.load(std::memory_order_acquire) == 0) {
        return;
    }
    std::vector<HeaderResult> done;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short; logging and clip updates run without it. The count is
        // zeroed under the same lock as it is raised, so no entry is left behind uncounted.
        done.swap(results_);
        lines.swap(logLines_);
        pendingResults_.store(0, std::memory_order_release);
    }
    for (const std::string& line : lines) {
        LogError(line);
    }
    for (HeaderResult& r : done) {
        AudioClip& clip = *r.clip;
        if (r.ok) {
            clip.channels_ = r.channels;
            clip.frequency_ = r.frequency;
            // The frame count arrives as 64 bits but the clip keeps an int, so it is capped: at
            // 44100 Hz the cap is reached after about 13.5 hours.
            clip.samples_ = static_cast<int>(std::min<int64_t>(r.frames, INT32_MAX));
            clip.state_ = AudioClip::LoadState::Loaded;
        } else {
            clip.state_ = AudioClip::LoadState::Failed;
            LogErrorf("Unable to load Ogg Vorbis file {}: {}", clip.path(), r.error);
        }
    }
}

void AudioLoader::PostLog(std::string line) {
    std::lock_guard lock(mutex_);
    logLines_.push_back(std::move(line));
    pendingResults_.fetch_add(1, std::memory_order_release);
}

void AudioLoader::Run() {
    for (;;) {
        std::vector<std::shared_ptr<AudioClip>> headers;
        {
            std::unique_lock lock(mutex_);
            if (quit_) {
                return;
            }
            headers.swap(headerJobs_);
            for (auto& s : newStreams_) {
                streams_.push_back(std::move(s));
            }
            newStreams_.clear();
            // Cleared before the streams are looked at: a chunk taken during the pass sets it
            // again, and the wait below then returns at once instead of sleeping on a stream with
            // room.
            poked_ = false;
        }

        for (auto& clip : headers) {
            HeaderResult r;
            r.clip = clip;
            OggVorbis_File file{};
            if (OpenVorbis(clip->path(), file, r.error)) {
                const vorbis_info* info = ov_info(&file, -1);
                r.channels = info->channels;
                r.frequency = static_cast<int>(info->rate);
                const ogg_int64_t total = ov_pcm_total(&file, -1);
                r.frames = total > 0 ? total : 0;
                r.ok = true;
                ov_clear(&file);
            }
            std::lock_guard lock(mutex_);
            results_.push_back(std::move(r));
            pendingResults_.fetch_add(1, std::memory_order_release);
        }

        bool worked = !headers.empty();
        for (auto& stream : streams_) {
            // A few chunks per stream per pass, so one long track never starves another.
            for (int i = 0; i < 2 && DecodeSome(*stream); ++i) {
                worked = true;
            }
        }
        // A use count of 1 means that only this list still holds the stream, so nobody is left to
        // take its chunks. A stream dropped because decoding ended keeps its waiting chunks for
        // its other holders.
        std::erase_if(streams_, [](const std::shared_ptr<OggStream>& s) {
            return s->stopped_ || s->decoderDone_ || s.use_count() == 1;
        });

        if (!worked) {
            std::unique_lock lock(mutex_);
            // Every change that could give it work wakes it: a job, a new stream, a chunk taken.
            wake_.wait(lock, [this] { return quit_ || poked_ || !headerJobs_.empty() || !newStreams_.empty(); });
        }
    }
}

// Decodes one chunk when the stream wants one; false when it wants none or is done.
bool AudioLoader::DecodeSome(OggStream& stream) {
    if (stream.stopped_ || stream.decoderDone_) {
        return false;
    }
    {
        std::lock_guard lock(stream.mutex_);
        // Only this thread adds chunks, so the queue can only shrink once the lock is released,
        // and it never grows past kChunksAhead.
        if (stream.chunks_.size() >= OggStream::kChunksAhead) {
            return false;
        }
    }
    // The file is opened on the first call, which keeps disk access off the thread that called
    // Start. Channel count and rate are stored before the first chunk is pushed, so whoever takes
    // a chunk can rely on them.
    if (!stream.decoder_) {
        stream.decoder_ = std::make_shared<OggStream::Decoder>();
        std::string error;
        if (!OpenVorbis(stream.path_, stream.decoder_->file, error)) {
            PostLog(fmt::format("Unable to stream Ogg Vorbis file {}: {}", stream.path_, error));
            stream.failed_ = true;
            stream.decoderDone_ = true;
            return false;
        }
        stream.decoder_->open = true;
        const vorbis_info* info = ov_info(&stream.decoder_->file, -1);
        stream.channels_ = info->channels;
        stream.frequency_ = static_cast<int>(info->rate);
        if (stream.startFrame_ > 0 && ov_pcm_seek(&stream.decoder_->file, stream.startFrame_) != 0) {
            stream.decoderDone_ = true;
            return false;
        }
    }

    OggVorbis_File& file = stream.decoder_->file;
    const int channels = stream.channels_;
    std::vector<int16_t> chunk;
    {
        std::lock_guard lock(stream.mutex_);
        if (!stream.spare_.empty()) {
            chunk = std::move(stream.spare_.back());
            stream.spare_.pop_back();
        }
    }
    const size_t want = static_cast<size_t>(OggStream::kChunkFrames) * static_cast<size_t>(channels);
    chunk.resize(want);
    size_t have = 0;
    // Set by a seek to the start and cleared by data, so two ends in a row without a sample
    // between them stop the loop. Otherwise a looping track wraps inside the chunk, without a gap.
    bool rewound = false;
    while (have < want) {
        int section = 0;
        const int bytes = static_cast<int>((want - have) * sizeof(int16_t));
        // Asks for little-endian, 2-byte, signed samples. ov_read returns bytes, often fewer than
        // asked for, hence the loop: 4096 bytes advance have by 2048.
        const long got = ov_read(&file, reinterpret_cast<char*>(chunk.data() + have), bytes, 0, 2, 1, &section);
        if (got > 0) {
            have += static_cast<size_t>(got) / sizeof(int16_t);
            rewound = false;
        } else if (got == OV_HOLE) {
            continue; // a gap in the data: decoding goes on after it
        } else if (got == 0 && stream.loop_ && !rewound && ov_pcm_seek(&file, 0) == 0) {
            rewound = true; // an empty file must not spin here
        } else {
            if (got < 0) {
                PostLog(fmt::format("Ogg Vorbis file {} is damaged after frame {}", stream.path_,
                                    static_cast<int64_t>(ov_pcm_tell(&file))));
            }
            stream.decoderDone_ = true;
            break;
        }
    }
    chunk.resize(have);
    std::lock_guard lock(stream.mutex_);
    if (!chunk.empty()) {
        stream.chunks_.push_back(std::move(chunk));
    }
    return !stream.decoderDone_;
}

std::shared_ptr<OggStream> OggStream::Start(const std::shared_ptr<AudioClip>& clip, bool loop, int64_t startFrame) {
    if (!clip || !clip->streamed()) {
        return nullptr;
    }
    // The private constructor rules out make_shared. path_ and startFrame_ are plain members that
    // the loader thread reads, so they must be set before AddStream hands the stream over.
    std::shared_ptr<OggStream> stream(new OggStream());
    stream->path_ = clip->path();
    stream->loop_ = loop;
    stream->startFrame_ = startFrame;
    AudioLoader::instance().AddStream(stream);
    return stream;
}

bool OggStream::TakeChunk(std::vector<int16_t>& out) {
    {
        std::lock_guard lock(mutex_);
        if (chunks_.empty()) {
            return false;
        }
        if (spare_.size() < kChunksAhead && out.capacity() > 0) {
            spare_.push_back(std::move(out));
        }
        out = std::move(chunks_.front());
        chunks_.pop_front();
    }
    // Called after the stream's lock is released, so the woken loader doesn't run straight into
    // it.
    AudioLoader::instance().Poke();
    return true;
}

bool OggStream::finished() const {
    if (!decoderDone_) {
        return false;
    }
    std::lock_guard lock(mutex_);
    return chunks_.empty();
}

} // namespace engine
