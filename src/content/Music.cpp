#include "content/Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/StreetLook.h"
#include "engine/AudioSystem.h"

namespace inkfuse::music {

namespace {

constexpr int kRate = engine::AudioClip::kFrequency;
constexpr double kTau = 6.283185307179586;
constexpr int kBars = 8, kBeatsPerBar = 4;
// Note samples made per Step(): about a millisecond of work on a desktop core.
constexpr int64_t kBudget = 25000;

enum class Voice : uint8_t { BASS, PAD, PLUCK, LEAD, KICK, SNARE, HAT };

struct Note {
    int start, length;  // samples
    float freq, amp;
    Voice voice;
};

struct Style {
    float bpm;
    float root;                 // Hz of the key's tonic (bass octave)
    bool minor;
    std::array<int, 4> chords;  // scale degrees (0-based) of the four two-bar chords
    bool fourOnFloor;
    float swing;                // 0 straight, up to 0.3 of an eighth
    uint32_t seed;
};

// One style per look: bright morning, warm sunset, slow night, gentle winter, busy market, neon.
constexpr Style kStyles[art::kLookCount] = {
    {112, 98.0f, false, {0, 4, 5, 3}, false, 0.0f, 11},
    {92, 87.31f, false, {0, 5, 3, 4}, false, 0.2f, 23},
    {84, 73.42f, true, {0, 5, 3, 6}, false, 0.25f, 37},
    {100, 110.0f, false, {0, 3, 5, 4}, false, 0.0f, 41},
    {120, 82.41f, true, {0, 6, 5, 4}, false, 0.12f, 53},
    {108, 92.5f, true, {0, 5, 2, 6}, true, 0.0f, 67},
};

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

float Pitch(const Style& st, int degree, int octave) {
    const int* scale = st.minor ? kMinor : kMajor;
    const int o = octave + (degree >= 0 ? degree / 7 : (degree - 6) / 7);
    const int d = ((degree % 7) + 7) % 7;
    return st.root * std::pow(2.0f, static_cast<float>(o) + static_cast<float>(scale[d]) / 12.0f);
}

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
float NoiseAt(uint32_t i) { return static_cast<float>(Hash(i) >> 8) * (2.0f / 16777215.0f) - 1.0f; }

std::vector<Note> Compose(const Style& st, int& total) {
    const double beat = 60.0 / st.bpm;
    const int beatSamples = static_cast<int>(beat * kRate);
    total = beatSamples * kBeatsPerBar * kBars;
    const int eighth = beatSamples / 2;
    auto at = [&](int beatIndex, int eighthIndex) {
        const int swing = (eighthIndex % 2 == 1) ? static_cast<int>(st.swing * static_cast<float>(eighth)) : 0;
        return beatIndex * beatSamples + eighthIndex * eighth + swing;
    };
    std::vector<Note> notes;
    uint32_t rng = st.seed * 2654435761u + 1;
    auto next = [&rng] {
        rng = rng * 1664525u + 1013904223u;
        return static_cast<float>((rng >> 8) & 0xffff) / 65535.0f;
    };

    // The motif of the first half, varied in its last bar the second time.
    std::array<int, 16> motif{};
    for (int i = 0; i < 16; ++i) motif[static_cast<size_t>(i)] = next() < 0.62f ? static_cast<int>(next() * 5.0f) : -1;

    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = st.chords[static_cast<size_t>(bar / 2 % 4)];
        const int barBeat = bar * kBeatsPerBar;
        // Pad: the chord's three notes held over the bar.
        for (int k = 0; k < 3; ++k)
            notes.push_back({barBeat * beatSamples, beatSamples * kBeatsPerBar, Pitch(st, chord + 2 * k, 2), 0.07f,
                             Voice::PAD});
        // Bass on the beats: root, root, fifth, octave.
        static const int kBassDegrees[4] = {0, 0, 4, 7};
        for (int b = 0; b < kBeatsPerBar; ++b)
            notes.push_back({(barBeat + b) * beatSamples, beatSamples - eighth / 3,
                             Pitch(st, chord + kBassDegrees[b], 0), 0.32f, Voice::BASS});
        // Plucked chord tones on the off-beats.
        for (int e = 1; e < 8; e += 2)
            notes.push_back({at(barBeat, e), eighth, Pitch(st, chord + 2 * ((e / 2) % 3), 3), 0.09f, Voice::PLUCK});
        // Melody: the motif over the chord, higher in the second half.
        const int half = bar / 4;
        for (int e = 0; e < 8; ++e) {
            const int step = motif[static_cast<size_t>((bar % 2) * 8 + e)];
            if (step < 0) continue;
            int degree = chord + step + half;
            if (bar == kBars - 1 && e >= 4) degree = (e == 4 ? 4 : 0);  // lands home for the loop
            const int len = (e % 2 == 0 && next() < 0.4f) ? eighth * 2 : eighth;
            notes.push_back({at(barBeat, e), len, Pitch(st, degree, 3), 0.14f, Voice::LEAD});
        }
        // Drums.
        for (int b = 0; b < kBeatsPerBar; ++b) {
            if (st.fourOnFloor || b % 2 == 0)
                notes.push_back({(barBeat + b) * beatSamples, beatSamples / 2, 55.0f, 0.55f, Voice::KICK});
            if (b % 2 == 1)
                notes.push_back({(barBeat + b) * beatSamples, beatSamples / 2, 185.0f, 0.22f, Voice::SNARE});
        }
        for (int e = 0; e < 8; ++e)
            notes.push_back({at(barBeat, e), eighth / 2, 0.0f, e % 2 ? 0.05f : 0.08f, Voice::HAT});
    }
    return notes;
}

float Envelope(Voice v, float t, float dur) {
    float a = 0.005f, g = 1.0f;
    switch (v) {
        case Voice::PAD: a = 0.25f; g = 1.0f; break;
        case Voice::BASS: g = std::exp(-t * 3.0f); break;
        case Voice::PLUCK: g = std::exp(-t * 14.0f); break;
        case Voice::LEAD: a = 0.01f; g = std::exp(-t * 4.0f); break;
        case Voice::KICK: a = 0.001f; g = std::exp(-t * 18.0f); break;
        case Voice::SNARE: a = 0.001f; g = std::exp(-t * 22.0f); break;
        case Voice::HAT: a = 0.001f; g = std::exp(-t * 60.0f); break;
    }
    if (t < a) g *= t / a;
    const float release = 0.012f;  // every note ends on silence
    if (dur - t < release) g *= std::max(0.0f, (dur - t) / release);
    return g;
}

float Oscillator(const Note& n, int i, uint32_t absolute) {
    const float t = static_cast<float>(i) / kRate;
    const double ph = kTau * n.freq * t;
    switch (n.voice) {
        case Voice::PAD:
            return static_cast<float>(0.5 * std::sin(ph) + 0.5 * std::sin(ph * 1.004) + 0.2 * std::sin(ph * 2.0));
        case Voice::BASS: {
            const double x = std::fmod(ph / kTau, 1.0);
            return static_cast<float>(0.8 * (4.0 * std::fabs(x - 0.5) - 1.0) + 0.3 * std::sin(ph));
        }
        case Voice::PLUCK: return static_cast<float>(std::sin(ph) + 0.3 * std::sin(2 * ph) * std::exp(-t * 20.0));
        case Voice::LEAD: {
            const double vib = 1.0 + 0.004 * std::sin(kTau * 5.5 * t);
            const double x = ph * vib;
            return static_cast<float>(0.7 * std::sin(x) + 0.25 * std::sin(3 * x) + 0.12 * std::sin(5 * x));
        }
        case Voice::KICK: {
            // The pitch falls from about four times the note to the note.
            const double f0 = n.freq * 4.0, tau = 0.03;
            const double phase = kTau * (n.freq * t + (f0 - n.freq) * tau * (1.0 - std::exp(-t / tau)));
            return static_cast<float>(std::sin(phase));
        }
        case Voice::SNARE: return static_cast<float>(0.45 * std::sin(ph)) + 0.75f * NoiseAt(absolute);
        case Voice::HAT: return NoiseAt(absolute) - NoiseAt(absolute - 1);  // a difference: the hiss only
    }
    return 0;
}

std::array<std::shared_ptr<const engine::AudioClip>, art::kLookCount>& Made() {
    static std::array<std::shared_ptr<const engine::AudioClip>, art::kLookCount> made;
    return made;
}

// One look's loop being made: the notes rendered in order into the buffer, then levelled. Work
// is measured in note samples, so the loop is ready after the same number of steps whether its
// samples are really made (a device will play it) or only counted (nobody can hear it).
class Render {
public:
    Render(int look, bool wet) : notes_(Compose(kStyles[look], total_)), wet_(wet) {
        if (wet_) buffer_.assign(static_cast<size_t>(total_), 0.0f);
    }

    int total() const { return total_; }

    // Some more of the loop, about `budget` note samples; true once it is complete.
    bool Advance(int64_t budget) {
        while (budget > 0 && note_ < notes_.size()) {
            const Note& n = notes_[note_];
            const int end = std::min(n.length, offset_ + static_cast<int>(std::min<int64_t>(budget, n.length)));
            if (wet_) Sound(n, offset_, end);
            budget -= end - offset_;
            offset_ = end;
            if (offset_ >= n.length) {
                ++note_;
                offset_ = 0;
            }
        }
        if (note_ < notes_.size()) return false;
        // Levelled in passes of the same size.
        if (scan_ < total_) {
            const int end = std::min(total_, scan_ + static_cast<int>(kBudget * 4));
            if (wet_)
                for (int i = scan_; i < end; ++i) peak_ = std::max(peak_, std::fabs(buffer_[static_cast<size_t>(i)]));
            scan_ = end;
            return false;
        }
        if (scale_ < total_) {
            const float k = peak_ > 0 ? 0.8f / peak_ : 1.0f;
            const int end = std::min(total_, scale_ + static_cast<int>(kBudget * 4));
            if (wet_)
                for (int i = scale_; i < end; ++i) buffer_[static_cast<size_t>(i)] *= k;
            scale_ = end;
            return false;
        }
        return true;
    }

    std::vector<float> TakeSamples() { return std::move(buffer_); }

private:
    void Sound(const Note& n, int from, int end) {
        const float dur = static_cast<float>(n.length) / kRate;
        for (int i = from; i < end; ++i) {
            const float t = static_cast<float>(i) / kRate;
            const uint32_t absolute = static_cast<uint32_t>(n.start + i);
            // Notes that run past the end sound again at the start: the loop has no seam.
            buffer_[static_cast<size_t>((n.start + i) % total_)] +=
                n.amp * Envelope(n.voice, t, dur) * Oscillator(n, i, absolute);
        }
    }

    int total_ = 0;
    std::vector<Note> notes_;
    bool wet_;
    std::vector<float> buffer_;
    size_t note_ = 0;
    int offset_ = 0;
    int scan_ = 0, scale_ = 0;
    float peak_ = 0;
};

std::string ClipName(int look) { return "bgm" + std::to_string(look + 1); }

class Track : public BgmSource {
public:
    explicit Track(int look) : look_(look) {
        auto& done = Made()[static_cast<size_t>(look_)];
        if (done) {
            clip_ = done;
            return;
        }
        // Without a device the loop is only counted; its samples are made if anything reads them.
        render_ = std::make_unique<Render>(look_, engine::AudioSystem::deviceOpen());
    }

    bool Step() override {
        if (clip_) return true;
        if (!render_->Advance(kBudget)) return false;
        clip_ = Finish();
        Made()[static_cast<size_t>(look_)] = clip_;
        render_.reset();
        return true;
    }

    std::shared_ptr<const engine::AudioClip> clip() const override { return clip_; }

private:
    std::shared_ptr<const engine::AudioClip> Finish() {
        std::vector<float> samples = render_->TakeSamples();
        if (!samples.empty()) return std::make_shared<const engine::AudioClip>(ClipName(look_), std::move(samples));
        const int look = look_;
        return std::make_shared<const engine::AudioClip>(ClipName(look), render_->total(), [look] {
            Render whole(look, true);
            while (!whole.Advance(std::numeric_limits<int64_t>::max() / 2)) {
            }
            return whole.TakeSamples();
        });
    }

    int look_;
    std::unique_ptr<Render> render_;
    std::shared_ptr<const engine::AudioClip> clip_;
};

int Wrap(int look) { return ((look % art::kLookCount) + art::kLookCount) % art::kLookCount; }

}  // namespace

std::unique_ptr<BgmSource> LevelTrack(int look) { return std::make_unique<Track>(Wrap(look)); }

void ForgetTracks() {
    for (auto& clip : Made()) clip.reset();
}

float LoopSeconds(int look) {
    const double beat = 60.0 / kStyles[Wrap(look)].bpm;
    return static_cast<float>(static_cast<int>(beat * kRate) * kBeatsPerBar * kBars) / kRate;
}

}  // namespace inkfuse::music
