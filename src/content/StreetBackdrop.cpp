#include "content/StreetBackdrop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bombs/StartPipeController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "gimmicks/MoveObjectController.h"

namespace inkfuse {

using engine::Vec2;

namespace {

constexpr Vec2 kSpots[] = {{2.7f, 4.7f}, {-2.7f, 4.7f}, {0.0f, 4.9f}, {3.1f, 2.9f}, {-3.1f, 2.9f}, {0.0f, 2.6f}};
constexpr float kSunRadius = 0.8f;

// Distance from p to the tower under a window: the frame and the wall down to the street.
float ToTower(Vec2 p, Vec2 window) {
    const float dx = std::max(std::fabs(p.x - window.x) - 1.0f, 0.0f);
    const float dy = std::max(p.y - (window.y + 1.45f), 0.0f);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Vec2 StreetBackdrop::SunSpot(const std::vector<Vec2>& windows, const std::vector<Vec2>& things) {
    Vec2 best = kSpots[0];
    float bestRoom = -std::numeric_limits<float>::max();
    for (const Vec2& spot : kSpots) {
        float room = std::numeric_limits<float>::max();
        for (const Vec2& w : windows) room = std::min(room, ToTower(spot, w) - kSunRadius);
        for (const Vec2& t : things) room = std::min(room, glm::length(spot - t) - kSunRadius - 1.2f);
        // The first spot with room enough wins: the sky keeps its usual shape where it can.
        if (room >= 0.2f) return spot;
        if (room > bestRoom) {
            bestRoom = room;
            best = spot;
        }
    }
    return best;
}

void StreetBackdrop::Update() {
    if (!placed_ && sun) {
        // The stage builds its windows and gimmicks before the first frame's update.
        placed_ = true;
        std::vector<Vec2> windows, things;
        for (StartPipeController* w : scene().FindAll<StartPipeController>())
            windows.emplace_back(w->transform().position());
        for (MoveObjectController* m : scene().FindAll<MoveObjectController>())
            things.emplace_back(m->transform().position());
        sun->transform().SetPosition(SunSpot(windows, things));
    }
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < clouds.size() && i < cloudSpeeds.size(); ++i) {
        engine::Transform& t = clouds[i]->transform();
        engine::Vec3 p = t.position();
        p.x += cloudSpeeds[i] * dt;
        if (p.x > kWrapX) p.x -= 2 * kWrapX;
        if (p.x < -kWrapX) p.x += 2 * kWrapX;
        t.SetPosition(p);
    }
}

}  // namespace inkfuse
