#pragma once
#include "content/Art.h"

// The pictures of the home screen (UI; Images stretch them). Comments give size; all centred.
namespace inkfuse::art {

SpritePtr StageTile();     // 1.0 x 1.0: the face of a stage button
SpritePtr ReleaseMark();   // 1.0 x 1.0: the glowing rim of an open, not yet cleared stage
SpritePtr LockMark();      // 1.0 x 1.0: a padlock
SpritePtr PageDot();       // 1.0 x 1.0: an empty page circle
SpritePtr PageDotMark();   // 1.0 x 1.0: the filled mark of the current page
SpritePtr GearIcon();      // 1.0 x 1.0
SpritePtr PrevIcon();      // 1.0 x 1.0: an arrow to -x
SpritePtr SoundIcon();     // 1.0 x 1.0: a speaker
SpritePtr VibrationIcon(); // 1.0 x 1.0: a phone with shake marks
SpritePtr OffSlash();      // 1.0 x 1.0: the red stroke over a switched-off setting
SpritePtr TitleBomb();     // 1.0 x 1.0: the round bomb of the title

}  // namespace inkfuse::art
