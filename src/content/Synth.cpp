/*
 * Builds sound effects by adding tones and filtered noise into one sample buffer, then levelling
 * the result. Each generator turns its start and duration into clamped sample indexes and
 * multiplies an envelope gain by an oscillator or filter output for every sample. Sounds are
 * added, so they may overlap, but noise calls that share a generator draw from one sequence and
 * depend on their order. The finishing pass rewrites the whole buffer, so it belongs after the
 * last sound.
 */
#include "content/Synth.h"

#include <algorithm>
#include <cmath>

namespace inkfuse::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kTailRamp = 0.004f;  // every sound's last moments ramp to zero
constexpr float kTargetRms = 0.2f;

// Second-order section with the usual audio-cookbook coefficients.
class Biquad {
public:
    // The frequency is held between 10 Hz and 0.45 of the sample rate (19845 Hz), below the
    // half-rate limit. Only the coefficients change and the sample history stays, so a running
    // filter can be retuned without a restart. q must not be zero.
    void Set(Filter type, float freq, float q) {
        const double w = 2.0 * kPi * std::clamp(static_cast<double>(freq), 10.0, kRate * 0.45) / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (type) {
            case Filter::LOWPASS: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
            case Filter::HIGHPASS: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
            case Filter::BANDPASS: b0 = alpha; b1 = 0; b2 = -alpha; break;
        }
        const double a0 = 1 + alpha;
        b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0;
        a1_ = -2 * c / a0; a2_ = (1 - alpha) / a0;
    }
    float Process(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

float Osc(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::SINE: return static_cast<float>(std::sin(2 * kPi * p));
        case Wave::TRIANGLE: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        // Softened edges keep square and saw from buzzing harshly at high pitches.
        case Wave::SQUARE: return static_cast<float>(std::tanh(4.0 * std::sin(2 * kPi * p)) * 0.8);
        case Wave::SAW: {
            double s = 0;
            for (int k = 1; k <= 6; ++k) s += std::sin(2 * kPi * k * p) / k;
            return static_cast<float>(s * 0.55);
        }
    }
    return 0;
}

// Equal steps of u give equal pitch ratios: 400 to 100 at u = 0.5 is 400 * 0.25^0.5 = 200. Both
// ends must be non-zero and of the same sign.
float Glide(float f0, float f1, float u) { return f0 * std::pow(f1 / f0, std::clamp(u, 0.0f, 1.0f)); }

}  // namespace

Buffer::Buffer(float seconds) : s_(static_cast<size_t>(SizeFor(seconds)), 0.0f) {}

int Buffer::SizeFor(float seconds) { return static_cast<int>(static_cast<size_t>(std::max(1.0f, seconds * kRate))); }

int Buffer::At(float t) const { return std::clamp(static_cast<int>(t * kRate), 0, size()); }

float Rng::Unit() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(s_ >> 8) / 16777216.0f;
}

float Rng::Signed() { return Unit() * 2.0f - 1.0f; }

float Env::Gain(float t, float dur) const {
    if (t < 0 || t >= dur) return 0;
    float g = 1;
    // With a zero attack this branch is not taken, so there is no division by zero.
    if (t < attack) g = t / attack;
    else if (t > attack + hold) g = std::exp(-(t - attack - hold) / std::max(release, 1e-4f));
    const float left = dur - t;
    if (left < kTailRamp) g *= left / kTailRamp;
    return g;
}

void Tone(Buffer& b, float start, float dur, float f0, float f1, float amp, Wave wave, Env env, Vibrato vib) {
    const int i0 = b.At(start), i1 = b.At(start + dur);
    double phase = 0;
    for (int i = i0; i < i1; ++i) {
        const float t = static_cast<float>(i - i0) / kRate;
        float f = Glide(f0, f1, t / dur);
        if (vib.rate > 0) f *= 1.0f + vib.depth * static_cast<float>(std::sin(2 * kPi * vib.rate * t));
        // Phase is summed in cycles; working it out as f * t would make the wave jump while the
        // pitch moves.
        phase += static_cast<double>(f) / kRate;
        b.Add(i, amp * env.Gain(t, dur) * Osc(wave, phase));
    }
}

void Noise(Buffer& b, Rng& rng, float start, float dur, float amp, Env env, Filter filter, float f0, float f1, float q) {
    const int i0 = b.At(start), i1 = b.At(start + dur);
    Biquad bq;
    for (int i = i0; i < i1; ++i) {
        const float t = static_cast<float>(i - i0) / kRate;
        // Retuning every 32 samples, about 0.7 ms, avoids a pow, sin and cos for each sample.
        if ((i - i0) % 32 == 0) bq.Set(filter, Glide(f0, f1, t / dur), q);
        b.Add(i, amp * env.Gain(t, dur) * bq.Process(rng.Signed()));
    }
}

void Strike(Buffer& b, float start, float freq, float amp, float decay) {
    // Seven time constants leave e^-7, about 0.001 of the level. A decay of 0.1 lasts 0.7 s; above
    // about 0.29 the 2 s cap applies.
    const float dur = std::min(decay * 7.0f, 2.0f);
    Tone(b, start, dur, freq, freq, amp, Wave::SINE, Env{0.0008f, 0.0f, decay});
}

void Finish(Buffer& b, float fadeIn, float fadeOut, float peakLimit) {
    std::vector<float>& s = b.samples();
    const int n = b.size();
    // Remove any offset first so the fades end on true silence.
    double mean = 0;
    for (float v : s) mean += v;
    mean /= n;
    for (float& v : s) v -= static_cast<float>(mean);
    // Each fade takes at most half the clip, so the two do not overlap.
    const int in = std::min(n / 2, static_cast<int>(fadeIn * kRate));
    const int out = std::min(n / 2, static_cast<int>(fadeOut * kRate));
    for (int i = 0; i < in; ++i) s[static_cast<size_t>(i)] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
    for (int i = 0; i < out; ++i)
        s[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / out));
    double sum = 0;
    float peak = 0;
    for (float v : s) {
        sum += static_cast<double>(v) * v;
        peak = std::max(peak, std::fabs(v));
    }
    if (peak <= 0) return;
    const float rms = static_cast<float>(std::sqrt(sum / n));
    // The smaller gain wins. With rms 0.1 and peak 0.5 the choices are 2 and 1.78, so the clip is
    // scaled by 1.78 and stays quieter than the target.
    const float gain = std::min(kTargetRms / rms, peakLimit / peak);
    for (float& v : s) v *= gain;
}

}  // namespace inkfuse::synth
