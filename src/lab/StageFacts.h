#pragma once
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace lab {

// The playfield as the play scene builds it: walls at x = ±4.75, the street at y = -6.8 (the
// banner's strip lies below it), the HUD from y = 6 up. Lines can be started in the drawable area.
struct Playfield {
    static constexpr float kLeft = -4.75f, kRight = 4.75f, kGround = -6.8f, kHudBottom = 6.0f;
    static constexpr float kDrawLeft = -4.5f, kDrawRight = 4.5f, kDrawBottom = -6.8f, kDrawTop = 5.9f;
    // Game seconds from the start of the run to the start of play.
    static constexpr double kPlayStart = 1.2;
};

// What the lab needs to know of one stage record.
class StageFacts {
public:
    // Reads DIR/stageNNN.json; nothing when it is missing or not a JSON object.
    static std::optional<StageFacts> Read(const std::string& dir, int stage);
    static std::string FileName(int stage);  // "stage007.json"

    int stage = 0;
    std::string path;
    nlohmann::json record;
    float limitLength = 0;
    std::array<float, 3> thresholds{0, 0, 0};
    // What the stage teaches: the record's optional "notes", else DIR/../stage-notes.json.
    std::string notes;
    // How many ideas its 3-star solution needs: the record's optional "ideas"; 0 when not given.
    int ideas = 0;
    // Game seconds since the start of the run at which the first and the last bomb leave a hand.
    double firstRelease = 0, lastRelease = 0;
    int tallyBombs = 0;
};

}  // namespace lab
