#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "stage/PlayMaster.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace inkfuse {

struct BombData;
struct Stage;
class LifeController;
class PerformController;

// Runs one stage of the play scene: builds it from its record, drives the play status through
// its timed sequences, counts disposed bombs towards the clear and shows the panels.
class GameMaster : public PlayMaster {
    INK_COMPONENT(GameMaster, PlayMaster)
public:
    // How long a stage gets ready before play starts (the replays' first lines come after it).
    static constexpr float kReadyWait = 1.2f;

    float limitLength = 0;
    std::array<float, 3> evaluLegths{0, 0, 0};
    engine::GameObject* startPanel = nullptr;
    engine::GameObject* clearPanel = nullptr;
    std::array<engine::GameObject*, 3> clearStar{nullptr, nullptr, nullptr};
    engine::GameObject* failedPanel = nullptr;
    std::vector<engine::Text*> stageNoTxts;
    bool isPlayFailSe = false;
    float timer = 0;
    float retryTime = 5;
    bool gameStart = false;
    engine::GameObject* retryBtn = nullptr;
    engine::Ref<LifeController> lc;
    engine::Prefab FireFlower;
    engine::Ref<PerformController> pc;  // the clear celebration

    void Start() override;
    void Update() override;

    void SetLife();
    void GameStart();
    void Initialize();
    void GameOver();
    void ReachToGround() override;
    void BombCount(BombData* bd) override;
    void Clear();
    void ForcedAllStars() override;
    void ForcedClear() override;
    // A debug control: stages 1 to n count as cleared with three stars.
    void DebugForcedClear(int n);

    // What the runner's report shows of the current attempt: Clear() ran / a failure took effect.
    // Both go back to false when the stage is reset.
    bool cleared() const { return cleared_; }
    bool failed() const { return failed_; }
    // The stars of the current attempt: the ink gauge's, within what the hint taken allows.
    int StarCount() const;
    // The record the stage was built from (null when the scene plays its own objects).
    const std::shared_ptr<Stage>& stage() const { return stage_; }

private:
    engine::Task Ready();
    engine::Task SetBombUI();
    engine::Task BallInitialize();
    engine::Task Finished();
    engine::Task DispClear();
    engine::GameObject* AllStarButton() const;

    std::shared_ptr<Stage> stage_;
    bool cleared_ = false;
    bool failed_ = false;
};

}  // namespace inkfuse
