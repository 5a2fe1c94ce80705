#pragma once
#include "engine/Prefab.h"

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
engine::Prefab RopePoint();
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

}  // namespace inkfuse::templates
