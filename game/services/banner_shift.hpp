// The banner shift: once the banner ad has loaded, a screen layer shrinks to 0.88 of its
// height and rises by 95 units, leaving the bottom of the window to the banner. Each
// screen schedules its LoadBannerAds every frame; the member is one call to apply().
#pragma once

namespace engine {
class Node;
}

namespace BannerShift {

// The member name the screens schedule every frame.
inline constexpr const char* kMember = "LoadBannerAds";
// Y scale factor and upward shift (design units) of a shifted screen.
inline constexpr float kScaleY = 0.88f;
inline constexpr float kRaise = 95.0f;

// Nothing while BannerAdsLoad is false; then unschedules the screen's LoadBannerAds and
// shifts the screen once.
void apply(engine::Node& screen);

}  // namespace BannerShift
