#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Prefab.h"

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
class GameMaster : public engine::Component {
    INK_COMPONENT(GameMaster, engine::Component)
public:
    enum class MODE : int32_t { SNAP_DRAW = 0, SNAP_DRAW_NOTDESTROYED = 1, SNAP_DRAW_ALWAYSCOLLISION = 2, FREE_DRAW = 3 };
    enum class STATUS : int32_t { READY = 0, START = 1, FINISHED = 2 };

    // The stage selection of the whole run; set before a stage scene is loaded.
    static inline int32_t stageNo = 0;
    static inline bool createStage = false;

    float limitLength = 0;
    std::array<float, 3> evaluLegths{0, 0, 0};
    MODE mode = MODE::FREE_DRAW;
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
    bool makeStage = false;
    engine::Ref<LifeController> lc;
    engine::Prefab FireFlower;
    STATUS status = STATUS::READY;
    engine::Ref<PerformController> pc;  // the clear celebration

    void Start() override;
    void Update() override;

    void SetLife();
    void GameStart();
    void Initialize();
    void GameOver();
    void ReachToGround();
    // `bd` is the disposed bomb's schedule entry; null for a bomb that had none.
    void BombCount(BombData* bd);
    void Clear();
    void ForcedAllStars();
    // The skip offer: the stage counts as cleared; a better star count already stored stays.
    void ForcedClear();
    // A debug control: stages 1 to n count as cleared with three stars.
    void DebugForcedClear(int n);

    // What the runner's report shows of the current attempt: Clear() ran / a failure took effect.
    // Both go back to false when the stage is reset.
    bool cleared() const { return cleared_; }
    bool failed() const { return failed_; }
    // From GameOver() until the stage is back in READY: the attempt that was running is over,
    // so nothing may be thrown, drawn or clocked until the next one starts.
    bool resetting() const { return resetting_; }
    // The record the stage was built from (null when the scene plays its own objects).
    const std::shared_ptr<Stage>& stage() const { return stage_; }

private:
    engine::Task Ready();
    engine::Task SetBombUI();
    engine::Task BallInitialize();
    engine::Task Finished();
    engine::Task DispClear();
    int StarCount() const;
    engine::GameObject* AllStarButton() const;

    std::shared_ptr<Stage> stage_;
    bool cleared_ = false;
    bool failed_ = false;
    bool resetting_ = false;
};

}  // namespace inkfuse
