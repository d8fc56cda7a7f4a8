// The game's entry points for the host: its application object and the shared globals
// as a state dump shows them.
#include "root/game.hpp"

#include <nlohmann/json.hpp>

#include "app/globals.hpp"
#include "root/app_delegate.hpp"

namespace game {

std::unique_ptr<engine::Application> createApplication() {
    return std::make_unique<AppDelegate>();
}

void describeGlobals(nlohmann::json& globals) {
    globals["whichLevel"] = whichLevel;
    globals["isIphone"] = isIphone;
    globals["Scale_XY"] = Scale_XY;
    globals["MUSIC"] = MUSIC;
    globals["SFX"] = SFX;
    globals["Cnt5050"] = Cnt5050;
    globals["BannerAdsLoad"] = BannerAdsLoad;
    globals["AdsCNT"] = AdsCNT;
    globals["ispopupOpen"] = ispopupOpen;
}

}  // namespace game
