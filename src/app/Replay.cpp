/*
 * Each call walks through all inputs and moves each one from waiting to in progress to done. An
 * input starts when its clock, the run's or that of one scene, reaches its time. Keys and text
 * finish in the call that starts them; presses and drags put the pointer down and finish in a
 * later call. An input that cannot be carried out leaves a line in errors_ and is dropped, and the
 * others go on.
 */
#include "app/Replay.h"


#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/RenderSystem.h"

namespace app {

// Asks for the main camera on each call, so a drag in progress follows a camera that moves.
// Without one, the world position is used as it is.
engine::Vec2 ReplayDriver::ToScreen(const engine::Vec2& world) {
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vec3 s = cam->WorldToScreenPoint(engine::Vec3(world, 0));
        return {s.x, s.y};
    }
    return world;
}

void ReplayDriver::Feed(engine::Engine& engine, double gameTime) {
    engine::InputState& in = engine.input();
    while (sceneStarts_.size() < engine.sceneLoads()) sceneStarts_.push_back(gameTime);
    // This is -1 until a scene has loaded, which holds back inputs tied to a scene but not those
    // with scene -1.
    const int sceneNow = static_cast<int>(sceneStarts_.size()) - 1;
    for (size_t i = 0; i < replay_.inputs.size(); ++i) {
        const ReplayInput& ri = replay_.inputs[i];
        State& st = state_[i];
        if (st.phase == 2) continue;
        if (st.phase == 0) {
            if (ri.scene >= 0 && ri.scene < sceneNow) {
                errors_.push_back("replay: scene " + std::to_string(ri.scene) + " ended before its input at t=" +
                                  std::to_string(ri.t));
                st.phase = 2;
                continue;
            }
            if (ri.scene > sceneNow) continue;
            const double since = ri.scene >= 0 ? gameTime - sceneStarts_[static_cast<size_t>(ri.scene)] : gameTime;
            // The small margin absorbs rounding in summed frame times, which could otherwise start
            // an input one frame late.
            if (since + 1e-9 < ri.t) continue;
            st.phase = 1;
            st.startedAt = gameTime;
            st.framesIn = 0;
            switch (ri.kind) {
                case ReplayInput::Kind::Key:
                    if (ri.name == "backspace")
                        in.Key(engine::InputState::EditKey::Backspace);
                    else if (ri.name == "enter")
                        in.Key(engine::InputState::EditKey::Enter);
                    else if (ri.name == "paste")
                        in.Key(engine::InputState::EditKey::Paste);
                    else
                        in.BackKey();
                    st.phase = 2;
                    continue;
                case ReplayInput::Kind::Text:
                    in.TypeText(ri.name);
                    st.phase = 2;
                    continue;
                case ReplayInput::Kind::Press: {
                    engine::Vec2 c;
                    if (!engine.hasScene() || !engine::UISystem::ButtonScreenCenter(engine.scene(), ri.name, c)) {
                        errors_.push_back("replay: no active button named \"" + ri.name + "\" at t=" +
                                          std::to_string(ri.t));
                        st.phase = 2;
                        continue;
                    }
                    in.PointerDown(c);
                    // Stays in phase 1, so the release comes with the next call and the engine
                    // gets a frame with the pointer down.
                    continue;
                }
                case ReplayInput::Kind::Drag:
                    in.PointerDown(ToScreen(ri.from));
                    continue;
            }
        }
        // In progress: one frame later at the earliest.
        ++st.framesIn;
        if (ri.kind == ReplayInput::Kind::Press) {
            // Does not look the button up again, so the release works even if the button has gone.
            in.PointerUp(in.position());
            st.phase = 2;
            continue;
        }
        // A drag of 0.5 s begun at 2.0 is halfway at 2.25. Duration 0 counts as complete, so that
        // drag ends on the call after its start.
        const double f = ri.duration > 0 ? (gameTime - st.startedAt) / ri.duration : 1.0;
        if (f >= 1.0 - 1e-9) {
            in.PointerMove(ToScreen(ri.to));
            in.PointerUp(ToScreen(ri.to));
            st.phase = 2;
        } else {
            const engine::Vec2 p = ri.from + (ri.to - ri.from) * static_cast<float>(f);
            in.PointerMove(ToScreen(p));
        }
    }
}

}  // namespace app
