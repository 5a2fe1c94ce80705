#include "stage/GameMaster.h"

#include <algorithm>
#include <string>

#include "ads/GAManager.h"
#include "ads/GoogleMobileAdManager.h"
#include "audio/SeManager.h"
#include "bombs/BombTimeLineController.h"
#include "bombs/LifeController.h"
#include "bombs/StartPipeController.h"
#include "citizens/CitizenController.h"
#include "citizens/PerformController.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "gimmicks/GoalController.h"
#include "gimmicks/MoveObjectController.h"
#include "lines/InkController.h"
#include "lines/RopeController.h"
#include "progress/ClearStageController.h"
#include "stage/GimmickCreator.h"
#include "stage/HintController.h"
#include "stage/MakeStageRetry.h"
#include "stage/Stage.h"
#include "stage/SceneNames.h"

namespace inkfuse {

namespace {

void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void GameMaster::Start() {
    if (createStage) {
        if (GimmickCreator* creator = GetComponent<GimmickCreator>()) {
            if (!creator->CreateGimmick(stageNo)) return;  // the home screen is on its way
            stage_ = creator->stage();
            // A retry re-initialises the ink gauge from these, so they must be the stage's own.
            limitLength = stage_->limitLength;
            if (stage_->evaluLength) evaluLegths = *stage_->evaluLength;
            if (auto* timeline = FindFirst<BombTimeLineController>()) timeline->InitTime();
        }
    }

    if (makeStage) {
        if (InkController* ic = FindFirst<InkController>()) ic->Initialized(limitLength, evaluLegths);
    }

    pc = FindFirst<PerformController>();

    // In play, anchors only exist as the ends of lines drawn from now on.
    scene().ForEach<RopeController>([&](RopeController& rc) { scene().Destroy(rc.gameObject()); }, true);

    const std::string label = playingCode() ? "Shared stage" : "Stage " + std::to_string(stageNo);
    for (engine::Text* t : stageNoTxts)
        if (t) t->text = label;

    lc = FindFirst<LifeController>();
    SetLife();

    Show(startPanel, false);
    Show(clearPanel, false);
    Show(failedPanel, false);
    Show(retryBtn, false);

    StartCoroutine(Ready());
}

void GameMaster::Update() {
    // Once the stage is over the result panels carry their own retry.
    if (!gameStart || status == STATUS::FINISHED) return;
    timer += engine::Time::deltaTime();
    if (timer >= retryTime) {
        Show(retryBtn, true);
        timer = 0;
    }
}

void GameMaster::SetLife() {
    if (lc) lc->ResetUI();
}

engine::Task GameMaster::Ready() {
    // Presses wait for the start: the cue says so.
    if (!makeStage) Show(startPanel, true);
    co_await engine::Wait{kReadyWait};
    Show(startPanel, false);
    GameStart();
}

void GameMaster::GameStart() {
    status = STATUS::START;
    // Hidden gimmicks are frozen too, so they cannot be dragged when they come back.
    scene().ForEach<MoveObjectController>([](MoveObjectController& m) { m.SetStart(); }, true);
    gameStart = true;
    if (makeStage) scene().ForEach<MakeStageRetry>([](MakeStageRetry& r) { r.SaveObj(); });
    if (InkController* ic = FindFirst<InkController>()) ic->GameStart();
}

void GameMaster::ReachToGround() {
    if (makeStage || status == STATUS::FINISHED) return;
    StartCoroutine(Finished());
    status = STATUS::FINISHED;
    failed_ = true;
    Show(retryBtn, false);
    if (HintController* hints = FindFirst<HintController>()) hints->Failed();
}

engine::Task GameMaster::Finished() {
    co_await engine::Wait{6.0f};
    Show(failedPanel, true);
    Show(startPanel, false);
    if (GoogleMobileAdManager* ads = FindFirst<GoogleMobileAdManager>()) ads->ShowBanner();
    if (GAManager* ga = FindFirst<GAManager>()) ga->GaPlayStageLog(false);
}

void GameMaster::GameOver() {
    if (!isPlayFailSe) {
        // Once per failure, however often the reset is asked for.
        if (SeManager* se = FindFirst<SeManager>()) se->PlayFail();
        isPlayFailSe = true;
    }
    resetting_ = true;
    StartCoroutine(SetBombUI());
}

engine::Task GameMaster::SetBombUI() {
    co_await engine::Wait{1.0f};
    if (lc) lc->ResetUI();
    Initialize();
}

void GameMaster::Initialize() {
    // Includes the gimmicks a clear has hidden: their reset shows them again.
    scene().ForEach<MoveObjectController>([](MoveObjectController& m) { m.Initialize(); }, true);
    gameStart = false;
    StartCoroutine(BallInitialize());
    if (failedPanel && failedPanel->activeSelf()) {
        failedPanel->SetActive(false);
        if (GoogleMobileAdManager* ads = FindFirst<GoogleMobileAdManager>()) ads->HideBanner();
    }
    if (GoalController* goal = FindFirst<GoalController>()) goal->ChangeSprite(true);
    StartCoroutine(Ready());
}

engine::Task GameMaster::BallInitialize() {
    co_await engine::Wait{1.0f};
    status = STATUS::READY;
    resetting_ = false;
    isPlayFailSe = false;
    cleared_ = false;
    failed_ = false;
}

void GameMaster::BombCount(BombData* bd) {
    if (makeStage) return;
    if (!lc) return;
    // A failed stage stays failed, even when a bomb still reaches the bin in the slow motion.
    if (status == STATUS::FINISHED) return;
    lc->HandleBomb(bd);
    // Only scheduled bombs decide the clear: a stage with none on its tally never clears.
    if (!lc->bombUIs.empty() && lc->GetLifeCount() == 0) Clear();
}

void GameMaster::Clear() {
    if (SeManager* se = FindFirst<SeManager>()) se->PlayClear();
    status = STATUS::FINISHED;
    Show(retryBtn, false);
    if (!playingCode()) {
        // Cleared and its stars reach the file together: a kill between two writes would leave
        // the stage cleared with no stars.
        engine::Preferences::Batch batch;
        ClearStageController cs;
        cs.SaveClearStage(stageNo);
        cs.SaveStarNum(stageNo, StarCount());
    }
    if (HintController* hints = FindFirst<HintController>()) hints->Cleared();
    if (GAManager* ga = FindFirst<GAManager>()) ga->GaPlayStageLog(true);
    cleared_ = true;
    scene().ForEach<MoveObjectController>([](MoveObjectController& m) { m.PlayGoal(); });
    scene().ForEach<CitizenController>([](CitizenController& c) { c.Happy(); });
    // One reaction for every villain, drawn even when there is no window to keep runs repeatable.
    const int k = engine::Random::Range(0, 3);
    scene().ForEach<StartPipeController>([k](StartPipeController& spc) { spc.Clear(k); });
    if (pc) pc->Samba();
    StartCoroutine(DispClear());
    if (FireFlower) scene().Instantiate(FireFlower);
}

engine::Task GameMaster::DispClear() {
    co_await engine::Wait{1.0f};
    Show(startPanel, false);
    Show(clearPanel, true);
    if (SeManager* se = FindFirst<SeManager>()) se->PlayPeople();
    const int s = StarCount();
    for (int i = 0; i < s && i < static_cast<int>(clearStar.size()); ++i)
        if (clearStar[i] && clearStar[i]->childCount() > 0) clearStar[i]->GetChild(0)->SetActive(true);
    // A clear that followed the whole solution keeps its capped stars: no video buys them back.
    const HintController* hints = FindFirst<HintController>();
    const bool capped = hints && hints->StarCap() < 3;
    if (engine::GameObject* button = AllStarButton()) button->SetActive(s != 3 && !capped);
    if (GoogleMobileAdManager* ads = FindFirst<GoogleMobileAdManager>()) ads->ShowBanner();
}

void GameMaster::ForcedClear() {
    if (playingCode()) return;
    engine::Preferences::Batch batch;
    ClearStageController cs;
    cs.SaveClearStage(stageNo);
    cs.SaveStarNum(stageNo, 0);
}

void GameMaster::DebugForcedClear(int n) {
    if (n < 1) return;
    ClearStageController cs;
    for (int i = 1; i <= n; ++i) {
        cs.SaveClearStage(i);
        cs.SaveStarNum(i, 3);
    }
}

void GameMaster::ForcedAllStars() {
    if (!playingCode()) ClearStageController().SaveStarNum(stageNo, 3);
    for (engine::GameObject* slot : clearStar)
        if (slot && slot->childCount() > 0) slot->GetChild(0)->SetActive(true);
    if (engine::GameObject* button = AllStarButton()) button->SetActive(false);
}

int GameMaster::StarCount() const {
    const InkController* ic = FindFirst<InkController>();
    const HintController* hints = FindFirst<HintController>();
    const int stars = ic ? ic->GetStarCount() : 0;
    return hints ? std::min(stars, hints->StarCap()) : stars;
}

engine::GameObject* GameMaster::AllStarButton() const {
    if (!clearPanel || clearPanel->childCount() == 0) return nullptr;
    return clearPanel->GetChild(0)->Find(names::kAllStarButton);
}

}  // namespace inkfuse
