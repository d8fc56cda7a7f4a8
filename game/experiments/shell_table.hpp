// The per-level values of the experiment shell, one row per experiment (each level's own, in
// its registration):
// tray icons and their slide, prompt count, texts of the cards, the think bubble, the
// opening delays d/v/h/g, the closing delays c/b, and the z-orders that differ by level.
// The shell (ExperimentLayer) reads everything level-specific from here.
#pragma once

#include "engine/geometry.hpp"

namespace Experiments {

// Fields left out of a row take the values most levels share.
struct ShellRow {
    const char* className;  // "Level1" …
    // Tray: icon i is built at (iconX + iconStep·i, 140), moved by trayShift at the end of
    // the build and slides back by traySlide when the materials card closes.
    int icons;
    float iconX, iconStep;
    float trayShift = -1300, traySlide = 1300;
    int prompts;  // voice prompts warmed by preLoadSnd: "voice_n_1.mp3" … "voice_n_<prompts>.mp3"
    // Opening: title card and tray slide start (d), first prompt (v), hand (h, handAt),
    // touch gate (g), all counted from the close of the materials card.
    float d, v, h;
    engine::Vec2 handAt;
    float g;
    // Closing card (c) and restart/next buttons (b), counted from the final success.
    float c, b;
    // z-orders: hand and target circle, probe circle, closing-card nodes.
    int guideZ = 20, probeZ = 10, cardZ = 5;
    bool cardShownAtStart = false;  // backdrop and panel already at 1 × 1 behind the materials card
    // Drag convention: the object offset applies already at pick-up (else only while moving).
    bool offsetAtPickUp = false;
    // Texts.
    const char* title;
    float titleSize = 53;
    const char* explanation;
    float explanationSize;
    // Think bubble: none when thinkText is null.
    const char* thinkText = nullptr;
    float thinkSize = 0;
    engine::Vec2 thinkAt{};

    // Where icon i is built and where it rests after the slide-in.
    engine::Vec2 iconBuiltAt(int i) const { return {iconX + iconStep * i, 140.0f}; }
    engine::Vec2 iconRestsAt(int i) const {
        return {iconX + iconStep * i + trayShift + traySlide, 140.0f};
    }
};

}  // namespace Experiments
