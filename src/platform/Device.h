#pragma once
#include <optional>
#include <vector>

namespace inkfuse {

// The device's vibration: whether it can vibrate, its standard vibration, and the log of every
// pulse asked for (tests and the run report read it).
class Device {
public:
    // Length in ms of the standard vibration as it appears in the log.
    static constexpr long kStandard = -1;

    // The platform's capability query; SetCanVibrate overrides it (tests, the runner).
    static bool SupportsVibration();
    static void SetCanVibrate(std::optional<bool> can);

    // The platform's own standard vibration (logged as kStandard).
    static void Vibrate();
    static bool isAndroid();

    // Each pulse's length in ms in order, kStandard for the standard vibration.
    static const std::vector<long>& vibrations();
    static void ClearVibrationLog();

    // Used by VibrateScript: log a pulse, and make the hardware vibrate (nothing without it).
    static void Record(long msec);
    static void Pulse(long msec);
};

}  // namespace inkfuse
