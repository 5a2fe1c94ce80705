/*
 * Checks how sounds are given mixer channels, how long they last and what gets logged, mostly on a
 * headless mixer where sounds run out as Frames advances. The tones hold one constant level, so a
 * clip's length decides when it ends. Tests play through an AudioSource and then read
 * AudioSystem's log, whose last entry names the channel just used. Channels below
 * sourceChannelCount belong to sources, those from there up to one-shots. Two tests reopen the
 * shared mixer with another SDL driver, and a separate test drives a clip that makes its samples
 * on demand.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Report.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Samples are counted at 44100 a second, so 2 s gives 88200 of them, and a fraction of a sample is
// cut off.
std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds, float level = 0.5f) {
    return std::make_shared<const AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 44100), level));
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be good once the environment changes.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was unset before is removed again, not left behind as an empty string,
        // which a reader could tell apart.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Kept as a pointer, not copied, so the name must outlive the object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class AudioTest : public testing_support::EngineFixture {
protected:
    AudioSource* Source(const std::string& name = "Audio") {
        return scene().CreateObject(name)->AddComponent<AudioSource>();
    }
    // Reopens the mixer with the given audio driver.
    void Reopen(const char* driver) {
        // SDL picks its driver while the device is being opened, so the override has to span Open.
        // It ends on return, and the mixer stays as it was opened.
        ScopedEnv env("SDL_AUDIODRIVER", driver);
        AudioSystem::Close();
        AudioSystem::Open(true);
    }
};

TEST_F(AudioTest, OneShotsOverlapOnFreeChannels) {
    ASSERT_FALSE(AudioSystem::deviceOpen());  // the fixture runs headless
    AudioSource* src = Source();
    auto boom = Tone("Boom", 1.0f);
    auto click = Tone("Click", 0.05f);
    src->PlayOneShot(boom);
    src->PlayOneShot(boom, 0.5f);
    src->PlayOneShot(click);

    const auto& log = AudioSystem::log();
    // The test stops here if entries are missing, since log[1] and log[2] are read below.
    ASSERT_EQ(log.size(), 3u);
    std::set<int> channels;
    for (const auto& e : log) {
        EXPECT_EQ(e.kind, AudioEventKind::OneShot);
        EXPECT_GE(e.channel, AudioSystem::sourceChannelCount()) << "one-shots stay off reserved channels";
        channels.insert(e.channel);
    }
    EXPECT_EQ(channels.size(), 3u) << "overlapping one-shots each get a channel";
    EXPECT_FLOAT_EQ(log[1].volume, 0.5f);
    EXPECT_EQ(AudioSystem::CountInLog("Boom", AudioEventKind::OneShot), 2);

    // Once the click has ended, its channel is the first free one again.
    const int clickChannel = log[2].channel;
    // Six frames are 0.1 s: the 0.05 s click is over, while both one-second booms still hold their
    // channels.
    Frames(6);
    src->PlayOneShot(boom);
    EXPECT_EQ(AudioSystem::log().back().channel, clickChannel);
}

// Each boom lasts 2 s and they start one frame apart, so they still sound when the pool is full,
// and no two have the same age. Two more one-shots must then take over channels in starting order.
// The log grows in playing order, so its first two entries name those channels.
TEST_F(AudioTest, WhenEveryOneShotChannelIsBusyTheOldestGivesWay) {
    AudioSource* src = Source();
    auto boom = Tone("Boom", 2.0f);
    std::set<int> channels;
    for (int i = 0; i < AudioSystem::kOneShotChannels; ++i) {
        src->PlayOneShot(boom);
        channels.insert(AudioSystem::log().back().channel);
        Frames(1);
    }
    EXPECT_EQ(channels.size(), static_cast<size_t>(AudioSystem::kOneShotChannels));
    const int oldest = AudioSystem::log()[0].channel;
    const int next = AudioSystem::log()[1].channel;
    src->PlayOneShot(boom);
    EXPECT_EQ(AudioSystem::log().back().channel, oldest);
    src->PlayOneShot(boom);
    EXPECT_EQ(AudioSystem::log().back().channel, next);
}

TEST_F(AudioTest, PlayAndStopUseTheSourcesReservedChannel) {
    AudioSource* music = Source("Music");
    AudioSource* voice = Source("Voice");
    music->SetClip(Tone("Bgm", 0.2f));
    music->SetLoop(true);
    voice->SetClip(Tone("Hello", 0.2f));
    music->Play();
    voice->Play();
    ASSERT_GE(music->channel(), 0);
    EXPECT_LT(music->channel(), AudioSystem::sourceChannelCount());
    EXPECT_LT(voice->channel(), AudioSystem::sourceChannelCount());
    EXPECT_NE(music->channel(), voice->channel());
    // Twice as many one-second blips as there are one-shot channels forces channels to be taken
    // over, the moment when a reserved one would be at risk.
    for (int i = 0; i < 2 * AudioSystem::kOneShotChannels; ++i) voice->PlayOneShot(Tone("Blip", 1.0f));
    for (const auto& e : AudioSystem::log())
        if (e.kind == AudioEventKind::OneShot) {
            EXPECT_NE(e.channel, music->channel());
            EXPECT_NE(e.channel, voice->channel());
        }

    Frames(30);  // half a second: the looping clip plays on, the other has ended
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(voice->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    // The reference points into the log, so it is read before anything else is played.
    const AudioLogEntry& stop = AudioSystem::log().back();
    EXPECT_EQ(stop.kind, AudioEventKind::Stop);
    EXPECT_EQ(stop.clip, "Bgm");
    EXPECT_EQ(stop.channel, music->channel());
    EXPECT_EQ(stop.frame, engine().frames());
    // Looping round is not logged again: the 0.2 s clip has run about two and a half times and
    // still counts as one Play.
    EXPECT_EQ(AudioSystem::CountInLog("Bgm", AudioEventKind::Play), 1);

    // More sources than reserved channels still get one each, none shared with one-shots.
    std::set<int> reserved{music->channel(), voice->channel()};
    // Two sources hold channels already, so six more make eight different ones. The bound is asked
    // for anew after each Play, since it may have grown by then.
    for (int i = 0; i < 6; ++i) {
        AudioSource* s = Source("Extra");
        s->SetClip(Tone("Extra", 0.1f));
        s->Play();
        EXPECT_LT(s->channel(), AudioSystem::sourceChannelCount());
        reserved.insert(s->channel());
    }
    EXPECT_EQ(reserved.size(), 8u);
    music->PlayOneShot(Tone("Blip", 0.1f));
    EXPECT_EQ(reserved.count(AudioSystem::log().back().channel), 0u);
}

TEST_F(AudioTest, DestroyingASourceFreesItsChannel) {
    AudioSource* a = Source("A");
    a->SetClip(Tone("Loop", 1.0f));
    a->SetLoop(true);
    a->Play();
    const int channel = a->channel();
    scene().Destroy(a->gameObject());
    // Destroy takes effect at the end of a frame, so one has to run before the looping clip lets
    // go of its channel.
    Frames(1);
    AudioSource* b = Source("B");
    b->SetClip(Tone("Other", 1.0f));
    b->Play();
    EXPECT_EQ(b->channel(), channel);
    EXPECT_TRUE(b->isPlaying());
}

// Values outside 0 to 1 go to the nearer end, and NaN becomes 0. NaN needs its own care: it
// compares false with both ends, so a plain clamp would let it through.
TEST_F(AudioTest, MasterVolumeIsClamped) {
    const struct {
        float in, out;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        AudioSystem::SetMasterVolume(c.in);
        EXPECT_EQ(AudioSystem::masterVolume(), c.out) << "input " << c.in;
    }
}

TEST_F(AudioTest, WithoutASoundCardEverythingStillRunsAndIsLogged) {
    Reopen("no-such-driver");
    EXPECT_TRUE(AudioSystem::isOpen());
    EXPECT_FALSE(AudioSystem::deviceOpen());
    auto clip = Tone("Jingle", 0.3f);
    EXPECT_EQ(clip->chunk(), nullptr);
    AudioSource* src = Source();
    src->SetClip(clip);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->PlayOneShot(clip);
    AudioSystem::SetMasterVolume(0.25f);
    EXPECT_EQ(AudioSystem::masterVolume(), 0.25f);
    // Twenty frames are a third of a second, just past the end of the 0.3 s clip.
    Frames(20);
    EXPECT_FALSE(src->isPlaying());
    // A clip that runs out by itself adds no Stop entry, so the log holds just the two starts.
    ASSERT_EQ(AudioSystem::log().size(), 2u);
    EXPECT_EQ(AudioSystem::log()[0].kind, AudioEventKind::Play);
    EXPECT_EQ(AudioSystem::log()[1].kind, AudioEventKind::OneShot);
}

TEST_F(AudioTest, WithADeviceClipsBecomeChunksInTheDeviceFormat) {
    Reopen("dummy");  // SDL's silent driver: a real mixer device that needs no sound card
    ASSERT_TRUE(AudioSystem::deviceOpen()) << SDL_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &channels));

    auto clip = Tone("Hum", 2.0f, 0.5f);
    Mix_Chunk* chunk = clip->chunk();
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(clip->chunk(), chunk) << "made once per device";
    // alen counts bytes over all channels, so it is divided by the bytes per sample and the
    // channel count; 16-bit stereo has 4 bytes a frame. At 48000 Hz, for example, 88200 samples
    // should become 96000 frames, give or take 2 for resampling.
    const size_t frames = static_cast<size_t>(chunk->alen) / (SDL_AUDIO_BITSIZE(format) / 8) / channels;
    EXPECT_NEAR(static_cast<double>(frames), clip->sampleCount() * static_cast<double>(freq) / 44100.0, 2.0);
    if (format == AUDIO_S16SYS) {
        const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
        // The middle of the clip is read to stay clear of the ends, where resampling can bend the
        // level. Half of full scale is 0.5 * 32768 = 16384, expected in each channel.
        const size_t mid = frames / 2 * static_cast<size_t>(channels);
        for (int c = 0; c < channels; ++c) EXPECT_NEAR(pcm[mid + static_cast<size_t>(c)], 16384, 2);
    }

    AudioSource* src = Source();
    src->SetClip(clip);
    src->SetLoop(true);
    src->SetVolume(0.5f);
    src->Play();
    EXPECT_TRUE(Mix_Playing(src->channel()));
    // Passing -1 reads the volume without changing it. SDL_mixer's full volume is 128, so 0.5
    // gives 64; the one-shot below multiplies in its own 0.5 and gets 32.
    EXPECT_EQ(Mix_Volume(src->channel(), -1), 64);
    src->SetMute(true);
    EXPECT_EQ(Mix_Volume(src->channel(), -1), 0);
    src->SetMute(false);
    src->PlayOneShot(clip, 0.5f);
    const int shot = AudioSystem::log().back().channel;
    EXPECT_GE(shot, AudioSystem::sourceChannelCount());
    EXPECT_TRUE(Mix_Playing(shot));
    EXPECT_EQ(Mix_Volume(shot, -1), 32);
    src->SetVolume(1.0f);
    EXPECT_EQ(Mix_Volume(shot, -1), 64) << "volume changes reach one-shots already playing";
    // Other code playing on "any channel" cannot take a source's channel either.
    const int any = Mix_PlayChannel(-1, clip->chunk(), 0);
    EXPECT_GE(any, AudioSystem::sourceChannelCount());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FALSE(Mix_Playing(src->channel()));
    EXPECT_TRUE(Mix_Playing(shot)) << "Stop leaves one-shots alone";

    AudioSystem::SetMasterVolume(0.5f);
    EXPECT_EQ(Mix_MasterVolume(-1), 64);
    AudioSystem::SetMasterVolume(3.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);

    // Closing the device takes the chunks with it; headless again, the clip keeps its samples.
    AudioSystem::Close();
    AudioSystem::Open(false);
    EXPECT_EQ(clip->chunk(), nullptr);
    EXPECT_EQ(clip->sampleCount(), 88200);
}

TEST_F(AudioTest, TheRunReportListsWhatWasPlayed) {
    AudioSource* src = Source();
    src->SetClip(Tone("Bgm", 1.0f));
    // Three frames run first so that the logged frame number differs from zero.
    Frames(3);
    src->Play();
    src->PlayOneShot(Tone("Boom", 0.1f));
    nlohmann::json report = nlohmann::json::object();
    Report::Build(report);
    ASSERT_TRUE(report.contains("mixer"));
    const auto& played = report["mixer"]["played"];
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0]["clip"], "Bgm");
    EXPECT_EQ(played[0]["kind"], "Play");
    EXPECT_EQ(played[0]["frame"], 3);
    EXPECT_EQ(played[1]["kind"], "PlayOneShot");
    EXPECT_EQ(report["mixer"]["device"], false);
}

}  // namespace

namespace engine_test {
namespace {

// A clip made on first use has its length at once, makes its samples once, when they are first
// needed, and keeps the length it promised whatever the maker returns.
TEST(AudioClipTest, AMadeOnUseClipKeepsItsLengthAndMakesItsSamplesOnce) {
    // Three samples are promised each time. A short result is filled up with silence; a long one
    // is cut to 3, and its 2.0 is clamped to 1.0.
    const struct {
        std::vector<float> made;
        std::vector<float> expected;
    } cases[] = {{{0.5f, -0.5f, 0.25f}, {0.5f, -0.5f, 0.25f}},
                 {{0.5f}, {0.5f, 0.0f, 0.0f}},
                 {{0.1f, 0.2f, 2.0f, 0.4f}, {0.1f, 0.2f, 1.0f}}};
    for (const auto& c : cases) {
        int calls = 0;
        engine::AudioClip clip("lazy", 3, [&] {
            ++calls;
            return c.made;
        });
        // Asking for the count and the length must not call the maker; the first samples() does,
        // and the second reuses the result.
        EXPECT_EQ(clip.sampleCount(), 3);
        EXPECT_FLOAT_EQ(clip.length(), 3.0f / engine::AudioClip::kFrequency);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(clip.samples(), c.expected);
        EXPECT_EQ(clip.samples(), c.expected);
        EXPECT_EQ(calls, 1);
    }
}

}  // namespace
}  // namespace engine_test
