#pragma once

namespace inkfuse {

// The comfort settings, each under its own preference key (int 0/1, 0 when absent): the play
// buttons on the left for left-handed play, reduced motion (no screen shake, fewer particles,
// no panel and star flights) and larger text. The settings card changes them; the HUD and the
// effects read them.
class ComfortSettings {
public:
    // How much larger text is drawn with "larger text" on.
    static constexpr float kLargerTextScale = 1.2f;

    static bool LeftHanded();
    static bool ReducedMotion();
    static bool LargerText();
    // Each change is saved at once.
    static void SetLeftHanded(bool on);
    static void SetReducedMotion(bool on);
    static void SetLargerText(bool on);

    // Puts the stored text size into effect; called when a scene is built and on each change.
    static void ApplyTextSize();
};

}  // namespace inkfuse
