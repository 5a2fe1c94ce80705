/*
 * Keeps mono float samples, given up front or made on first read, and converts them into a mixer
 * chunk on demand. chunk() stores its result with the serial of the device it was made for, and a
 * new serial makes it free the old chunk and build another. AudioSystem is told of each chunk
 * built and each one about to be freed.
 */
#include "engine/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/AudioSystem.h"
#include "engine/LateLibraries.h"

namespace engine {

namespace {
void Clip(std::vector<float>& samples) {
    for (float& s : samples) s = s == s ? std::clamp(s, -1.0f, 1.0f) : 0.0f;  // NaN would be noise
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), count_(static_cast<int>(samples.size())), samples_(std::move(samples)) {
    Clip(samples_);
}

AudioClip::AudioClip(std::string name, const std::vector<int16_t>& samples)
    : name_(std::move(name)), count_(static_cast<int>(samples.size())) {
    samples_.reserve(samples.size());
    // Maps -32768 to exactly -1 and 32767 to just under 1, so no clipping is needed.
    for (int16_t s : samples) samples_.push_back(static_cast<float>(s) / 32768.0f);
}

AudioClip::AudioClip(std::string name, int sampleCount, Source make)
    : name_(std::move(name)), count_(std::max(0, sampleCount)), make_(std::move(make)) {}

void AudioClip::Make() const {
    Source make = std::move(make_);
    // An empty make_ marks the samples as made. It is cleared before the call so that reading
    // samples() from inside the source can't start it again.
    make_ = nullptr;
    samples_ = make();
    // count_ was already reported through length(), so the data is fitted to it.
    samples_.resize(static_cast<size_t>(count_), 0.0f);
    Clip(samples_);
}

AudioClip::~AudioClip() { ReleaseChunk(); }

void AudioClip::ReleaseChunk() const {
    if (!chunk_) return;
    AudioSystem::ForgetChunk(this);
    MixerLibrary::Get()->FreeChunk(chunk_);  // a chunk exists only with the library
    chunk_ = nullptr;
    chunkDevice_ = 0;
}

Mix_Chunk* AudioClip::chunk() const {
    const int device = AudioSystem::deviceSerial();
    if (device == 0) return nullptr;
    if (chunk_ && chunkDevice_ == device) return chunk_;
    ReleaseChunk();
    // Goes through samples(), which runs a pending source; the code below can then use samples_
    // directly.
    if (samples().empty()) return nullptr;

    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!MixerLibrary::Get()->QuerySpec(&freq, &format, &channels)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, kFrequency, format, static_cast<Uint8>(channels), freq) < 0)
        return nullptr;
    const size_t bytes = samples_.size() * sizeof(float);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, and the data may grow by up to len_mult times on the way.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(cvt.len_mult)));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, samples_.data(), bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    const int len = cvt.needed ? cvt.len_cvt : cvt.len;
    auto* c = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!c) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    // allocated = 1: Mix_FreeChunk frees the buffer with SDL_free.
    c->allocated = 1;
    c->abuf = cvt.buf;
    c->alen = static_cast<Uint32>(len);
    c->volume = MIX_MAX_VOLUME;
    // Stored only after every step has worked, so a failed attempt leaves no chunk and the next
    // call tries again.
    chunk_ = c;
    chunkDevice_ = device;
    AudioSystem::RememberChunk(this);
    return chunk_;
}

}  // namespace engine
