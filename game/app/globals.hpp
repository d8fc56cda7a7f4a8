// The process-wide variables that several screens share. Each lives for the whole run
// and starts from the value given here on every launch; nothing here is saved.
#pragma once

#include "engine/geometry.hpp"

// Chosen activity: 0–6 the experiments Level1–Level7, 7 the quiz.
extern int whichLevel;
// Set true at start-up and never changed.
extern bool isIphone;
// X-scale factor of narrowed nodes (0.8 after start-up).
extern float Scale_XY;
// Music switch of the main menu: volume 1.0 when on, 0.0 when off.
extern bool MUSIC;
// Sound-effects switch of the main menu: effects volume 0.8 when on, 0.0 when off.
extern bool SFX;
// 50-50 lifelines held; loaded from "50-50Hint" at start-up.
extern int Cnt5050;
// True once the banner ad has been received; never reset.
extern bool BannerAdsLoad;
// Quiz failure cards built since launch.
extern int AdsCNT;
// The current touch point in the node space of the touched layer.
extern engine::Vec2 location;
// True while the quiz's lifeline popup is open and for 1.0 s after it closed.
extern bool ispopupOpen;

// Puts every variable above back to its value at launch, as a relaunch would (for runs
// that start the game again inside one process: tests, benchmarks, soak runs).
void resetGlobals();
