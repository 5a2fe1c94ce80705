#pragma once
#include "engine/Prefab.h"

namespace engine {
class GameObject;
}

namespace inkfuse::templates {

// Gimmicks: a root the builder places, turns and scales, with the body underneath carrying the
// movable-gimmick component, its collider and its picture.
engine::Prefab BounceHalf();
engine::Prefab BounceOne();
engine::Prefab NoBounce();
engine::Prefab Spring();
engine::Prefab Block();
engine::Prefab Fire();
engine::Prefab Tutorial();
engine::Prefab Windmill();
engine::Prefab Swing(int bounceKind);  // 0 half, 1 full, 2 no bounce
engine::Prefab Cannon();
engine::Prefab Citizen();
// The citizen's parts, poses and controller, put on a template's root (PeopleTemplates.cpp).
void BuildCitizen(engine::GameObject& root);
// The clear celebration with its two groups of samba dancers.
engine::Prefab Celebration();
// A line anchor, and the ink line drawn from one (LineTemplates.cpp).
engine::Prefab RopePoint(bool isStart = false);
engine::Prefab RopeObject();
// A thrower window with its villain, doors, gauge and the four throwables.
engine::Prefab StartPipe();

// Effects.
engine::Prefab GoalEffect();
engine::Prefab HitEffect();
engine::Prefab ExplosionEffect();
engine::Prefab Fireworks();

// Registers the resources looked up by path: the drag handles "GimmickController/..." and the
// tally pictures "BombUI/...".
void RegisterResources();
// The line template under "RopeObject", for anchors in the snap modes.
void RegisterLineResources();
// The skinned part drawings "Citizens/NN/..." and "samba/sambaNN/...".
void RegisterPeopleMeshes();

}  // namespace inkfuse::templates
