/*
 * Plays clips through AudioSystem, passing its own id with each voice so that volume changes and
 * halts can address them by owner. Play uses one reserved channel, taken on first need, while
 * one-shots pass -1 instead of a channel of their own.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/AudioSystem.h"

namespace engine {

namespace {
int g_nextSourceId = 1;
}

AudioSource::AudioSource() : id_(g_nextSourceId++) {}

void AudioSource::SetVolume(float volume) {
    // Written so that NaN fails the comparison and becomes 0.
    volume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    AudioSystem::SetOwnerVolume(id_, effectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    AudioSystem::SetOwnerVolume(id_, effectiveVolume());
}

// A channel number counts only under the layout it was reserved in; after a layout change the
// source acts as if it had none, and EnsureChannel reserves again.
int AudioSource::channel() const { return channelLayout_ == AudioSystem::layoutSerial() ? channel_ : -1; }

int AudioSource::EnsureChannel() {
    if (channel() < 0) {
        channel_ = AudioSystem::ReserveSourceChannel();
        channelLayout_ = AudioSystem::layoutSerial();
    }
    return channel_;
}

void AudioSource::Play() {
    if (!clip_) return;
    const int ch = EnsureChannel();
    AudioSystem::StartVoice(ch, *clip_, loop_, effectiveVolume(), 1.0f, id_);
    AudioSystem::Record(AudioEventKind::Play, clip_->name(), ch, effectiveVolume());
}

void AudioSource::Stop() {
    const int ch = channel();
    AudioSystem::HaltChannel(ch);
    AudioSystem::Record(AudioEventKind::Stop, clip_ ? clip_->name() : std::string(), ch, 0.0f);
}

bool AudioSource::isPlaying() const {
    const int ch = channel();
    return ch >= 0 && AudioSystem::ChannelPlaying(ch);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    const int ch = AudioSystem::StartVoice(-1, *clip, false, effectiveVolume(), scale, id_);
    AudioSystem::Record(AudioEventKind::OneShot, clip->name(), ch, effectiveVolume() * scale);
}

void AudioSource::OnDisable() { AudioSystem::HaltOwner(id_); }

void AudioSource::OnDestroy() {
    AudioSystem::HaltOwner(id_);
    // channel() is asked first, so a number from an earlier layout isn't given back.
    if (channel() >= 0) AudioSystem::ReleaseSourceChannel(channel_);
    channel_ = -1;
}

}  // namespace engine
