#pragma once

namespace inkfuse {

// Adds the report's "progress" section (the stored "ClearStage" text and "SelectedLevel", read
// at exit, null when absent) and, while the home screen is up, its "home" section: the page
// shown, the panels, the star counts and every stage button's look and stars.
void RegisterProgressReport();

}  // namespace inkfuse
