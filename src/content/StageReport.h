#pragma once

namespace inkfuse {

// Adds the "stage" section to the run report: what a player would see of the stage in play.
void RegisterStageReport();

}  // namespace inkfuse
