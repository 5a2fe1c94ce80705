#pragma once

namespace inkfuse {

// The comfort settings of the settings card, each under its own preference key: the play
// buttons on the left for left-handed play, reduced motion (kept by Comfort, which the effects
// read) and larger text.
class ComfortSettings {
public:
    // How much larger text is drawn with "larger text" on.
    static constexpr float kLargerTextScale = 1.2f;

    static bool LeftHanded();
    static bool ReducedMotion();
    static bool LargerText();
    static void SetLeftHanded(bool on);
    static void SetReducedMotion(bool on);
    static void SetLargerText(bool on);

    // Puts the stored text size into effect; called when a scene is built and on each change.
    static void ApplyTextSize();
};

}  // namespace inkfuse
