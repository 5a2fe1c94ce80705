#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace inkfuse {

class HintController;
class MovieRewardController;

// A hint offer: the next hint of the stage, free for the first and through a rewarded video for
// the others (the same flow as the skip offer). On the failed panel (`restart`) the stage then
// starts again with the hint showing; in play it shows at once.
class MovieHintButton : public engine::Component {
    INK_COMPONENT(MovieHintButton, engine::Component)
public:
    MovieRewardController* mrc = nullptr;
    HintController* hints = nullptr;
    bool restart = false;
    engine::Text* label = nullptr;           // says what the next hint shows, when set
    engine::GameObject* videoBadge = nullptr;  // shown when the next hint costs a video

    void OnEnable() override;
    void Update() override;

    void PlayMovie();
    void PlayMovieExecute(int level);

private:
    int shown_ = -1;  // the level the label and badge were last set for
};

}  // namespace inkfuse
