#pragma once
#include <string>

#include "engine/Component.h"

namespace inkfuse {

// A scene-change button: leaves the stage selection and changes to `sceneName`, after an
// interstitial when one is shown.
class LoadScene : public engine::Component {
    INK_COMPONENT(LoadScene, engine::Component)
public:
    std::string sceneName;

    void Load();
    void LoadSceneExec();
};

}  // namespace inkfuse
