#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace inkfuse::adsdk {

// The ads SDK's own object: kept across scene loads, it hands the SDK's events over once per
// frame and draws what the player sees of the ads (the banner strip and the full-screen cards)
// with the engine's UI, above the game.
class AdsSdkHost : public engine::Component {
    INK_COMPONENT(AdsSdkHost, engine::Component)
public:
    // The host of the active scene, made when there is none.
    static AdsSdkHost& Ensure();

    void Awake() override;
    void Update() override;

private:
    void BuildBanner();
    void BuildCard();
    void SyncBanner();
    void SyncCard();

    engine::GameObject* banner_ = nullptr;
    engine::GameObject* bannerRect_ = nullptr;
    engine::GameObject* card_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::GameObject* closeButton_ = nullptr;
    int shownSeconds_ = -1;
    int shownKind_ = -1;
    bool shownClosable_ = false;
};

}  // namespace inkfuse::adsdk
