// ObjClass: the ad listener and the ad and host calls of the screens.
#include "services/obj_class.hpp"

#include "app/globals.hpp"
#include "engine/director.hpp"
#include "engine/host.hpp"

namespace {

constexpr const char* kBanner = "home";
constexpr const char* kFullScreen = "gameover";
constexpr const char* kRewarded = "rewarded";

// Without an ad plugin the request is dropped silently.
void showPlacement(const char* placement) {
    if (engine::AdPlugin* ads = engine::director().ads()) ads->show(placement);
}

}  // namespace

// Made on the first call; later calls return the same object, so its address stays valid for the
// plugin.
ObjClass& ObjClass::listener() {
    // Never destroyed: the plugin may report events until the process ends.
    static ObjClass* instance = new ObjClass();
    return *instance;
}

// Calling this again registers the same object.
void ObjClass::ShowBannerAds() {
    if (engine::AdPlugin* ads = engine::director().ads()) ads->setListener(&listener());
}

void ObjClass::showAd() {
    showPlacement(kBanner);
}

void ObjClass::ShowadmobFullAd() {
    showPlacement(kFullScreen);
}

// "()V" is the JNI signature of a method that takes nothing and returns nothing.
void ObjClass::exitGame() {
    if (engine::HostBridge* host = engine::director().host()) {
        host->callStaticVoidMethod("exitpopup", "()V");
    }
}

void ObjClass::prepareRewarded() {
    if (engine::AdPlugin* ads = engine::director().ads()) ads->prepare(kRewarded);
}

// A "home" arrival also sets the flag that BannerShift::apply polls, which lets a waiting screen
// make room for the banner. The branch runs on each such arrival; setting the flag again changes
// nothing.
void ObjClass::onAdReceived(const std::string& placement) {
    prepareRewarded();
    if (placement == kBanner) {
        BannerAdsLoad = true;
        showAd();
    }
}

// Neither the placement nor the error is looked at: whichever ad failed, a rewarded one is asked
// for.
void ObjClass::onAdFailedToLoad(const std::string&, const std::string&) {
    prepareRewarded();
}

void ObjClass::onFullScreenWillPresent(const std::string&) {
    prepareRewarded();
}

void ObjClass::onAdDismissed(const std::string&) {
    prepareRewarded();
}

void ObjClass::onAdWillDismiss(const std::string&) {
    prepareRewarded();
}

void ObjClass::onUserLeftApp(const std::string&) {
    prepareRewarded();
}

// Used only as a cue to prepare the next rewarded ad; currency and amount are not read.
void ObjClass::onRewardGranted(const std::string&, const std::string&, int) {
    prepareRewarded();
}
