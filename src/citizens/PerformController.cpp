/*
 * Dresses the samba dancers at random on Start and plays the show's two reactions. ForEachDancer
 * feeds both the skin and the dance pass, so a dancer added under either group gets both.
 */
#include "citizens/PerformController.h"

#include <cstdio>
#include <vector>

#include "citizens/SpriteMeshInstance.h"
#include "engine/Random.h"

namespace inkfuse {

std::string PerformController::SkinFolder(int num) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", num);
    return std::string("samba/samba") + digits;
}

// Calls f on the direct children of each group, right group first. A group that is not found is
// skipped, so the other still performs.
template <class F>
void PerformController::ForEachDancer(F&& f) {
    for (const char* group : {"Sambas/Sambas_R", "Sambas/Sambas_L"}) {
        engine::GameObject* g = gameObject()->Find(group);
        if (!g) continue;
        for (int i = 0; i < g->childCount(); ++i) f(g->GetChild(i));
    }
}

void PerformController::Start() {
    anim = GetComponent<engine::Animator>();
    // Each dancer gets its own draw from 1 to 3, as the upper bound is exclusive.
    ForEachDancer([this](engine::GameObject* dancer) { DefineSambaSkin(dancer, engine::Random::Range(1, 4)); });
}

void PerformController::DefineSambaSkin(engine::GameObject* samba, int num) {
    if (!samba) return;
    const std::string folder = SkinFolder(num);
    std::vector<SpriteMeshInstance*> parts;
    samba->GetComponentsInChildren(parts, false);
    for (SpriteMeshInstance* part : parts) {
        // The current mesh names the part within the new folder, so it has to be read before
        // SetMesh replaces it.
        const std::string name = part->spriteMesh ? part->spriteMesh->name : std::string();
        part->SetMesh(LoadSpriteMesh(folder, name));
    }
}

// Further calls are ignored until EndAnim clears the flag. The flag is set even when there is no
// animator.
void PerformController::Crash() {
    if (isAnimating) return;
    if (anim) anim->SetTrigger("crash");
    isAnimating = true;
}

void PerformController::Samba() {
    if (anim) anim->SetTrigger("samba");
    ForEachDancer([this](engine::GameObject* dancer) { DefineSambaDance(dancer, engine::Random::Range(1, 4)); });
}

void PerformController::DefineSambaDance(engine::GameObject* samba, int num) {
    if (!samba) return;
    auto* a = samba->GetComponent<engine::Animator>();
    if (!a) return;
    // The number goes in before the trigger, so the dance starts with this dancer's own choice.
    a->SetInteger("number", num);
    a->SetTrigger("dance");
}

}  // namespace inkfuse
