#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace inkfuse {

class GameMaster;
struct Stage;

// Authoring aid: reads the stage laid out in the scene (goal, gimmicks, anchors, windows,
// citizens) back into a stage record, the inverse of GimmickCreator.
class CreateScriptable : public engine::Component {
    INK_COMPONENT(CreateScriptable, engine::Component)
public:
    GameMaster* gm = nullptr;

    void Awake() override;

    // A new record of the scene as it stands now.
    std::shared_ptr<Stage> Create();

    // Create(), written as JSON to <data folder>/captures/stageNNN.json (never into the shipped
    // assets). Returns the path written, or nothing when the file could not be written.
    std::optional<std::string> Capture(int stageNo);
    static std::string CapturePath(const std::string& dataDir, int stageNo);
    // Beside each capture: its share code, one line (stageNNN.code.txt).
    static std::string CodePath(const std::string& capturePath);
    // The share code of the last capture; empty before one (or when it could not be written).
    const std::string& lastCode() const { return lastCode_; }

private:
    std::string lastCode_;
};

}  // namespace inkfuse
