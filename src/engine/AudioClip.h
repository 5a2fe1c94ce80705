#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound made in code: mono samples at 44100 Hz. While the mixer device is open the clip also
// carries a chunk converted to the device's format, built on first use.
// Shared as std::shared_ptr<const AudioClip>.
class AudioClip {
public:
    static constexpr int kFrequency = 44100;
    using Source = std::function<std::vector<float>()>;

    // Samples in -1..1 (values outside are clipped).
    AudioClip(std::string name, std::vector<float> samples);
    // 16-bit samples.
    AudioClip(std::string name, const std::vector<int16_t>& samples);
    // A clip of known length whose samples are made when first needed (played or read), so
    // holding many clips costs nothing until they sound. `make` should give `sampleCount`
    // samples; a shorter or longer result is padded with silence or cut.
    AudioClip(std::string name, int sampleCount, Source make);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const {
        if (make_) Make();
        return samples_;
    }
    int sampleCount() const { return count_; }
    // Seconds.
    float length() const { return static_cast<float>(count_) / kFrequency; }

    // The chunk for the open device, or null when there is none (headless, or conversion failed).
    Mix_Chunk* chunk() const;
    // Frees the chunk (the device is closing).
    void ReleaseChunk() const;

private:
    void Make() const;

    std::string name_;
    int count_ = 0;
    mutable std::vector<float> samples_;
    mutable Source make_;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable int chunkDevice_ = 0;  // the device opening the chunk was made for
};

}  // namespace engine
