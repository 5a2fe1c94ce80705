#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace inkfuse {

class MovieRewardController;

// The skip offer on the failed panel: watch a video to count the stage as cleared and move on.
// The panel's other buttons are held back for two seconds behind a countdown, or until the
// player declines.
class MovieRetryButton : public engine::Component {
    INK_COMPONENT(MovieRetryButton, engine::Component)
public:
    MovieRewardController* mrc = nullptr;
    engine::GameObject* noThanksBtn = nullptr;
    std::vector<engine::GameObject*> buttons;
    engine::Text* countDown = nullptr;
    float timer = 0;
    float disableTime = 2;

    void OnEnable() override;
    void Update() override;

    void PlayMovie();
    void NoThanks();
    void PlayMovieExecute();

private:
    int shown_ = -1000;  // the number on the label, so it is rewritten only when it changes
};

}  // namespace inkfuse
