#include "audio/SeManager.h"

#include "audio/BgmManager.h"
#include "audio/SoundController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace inkfuse {

bool SeManager::isInstance = false;

namespace {
// At most one entry per cue operation, so this never grows past the cue list.
std::vector<std::pair<std::string_view, int>>& CueLog() {
    static std::vector<std::pair<std::string_view, int>> log = [] {
        std::vector<std::pair<std::string_view, int>> v;
        v.reserve(32);  // every cue, so counting a new one does not allocate
        return v;
    }();
    return log;
}
}  // namespace

const std::vector<std::pair<std::string_view, int>>& SeManager::cuesPlayed() { return CueLog(); }

int SeManager::CueCount(std::string_view cue) {
    for (const auto& [name, n] : CueLog())
        if (name == cue) return n;
    return 0;
}

void SeManager::ClearCueLog() { CueLog().clear(); }

void SeManager::Count(std::string_view cue) {
    for (auto& [name, n] : CueLog())
        if (name == cue) {
            ++n;
            return;
        }
    CueLog().emplace_back(cue, 1);
}

void SeManager::Awake() {
    if (isInstance) {
        // A later scene brought a second player; the first one stays.
        scene().Destroy(gameObject());
        return;
    }
    gameObject()->DontDestroyOnLoad();
    isInstance = true;
    claimed_ = true;
    // The stored sound setting holds from the app's first frame, whatever panel is open.
    SoundController::ApplyStoredVolume();
}

void SeManager::Start() { audioSource = GetComponent<engine::AudioSource>(); }

void SeManager::OnDestroy() {
    // Only the engine shutting down destroys the surviving player.
    if (claimed_) isInstance = false;
}

void SeManager::OneShot(std::string_view cue, const Clip& clip) {
    Count(cue);
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();  // a cue in the first frame
    if (clip && audioSource) audioSource->PlayOneShot(clip);
}

void SeManager::playFall() { OneShot("playFall", fall); }
void SeManager::playButton() { OneShot("playButton", button); }
void SeManager::playCollide() { OneShot("playCollide", collide); }
void SeManager::playBounce1() { OneShot("playBounce1", bounce1); }
void SeManager::playBounceHalf() { OneShot("playBounceHalf", bounceHalf); }
void SeManager::PlayNoBounce() { OneShot("PlayNoBounce", noBounce); }
void SeManager::PlayExplode() { OneShot("PlayExplode", explode); }
void SeManager::PlayPeople() { OneShot("PlayPeople", people); }
void SeManager::PlayDicisionStage() { OneShot("PlayDicisionStage", dicisionstage); }
void SeManager::PlayRopeCut() { OneShot("PlayRopeCut", ropecut); }
void SeManager::PlayDrawStart() { OneShot("PlayDrawStart", drawStart); }
void SeManager::PlayDrawEnd() { OneShot("PlayDrawEnd", drawEnd); }
void SeManager::PlayWallHit() { OneShot("PlayWallHit", wallhit); }
void SeManager::PlayGlassBreak() { OneShot("PlayGlassBreak", glassbreak); }
void SeManager::PlayDoor() { OneShot("PlayDoor", door); }
void SeManager::PlaySwing() { OneShot("PlaySwing", swing); }
void SeManager::PlaySpring() { OneShot("PlaySpring", spring); }
void SeManager::PlayCannonSet() { OneShot("PlayCannonSet", cannonSet); }
void SeManager::PlayCannonShoot() { OneShot("PlayCannonShoot", cannonShoot); }
// The jingles of the result carry the moment: the music steps back under them.
void SeManager::PlayClear() {
    OneShot("PlayClear", clear);
    if (clear) BgmManager::DuckAll(scene(), clear->length());
}
void SeManager::PlayFail() {
    OneShot("PlayFail", fail);
    if (fail) BgmManager::DuckAll(scene(), fail->length());
}
void SeManager::PlayStar() { OneShot("PlayStar", star); }
void SeManager::PlayPanelOpen() { OneShot("PlayPanelOpen", panelOpen); }

void SeManager::PlayWindmill() {
    Count("PlayWindmill");
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (!windmill || !audioSource) return;
    // The only sound on the source's own clip, so the stops below end exactly this loop.
    audioSource->SetClip(windmill);
    audioSource->SetLoop(true);
    audioSource->Play();
}

void SeManager::StopWindmill() {
    Count("StopWindmill");
    if (audioSource) audioSource->Stop();
}

void SeManager::StopLoop() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (audioSource && audioSource->loop() && audioSource->isPlaying()) audioSource->Stop();
}

void SeManager::StopSe() {
    Count("StopSe");
    if (audioSource) audioSource->Stop();
}

}  // namespace inkfuse
