#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A small synthesiser for the game's sound effects: tones with pitch sweeps and vibrato, filtered
// noise, struck resonators, envelopes, and a finishing pass that fades the ends and evens out the
// loudness. Deterministic: its noise has its own generator, so making sounds never moves the
// game's random sequence.
namespace inkfuse::synth {

constexpr int kRate = 44100;

// Samples of one clip being made.
class Buffer {
public:
    explicit Buffer(float seconds);
    // The length in samples of a buffer of `seconds`.
    static int SizeFor(float seconds);
    std::vector<float>& samples() { return s_; }
    int size() const { return static_cast<int>(s_.size()); }
    int At(float t) const;  // sample index of time t, clamped to the buffer
    void Add(int i, float v) {
        if (i >= 0 && i < size()) s_[static_cast<size_t>(i)] += v;
    }

private:
    std::vector<float> s_;
};

class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 1u) {}
    float Signed();  // -1..1
    float Unit();    // 0..1
    float Range(float a, float b) { return a + (b - a) * Unit(); }

private:
    uint32_t s_;
};

enum class Wave { SINE, TRIANGLE, SQUARE, SAW };

// Linear attack, a hold at full level, then an exponential release with time constant `release`;
// the last few milliseconds of a sound always ramp to zero.
struct Env {
    float attack = 0.004f;
    float hold = 0.0f;
    float release = 0.1f;
    float Gain(float t, float dur) const;
};

struct Vibrato {
    float rate = 0;   // Hz
    float depth = 0;  // fraction of the pitch
};

// A tone whose pitch glides exponentially from f0 to f1 over `dur`.
void Tone(Buffer& b, float start, float dur, float f0, float f1, float amp, Wave wave, Env env,
          Vibrato vib = {});

enum class Filter { LOWPASS, HIGHPASS, BANDPASS };

// Filtered white noise; the filter's frequency glides exponentially from f0 to f1.
void Noise(Buffer& b, Rng& rng, float start, float dur, float amp, Env env, Filter filter, float f0,
           float f1, float q = 0.707f);

// A resonator struck by an impulse: a decaying sine at `freq` with a soft click at its start.
void Strike(Buffer& b, float start, float freq, float amp, float decay);

// Fades the ends (no clicks) and scales to an even loudness with the peak kept below `peakLimit`.
void Finish(Buffer& b, float fadeIn = 0.002f, float fadeOut = 0.012f, float peakLimit = 0.89f);

}  // namespace inkfuse::synth
