#pragma once
#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {
class AudioSource;
class Scene;
}  // namespace engine

namespace inkfuse {

// Music that is made a little at a time, so no frame waits for a whole track.
class BgmSource {
public:
    virtual ~BgmSource() = default;
    // Makes some more of the track; true once it is complete.
    virtual bool Step() = 0;
    // The finished loop (null until Step has returned true).
    virtual std::shared_ptr<const engine::AudioClip> clip() const = 0;
};

// The scene's background music: a loop on its own audio source, started as soon as its track is
// ready and kept under the sound effects. The master volume (the sound setting) applies to it
// like to every other sound. DuckAll lowers it under a jingle and brings it back after.
class BgmManager : public engine::Component {
    INK_COMPONENT(BgmManager, engine::Component)
public:
    static constexpr float kVolume = 0.45f;      // under the effects
    static constexpr float kDuckedVolume = 0.12f;
    static constexpr float kFade = 0.35f;         // seconds to come back up

    std::unique_ptr<BgmSource> source;

    bool playing() const { return playing_; }
    float volume() const;
    // Every music player in the scene dips for `seconds`, then fades back.
    static void DuckAll(engine::Scene& scene, float seconds);
    void Duck(float seconds);

    void Start() override;
    void Update() override;

private:
    engine::AudioSource* audio_ = nullptr;
    bool playing_ = false;
    float duckLeft_ = 0, fadeIn_ = 1;
};

}  // namespace inkfuse
