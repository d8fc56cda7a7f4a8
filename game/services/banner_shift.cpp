// The banner shift, shared by every screen that carries the banner.
#include "services/banner_shift.hpp"

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/node.hpp"

namespace BannerShift {

void apply(engine::Node& screen) {
    if (!BannerAdsLoad) return;
    screen.unschedule(kMember);
    screen.setScaleY(screen.getScaleY() * kScaleY);
    screen.setPosition(screen.getPosition() + DesignSpace::point(0.0f, kRaise));
}

}  // namespace BannerShift
