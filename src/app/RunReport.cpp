/*
 * Turns the state of a running engine into JSON. BuildReport collects the engine's own fields,
 * adds the hash from BodyHash and the layout from ViewReport, and then hands the same object to
 * engine::Report::Build. Each of the three checks for a scene first, so a report can also be taken
 * while none is loaded.
 */
#include "app/RunReport.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>

#include "engine/AudioSystem.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RenderSystem.h"
#include "engine/Report.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace app {

namespace {
// Takes the bytes from the lowest up by shifting, so the result does not depend on the machine's
// byte order. Equal values with different bits, such as 0.0 and -0.0, hash differently.
void Mix(uint64_t& h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xffu;
        h *= 1099511628211ull;
    }
}
}  // namespace

std::string BodyHash(engine::Engine& engine) {
    uint64_t h = 14695981039346656037ull;
    if (engine.hasScene()) {
        engine.scene().ForEach<engine::Rigidbody2D>(
            [&](engine::Rigidbody2D& rb) {
                const engine::Vec2 p = rb.position();
                const engine::Vec2 v = rb.velocity();
                Mix(h, p.x);
                Mix(h, p.y);
                Mix(h, rb.rotation());
                Mix(h, v.x);
                Mix(h, v.y);
            },
            true);
    }
    // Sixteen hex digits, zero-padded, and the closing null.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

nlohmann::json ViewReport(engine::Engine& engine) {
    const engine::PixelRect& vp = engine.viewport();
    nlohmann::json v = {{"window", {engine.windowWidth(), engine.windowHeight()}},
                        {"screen", {{"x", vp.x}, {"y", vp.y}, {"w", vp.w}, {"h", vp.h}}}};
    // Readers must expect "camera" and "buttons" to be absent here; "camera" is also absent when
    // the scene has no main camera.
    if (!engine.hasScene()) return v;
    if (engine::Camera* cam = engine::Camera::MainIn(engine.scene())) {
        const engine::Vec3 p = cam->transform().position();
        v["camera"] = {{"x", p.x}, {"y", p.y}, {"orthographicSize", cam->orthographicSize}};
    }
    // Where a player would click each active button, in window pixels from the top left.
    nlohmann::json buttons = nlohmann::json::object();
    engine.scene().ForEach<engine::Button>([&](engine::Button& b) {
        const std::string& name = b.gameObject()->name;
        engine::Vec2 c;
        // The lookup goes by name, not by object, so buttons that share a name get one entry.
        if (buttons.contains(name) || !engine::UISystem::ButtonScreenCenter(engine.scene(), name, c)) return;
        // The centre's y counts up from the bottom of the game's screen, the window's y down from
        // the top: with vp.y 10, vp.h 800 and c.y 200 the result is 610.
        buttons[name] = {std::lround(c.x) + vp.x, vp.y + vp.h - std::lround(c.y)};
    });
    v["buttons"] = buttons;
    return v;
}

nlohmann::json BuildReport(engine::Engine& engine) {
    nlohmann::json r = nlohmann::json::object();
    r["scene"] = engine.hasScene() ? engine.scene().name() : "";
    r["frames"] = engine.frames();
    r["gameTime"] = engine::Time::timeAsDouble();
    r["timeScale"] = engine::Time::timeScale();
    r["masterVolume"] = engine::AudioSystem::masterVolume();
    r["objects"] = engine.hasScene() ? engine.scene().objectCount() : 0;
    r["bodyHash"] = BodyHash(engine);
    r["view"] = ViewReport(engine);
    engine::Report::Build(r);
    return r;
}

}  // namespace app
