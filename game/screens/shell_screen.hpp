// The base of every screen layer (the shell screens, the quiz, its failure card and the
// experiments): the one-line members they all share, under the names the screens
// schedule them by (the click, the touch gate, the back key and the banner shift).
#pragma once

#include "engine/node.hpp"

class ShellScreen : public engine::Layer {
  public:
    // Plays the button click (the quiz's name for it).
    void Tap_Sound();
    // Plays the button click (the shell's and the experiments' name for it).
    void clickedSound();
    // Opens the touch gate.
    void Touch_Enable();
    // Closes the touch gate.
    void Touch_Disable();
    // Switches the back key on.
    void KeyBackOn();
    // The banner shift, checked every frame until it has applied.
    void LoadBannerAds();

  protected:
    // Schedules LoadBannerAds every frame under its own name.
    void followBanner();
    // The opening guard (no touch for 1 s, no back key for 2 s) through the members above.
    void guardOpening();
};
