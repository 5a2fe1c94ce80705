#pragma once

namespace inkfuse {

// The preference keys. Every stored setting goes under one of these and no other.
class Const {
public:
    static constexpr const char* prefClearStage = "ClearStage";
    static constexpr const char* prefSelectedLevel = "SelectedLevel";
    static constexpr const char* prefPlayCount = "PlayCount";
    static constexpr const char* prefBgmVolume = "BgmVolume";
    static constexpr const char* prefVibration = "BgmVibration";
    // Comfort settings, int 1 on / 0 or absent off.
    static constexpr const char* prefLeftHanded = "LeftHanded";
    static constexpr const char* prefReducedMotion = "ReducedMotion";
    static constexpr const char* prefLargerText = "LargerText";
};

}  // namespace inkfuse
