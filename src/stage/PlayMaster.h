#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace inkfuse {

struct BombData;

// What the parts that play see of the stage controller: the run's stage selection, the play
// status and drawing mode, and the few calls they make. GameMaster implements it; the parts find
// it by this class so they need nothing of the controller itself.
class PlayMaster : public engine::Component {
    INK_COMPONENT(PlayMaster, engine::Component)
public:
    enum class MODE : int32_t { SNAP_DRAW = 0, SNAP_DRAW_NOTDESTROYED = 1, SNAP_DRAW_ALWAYSCOLLISION = 2, FREE_DRAW = 3 };
    enum class STATUS : int32_t { READY = 0, START = 1, FINISHED = 2 };

    // The stage selection of the whole run; set before a stage scene is loaded.
    static inline int32_t stageNo = 0;
    static inline bool createStage = false;
    // The record text of a stage played from a share code; empty for the numbered stages. Such a
    // stage lies outside the progress: clearing it saves nothing. The home screen ends it.
    static inline std::string customRecord;
    static bool playingCode() { return !customRecord.empty(); }

    MODE mode = MODE::FREE_DRAW;
    STATUS status = STATUS::READY;
    bool makeStage = false;  // the authoring scene

    virtual void ReachToGround() = 0;
    // `bd` is the disposed bomb's schedule entry; null for a bomb that had none.
    virtual void BombCount(BombData* bd) = 0;
    virtual void ForcedAllStars() = 0;
    // The skip offer: the stage counts as cleared; a better star count already stored stays.
    virtual void ForcedClear() = 0;

    // From GameOver() until the stage is back in READY: the attempt that was running is over,
    // so nothing may be thrown, drawn or clocked until the next one starts.
    bool resetting() const { return resetting_; }

protected:
    bool resetting_ = false;
};

}  // namespace inkfuse
