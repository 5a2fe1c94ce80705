#pragma once

namespace inkfuse {

// Makes the device vibrate for a number of milliseconds: on Android through the system vibrator
// service, on desktop through SDL haptics when a device is present. Every call is recorded in
// Device's vibration log, felt or not.
class VibrateScript {
public:
    static void Vibrate(long msec);
};

}  // namespace inkfuse
