#pragma once
#include <cstdint>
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

    // Samples in -1..1 (values outside are clipped).
    AudioClip(std::string name, std::vector<float> samples);
    // 16-bit samples.
    AudioClip(std::string name, const std::vector<int16_t>& samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    // Seconds.
    float length() const { return static_cast<float>(samples_.size()) / kFrequency; }

    // The chunk for the open device, or null when there is none (headless, or conversion failed).
    Mix_Chunk* chunk() const;
    // Frees the chunk (the device is closing).
    void ReleaseChunk() const;

private:
    std::string name_;
    std::vector<float> samples_;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable int chunkDevice_ = 0;  // the device opening the chunk was made for
};

}  // namespace engine
