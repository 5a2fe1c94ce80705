#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

enum class AudioEventKind { Play, OneShot, Stop };

// One call to AudioSource::Play, PlayOneShot or Stop.
struct AudioLogEntry {
    std::string clip;
    AudioEventKind kind;
    int64_t frame;  // Time::frameCount() at the call
    int channel;    // mixer channel used (the same numbering with or without a device)
    float volume;   // source volume x one-shot scale, 0 when muted; master volume not included
    float master;   // the master volume at the call
};

// The mixer. Without a device (headless, or no sound card) everything still runs: channels are
// assigned and timed in the same way and every call is logged, only nothing is heard. The log is
// the "mixer" section of the run report.
//
// Channels 0..n-1 are reserved for audio sources (one each, for their own clip); the channels
// after them form the one-shot group, where any free channel takes the next one-shot and the
// oldest sound gives way when all are busy.
class AudioSystem {
public:
    // Opens the mixer device only when asked; a device that fails to open is not an error.
    static void Open(bool withDevice);
    static void Close();
    static bool isOpen();
    static bool deviceOpen();

    // 0..1, clamped.
    static void SetMasterVolume(float volume);
    static float masterVolume();

    // The app left the screen: every channel and the music hold where they are until resumed.
    static void SetPaused(bool paused);
    static bool paused();

    static const std::vector<AudioLogEntry>& log();
    static void ClearLog();
    static int CountInLog(std::string_view clip, AudioEventKind kind);
    static const char* KindName(AudioEventKind kind);

    static int sourceChannelCount();
    static constexpr int kOneShotChannels = 16;

    // Used by AudioSource. Channels are valid for one opening: see layoutSerial().
    static int ReserveSourceChannel();
    static void ReleaseSourceChannel(int channel);
    static int layoutSerial();
    // Starts `clip` on `channel`, or on a one-shot channel when `channel` is -1, for `owner`, at
    // `volume` x `scale`. Returns the channel used, or -1.
    static int StartVoice(int channel, const AudioClip& clip, bool loop, float volume, float scale, int owner);
    static void HaltChannel(int channel);
    static bool ChannelPlaying(int channel);
    // Applies a new volume to everything `owner` still plays; halts it.
    static void SetOwnerVolume(int owner, float volume);
    static void HaltOwner(int owner);
    static void Record(AudioEventKind kind, const std::string& clip, int channel, float volume);

    // Used by AudioClip: 0 while no device is open, otherwise a number that changes with every
    // opening (chunks are made for one device format).
    static int deviceSerial();
    static void RememberChunk(const AudioClip* clip);
    static void ForgetChunk(const AudioClip* clip);
};

}  // namespace engine
