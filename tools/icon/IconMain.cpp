// Draws the app icon with the game's own art: a bomb on the sky, as a square PNG.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/Art.h"
#include "content/Picture.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: inkfuse_icon OUT.png [SIZE]\n");
        return 2;
    }
    // atoi gives 0 for text that is no number, so such a SIZE is refused by the range check.
    const int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "inkfuse_icon: SIZE must be from 16 to 1024\n");
        return 2;
    }
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.screenWidth = cfg.screenHeight = size;
    // The engine gets a folder of its own for data, under TMPDIR or, when that is unset, under
    // /tmp.
    cfg.dataDir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/inkfuse-icon";
    engine::Engine engine(cfg);
    // The callback builds the whole scene. It has to be registered before LoadSceneNow asks for it
    // by name.
    engine.RegisterScene("icon", 0, [](engine::Scene& s) {
        engine::GameObject* cam = s.CreateObject("Camera");
        auto* c = cam->AddComponent<engine::Camera>();
        c->orthographicSize = 0.46f;
        c->backgroundColor = engine::Color::Hex(0x8ecae6);
        engine::GameObject* bomb = s.CreateObject("Bomb");
        bomb->transform().SetPosition(engine::Vec2(0.0f, -0.02f));
        inkfuse::Picture(bomb, inkfuse::art::Bomb());
    });
    engine.LoadSceneNow("icon");
    // No Frame call comes first: the picture is drawn from the scene as it was just loaded.
    if (!engine.SaveScreenshot(argv[1])) {
        std::fprintf(stderr, "inkfuse_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
