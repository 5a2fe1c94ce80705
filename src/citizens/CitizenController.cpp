/*
 * Dresses a citizen for the current stage and drives its animator through idling, cheering and
 * burning. Start sets the idle going and then swaps the mesh in frame 0 of the parts for the
 * chosen skin's. Exploding starts a timed coroutine that shows frame 1 instead, a slot DefineSkin
 * leaves alone.
 */
#include "citizens/CitizenController.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "citizens/SpriteMeshAnimation.h"
#include "engine/Random.h"
#include "stage/PlayMaster.h"

namespace inkfuse {

namespace {

constexpr int kNum = engine::Animator::StringToHash("num");

// The parts shown in the citizen's active hierarchy, the root included.
std::vector<SpriteMeshAnimation*> Parts(const engine::GameObject& root) {
    std::vector<SpriteMeshAnimation*> parts;
    root.GetComponentsInChildren(parts, false);
    return parts;
}

}  // namespace

// Integer division widens the range slowly: stage 20 gives 2 and 6, so skins 2 to 5, while stage 4
// gives 1 and 1, so skin 1 alone.
CitizenController::SkinRange CitizenController::SkinRangeFor(int stageNo) {
    return {std::clamp(stageNo / 9, 1, 14), std::clamp(stageNo / 3, 1, 14)};
}

std::string CitizenController::SkinFolder(int num) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", num);
    return std::string("Citizens/") + digits;
}

void CitizenController::Start() {
    Default();
    const SkinRange r = SkinRangeFor(PlayMaster::stageNo);
    DefineSkin(r.hi > r.lo ? engine::Random::Range(r.lo, r.hi) : r.lo);
}

void CitizenController::Default() {
    if (anim) {
        // The upper bound is exclusive, so this draws 0 to 2; Burn uses 3. The number is set
        // before the trigger so that it is in place when the trigger is taken.
        anim->SetInteger(kNum, engine::Random::Range(0, 3));
        anim->SetTrigger("default");
    }
    if (face) face->SetActive(true);
}

void CitizenController::DefineSkin(int num) {
    const std::string folder = SkinFolder(num);
    for (SpriteMeshAnimation* part : Parts(*gameObject())) {
        // The face keeps its own drawing whatever the clothes.
        if (part->gameObject()->name == "face_0" || part->frames.empty()) continue;
        // The mesh already in frame 0 supplies the name, so read it before the slot is
        // overwritten. A folder without that name leaves the part blank.
        const std::string name = part->frames[0] ? part->frames[0]->name : std::string();
        part->frames[0] = LoadSpriteMesh(folder, name);
        part->Refresh();
    }
}

void CitizenController::Happy() {
    if (!anim) return;
    anim->SetInteger(kNum, engine::Random::Range(0, 2));
    anim->SetTrigger("happy");
}

void CitizenController::Exploding() { StartCoroutine(Burn()); }

engine::Task CitizenController::Burn() {
    // The blast reaches each citizen at its own moment; the burnt look always follows 0.5 s in.
    const float f = engine::Random::Range(0.0f, 0.2f);
    co_await engine::Wait{f};
    if (smokeObj) smokeObj->SetActive(true);
    // Waits out the rest of the half second: with f at 0.15 the smoke shows at 0.15 s and this
    // waits 0.35 s more.
    co_await engine::Wait{0.5f - f};

    if (anim) {
        anim->SetInteger(kNum, 3);
        anim->SetTrigger("dead");
        // Freezes the animator until the speed goes back to 1 below, 1.2 to 1.5 s later.
        anim->SetSpeed(0);
    }
    // Parts gathers active objects only, so switch the frames before the face is hidden.
    for (SpriteMeshAnimation* part : Parts(*gameObject())) part->SetFrame(1);
    if (face) face->SetActive(false);
    co_await engine::Wait{engine::Random::Range(1.2f, 1.5f)};

    if (anim) anim->SetSpeed(1);
    co_await engine::Wait{0.5f};
    if (burnedObj) burnedObj->SetActive(true);
}

}  // namespace inkfuse
