#pragma once
#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

// Plays sounds for its object: its own clip on a mixer channel reserved for it (Play/Stop), and
// one-shots of any clip on the shared one-shot channels, which overlap freely. Volume and mute
// apply to both, also to sounds already playing; disabling or destroying the source silences it.
class AudioSource : public Component {
    INK_COMPONENT(AudioSource, Component)

public:
    AudioSource();

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    // Takes effect at the next Play.
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // (Re)starts the clip from the beginning on this source's channel.
    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);

    // The reserved channel, or -1 before the first Play.
    int channel() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    float effectiveVolume() const { return mute_ ? 0.0f : volume_; }
    int EnsureChannel();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    int id_;
    int channel_ = -1;
    int channelLayout_ = 0;  // AudioSystem::layoutSerial() the channel belongs to
};

}  // namespace engine
