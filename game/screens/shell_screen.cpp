// The screens' shared one-line members.
#include "screens/shell_screen.hpp"

#include "services/banner_shift.hpp"
#include "services/effects.hpp"
#include "services/opening_guard.hpp"
#include "services/touch_gate.hpp"

void ShellScreen::Tap_Sound() {
    Effects::click();
}

void ShellScreen::clickedSound() {
    Effects::click();
}

void ShellScreen::Touch_Enable() {
    TouchGate::open();
}

void ShellScreen::Touch_Disable() {
    TouchGate::close();
}

void ShellScreen::KeyBackOn() {
    setKeypadEnabled(true);
}

// The shift multiplies the current scale and adds to the position, so a further direct call once
// the banner has loaded would shift the screen again.
void ShellScreen::LoadBannerAds() {
    BannerShift::apply(*this);
}

// The name must be the one apply() unschedules; under another the shift would repeat every frame,
// shrinking the screen by 0.88 each time.
void ShellScreen::followBanner() {
    scheduleEveryFrame([this] { LoadBannerAds(); }, BannerShift::kMember);
}

void ShellScreen::guardOpening() {
    OpeningGuard::start(*this, {.touchDisable = [this] { Touch_Disable(); },
                                .touchEnable = [this] { Touch_Enable(); },
                                .keyBackOn = [this] { KeyBackOn(); }});
}
