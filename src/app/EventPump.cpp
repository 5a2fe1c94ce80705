/*
 * Each event goes through one switch that either calls the engine at once or sets a flag for the
 * owner to collect, as closing and resizing do. Mouse positions arrive in window points and finger
 * positions as fractions of the window; both become drawable pixels and then share one conversion
 * to the engine's origin. The sizes given to SetWindowSize are therefore shared by all pointer
 * input and must be given again after a resize. Typed text and editing keys pass only while the
 * state kept by SyncTextInput is on.
 */
#include "app/EventPump.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "platform/AdsSdk.h"

namespace app {

void EventPump::SetWindowSize(int pointsW, int pointsH, int pixelsW, int pixelsH) {
    // A size of zero would divide by zero or give a scale of 0, so the last good sizes stay in
    // force and the engine is not told.
    if (pointsW <= 0 || pointsH <= 0 || pixelsW <= 0 || pixelsH <= 0) return;
    // A window 800 points wide with 1600 drawable pixels gives 2, so a click at point 100 lands on
    // pixel 200.
    pointsToPixelsX_ = static_cast<float>(pixelsW) / static_cast<float>(pointsW);
    pointsToPixelsY_ = static_cast<float>(pixelsH) / static_cast<float>(pointsH);
    pixelsW_ = pixelsW;
    pixelsH_ = pixelsH;
    engine_.SetWindowSize(pixelsW, pixelsH);
}

engine::Vec2 EventPump::FromPixels(float px, float py) const {
    const engine::PixelRect& vp = engine_.viewport();
    // Flips y inside the viewport. With the viewport at (100, 50) and 600 high, pixel (150, 80)
    // becomes (50, 570). Nothing is clamped: a position outside the viewport gives coordinates
    // below 0 or beyond its size.
    return {px - static_cast<float>(vp.x), static_cast<float>(vp.h) - (py - static_cast<float>(vp.y))};
}

engine::Vec2 EventPump::FromPoints(int x, int y) const {
    return FromPixels(static_cast<float>(x) * pointsToPixelsX_, static_cast<float>(y) * pointsToPixelsY_);
}

// SDL gives touch positions from 0 to 1 across the window, so they scale by the pixel size
// directly and skip the points step: 0.5 of 1600 pixels is 800.
engine::Vec2 EventPump::FromFinger(float nx, float ny) const {
    return FromPixels(nx * static_cast<float>(pixelsW_), ny * static_cast<float>(pixelsH_));
}

void EventPump::SyncTextInput() {
    const bool want = engine_.input().textInputWanted;
    // SDL is called only when the wish changes, not on every frame.
    if (want == textInput_) return;
    textInput_ = want;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void EventPump::Handle(const SDL_Event& e) {
    engine::InputState& in = engine_.input();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Preferences are written on every change, so there is nothing left to save.
            closed_ = true;
            break;
        case SDL_APP_LOWMEMORY: SDL_Log("inkfuse: the system is low on memory"); break;
        case SDL_APP_WILLENTERBACKGROUND: engine_.SetApplicationPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: engine_.SetApplicationPaused(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: engine_.SetApplicationPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED: engine_.SetApplicationPaused(false); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: engine_.SetFocusPaused(true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.SetFocusPaused(false); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // SDL can send both events for one resize; the flag folds them into a single
                // TakeResized.
                case SDL_WINDOWEVENT_RESIZED: resized_ = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT) in.PointerDown(FromPoints(e.button.x, e.button.y));
            if (e.button.button == SDL_BUTTON_RIGHT) in.EditDown(FromPoints(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT) in.PointerUp(FromPoints(e.button.x, e.button.y));
            if (e.button.button == SDL_BUTTON_RIGHT) in.EditUp(FromPoints(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            in.PointerMove(FromPoints(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            in.Wheel(static_cast<float>(e.wheel.y));
            break;
        // One primary finger: the first one down, until it lifts; other fingers are ignored.
        case SDL_FINGERDOWN:
            if (fingerDown_) break;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            in.PointerDown(FromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // The id alone is not enough: finger_ starts at 0 and keeps the last finger's id after
            // it lifts, so fingerDown_ has to say whether it still counts.
            if (fingerDown_ && e.tfinger.fingerId == finger_) in.PointerMove(FromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            in.PointerUp(FromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
            // A full-screen ad takes the back key, as the ad's own screen would on a phone.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) &&
                !inkfuse::adsdk::Sdk::HandleBackKey())
                in.BackKey();
            // The back key above works with or without a text field; the editing keys below need
            // one.
            if (!textInput_) break;
            // Key repeats count here, so holding backspace goes on deleting, while enter and paste
            // act once per press.
            if (e.key.keysym.sym == SDLK_BACKSPACE) in.Key(engine::InputState::EditKey::Backspace);
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                in.Key(engine::InputState::EditKey::Enter);
            if (!e.key.repeat && e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)))
                in.Key(engine::InputState::EditKey::Paste);
            break;
        case SDL_TEXTINPUT:
            if (textInput_) in.TypeText(e.text.text);
            break;
        default: break;
    }
}

}  // namespace app
