#include "content/SoundBank.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/BgmManager.h"
#include "audio/GimmickSeController.h"
#include "audio/SeManager.h"
#include "content/Music.h"
#include "content/Synth.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Report.h"
#include "engine/Scene.h"
#include "platform/Device.h"

namespace inkfuse::sound {

namespace {

using namespace synth;
using ClipPtr = std::shared_ptr<const engine::AudioClip>;

// Note frequencies used by the jingles.
constexpr float kC5 = 523.25f, kE5 = 659.25f, kG5 = 783.99f, kC6 = 1046.5f;
constexpr float kG4 = 392.0f, kFs4 = 369.99f, kF4 = 349.23f, kE4 = 329.63f;

// A start button: a falling whistle that lands with a soft thump.
void Fall(Buffer& b, Rng&) {
    Tone(b, 0.0f, 0.42f, 1400, 380, 0.5f, Wave::TRIANGLE, {0.01f, 0.3f, 0.1f});
    Tone(b, 0.40f, 0.18f, 140, 70, 0.8f, Wave::SINE, {0.002f, 0.0f, 0.05f});
}

void Button(Buffer& b, Rng& r) {
    Tone(b, 0.0f, 0.07f, 1250, 1000, 0.6f, Wave::SINE, {0.001f, 0.0f, 0.02f});
    Noise(b, r, 0.0f, 0.01f, 0.3f, {0.0005f, 0.0f, 0.003f}, Filter::HIGHPASS, 3000, 3000);
}

// Something knocking on the windmill's wooden blades.
void Collide(Buffer& b, Rng& r) {
    Strike(b, 0.0f, 240, 0.6f, 0.035f);
    Strike(b, 0.0f, 610, 0.3f, 0.02f);
    Noise(b, r, 0.0f, 0.05f, 0.5f, {0.001f, 0.0f, 0.012f}, Filter::BANDPASS, 1200, 900, 2.0f);
}

// Bouncy blips: the higher the bounce, the higher and longer the rise.
void Bounce1(Buffer& b, Rng&) {
    Tone(b, 0.0f, 0.22f, 260, 980, 0.6f, Wave::SQUARE, {0.003f, 0.06f, 0.06f});
}

void BounceHalf(Buffer& b, Rng&) {
    Tone(b, 0.0f, 0.15f, 280, 560, 0.55f, Wave::SQUARE, {0.003f, 0.03f, 0.045f});
}

// A dull landing that does not spring back: a falling thud.
void NoBounce(Buffer& b, Rng& r) {
    Tone(b, 0.0f, 0.16f, 190, 70, 0.8f, Wave::SINE, {0.002f, 0.0f, 0.045f});
    Noise(b, r, 0.0f, 0.06f, 0.5f, {0.001f, 0.0f, 0.015f}, Filter::LOWPASS, 700, 300);
}

// The turning windmill's whirr, made to loop: eight blade passes whose swell starts and ends on
// silence, over a hum of a whole number of cycles.
void Windmill(Buffer& b, Rng& r) {
    constexpr float kLength = 1.0f;
    constexpr int kPasses = 8;
    Buffer air(kLength);
    Noise(air, r, 0.0f, kLength, 1.0f, {0.0001f, kLength, 1.0f}, Filter::BANDPASS, 700, 700, 0.9f);
    std::vector<float>& a = air.samples();
    std::vector<float>& s = b.samples();
    const double kPi = 3.14159265358979323846;
    for (size_t i = 0; i < s.size() && i < a.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double swell = std::pow(std::sin(kPi * kPasses * t / kLength), 2.0);
        const double hum = 0.25 * std::sin(2 * kPi * 90.0 * t) + 0.1 * std::sin(2 * kPi * 180.0 * t);
        s[i] = static_cast<float>(swell * (0.9 * a[i] + hum));
    }
}

// Boing: a rising tone with a wobble that dies away.
void Spring(Buffer& b, Rng&) {
    Tone(b, 0.0f, 0.55f, 180, 420, 0.45f, Wave::TRIANGLE, {0.002f, 0.05f, 0.2f}, {13.0f, 0.22f});
    Tone(b, 0.0f, 0.55f, 360, 840, 0.15f, Wave::SINE, {0.002f, 0.05f, 0.15f}, {13.0f, 0.22f});
}

// The cannon taking a bomb: a metal clank.
void CannonSet(Buffer& b, Rng& r) {
    Strike(b, 0.0f, 410, 0.45f, 0.06f);
    Strike(b, 0.0f, 1130, 0.3f, 0.04f);
    Strike(b, 0.0f, 1790, 0.2f, 0.03f);
    Strike(b, 0.08f, 520, 0.25f, 0.04f);
    Noise(b, r, 0.0f, 0.03f, 0.4f, {0.0005f, 0.0f, 0.008f}, Filter::HIGHPASS, 2500, 2500);
}

// The cannon firing: a deep thump and the blast of the shot.
void CannonShoot(Buffer& b, Rng& r) {
    Tone(b, 0.0f, 0.45f, 110, 38, 0.9f, Wave::SINE, {0.002f, 0.02f, 0.12f});
    Noise(b, r, 0.0f, 0.5f, 0.9f, {0.001f, 0.01f, 0.09f}, Filter::LOWPASS, 4000, 300);
}

// A bright fanfare: an arpeggio up to a held chord.
void Clear(Buffer& b, Rng&) {
    const float notes[] = {kC5, kE5, kG5};
    for (int i = 0; i < 3; ++i)
        Tone(b, 0.13f * i, 0.16f, notes[i], notes[i], 0.35f, Wave::SQUARE, {0.004f, 0.08f, 0.05f});
    for (float f : {kC5, kE5, kG5, kC6})
        Tone(b, 0.39f, 0.9f, f, f, 0.2f, Wave::TRIANGLE, {0.006f, 0.35f, 0.25f}, {5.5f, 0.006f});
}

// A sad sting: four falling notes, the last one drooping with a wobble.
void Fail(Buffer& b, Rng&) {
    const float notes[] = {kG4, kFs4, kF4};
    for (int i = 0; i < 3; ++i)
        Tone(b, 0.26f * i, 0.26f, notes[i], notes[i], 0.45f, Wave::SAW, {0.02f, 0.12f, 0.08f});
    Tone(b, 0.78f, 0.8f, kE4, kE4 * 0.94f, 0.5f, Wave::SAW, {0.02f, 0.3f, 0.2f}, {6.0f, 0.03f});
}

// A deep explosion: a blast of noise darkening as it rolls away, over a sub-bass drop.
void Explode(Buffer& b, Rng& r) {
    Noise(b, r, 0.0f, 1.5f, 1.0f, {0.002f, 0.05f, 0.35f}, Filter::LOWPASS, 3000, 120);
    Noise(b, r, 0.0f, 0.12f, 0.5f, {0.001f, 0.0f, 0.03f}, Filter::HIGHPASS, 1500, 1500);
    Tone(b, 0.0f, 1.2f, 75, 32, 0.9f, Wave::SINE, {0.003f, 0.05f, 0.3f});
}

// A cheering crowd: many voices, each a filtered noise formant that swells at its own moment,
// with a few rising "yay" cries on top.
void People(Buffer& b, Rng& r) {
    constexpr float kLength = 1.8f;
    for (int v = 0; v < 14; ++v) {
        const float start = r.Range(0.0f, 0.5f);
        const float dur = r.Range(0.8f, kLength - start);
        const float f = r.Range(500.0f, 1500.0f);
        Noise(b, r, start, dur, 0.5f, {r.Range(0.05f, 0.2f), r.Range(0.1f, 0.4f), 0.35f}, Filter::BANDPASS, f,
              f * r.Range(0.9f, 1.2f), 3.0f);
    }
    for (int v = 0; v < 6; ++v) {
        const float start = r.Range(0.05f, 0.9f);
        const float f = r.Range(260.0f, 420.0f);
        Tone(b, start, 0.45f, f, f * 1.45f, 0.12f, Wave::SAW, {0.04f, 0.12f, 0.12f}, {7.0f, 0.02f});
    }
}

// A stage is chosen: a two-note chime.
void DicisionStage(Buffer& b, Rng&) {
    Tone(b, 0.0f, 0.3f, 880, 880, 0.4f, Wave::SINE, {0.002f, 0.0f, 0.08f});
    Tone(b, 0.09f, 0.4f, 1320, 1320, 0.4f, Wave::SINE, {0.002f, 0.02f, 0.12f});
    Tone(b, 0.09f, 0.3f, 2640, 2640, 0.08f, Wave::SINE, {0.002f, 0.0f, 0.05f});
}

// Pen down and pen up: short clicks, the release a little lower and doubled.
void DrawStart(Buffer& b, Rng& r) {
    Noise(b, r, 0.0f, 0.02f, 0.6f, {0.0005f, 0.0f, 0.004f}, Filter::BANDPASS, 4000, 3500, 1.5f);
    Strike(b, 0.0f, 1800, 0.4f, 0.006f);
}

void DrawEnd(Buffer& b, Rng& r) {
    for (float t : {0.0f, 0.035f}) {
        Noise(b, r, t, 0.02f, 0.5f, {0.0005f, 0.0f, 0.004f}, Filter::BANDPASS, 2600, 2300, 1.5f);
        Strike(b, t, 1200, 0.35f, 0.006f);
    }
}

// Scissors: two quick metallic snips.
void RopeCut(Buffer& b, Rng& r) {
    for (float t : {0.0f, 0.07f}) {
        Noise(b, r, t, 0.03f, 0.7f, {0.0005f, 0.0f, 0.008f}, Filter::HIGHPASS, 5000, 3000);
        Strike(b, t, 3200, 0.2f, 0.02f);
    }
}

// A bomb hitting a wall or a line: a short knock.
void WallHit(Buffer& b, Rng& r) {
    Tone(b, 0.0f, 0.12f, 170, 110, 0.7f, Wave::SINE, {0.001f, 0.0f, 0.03f});
    Noise(b, r, 0.0f, 0.04f, 0.4f, {0.0005f, 0.0f, 0.01f}, Filter::BANDPASS, 900, 600, 1.2f);
}

// Breaking glass: a bright crash followed by scattered tinkling shards.
void GlassBreak(Buffer& b, Rng& r) {
    Noise(b, r, 0.0f, 0.3f, 0.8f, {0.001f, 0.01f, 0.06f}, Filter::HIGHPASS, 3500, 2500);
    for (int i = 0; i < 24; ++i) {
        const float t = r.Range(0.0f, 0.6f);
        Strike(b, t, r.Range(2200.0f, 6500.0f), r.Range(0.08f, 0.25f) * (1.0f - t), r.Range(0.01f, 0.04f));
    }
}

// A creaking door: a slow, uneven train of ticks ringing a wooden body.
void Door(Buffer& b, Rng& r) {
    constexpr float kLength = 0.8f;
    float t = 0.02f;
    while (t < kLength - 0.05f) {
        const float u = t / kLength;
        const float rate = 35.0f + 50.0f * std::sin(3.14159f * u) + r.Range(-5.0f, 5.0f);
        const float amp = 0.35f * std::sin(3.14159f * u) + 0.05f;
        Strike(b, t, 700 + 250 * u, amp, 0.006f);
        Strike(b, t, 1650 - 300 * u, amp * 0.5f, 0.004f);
        t += 1.0f / rate;
    }
}

// A whoosh: breathy noise whose band rises and falls with the swing.
void Swing(Buffer& b, Rng& r) {
    Noise(b, r, 0.0f, 0.22f, 1.0f, {0.18f, 0.0f, 0.05f}, Filter::BANDPASS, 400, 1600, 1.2f);
    Noise(b, r, 0.2f, 0.25f, 0.9f, {0.005f, 0.0f, 0.08f}, Filter::BANDPASS, 1600, 350, 1.2f);
}

// A star lands on the clear card: a bright bell with a sparkle above it.
void Star(Buffer& b, Rng& r) {
    Tone(b, 0.0f, 0.5f, kC6, kC6, 0.45f, Wave::SINE, {0.002f, 0.0f, 0.12f});
    Tone(b, 0.0f, 0.35f, kG5 * 2, kG5 * 2, 0.2f, Wave::SINE, {0.002f, 0.0f, 0.06f});
    Tone(b, 0.05f, 0.4f, kE5 * 2, kE5 * 2, 0.25f, Wave::TRIANGLE, {0.002f, 0.0f, 0.09f});
    Noise(b, r, 0.0f, 0.06f, 0.15f, {0.001f, 0.0f, 0.02f}, Filter::HIGHPASS, 6000, 6000);
}

// A card opens: a short rising swish that ends in a soft pop.
void PanelOpen(Buffer& b, Rng& r) {
    Noise(b, r, 0.0f, 0.18f, 0.6f, {0.12f, 0.0f, 0.04f}, Filter::BANDPASS, 500, 2400, 1.0f);
    Tone(b, 0.14f, 0.12f, 420, 640, 0.5f, Wave::SINE, {0.002f, 0.0f, 0.04f});
}

struct Recipe {
    std::string_view name;
    float seconds;
    void (*make)(Buffer&, Rng&);
    bool loop = false;
};

// In the order of kClipNames.
const Recipe kRecipes[] = {
    {"fall", 0.62f, Fall},           {"button", 0.08f, Button},
    {"collide", 0.22f, Collide},     {"bounce1", 0.24f, Bounce1},
    {"bounceHalf", 0.17f, BounceHalf}, {"noBounce", 0.2f, NoBounce},
    {"windmill", 1.0f, Windmill, true}, {"spring", 0.6f, Spring},
    {"cannonSet", 0.3f, CannonSet},  {"cannonShoot", 0.6f, CannonShoot},
    {"clear", 1.35f, Clear},         {"fail", 1.65f, Fail},
    {"explode", 1.6f, Explode},      {"people", 1.8f, People},
    {"dicisionstage", 0.52f, DicisionStage}, {"drawStart", 0.05f, DrawStart},
    {"drawEnd", 0.08f, DrawEnd},     {"ropecut", 0.16f, RopeCut},
    {"wallhit", 0.13f, WallHit},     {"glassbreak", 0.8f, GlassBreak},
    {"door", 0.8f, Door},            {"swing", 0.48f, Swing},
    {"star", 0.55f, Star},           {"panelOpen", 0.3f, PanelOpen},
};
static_assert(std::size(kRecipes) == kClipNames.size());

ClipPtr Make(size_t index) {
    const Recipe& rc = kRecipes[index];
    Buffer b(rc.seconds);
    Rng rng(0x9e3779b9u + static_cast<uint32_t>(index) * 7919u);
    rc.make(b, rng);
    // The loop is silent at its seams already; fading would put a dip in every turn.
    if (rc.loop) Finish(b, 0.0f, 0.0f);
    else Finish(b);
    return std::make_shared<const engine::AudioClip>(std::string(rc.name), std::move(b.samples()));
}

}  // namespace

ClipPtr Clip(std::string_view name) {
    static ClipPtr made[std::size(kRecipes)];
    for (size_t i = 0; i < std::size(kRecipes); ++i)
        if (kRecipes[i].name == name) {
            if (!made[i]) made[i] = Make(i);
            return made[i];
        }
    return nullptr;
}

void FillClips(SeManager& se) {
    ClipPtr* fields[] = {&se.fall,       &se.button,      &se.collide,   &se.bounce1,   &se.bounceHalf,
                         &se.noBounce,   &se.windmill,    &se.spring,    &se.cannonSet, &se.cannonShoot,
                         &se.clear,      &se.fail,        &se.explode,   &se.people,    &se.dicisionstage,
                         &se.drawStart,  &se.drawEnd,     &se.ropecut,   &se.wallhit,   &se.glassbreak,
                         &se.door,       &se.swing,       &se.star,      &se.panelOpen};
    static_assert(std::size(fields) == kClipNames.size());
    for (size_t i = 0; i < kClipNames.size(); ++i) *fields[i] = Clip(kClipNames[i]);
}

engine::GameObject* AddSePlayer(engine::Scene& scene) {
    engine::GameObject* go = scene.CreateObject("SeManager");
    go->AddComponent<engine::AudioSource>();
    FillClips(*go->AddComponent<SeManager>());  // the clips are shared, so a copy costs little
    return go;
}

engine::GameObject* AddBgmPlayer(engine::Scene& scene, int look) {
    engine::GameObject* go = scene.CreateObject("Bgm");
    go->AddComponent<engine::AudioSource>();
    go->AddComponent<BgmManager>()->source = music::LevelTrack(look);
    return go;
}

void AddGimmickSe(engine::GameObject& body, GimmickInfo::GIMMICK_TYPE type) {
    using GT = GimmickInfo::GIMMICK_TYPE;
    using SE = GimmickSeController::SE_TYPE;
    SE se;
    switch (type) {
        case GT::BOUNCE_HALF:
        case GT::SWING_BOUNCE_HALF: se = SE::BOUNCE_HALF; break;
        case GT::BOUNCE_ONE:
        case GT::SWING_BOUNCE_ONE: se = SE::BOUNCE_ONE; break;
        case GT::NO_BOUNCE:
        case GT::SWING_NO_BOUNCE: se = SE::NO_BOUNCE; break;
        case GT::WINDMILL: se = SE::WINDMILL; break;
        case GT::SPRING: se = SE::SPRING; break;
        case GT::CANNON: se = SE::CANNON; break;
        default: return;  // blocks, fire and hints make no contact sound
    }
    body.AddComponent<GimmickSeController>()->type = se;
}

void RegisterSoundReport() {
    SeManager::ClearCueLog();
    Device::ClearVibrationLog();
    engine::Report::AddSection("cues", [] {
        nlohmann::json cues = nlohmann::json::object();
        for (const auto& [name, n] : SeManager::cuesPlayed()) cues[std::string(name)] = n;
        return cues;
    });
    // The report's objects keep their keys sorted; this keeps the order of first play.
    engine::Report::AddSection("cueOrder", [] {
        nlohmann::json order = nlohmann::json::array();
        for (const auto& entry : SeManager::cuesPlayed()) order.push_back(std::string(entry.first));
        return order;
    });
    engine::Report::AddSection("vibrations", [] {
        nlohmann::json v = nlohmann::json::array();
        for (long ms : Device::vibrations()) {
            if (ms == Device::kStandard) v.push_back("standard");
            else v.push_back(ms);
        }
        return v;
    });
}

void StopLoopsOnSceneChange(engine::Engine& engine) {
    engine.OnSceneLoaded([](engine::Scene& scene) { scene.ForEach<SeManager>([](SeManager& se) { se.StopLoop(); }, true); });
}

}  // namespace inkfuse::sound
