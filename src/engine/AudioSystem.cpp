/*
 * Runs the sound channels over SDL_mixer and keeps a parallel record of them, so timing, channel
 * choice and the log work with no device open. All state sits in the one State that S() hands out;
 * Close resets it, carrying over the log, the drop count and a raised layoutSerial. A source
 * reserves a channel, passes it to StartVoice and is remembered as the owner, by which later
 * volume changes and halts find its voices. ApplyLayout must follow a change of sourceChannels,
 * since it sizes the vectors and regroups the mixer's channels.
 */
#include "engine/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/AudioClip.h"
#include "engine/LateLibraries.h"
#include "engine/Report.h"
#include "engine/Time.h"

namespace engine {

namespace {
constexpr int kInitialSourceChannels = 4;
constexpr int kSourceTag = 1;
constexpr int kOneShotTag = 2;
// A long windowed session must not grow the log without end; the oldest half goes first.
constexpr size_t kLogCap = 1 << 16;

// What is known of the last sound started on a channel. The owner stays set after a sound ends by
// itself, until HaltChannel or the next StartVoice on that channel.
struct Voice {
    int owner = 0;  // 0: nobody
    float scale = 1.0f;
    double startedAt = 0;  // unscaled seconds
    double endsAt = 0;     // unscaled seconds; infinity when looping
};

struct State {
    bool open = false;
    bool device = false;
    int deviceSerial = 0;
    int layoutSerial = 0;
    float master = 1.0f;
    bool paused = false;
    int sourceChannels = kInitialSourceChannels;
    std::vector<bool> sourceUsed = std::vector<bool>(kInitialSourceChannels, false);
    std::vector<Voice> voices = std::vector<Voice>(kInitialSourceChannels + AudioSystem::kOneShotChannels);
    std::vector<const AudioClip*> chunkClips;
    std::vector<AudioLogEntry> log;
    size_t logDropped = 0;
};

State& S() {
    static State s;
    return s;
}

// Only while a device is open.
const MixerLibrary& Mix() { return *MixerLibrary::Get(); }

// Lives outside State because Close resets that; a reopened device therefore gets a new number.
int g_deviceCounter = 0;

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 becomes 64.
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

double Now() { return Time::unscaledTimeAsDouble(); }

// Brings the vectors, and the mixer if a device is open, in line with sourceChannels. At the start
// 4 + 16 gives 20 channels: 0..3 get kSourceTag and 4..19 kOneShotTag, as GroupChannels includes
// both ends.
void ApplyLayout() {
    State& s = S();
    const int total = s.sourceChannels + AudioSystem::kOneShotChannels;
    s.voices.resize(static_cast<size_t>(total));
    s.sourceUsed.resize(static_cast<size_t>(s.sourceChannels), false);
    if (!s.device) return;
    Mix().AllocateChannels(total);
    Mix().ReserveChannels(s.sourceChannels);
    Mix().GroupChannels(0, s.sourceChannels - 1, kSourceTag);
    Mix().GroupChannels(s.sourceChannels, total - 1, kOneShotTag);
}

bool ValidChannel(int ch) { return ch >= 0 && ch < static_cast<int>(S().voices.size()); }

// With a device the mixer is asked; without one a voice counts as busy until its computed endsAt.
// The channel must be valid, as it indexes voices unchecked.
bool VoiceBusy(int ch) {
    State& s = S();
    if (s.device) return Mix().Playing(ch) != 0;
    return s.voices[static_cast<size_t>(ch)].endsAt > Now();
}

int PickOneShotChannel() {
    State& s = S();
    if (s.device) {
        int ch = Mix().GroupAvailable(kOneShotTag);
        // GroupAvailable gives -1 when the whole group is busy; the sound that has played longest
        // is then taken over, as the loop below does by startedAt.
        if (ch < 0) ch = Mix().GroupOldest(kOneShotTag);
        return ch < 0 ? s.sourceChannels : ch;
    }
    const int total = static_cast<int>(s.voices.size());
    int oldest = s.sourceChannels;
    for (int ch = s.sourceChannels; ch < total; ++ch) {
        if (!VoiceBusy(ch)) return ch;
        if (s.voices[static_cast<size_t>(ch)].startedAt < s.voices[static_cast<size_t>(oldest)].startedAt) oldest = ch;
    }
    return oldest;
}

nlohmann::json ReportSection() {
    const State& s = S();
    nlohmann::json played = nlohmann::json::array();
    for (const AudioLogEntry& e : s.log)
        played.push_back({{"clip", e.clip}, {"kind", AudioSystem::KindName(e.kind)}, {"frame", e.frame},
                          {"channel", e.channel}, {"master", e.master}});
    return {{"device", s.device}, {"masterVolume", s.master}, {"paused", s.paused}, {"dropped", s.logDropped}, {"played", played}};
}
}  // namespace

void AudioSystem::Open(bool withDevice) {
    Close();
    State& s = S();
    s.open = true;
    s.paused = false;
    s.log.clear();
    s.log.reserve(256);  // a stage's sounds, so playing one does not allocate
    s.logDropped = 0;
    ++s.layoutSerial;
    // A successful SDL_InitSubSystem is paired with one SDL_QuitSubSystem: here if OpenAudio
    // fails, otherwise in Close.
    if (withDevice && MixerLibrary::Get() && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Mix().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) == 0) {
            s.device = true;
            s.deviceSerial = ++g_deviceCounter;
            Mix().MasterVolume(ToMixVolume(s.master));
        } else {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);  // no sound card: carry on silently
        }
    }
    ApplyLayout();
    Report::AddSection("mixer", ReportSection);
}

void AudioSystem::Close() {
    State& s = S();
    if (!s.open) return;
    if (s.device) {
        Mix().HaltChannel(-1);
        // Chunks belong to this device; clips make new ones if a device opens again.
        const std::vector<const AudioClip*> clips = s.chunkClips;
        // Walks a copy, so a ForgetChunk made during the release cannot disturb the loop. Chunks
        // go before CloseAudio, while their device still exists.
        for (const AudioClip* c : clips) c->ReleaseChunk();
        Mix().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::vector<AudioLogEntry> log = std::move(s.log);  // still readable after the run
    const size_t dropped = s.logDropped;
    // Carried past the reset and raised, so a channel number kept from this opening can be told
    // apart from one of the next.
    const int serial = s.layoutSerial + 1;
    s = State{};
    s.log = std::move(log);
    s.logDropped = dropped;
    s.layoutSerial = serial;
}

bool AudioSystem::isOpen() { return S().open; }
bool AudioSystem::deviceOpen() { return S().device; }

void AudioSystem::SetMasterVolume(float volume) {
    State& s = S();
    s.master = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as silence
    if (s.device) Mix().MasterVolume(ToMixVolume(s.master));
}

float AudioSystem::masterVolume() { return S().master; }

void AudioSystem::SetPaused(bool paused) {
    State& s = S();
    if (!s.open || s.paused == paused) return;
    s.paused = paused;
    if (!s.device) return;
    if (paused) {
        Mix().Pause(-1);
        Mix().PauseMusic();
    } else {
        Mix().Resume(-1);
        Mix().ResumeMusic();
    }
}

bool AudioSystem::paused() { return S().paused; }

const std::vector<AudioLogEntry>& AudioSystem::log() { return S().log; }

void AudioSystem::ClearLog() {
    S().log.clear();
    S().logDropped = 0;
}

int AudioSystem::CountInLog(std::string_view clip, AudioEventKind kind) {
    int n = 0;
    for (const AudioLogEntry& e : S().log)
        if (e.kind == kind && e.clip == clip) ++n;
    return n;
}

const char* AudioSystem::KindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play: return "Play";
        case AudioEventKind::OneShot: return "PlayOneShot";
        case AudioEventKind::Stop: return "Stop";
    }
    return "?";
}

int AudioSystem::sourceChannelCount() { return S().sourceChannels; }

// Hands out the lowest free source channel and doubles the block when none is left, so it returns
// a channel even when all were taken.
int AudioSystem::ReserveSourceChannel() {
    State& s = S();
    for (int ch = 0; ch < s.sourceChannels; ++ch)
        if (!s.sourceUsed[static_cast<size_t>(ch)]) {
            s.sourceUsed[static_cast<size_t>(ch)] = true;
            return ch;
        }
    // All taken: widen the reserved block. The one-shot channels it swallows are cut short.
    const int first = s.sourceChannels;
    s.sourceChannels *= 2;
    // The bound on voices matters once the block outgrows the one-shot group: going from 32 to 64,
    // only 32..47 exist so far.
    for (int ch = first; ch < s.sourceChannels && ch < static_cast<int>(s.voices.size()); ++ch) HaltChannel(ch);
    ApplyLayout();
    s.sourceUsed[static_cast<size_t>(first)] = true;
    return first;
}

void AudioSystem::ReleaseSourceChannel(int channel) {
    State& s = S();
    if (channel < 0 || channel >= s.sourceChannels) return;
    HaltChannel(channel);
    s.sourceUsed[static_cast<size_t>(channel)] = false;
}

int AudioSystem::layoutSerial() { return S().layoutSerial; }

// Fills in the voice even with no device, so ChannelPlaying and the choice of the oldest one-shot
// have times to work from.
int AudioSystem::StartVoice(int channel, const AudioClip& clip, bool loop, float volume, float scale, int owner) {
    State& s = S();
    if (channel < 0) channel = PickOneShotChannel();
    if (!ValidChannel(channel)) return -1;
    Voice& v = s.voices[static_cast<size_t>(channel)];
    v.owner = owner;
    v.scale = scale;
    v.startedAt = Now();
    // A looping clip of zero length gets no endless voice; it ends at once, like one that does not
    // loop.
    v.endsAt = loop && clip.length() > 0 ? std::numeric_limits<double>::infinity() : v.startedAt + clip.length();
    if (s.device) {
        // Halted even if the clip has no chunk, so the old sound does not play on under the new
        // owner. The volume is set before playing because it belongs to the channel and would
        // otherwise be the previous sound's.
        Mix().HaltChannel(channel);
        if (Mix_Chunk* chunk = clip.chunk()) {
            Mix().Volume(channel, ToMixVolume(volume * scale));
            Mix().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1);
        }
    }
    return channel;
}

void AudioSystem::HaltChannel(int channel) {
    State& s = S();
    if (!ValidChannel(channel)) return;
    Voice& v = s.voices[static_cast<size_t>(channel)];
    v.owner = 0;
    v.endsAt = 0;
    if (s.device) Mix().HaltChannel(channel);
}

bool AudioSystem::ChannelPlaying(int channel) { return ValidChannel(channel) && VoiceBusy(channel); }

// Reapplies each voice's own scale: volume 0.5 on a one-shot of scale 0.5 gives 32 of 128. Without
// a device there is no channel volume to change.
void AudioSystem::SetOwnerVolume(int owner, float volume) {
    State& s = S();
    if (!s.device || owner == 0) return;
    for (size_t ch = 0; ch < s.voices.size(); ++ch)
        if (s.voices[ch].owner == owner) Mix().Volume(static_cast<int>(ch), ToMixVolume(volume * s.voices[ch].scale));
}

void AudioSystem::HaltOwner(int owner) {
    State& s = S();
    if (owner == 0) return;
    for (size_t ch = 0; ch < s.voices.size(); ++ch)
        if (s.voices[ch].owner == owner) HaltChannel(static_cast<int>(ch));
}

// At 65536 entries the oldest 32768 are erased in one go, so the rest are seldom shifted;
// positions in log() change when that happens.
void AudioSystem::Record(AudioEventKind kind, const std::string& clip, int channel, float volume) {
    State& s = S();
    if (s.log.size() >= kLogCap) {
        const size_t half = kLogCap / 2;
        s.log.erase(s.log.begin(), s.log.begin() + static_cast<std::ptrdiff_t>(half));
        s.logDropped += half;
    }
    s.log.push_back({clip, kind, Time::frameCount(), channel, volume, s.master});
}

int AudioSystem::deviceSerial() { return S().device ? S().deviceSerial : 0; }

void AudioSystem::RememberChunk(const AudioClip* clip) { S().chunkClips.push_back(clip); }

void AudioSystem::ForgetChunk(const AudioClip* clip) {
    auto& v = S().chunkClips;
    v.erase(std::remove(v.begin(), v.end(), clip), v.end());
}

}  // namespace engine
