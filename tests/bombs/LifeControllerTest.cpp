/*
 * Checks the tally of bomb icons: their place and pictures, how disposals and resets change the
 * count, and how the timeline rebuilds them. The first two tests hand entries straight to the
 * tally, while the last goes through windows and InitTime. Icons are keyed by the entry's address,
 * so the entries have to stay alive and in place while a test uses them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BombTestSupport.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

using namespace bombs_test;
using engine::Resources;
using engine::Sprite;

namespace {

class LifeControllerTest : public BombsFixture {
protected:
    void SetUp() override {
        BombsFixture::SetUp();
        Make();
        for (int k = 0; k < 3; ++k) {
            // Blank sprites are enough, since the tests compare only which sprite object an icon
            // got. They are registered before a test asks for icons; the suffixes 0, 1 and 2 stand
            // for normal, heavy and time bombs.
            bomb[k] = std::make_shared<Sprite>();
            shadow[k] = std::make_shared<Sprite>();
            Resources::Register<Sprite>("BombUI/bombUI_" + std::to_string(k), bomb[k]);
            Resources::Register<Sprite>("BombUI/sbombUI_" + std::to_string(k), shadow[k]);
        }
    }
    // at() throws for an entry without an icon, which fails the test rather than giving a null
    // pointer.
    GameObject* Icon(const BombData& d) { return tally->bombUIs.at(&d).get(); }
    bool Disposed(const BombData& d) {
        return !Icon(d)->Find("Bomb")->activeSelf() && Icon(d)->Find("Bomb_shadow")->activeSelf();
    }

    std::shared_ptr<Sprite> bomb[3], shadow[3];
};

TEST_F(LifeControllerTest, IconsSitAtTheirReleaseTimeWithTheirKindsPictures) {
    const BombData normal = Entry(2.5f), heavy = Entry(0, Fall::BOMB_HEAVY), timed = Entry(10, Fall::BOMB_TIME);
    for (const BombData* d : {&normal, &heavy, &timed}) tally->SetBombUI(d, 10);

    // 400 x 40 slider: (400 * (1 - 2.5 / 10) - 200, 15 - 20).
    EXPECT_EQ(Icon(normal)->transform().localPosition(), Vec3(100, -5, 0));
    // Time 0 lands on the right end, 400 * (1 - 0) - 200 = 200, and the full 10 s on the left end
    // at -200.
    EXPECT_EQ(Icon(heavy)->transform().localPosition().x, 200);
    EXPECT_EQ(Icon(timed)->transform().localPosition().x, -200);
    EXPECT_EQ(Icon(normal)->parent(), tally->slider->gameObject());

    // k follows the loop's order, which has to match the sprite numbers set up above.
    int k = 0;
    for (const BombData* d : {&normal, &heavy, &timed}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Icon(*d)->Find("Bomb")->GetComponent<engine::Image>()->sprite, bomb[k]);
        EXPECT_EQ(Icon(*d)->Find("Bomb_shadow")->GetComponent<engine::Image>()->sprite, shadow[k]);
        ++k;
    }
}

TEST_F(LifeControllerTest, DisposalsMarkIconsOnceAndAResetBringsThemBack) {
    const BombData a = Entry(1), b = Entry(2), c = Entry(3), unlisted = Entry(4);
    for (const BombData* d : {&a, &b, &c}) tally->SetBombUI(d, 10);
    tally->ResetUI();
    EXPECT_EQ(tally->GetLifeCount(), 3);

    tally->HandleBomb(&a);
    tally->HandleBomb(&c);
    tally->HandleBomb(&c);         // the same entry again
    tally->HandleBomb(&unlisted);  // no icon: nothing to mark
    tally->HandleBomb(nullptr);    // a bomb thrown without an entry
    // Three icons less a and c; the other three calls take nothing off.
    EXPECT_EQ(tally->GetLifeCount(), 1);
    EXPECT_TRUE(Disposed(a));
    EXPECT_FALSE(Disposed(b));
    EXPECT_TRUE(Disposed(c));

    // Hiding the whole slider does not change the count.
    tally->slider->gameObject()->SetActive(false);
    EXPECT_EQ(tally->GetLifeCount(), 1);
    tally->slider->gameObject()->SetActive(true);

    tally->ResetUI();
    EXPECT_EQ(tally->GetLifeCount(), 3);
    EXPECT_FALSE(Disposed(a));

    tally->DestroyAll();
    EXPECT_TRUE(tally->bombUIs.empty());
    EXPECT_EQ(tally->GetLifeCount(), 0);
    Frames(1);
    EXPECT_EQ(CountNamed("BombIcon"), 0);
}

TEST_F(LifeControllerTest, TimelineRebuildsTheIconsOfEveryWindowsBombs) {
    auto first = Schedule({Entry(1), Entry(2, Fall::SCISSORS)});
    auto second = Schedule({Entry(5, Fall::BOMB_TIME, {0, 0}, 3)});
    // Replaces the windowless scene from SetUp, so `tally` is now a new component with no icons.
    Make([&](Scene& s) {
        AddWindow(s, {-2, 0})->SetInit({0, 0}, 0, first);
        AddWindow(s, {2, 0})->SetInit({0, 0}, 0, second);
    });
    timeline->InitTime();
    timeline->InitTime();  // a second build replaces the first
    Frames(1);
    EXPECT_EQ(tally->bombUIs.size(), 2u);
    // Icons left over from the first build would push this to 4.
    EXPECT_EQ(CountNamed("BombIcon"), 2);
    EXPECT_EQ(tally->GetLifeCount(), 2);
    EXPECT_EQ(tally->bombUIs.count(&(*first)[1]), 0u) << "no icon for scissors";
}

}  // namespace
