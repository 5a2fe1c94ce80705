#pragma once
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"

namespace inkfuse {

// The one sound effect player of the game. The first one created keeps itself alive across scene
// loads; every later copy removes itself at once. Callers look it up with FindFirst<SeManager>()
// when they start or when they play, and call one cue operation per event.
class SeManager : public engine::Component {
    INK_COMPONENT(SeManager, engine::Component)

public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // True once a player has claimed the single-player role. Released only when that player is
    // itself destroyed (the engine shutting down), so a new engine gets a player again.
    static bool isInstance;

    engine::AudioSource* audioSource = nullptr;  // found on the same object at start-up
    Clip fall, button, collide, bounce1, bounceHalf, noBounce, windmill, spring, cannonSet,
        cannonShoot, clear, fail, explode, people, dicisionstage, drawStart, drawEnd, ropecut,
        wallhit, glassbreak, door, swing;
    // Cues of the result panels: a star landing on the clear card, and a card opening.
    Clip star, panelOpen;

    // One-shot cues: each plays its clip once over whatever is sounding.
    void playFall();
    void playButton();
    void playCollide();
    void playBounce1();
    void playBounceHalf();
    void PlayNoBounce();
    void PlayExplode();
    void PlayPeople();
    void PlayDicisionStage();
    void PlayRopeCut();
    void PlayDrawStart();
    void PlayDrawEnd();
    void PlayWallHit();
    void PlayGlassBreak();
    void PlayDoor();
    void PlaySwing();
    void PlaySpring();
    void PlayCannonSet();
    void PlayCannonShoot();
    void PlayClear();
    void PlayFail();
    void PlayStar();
    void PlayPanelOpen();
    // The windmill whirr is the source's own looping clip; both stops end it.
    void PlayWindmill();
    void StopWindmill();
    void StopSe();
    // A scene change ends the looping whirr, whichever way the scene was left.
    void StopLoop();

    // Plays per cue operation name, in the order each was first played (the report's "cues").
    static const std::vector<std::pair<std::string_view, int>>& cuesPlayed();
    static int CueCount(std::string_view cue);
    static void ClearCueLog();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OneShot(std::string_view cue, const Clip& clip);
    static void Count(std::string_view cue);

    bool claimed_ = false;  // this is the player that set isInstance
};

}  // namespace inkfuse
