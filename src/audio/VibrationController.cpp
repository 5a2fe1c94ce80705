#include "audio/VibrationController.h"

#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "platform/Device.h"
#include "progress/Const.h"

namespace inkfuse {

namespace {
void ShowIcon(engine::GameObject* icon, bool show) {
    if (icon) icon->SetActive(show);
}
}  // namespace

// The off icon is shown exactly while vibration is off on a device that can vibrate, the same
// way the sound toggle shows its icon.
void VibrationController::Start() {
    using engine::Preferences;
    if (!Preferences::HasKey(Const::prefVibration)) {
        ShowIcon(vibrationOffIcon, false);
        Preferences::SetInt(Const::prefVibration, 1);
    }
    if (!Device::SupportsVibration()) {
        Preferences::SetInt(Const::prefVibration, 0);
        ShowIcon(vibrationOffIcon, false);
        return;
    }
    ShowIcon(vibrationOffIcon, Preferences::GetInt(Const::prefVibration, 1) != 1);
}

void VibrationController::ChangeVibration() {
    using engine::Preferences;
    if (!Device::SupportsVibration()) return;
    if (Preferences::GetInt(Const::prefVibration, 1) == 1) {
        ShowIcon(vibrationOffIcon, true);
        Preferences::SetInt(Const::prefVibration, 0);
    } else {
        ShowIcon(vibrationOffIcon, false);
        Preferences::SetInt(Const::prefVibration, 1);
    }
}

}  // namespace inkfuse
