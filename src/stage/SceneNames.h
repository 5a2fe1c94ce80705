#pragma once

namespace inkfuse {

// The names, tags and child slots that the templates give objects and the logic finds them by.
// Both sides use these, so a template and its reader cannot drift apart.
namespace names {

// Objects found by name.
inline constexpr const char* kCanTouch = "CanTouch";  // the drawable area
inline constexpr const char* kLineCollision = "Collision";
inline constexpr const char* kLineRemoval = "ColForTouch";
inline constexpr const char* kAllStarButton = "AllStarButton";

// Tags.
inline constexpr const char* kTagBall = "Ball";
inline constexpr const char* kTagGoal = "Goal";
inline constexpr const char* kTagGround = "Ground";
inline constexpr const char* kTagGameOverArea = "GameOverArea";
inline constexpr const char* kTagScissors = "Scissors";
inline constexpr const char* kTagFire = "Fire";  // a fire's flames: a bomb entering them goes off

// Physics layers. Bombs and the line being drawn ignore each other, so a line in the making
// cannot push bombs around; everything else collides.
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerBall = 8;
inline constexpr int kLayerIgnoreBall = 9;
inline constexpr const char* kLayerBallName = "Ball";
inline constexpr const char* kLayerIgnoreBallName = "IgnoreBall";

// A line's children, in the order its template creates them.
enum LineChild : int {
    kLineCollisionSlot = 0,  // the bar's body and colliders
    kLineBodySlot = 1,       // the drawn stroke
    kLineBreakEffectSlot = 2,
    kLineRemovalSlot = 3,  // the tap target that takes a snapped line away
    kLineCutEffectSlot = 4,
};

// An anchor's children, in the order its template creates them; the start marker has the hint.
enum AnchorChild : int {
    kAnchorTouchSlot = 0,
    kAnchorConnectedSlot = 1,
    kAnchorFreeSlot = 2,
    kAnchorStartSlot = 3,
    kAnchorStartHintSlot = 0,  // under the start marker
};

}  // namespace names

// Stages are offered in levels (pages) of this many.
inline constexpr int kStagesPerLevel = 9;

}  // namespace inkfuse
