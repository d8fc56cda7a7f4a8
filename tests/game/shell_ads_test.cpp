// The ad services, driven through the headless game and its simulated network: the banner
// shift, the listener's "rewarded" requests, the full-screen ad and the network's modes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/obj_class.hpp"
#include "shell_support.hpp"

namespace {

using fixture::Mode;
using shell::Session;

bool shifted(engine::Layer* l) {
    return l->getScaleY() == 0.88f && l->getPositionY() == 95.0f;
}
bool unshifted(engine::Layer* l) {
    return l->getScaleY() == 1.0f && l->getPositionY() == 0.0f;
}

// Runs until `name` is the newest scene, then checks that it is shifted by its first frame
// and stays shifted exactly once.
void expectShiftedAtFirstFrame(Session& s, const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(s.runUntilScene(name));
    s.frame();
    EXPECT_TRUE(shifted(s.layer())) << s.layer()->getScaleY() << " " << s.layer()->getPositionY();
    s.wait(1.2);
    EXPECT_TRUE(shifted(s.layer()));
    EXPECT_FALSE(s.layer()->isScheduled("LoadBannerAds"));
}

TEST(ShellAds, BannerShiftHappensOncePerScreenAndNeverOnSplashOrLoading) {
    Session s(Mode::Fill, 1.0);
    ASSERT_TRUE(s.runUntilScene("MainScreen"));
    // The banner loaded at 1.0 s, on the splash; it is reported once the menu registers
    // the listener at 0.5 s, and the menu on display shifts in that same frame.
    while (!s.ads().bannerShown() && s.time() < 6.0) {
        EXPECT_TRUE(unshifted(s.layer()));
        EXPECT_FALSE(BannerAdsLoad);
        s.frame();
    }
    ASSERT_TRUE(s.ads().bannerShown());
    EXPECT_TRUE(BannerAdsLoad);
    EXPECT_TRUE(shifted(s.layer()));
    s.wait(1.0);
    EXPECT_TRUE(shifted(s.layer()));

    s.wait(1.0);
    s.tapNode("playButton");
    expectShiftedAtFirstFrame(s, "Main_LevelScreen");
    s.tapNode("experimentsButton");
    expectShiftedAtFirstFrame(s, "LevelScene");
    s.runUntilSettled();
    s.wait(0.2);
    s.tapNode("pages[0]");
    ASSERT_TRUE(s.runUntilScene("LoadingScreen"));
    // The full-screen ad pauses the loading screen; close it when its button shows.
    while (s.scene() == "LoadingScreen" && s.time() < 60.0) {
        EXPECT_TRUE(unshifted(s.layer()));
        if (!s.ads().showing().empty()) {
            s.wait(2.1);
            s.tap(984, 728);
        }
        s.frame();
    }
    EXPECT_EQ(s.scene(), "Level1");
}

TEST(ShellAds, EveryHandledListenerEventMakesExactlyOneRewardedRequest) {
    Session s(Mode::Off);  // nothing loads, so only the calls below reach the listener
    ASSERT_TRUE(s.toMainMenu());
    ObjClass& listener = ObjClass::listener();
    using Event = std::function<void(const std::string&)>;
    const std::vector<std::pair<const char*, Event>> handled = {
        {"received", [&](const std::string& p) { listener.onAdReceived(p); }},
        {"failed", [&](const std::string& p) { listener.onAdFailedToLoad(p, "no fill"); }},
        {"will present", [&](const std::string& p) { listener.onFullScreenWillPresent(p); }},
        {"dismissed", [&](const std::string& p) { listener.onAdDismissed(p); }},
        {"will dismiss", [&](const std::string& p) { listener.onAdWillDismiss(p); }},
        {"left app", [&](const std::string& p) { listener.onUserLeftApp(p); }},
        {"reward", [&](const std::string& p) { listener.onRewardGranted(p, "coins", 5); }},
    };
    for (const char* placement : {"gameover", "rewarded", "home"}) {
        for (const auto& [name, fire] : handled) {
            SCOPED_TRACE(std::string(name) + " " + placement);
            int before = s.adCalls("prepare", "rewarded");
            int prepares = s.adCalls("prepare", "home") + s.adCalls("prepare", "gameover");
            fire(placement);
            EXPECT_EQ(s.adCalls("prepare", "rewarded"), before + 1);
            EXPECT_EQ(s.adCalls("prepare", "home") + s.adCalls("prepare", "gameover"), prepares);
        }
    }
    // Only a received "home" sets the flag and shows the banner, each time it comes.
    EXPECT_TRUE(BannerAdsLoad);
    EXPECT_EQ(s.adCalls("show", "home"), 1);
    listener.onAdReceived("home");
    EXPECT_TRUE(BannerAdsLoad);
    EXPECT_EQ(s.adCalls("show", "home"), 2);

    // The two events the game does not handle ask for nothing.
    int before = s.adCalls("prepare", "rewarded");
    listener.onAdPresented("gameover");
    listener.onAdFailedToPresent("gameover");
    EXPECT_EQ(s.adCalls("prepare", "rewarded"), before);
}

TEST(ShellAds, FullScreenAdPausesTheGameAndSwallowsInputUntilClosed) {
    Session s(Mode::Fill, 1.0);
    ASSERT_TRUE(s.toMainMenu());
    s.wait(1.0);  // the menu registers the listener 0.5 s after it is built
    ASSERT_TRUE(s.toModeChoice());
    s.tapNode("quizButton");
    ASSERT_TRUE(s.runUntilScene("LoadingScreen"));
    while (s.ads().showing().empty() && s.time() < 30.0) s.frame();
    ASSERT_EQ(s.ads().showing(), "gameover");
    int rewarded = s.adCalls("prepare", "rewarded");
    double shownAt = s.time();
    s.frame();
    EXPECT_TRUE(s.director().isPaused());

    // The close button is not there before 2 s, and only it closes the ad.
    s.tap(984, 728);
    EXPECT_EQ(s.ads().showing(), "gameover");
    s.wait(shownAt + 2.1 - s.time());
    s.tap(500, 400);
    EXPECT_EQ(s.ads().showing(), "gameover");
    EXPECT_EQ(s.adCalls("close", "gameover"), 0);
    EXPECT_EQ(s.scene(), "LoadingScreen");  // the loading screen's timers stand still

    s.tap(984, 728);
    EXPECT_EQ(s.ads().showing(), "");
    EXPECT_FALSE(s.director().isPaused());
    EXPECT_EQ(s.adCalls("close", "gameover"), 1);
    s.frame();
    // Will present, will dismiss and dismissed: one request each.
    EXPECT_EQ(s.adCalls("prepare", "rewarded"), rewarded + 3);

    // The loading screen goes on where it stopped: 1.0 s more to the quiz.
    double resumed = s.time();
    ASSERT_TRUE(s.runUntilScene("Question_Answer_View", 3.0));
    EXPECT_NEAR(s.time() - resumed, 1.0, 3 * fixture::kFrame);

    // A shown ad is used up: it shows again only after it is prepared again.
    ObjClass::ShowadmobFullAd();
    EXPECT_EQ(s.ads().showing(), "");
    s.ads().prepare("gameover");
    s.wait(1.1);
    ObjClass::ShowadmobFullAd();
    EXPECT_EQ(s.ads().showing(), "gameover");

    for (const auto& e : s.ads().log()) {
        if (e.op != "prepare" && e.op != "show") continue;
        ASSERT_TRUE(e.tags.has_value()) << e.op;
        EXPECT_TRUE(e.tags->childDirected) << e.op;
        EXPECT_EQ(e.tags->maxContentRating, "G") << e.op;
    }
}

TEST(ShellAds, NoTouchOrKeyReachesTheGameWhileTheFullScreenAdShows) {
    Session s(Mode::Fill, 1.0);
    ASSERT_TRUE(s.toMainMenu());
    ObjClass::ShowadmobFullAd();
    ASSERT_EQ(s.ads().showing(), "gameover");
    s.keyBack();
    s.frame();
    s.tapNode("soundSwitch");
    s.tapNode("playButton");
    s.wait(2.5);
    EXPECT_EQ(s.game().dump()["host"]["exitpopup"], 0);
    EXPECT_TRUE(SFX);
    EXPECT_EQ(s.scene(), "MainScreen");

    s.tap(984, 728);
    ASSERT_EQ(s.ads().showing(), "");
    s.tapNode("playButton");
    EXPECT_TRUE(s.runUntilScene("Main_LevelScreen", 1.0));
}

TEST(ShellAds, NetworkModesDecideWhatLoads) {
    struct Case {
        Mode mode;
        bool banner;
        bool rewardedRequests;
    };
    for (const Case& c : {Case{Mode::Fill, true, true}, Case{Mode::NoFill, false, true},
                          Case{Mode::Off, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Session s(c.mode, 1.0);
        ASSERT_TRUE(s.toMainMenu());
        s.wait(2.0);
        EXPECT_EQ(s.ads().bannerShown(), c.banner);
        EXPECT_EQ(BannerAdsLoad, c.banner);
        EXPECT_EQ(s.adCalls("prepare", "rewarded") > 0, c.rewardedRequests);
        EXPECT_EQ(s.adCalls("listener", ""), 1);
        if (c.banner) {
            // Loaded before the listener was set: reported at the first frame after it.
            double listenerAt = -1.0, shownAt = -1.0;
            for (const auto& e : s.ads().log()) {
                if (e.op == "listener" && listenerAt < 0) listenerAt = e.t;
                if (e.op == "show" && e.placement == "home" && shownAt < 0) shownAt = e.t;
            }
            EXPECT_GT(listenerAt, 1.0);
            EXPECT_NEAR(shownAt - listenerAt, fixture::kFrame, 1e-6);
        }
    }
}

}  // namespace
