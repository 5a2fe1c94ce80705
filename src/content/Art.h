#pragma once
#include <memory>

#include "engine/Math.h"
#include "engine/Sprite.h"

// Every picture of the game, drawn in code. Each one is built on first use and shared after
// that. World pictures are in metres (the portrait camera shows x -4.5..4.5, y -8..8); their
// sizes match the colliders that go with them. Comments give size and pivot; "centre" unless
// said otherwise.
namespace inkfuse::art {

using SpritePtr = std::shared_ptr<const engine::Sprite>;

// --- The street -----------------------------------------------------------------------------
SpritePtr Sky();            // 9.2 x 16.4, centre
SpritePtr StreetHouses();   // 9.2 x 6, bottom centre (the back row above the street)
SpritePtr Ground();         // 10 x 1.2, top centre: y = 0 is the walking surface
SpritePtr SideWall();       // 0.4 x 16, centre
// The same in each level's look (0..5, see StreetLook.h); the plain ones are look 0.
SpritePtr LookSky(int look);       // 9.2 x 16.4, centre: the gradient (and stars at night)
SpritePtr LookHouses(int look);    // 9.2 x 6, bottom centre
SpritePtr LookGround(int look);    // 10 x 1.2, top centre
SpritePtr Skyline(int look);       // 9.6 x 8, bottom centre: distant towers behind the houses
SpritePtr Sun(int look);           // 2.8 x 2.8, centre: sun or moon with its glow
SpritePtr CloudPuff(int look, int variant);  // 2.6 x 1.4, centre; variants 0..2
SpritePtr Facade(int look);        // 2.0 x 16, top middle: the tower a villain's window is set in,
                                   // 1.45 below its top

// --- Villain's window -----------------------------------------------------------------------
SpritePtr WindowFrame();      // 1.6 x 1.6, centre; opening 1.2 x 1.16 around (0, 0.07)
SpritePtr WindowDoor();       // 0.8 x 1.4, pivot at the hinge (left edge, middle)
SpritePtr Villain();          // 1.0 x 1.2, bottom centre, facing +x
SpritePtr VillainArm();       // 0.7 x 0.2, pivot at the shoulder (left end, middle)
SpritePtr WindowShadow();     // 1.2 x 0.35, centre
SpritePtr WindowGaugeBack();  // 1.0 x 0.24, centre (UI, stretched)
SpritePtr WindowGaugeFill();  // 1.0 x 0.24, centre (UI, stretched)

// --- Throwables (the ball is centred on the pivot; the rest of the rect holds the fuse) -----
SpritePtr Bomb();       // 0.8 x 0.8, centre; ball radius 0.3
SpritePtr HeavyBomb();  // 1.0 x 1.0, centre; ball radius 0.38
SpritePtr TimeBomb();   // 0.8 x 0.8, centre; ball radius 0.32, clock face of radius 0.2 for the count
SpritePtr Scissors();   // 0.8 x 0.5, centre; blades to +x

// --- Effects --------------------------------------------------------------------------------
SpritePtr Explosion();                 // 1.0 x 1.0, centre
SpritePtr Smoke();                     // 1.0 x 1.0, centre
SpritePtr HitSpark();                  // 0.4 x 0.4, centre
SpritePtr GoalSparkle();               // 0.8 x 0.8, centre
SpritePtr Firework(int colourIndex);   // 1.6 x 1.6, centre; colours 0..3 (others wrap)
SpritePtr BreakBits();                 // 1.0 x 0.3, centre
SpritePtr CutMark();                   // 0.6 x 0.6, centre; a slash from lower left to upper right

// --- Particles: white, 1.0 across, centre; a particle's colour tints them ---------------------
SpritePtr ParticleDot();       // a disc with a soft edge (flames, flashes, sparks' glow)
SpritePtr ParticlePuff();      // a soft cloud puff (smoke)
SpritePtr ParticleSpark();     // 1.0 x 0.4: a short rounded streak along +x (sparks, stretched by speed)
SpritePtr ParticleChip();      // a small outlined shard (debris, confetti)
SpritePtr ParticleStar();      // a four-pointed twinkle
SpritePtr ParticleRing();      // a thin ring (shock waves)

// --- Goal -----------------------------------------------------------------------------------
SpritePtr Bin();        // 1.4 x 1.2, bottom centre; mouth 1.2 wide around y = 1.0
SpritePtr BinFront();   // 1.4 x 1.2, bottom centre; the body and front lip, drawn over bombs inside
SpritePtr BinShadow();  // 1.6 x 0.3, centre
SpritePtr BinLit();     // 1.4 x 1.2, bottom centre; Bin() glowing green

// --- Gimmicks -------------------------------------------------------------------------------
SpritePtr BounceHalf();              // 2.0 x 0.3, centre
SpritePtr BounceOne();               // 2.0 x 0.3, centre
SpritePtr NoBounce();                // 2.0 x 0.3, centre
SpritePtr Spring();                  // 1.0 x 0.8, centre; top plate surface at y = 0.38
SpritePtr Block();                   // 1.0 x 1.0, centre
SpritePtr Fire();                    // 1.0 x 1.2, centre; brazier in the lower half
SpritePtr WindmillBlades();          // 2.0 x 2.0, centre (the hub)
SpritePtr WindmillPost();            // 0.3 x 2.0, centre
SpritePtr SwingBar(int bounceKind);  // 2.4 x 0.3, centre; 0 half bounce, 1 full, 2 no bounce
SpritePtr SwingPivot();              // 0.4 x 0.4, centre
SpritePtr CannonBarrel();            // 1.4 x 0.6, pivot at the axle 0.3 from the left end; to +x
SpritePtr CannonBase();              // 1.0 x 0.7, centre; the barrel's axle seat at (0, 0.2)

// --- Townspeople ----------------------------------------------------------------------------
SpritePtr Citizen(int skin);  // 0.8 x 1.4, bottom centre; skins 1..14 (others clamp)
SpritePtr Dancer(int skin);   // 0.9 x 1.6, bottom centre; skins 1..3 (others clamp)

// --- Handles on movable gimmicks and the tutorial -------------------------------------------
SpritePtr HandleCross();     // 1.0 x 1.0, centre
SpritePtr HandleLateral();   // 1.0 x 1.0, centre
SpritePtr HandleVertical();  // 1.0 x 1.0, centre
SpritePtr HandleRotate();    // 1.0 x 1.0, centre
SpritePtr TutorialHand();    // 0.9 x 1.1, centre; fingertip at the top middle (0, 0.53)
SpritePtr TutorialArrow();   // 1.6 x 0.4, centre; points to +x

// --- UI (any size: Images stretch them) -----------------------------------------------------
SpritePtr Panel();                          // 4.0 x 3.0, centre
SpritePtr ButtonFace(engine::Color colour);  // 3.0 x 1.0, centre
SpritePtr StarLit();                        // 1.0 x 1.0, centre
SpritePtr StarShadow();                     // 1.0 x 1.0, centre
SpritePtr BombIcon(int kind);               // 1.0 x 1.0, centre; 0 normal, 1 heavy, 2 time, 3 scissors
SpritePtr BombIconDone(int kind);           // 1.0 x 1.0, centre; greyed and ticked
SpritePtr GaugeBack();                      // 4.0 x 0.5, centre
SpritePtr GaugeFill(engine::Color colour);   // 4.0 x 0.5, centre
SpritePtr RetryIcon();                      // 1.0 x 1.0, centre
SpritePtr HomeIcon();                       // 1.0 x 1.0, centre
SpritePtr HintIcon();                       // 1.0 x 1.0, centre: a light bulb
SpritePtr NextIcon();                       // 1.0 x 1.0, centre
SpritePtr InkDrop();                        // 1.0 x 1.0, centre
SpritePtr CountdownRing(int step, int steps);  // 1.0 x 1.0, centre: step/steps of a ring, from the top clockwise
SpritePtr VideoBadge();                     // 1.0 x 1.0, centre: a play sign on a round badge
SpritePtr NowMark();                        // 0.4 x 0.7, centre: the timeline's "now" pointer

}  // namespace inkfuse::art
