// The shared variables with their values at load.
#include "app/globals.hpp"

// Defines the variables the screens share, and resetGlobals repeats each starting value by hand,
// so a changed initial value must be changed in both places.
int whichLevel = 0;
bool isIphone = false;
float Scale_XY = 1.0f;
bool MUSIC = true;
bool SFX = true;
int Cnt5050 = 0;
bool BannerAdsLoad = false;
int AdsCNT = 0;
engine::Vec2 location{0.0f, 0.0f};
bool ispopupOpen = false;

void resetGlobals() {
    whichLevel = 0;
    isIphone = false;
    Scale_XY = 1.0f;
    MUSIC = true;
    SFX = true;
    Cnt5050 = 0;
    BannerAdsLoad = false;
    AdsCNT = 0;
    location = {0.0f, 0.0f};
    ispopupOpen = false;
}
