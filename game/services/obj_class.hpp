// The game's ad and device services: the ad listener (every event it handles asks for a
// "rewarded" ad; the first "home" ad shows the banner and sets BannerAdsLoad), and the
// static calls the screens make: banner listener, banner, full-screen ad, exit prompt.
#pragma once

#include <string>

#include "engine/ads.hpp"
#include "engine/node.hpp"

class ObjClass : public engine::Layer, public engine::AdListener {
  public:
    // Registers the game's listener (one object for the whole process) with the ad plugin.
    static void ShowBannerAds();
    // Shows the banner placement "home".
    static void showAd();
    // Shows the full-screen placement "gameover".
    static void ShowadmobFullAd();
    // Asks the host to show its exit prompt ("exitpopup", "()V"); nothing when it has none.
    static void exitGame();
    // The listener object that ShowBannerAds registers.
    static ObjClass& listener();

    // The object is never added to a scene; its layer side is unused.
    const char* className() const override { return "ObjClass"; }

    // Listener events, in the order of the listener interface.
    void onAdReceived(const std::string& placement) override;
    void onAdFailedToLoad(const std::string& placement, const std::string& error) override;
    void onFullScreenWillPresent(const std::string& placement) override;
    void onAdDismissed(const std::string& placement) override;
    void onAdWillDismiss(const std::string& placement) override;
    void onUserLeftApp(const std::string& placement) override;
    void onRewardGranted(const std::string& placement, const std::string& currency,
                         int amount) override;

  private:
    static void prepareRewarded();
};
