/*
 * Logs the requested vibration first, then passes it to the hardware.
 */
#include "platform/VibrateScript.h"

#include "platform/Device.h"

namespace inkfuse {

void VibrateScript::Vibrate(long msec) {
    Device::Record(msec);
    Device::Pulse(msec);
}

}  // namespace inkfuse
