#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lab/LabProblem.h"

namespace lab {

// The rules a shipped record keeps beyond being playable: every window's throws at least one
// throw apart, everything placed inside the playfield and clear of the HUD above it and the banner below the street.
std::vector<LabProblem> CheckLayout(const nlohmann::json& record, const std::string& file);

// The records of a folder are stage001.json up to stageNNN.json with no gap, no stray name, and
// no more stages than the levels of the unlock table hold.
std::vector<LabProblem> CheckNumbering(const std::string& dir, int& count);

}  // namespace lab
