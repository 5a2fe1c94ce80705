#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/GimmickSeController.h"
#include "audio/SeManager.h"
#include "bombs/BallController.h"
#include "content/Content.h"
#include "content/SoundBank.h"
#include "content/Templates.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Report.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace audio_test {
namespace {

using engine::AudioEventKind;
using engine::AudioSystem;
using engine::GameObject;
using engine::Vec3;
using inkfuse::GimmickSeController;
using inkfuse::SeManager;

class SeManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Boot([](engine::Scene& s) { inkfuse::sound::AddSePlayer(s); });
        inkfuse::sound::RegisterSoundReport();
        Frames(1);
        se = scene().FindFirst<SeManager>();
        ASSERT_NE(se, nullptr);
        AudioSystem::ClearLog();
    }
    SeManager* se = nullptr;
};

template <void (SeManager::*Cue)()>
void Play(SeManager& se) {
    (se.*Cue)();
}

struct CueCase {
    void (*cue)(SeManager&);
    const char* name;
    const char* clip;
};

// Every one-shot cue plays its own clip once over whatever is sounding, and is counted under
// its operation's name.
TEST_F(SeManagerTest, EachOneShotCuePlaysItsClipOnce) {
    const CueCase cases[] = {
        {&Play<&SeManager::playFall>, "playFall", "fall"},
        {&Play<&SeManager::playButton>, "playButton", "button"},
        {&Play<&SeManager::playCollide>, "playCollide", "collide"},
        {&Play<&SeManager::playBounce1>, "playBounce1", "bounce1"},
        {&Play<&SeManager::playBounceHalf>, "playBounceHalf", "bounceHalf"},
        {&Play<&SeManager::PlayNoBounce>, "PlayNoBounce", "noBounce"},
        {&Play<&SeManager::PlayExplode>, "PlayExplode", "explode"},
        {&Play<&SeManager::PlayPeople>, "PlayPeople", "people"},
        {&Play<&SeManager::PlayDicisionStage>, "PlayDicisionStage", "dicisionstage"},
        {&Play<&SeManager::PlayRopeCut>, "PlayRopeCut", "ropecut"},
        {&Play<&SeManager::PlayDrawStart>, "PlayDrawStart", "drawStart"},
        {&Play<&SeManager::PlayDrawEnd>, "PlayDrawEnd", "drawEnd"},
        {&Play<&SeManager::PlayWallHit>, "PlayWallHit", "wallhit"},
        {&Play<&SeManager::PlayGlassBreak>, "PlayGlassBreak", "glassbreak"},
        {&Play<&SeManager::PlayDoor>, "PlayDoor", "door"},
        {&Play<&SeManager::PlaySwing>, "PlaySwing", "swing"},
        {&Play<&SeManager::PlaySpring>, "PlaySpring", "spring"},
        {&Play<&SeManager::PlayCannonSet>, "PlayCannonSet", "cannonSet"},
        {&Play<&SeManager::PlayCannonShoot>, "PlayCannonShoot", "cannonShoot"},
        {&Play<&SeManager::PlayClear>, "PlayClear", "clear"},
        {&Play<&SeManager::PlayFail>, "PlayFail", "fail"},
    };
    for (const CueCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSystem::ClearLog();
        c.cue(*se);
        c.cue(*se);
        ASSERT_EQ(AudioSystem::log().size(), 2u);
        EXPECT_EQ(AudioSystem::CountInLog(c.clip, AudioEventKind::OneShot), 2);
        EXPECT_EQ(SeManager::CueCount(c.name), 2);
    }
    // Overlapping one-shots leave the source's own clip alone.
    EXPECT_EQ(se->audioSource->clip(), nullptr);
    EXPECT_FALSE(se->audioSource->isPlaying());

    // A cue without its clip plays nothing.
    se->door = nullptr;
    AudioSystem::ClearLog();
    se->PlayDoor();
    EXPECT_TRUE(AudioSystem::log().empty());
}

// Two windmills share the one looping source: the second start restarts the loop on the same
// channel, and the first stop silences both; a scene change's StopSe ends it too.
TEST_F(SeManagerTest, TheWindmillLoopIsTheSourcesOwnClipAndEitherStopEndsIt) {
    se->PlayWindmill();
    EXPECT_TRUE(se->audioSource->isPlaying());
    EXPECT_TRUE(se->audioSource->loop());
    EXPECT_EQ(se->audioSource->clip(), se->windmill);
    const int channel = se->audioSource->channel();
    Frames(90);  // longer than the clip: it loops
    EXPECT_TRUE(se->audioSource->isPlaying());
    se->PlayWindmill();
    EXPECT_EQ(se->audioSource->channel(), channel);
    EXPECT_EQ(AudioSystem::CountInLog("windmill", AudioEventKind::Play), 2);
    se->playCollide();  // one-shots go elsewhere
    EXPECT_TRUE(se->audioSource->isPlaying());
    se->StopWindmill();
    EXPECT_FALSE(se->audioSource->isPlaying());

    se->PlayWindmill();
    se->StopSe();
    EXPECT_FALSE(se->audioSource->isPlaying());
    EXPECT_EQ(SeManager::CueCount("PlayWindmill"), 3);
    EXPECT_EQ(SeManager::CueCount("StopWindmill"), 1);
    EXPECT_EQ(SeManager::CueCount("StopSe"), 1);
}

TEST_F(SeManagerTest, TheReportCountsCuesInTheOrderFirstPlayedAndListsPulses) {
    se->PlayClear();
    se->PlayDoor();
    se->PlayClear();
    nlohmann::json r = nlohmann::json::object();
    engine::Report::Build(r);
    EXPECT_EQ(r["cues"], (nlohmann::json{{"PlayClear", 2}, {"PlayDoor", 1}}));
    EXPECT_EQ(r["cueOrder"], (nlohmann::json{"PlayClear", "PlayDoor"}));
    EXPECT_EQ(r["vibrations"], nlohmann::json::array());
}

// A bomb meeting a gimmick sounds by the gimmick's sound type, found on the collider's object or
// an ancestor; walls sound the wall hit; windmills and cannons make their own sounds.
TEST_F(SeManagerTest, ABombSoundsByWhatItTouches) {
    struct Case {
        engine::Prefab gimmick;
        const char* cue;
    };
    using namespace inkfuse::templates;
    const Case cases[] = {
        {BounceHalf(), "playBounceHalf"}, {BounceOne(), "playBounce1"}, {NoBounce(), "PlayNoBounce"},
        {Spring(), "PlaySpring"},         {Swing(0), "playBounceHalf"}, {Swing(1), "playBounce1"},
        {Swing(2), "PlayNoBounce"},       {Block(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gimmick.name());
        SeManager::ClearCueLog();
        GameObject* g = scene().Instantiate(c.gimmick, Vec3(0, 0, 0));
        GameObject* bomb = scene().CreateObject("Bomb");
        bomb->tag = "Ball";
        bomb->layer = engine::Physics2D::NameToLayer("Ball");
        bomb->transform().SetPosition(Vec3(0, 1.2f, 0));
        bomb->AddComponent<engine::Rigidbody2D>();
        bomb->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        bomb->AddComponent<inkfuse::BallController>();
        Frames(40);
        if (c.cue) {
            EXPECT_GE(SeManager::CueCount(c.cue), 1);
        }
        // Nothing else sounded: the touch was with the gimmick only.
        for (const auto& [name, n] : SeManager::cuesPlayed())
            if (!c.cue || name != c.cue) {
                ADD_FAILURE() << "unexpected cue " << name;
            }
        scene().Destroy(g);
        scene().Destroy(bomb);
        Frames(1);
    }

    // A wall: anything that is neither a gimmick nor the ground.
    SeManager::ClearCueLog();
    GameObject* wall = scene().CreateObject("Wall");
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({3, 0.3f});
    GameObject* bomb = scene().CreateObject("Bomb");
    bomb->tag = "Ball";
    bomb->transform().SetPosition(Vec3(0, 1.2f, 0));
    bomb->AddComponent<engine::Rigidbody2D>();
    bomb->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    bomb->AddComponent<inkfuse::BallController>();
    Frames(40);
    EXPECT_GE(SeManager::CueCount("PlayWallHit"), 1);
}

TEST_F(SeManagerTest, GimmicksThatPlayTheirOwnSoundsStayQuietOnContact) {
    for (auto type : {GimmickSeController::SE_TYPE::WINDMILL, GimmickSeController::SE_TYPE::CANNON}) {
        GameObject* g = scene().CreateObject("Gimmick");
        auto* gse = g->AddComponent<GimmickSeController>();
        gse->type = type;
        Frames(1);
        EXPECT_EQ(gse->seManager, se);
        gse->PlaySe();
    }
    EXPECT_TRUE(SeManager::cuesPlayed().empty());
    EXPECT_TRUE(AudioSystem::log().empty());
}

// The game's own scenes: the first player survives every load, later copies remove themselves,
// and every scene finds exactly the one player.
TEST(SePlayerAcrossScenesTest, TheFirstPlayerSurvivesAndLaterCopiesRemoveThemselves) {
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = (std::filesystem::temp_directory_path() / ("inkfuse-se-scenes-" + std::to_string(::getpid()))).string();
    {
        engine::Engine eng(cfg);
        content::RegisterScenes(eng);
        eng.LoadSceneNow("boot");
        SeManager* first = eng.scene().FindFirst<SeManager>();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(SeManager::isInstance);
        for (const char* next : {"home", "main", "home"}) {
            SCOPED_TRACE(next);
            eng.LoadSceneNow(next);
            // The scene's own copy is on its way out; lookups already find the survivor.
            EXPECT_EQ(eng.scene().FindFirst<SeManager>(), first);
            eng.Frame(1.0 / 60.0);
            eng.Frame(1.0 / 60.0);
            const auto all = eng.scene().FindAll<SeManager>(true);
            ASSERT_EQ(all.size(), 1u);
            EXPECT_EQ(all[0], first);
        }
    }
    // The engine's end takes the player with it; the next engine gets one again.
    EXPECT_FALSE(SeManager::isInstance);
    std::filesystem::remove_all(cfg.dataDir);
}

}  // namespace
}  // namespace audio_test
