#include "platform/Device.h"

#include <SDL.h>

#include "engine/Engine.h"

#ifdef __ANDROID__
#include <jni.h>
#endif

namespace inkfuse {

namespace {

// What the standard vibration lasts where the platform has no call of its own for it.
constexpr long kStandardMs = 400;

std::optional<bool> g_canOverride;
std::vector<long> g_log;

#ifndef __ANDROID__
SDL_Haptic* g_haptic = nullptr;
bool g_hapticProbed = false;

// The first haptic device that can rumble, opened once and kept for the process.
SDL_Haptic* Haptic() {
    if (g_hapticProbed) return g_haptic;
    g_hapticProbed = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics() && !g_haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleInit(h) == 0) g_haptic = h;
        else if (h) SDL_HapticClose(h);
    }
    return g_haptic;
}

// Headless runs stand in for a phone: they can vibrate, and only the log sees it.
bool Headless() { return !engine::Engine::HasCurrent() || engine::Engine::Current().config().headless; }
#endif

}  // namespace

bool Device::SupportsVibration() {
    if (g_canOverride) return *g_canOverride;
#ifdef __ANDROID__
    return true;  // the app holds the vibrate permission
#else
    return Headless() || Haptic() != nullptr;
#endif
}

void Device::SetCanVibrate(std::optional<bool> can) { g_canOverride = can; }

bool Device::isAndroid() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

void Device::Vibrate() {
    Record(kStandard);
    Pulse(kStandardMs);
}

const std::vector<long>& Device::vibrations() { return g_log; }
void Device::ClearVibrationLog() { g_log.clear(); }
void Device::Record(long msec) { g_log.push_back(msec); }

#ifdef __ANDROID__

namespace {
// Held only for the length of one call.
jclass g_playerClass = nullptr;
jobject g_activity = nullptr;
jobject g_vibrator = nullptr;
}  // namespace

void Device::Pulse(long msec) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    // The engine's player class and its current activity.
    g_playerClass = env->FindClass("org/libsdl/app/SDLActivity");
    jfieldID single = env->GetStaticFieldID(g_playerClass, "mSingleton", "Lorg/libsdl/app/SDLActivity;");
    g_activity = env->GetStaticObjectField(g_playerClass, single);
    // getSystemService("vibrator")
    jclass activityClass = env->GetObjectClass(g_activity);
    jmethodID getService = env->GetMethodID(activityClass, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
    jstring name = env->NewStringUTF("vibrator");
    g_vibrator = env->CallObjectMethod(g_activity, getService, name);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(activityClass);
    // vibrate(long milliseconds)
    jclass vibratorClass = env->GetObjectClass(g_vibrator);
    jmethodID vibrate = env->GetMethodID(vibratorClass, "vibrate", "(J)V");
    env->CallVoidMethod(g_vibrator, vibrate, static_cast<jlong>(msec));
    env->DeleteLocalRef(vibratorClass);
    // Release in this order: vibrator, activity, player class.
    env->DeleteLocalRef(g_vibrator);
    g_vibrator = nullptr;
    env->DeleteLocalRef(g_activity);
    g_activity = nullptr;
    env->DeleteLocalRef(g_playerClass);
    g_playerClass = nullptr;
}

#else

void Device::Pulse(long msec) {
    if (Headless() || msec <= 0) return;
    if (SDL_Haptic* h = Haptic()) SDL_HapticRumblePlay(h, 0.75f, static_cast<Uint32>(msec));
}

#endif

}  // namespace inkfuse
