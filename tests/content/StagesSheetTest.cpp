// The contact sheet of every shipped stage at the start of play, rendered by the suite into the
// build tree (build/<preset>/art/stages.png), one level per row, each cell under its stage number.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "app/GameLaunch.h"
#include "engine/Engine.h"
#include "engine/LateLibraries.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "stage/GameMaster.h"
#include "support/StageFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCols = 9;          // a level per row
constexpr int kCellW = 270;       // a quarter of the 1080-wide screen
constexpr int kLabelH = 44;
// At 60 steps a second this comes to 78 frames.
constexpr double kAt = 1.3;       // just after play starts: everything built, nothing thrown yet

// Owns one surface and frees it at scope exit, which also covers the early return of a failed
// ASSERT. Don't copy it: both copies would free the same pointer.
struct Surface {
    SDL_Surface* s = nullptr;
    explicit Surface(SDL_Surface* p) : s(p) {}
    ~Surface() {
        if (s) SDL_FreeSurface(s);
    }
};


// How many distinct colours a coarse sample of the frame holds: a stage that failed to build
// draws an empty street, far fewer.
size_t Colours(const SDL_Surface* s) {
    // The index divides the pitch by 4, so pixels must be 32 bits wide. The shift drops the lowest
    // four bits of the pixel value, so shades that differ only there count as one colour.
    std::set<uint32_t> seen;
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) seen.insert(static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] >> 4);
    return seen.size();
}

TEST(StagesSheetTest, EveryShippedStageAtItsStart) {
    const fs::path stagesDir = fs::path(INKFUSE_SOURCE_DIR) / "assets" / "Stage";
    const std::vector<int> stages = testing_support::StageNumbersIn(stagesDir);
    ASSERT_FALSE(stages.empty());
    // Takes the last number as the highest. Stage 9 still fits in one row, (9 - 1) / 9 + 1 = 1,
    // while stage 10 needs two; a skipped number just leaves its cell blank.
    const int rows = (stages.back() - 1) / kCols + 1;
    int cellH = 0;
    Surface sheet(nullptr);
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    TTF_Font* font = TTF_OpenFont((fs::path(INKFUSE_SOURCE_DIR) / "assets/fonts/DejaVuSans-Bold.ttf").c_str(), 30);
    ASSERT_NE(font, nullptr);
    const std::string data = (fs::temp_directory_path() / ("inkfuse-stagesheet-" + std::to_string(::getpid()))).string();

    for (int n : stages) {
        app::GameSetup setup;
        setup.headless = true;
        setup.dataDir = data;
        setup.stagesDir = stagesDir.string();
        setup.stage = n;
        std::string error;
        std::unique_ptr<engine::Engine> game = app::OpenGame(setup, error);
        ASSERT_TRUE(game) << "stage " << n << ": " << error;
        while (game->frames() < static_cast<int64_t>(kAt * 60)) app::StepFrame(*game, nullptr, 1.0 / 60.0);
        auto* gm = game->scene().FindFirst<inkfuse::GameMaster>(true);
        ASSERT_NE(gm, nullptr) << "stage " << n;
        EXPECT_FALSE(gm->failed()) << "stage " << n << " fails before anything is thrown";
        Surface frame(game->RenderToSurface());
        ASSERT_NE(frame.s, nullptr);
        EXPECT_GT(Colours(frame.s), 40u) << "stage " << n << " draws next to nothing";
        // The sheet waits for the first frame, which supplies its proportions and pixel format. A
        // 1080x1920 frame, for example, would give cells 1920 * 270 / 1080 = 480 high.
        if (!sheet.s) {
            cellH = frame.s->h * kCellW / frame.s->w;
            sheet.s = SDL_CreateRGBSurfaceWithFormat(0, kCols * kCellW, rows * (cellH + kLabelH), 32, frame.s->format->format);
            ASSERT_NE(sheet.s, nullptr);
            SDL_FillRect(sheet.s, nullptr, SDL_MapRGB(sheet.s->format, 0x20, 0x24, 0x2c));
        }
        // Stage numbers start at 1, so stage 12 lands in column 2, row 1, counting from zero. Its
        // picture starts at x = 540, below the label strip of its own row.
        const int col = (n - 1) % kCols, row = (n - 1) / kCols;
        SDL_Rect cell{col * kCellW, row * (cellH + kLabelH) + kLabelH, kCellW, cellH};
        ASSERT_EQ(SDL_BlitScaled(frame.s, nullptr, sheet.s, &cell), 0) << SDL_GetError();
        Surface label(TTF_RenderUTF8_Blended(font, std::to_string(n).c_str(), SDL_Color{0xf1, 0xf1, 0xe6, 0xff}));
        ASSERT_NE(label.s, nullptr);
        SDL_Rect at{col * kCellW + (kCellW - label.s->w) / 2, row * (cellH + kLabelH) + (kLabelH - label.s->h) / 2,
                    label.s->w, label.s->h};
        SDL_BlitSurface(label.s, nullptr, sheet.s, &at);
        // The engine goes first, then the preferences are closed, and only then is the directory
        // deleted. The next stage uses the same path, so it must not find files left by this one.
        game.reset();
        engine::Preferences::Close();
        // With an error code, a failed delete doesn't throw and end the test.
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    // The font stays open until here because each stage's label is drawn with it.
    TTF_CloseFont(font);
    const fs::path dir = fs::path(INKFUSE_BINARY_DIR) / "art";
    fs::create_directories(dir);
    const engine::ImageLibrary* img = engine::ImageLibrary::Get();
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(img->SavePNG(sheet.s, (dir / "stages.png").string().c_str()), 0);
}

}  // namespace
