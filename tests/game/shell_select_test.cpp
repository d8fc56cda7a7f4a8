// The mode choice, the experiment select and the loading screen, driven through the
// headless game: paging, the page lock, the two ways back, and which activity opens.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "screens/level_scene.hpp"
#include "shell_support.hpp"

namespace {

using shell::Session;

std::array<float, 7> pageXs(Session& s) {
    std::array<float, 7> xs{};
    for (int i = 0; i < 7; ++i) xs[i] = s.node("pages[" + std::to_string(i) + "]")->getPositionX();
    return xs;
}

TEST(ShellSelect, PagingToTheLastPageHidesTheNextArrowAndFurtherTapsDoNothing) {
    Session s;
    ASSERT_TRUE(s.toExperimentSelect());
    EXPECT_EQ(s.page(), 0);
    EXPECT_FALSE(s.node("previousArrow")->isVisible());
    EXPECT_TRUE(s.node("nextArrow")->isVisible());

    // A second tap while the first press and slide run is ignored.
    s.tapNode("nextArrow");
    s.wait(0.2);
    s.tapNode("nextArrow");
    s.wait(0.8);
    EXPECT_EQ(s.page(), 1);
    EXPECT_TRUE(s.node("previousArrow")->isVisible());

    s.nextPages(5);
    EXPECT_EQ(s.page(), 6);
    EXPECT_FALSE(s.node("nextArrow")->isVisible());
    EXPECT_TRUE(s.node("previousArrow")->isVisible());
    EXPECT_EQ(s.node("nextArrow")->getOpacity(), 249);
    EXPECT_EQ(s.node("previousArrow")->getOpacity(), 255);
    std::array<float, 7> xs = pageXs(s);
    EXPECT_FLOAT_EQ(xs[6], 512.0f);

    int clicks = s.effects("button_common.mp3");
    for (int i = 0; i < 3; ++i) {
        s.tapNode("nextArrow");
        s.wait(0.8);
    }
    EXPECT_EQ(s.page(), 6);
    EXPECT_EQ(pageXs(s), xs);
    EXPECT_EQ(s.effects("button_common.mp3"), clicks);
    EXPECT_EQ(s.scene(), "LevelScene");
}

TEST(ShellSelect, APageCannotBeChosenWhileThePagesSlideOrDuringTheSecondAfter) {
    Session s;
    ASSERT_TRUE(s.toExperimentSelect());
    s.tapNode("nextArrow");
    double tapped = s.time();
    // While sliding, then after the slide while the page's 1.0 s lock runs.
    for (double at : {0.35, 0.7, 0.9}) {
        SCOPED_TRACE(at);
        s.wait(tapped + at - s.time());
        s.tapNode("pages[1]");
        EXPECT_EQ(whichLevel, 0);
        EXPECT_EQ(s.effects("particle_SFX.mp3"), 0);
        EXPECT_FALSE(s.layer()->isScheduled("playLvl1"));
    }
    s.wait(tapped + 1.1 - s.time());
    s.tapNode("pages[1]");
    EXPECT_EQ(whichLevel, 1);
    EXPECT_EQ(s.effects("particle_SFX.mp3"), 1);
    EXPECT_EQ(s.node("sparkle")->getPosition(), s.node("pages[1]")->getPosition());
    // A second tap on the popping page changes nothing.
    s.tapNode("pages[1]");
    EXPECT_EQ(s.effects("particle_SFX.mp3"), 1);
    double chosen = s.time();
    ASSERT_TRUE(s.runUntilScene("LoadingScreen", 2.0));
    EXPECT_NEAR(s.time() - chosen, 1.0, 3 * fixture::kFrame);
    EXPECT_EQ(s.director().fade(), nullptr);
}

TEST(ShellSelect, BackKeyAndBackButtonGoToDifferentScreens) {
    struct Case {
        const char* how;
        const char* to;
        double fade;  // 0: no transition
    };
    for (const Case& c :
         {Case{"key", "MainScreen", 0.0}, Case{"button", "Main_LevelScreen", 1.0}}) {
        SCOPED_TRACE(c.how);
        Session s;
        ASSERT_TRUE(s.toExperimentSelect());
        s.nextPages(2);
        if (std::string(c.how) == "key") {
            s.keyBack();
            s.frame();
        } else {
            s.tapNode("backButton");
        }
        EXPECT_EQ(s.scene(), c.to);
        EXPECT_EQ(whichLevel, c.to == std::string("MainScreen") ? 2 : 0);
        if (c.fade > 0.0) {
            ASSERT_NE(s.director().fade(), nullptr);
            EXPECT_DOUBLE_EQ(s.director().fade()->duration, c.fade);
        } else {
            EXPECT_EQ(s.director().fade(), nullptr);
        }
        // The screen reached listens again once it has settled.
        s.runUntilSettled();
        s.wait(1.1);
        EXPECT_TRUE(s.director().eventDispatcher().isEnabled());
    }
}

TEST(ShellSelect, ComingBackFromTheModeChoiceShowsPageZero) {
    Session s;
    ASSERT_TRUE(s.toExperimentSelect());
    s.nextPages(3);
    s.tapNode("backButton");
    ASSERT_TRUE(s.runUntilScene("Main_LevelScreen"));
    s.runUntilSettled();
    s.wait(1.1);
    s.tapNode("experimentsButton");
    ASSERT_TRUE(s.runUntilScene("LevelScene"));
    EXPECT_EQ(s.page(), 0);
    EXPECT_FALSE(s.node("previousArrow")->isVisible());
    s.runUntilSettled();
    EXPECT_FLOAT_EQ(s.node("pages[0]")->getPositionX(), 512.0f);
}

// An experiment's back and next buttons set whichLevel before they open the select.
TEST(ShellSelect, OpensOnThePageThatWhichLevelNames) {
    struct Case {
        int level;
        bool previous, next;
    };
    for (const Case& c : {Case{0, false, true}, Case{3, true, true}, Case{6, true, false}}) {
        SCOPED_TRACE(c.level);
        Session s;
        ASSERT_TRUE(s.toMainMenu());
        whichLevel = c.level;
        s.director().replaceScene(LevelScene::createScene());
        s.frame();
        ASSERT_EQ(s.scene(), "LevelScene");
        s.frame();
        EXPECT_EQ(s.page(), c.level);
        EXPECT_EQ(s.node("previousArrow")->isVisible(), c.previous);
        EXPECT_EQ(s.node("nextArrow")->isVisible(), c.next);
        EXPECT_EQ(s.node("nextArrow")->getOpacity(), 255 - c.level);
        EXPECT_EQ(s.node("previousArrow")->getOpacity(), 249 + c.level);
        for (int i = 0; i < 7; ++i) {
            EXPECT_FLOAT_EQ(s.node("pages[" + std::to_string(i) + "]")->getPositionX(),
                            512.0f + 1024.0f * (i - c.level));
        }
        EXPECT_TRUE(s.director().eventDispatcher().isEnabled());
    }
}

// whichLevel 0–6 from the pages, 7 from the quiz button; the loading screen asks for the
// full-screen ad once, 1.0 s after it is built, and fades to the activity at 2.0 s.
TEST(ShellLoading, OpensTheActivityThatWhichLevelNamesAfterOneAdRequest) {
    const std::array<const char*, 8> expected = {
        "Level1", "Level2", "Level3", "Level4",
        "Level5", "Level6", "Level7", "Question_Answer_View"};
    for (int level = 0; level <= 7; ++level) {
        SCOPED_TRACE(level);
        Session s;
        if (level == 7) {
            ASSERT_TRUE(s.toModeChoice());
            s.tapNode("quizButton");
            EXPECT_EQ(whichLevel, 7);
        } else {
            ASSERT_TRUE(s.toExperimentSelect());
            s.nextPages(level);
            s.wait(0.3);
            ASSERT_EQ(s.page(), level);
            s.tapNode("pages[" + std::to_string(level) + "]");
            EXPECT_EQ(whichLevel, level);
        }
        ASSERT_TRUE(s.runUntilScene("LoadingScreen", 3.0));
        double built = s.time();
        int adsBefore = s.adCalls("show", "gameover");
        ASSERT_TRUE(s.runUntilScene(expected[level], 3.0));
        EXPECT_NEAR(s.time() - built, 2.0, 2 * fixture::kFrame);
        ASSERT_NE(s.director().fade(), nullptr);
        EXPECT_DOUBLE_EQ(s.director().fade()->duration, 1.0);
        s.wait(1.5);

        const auto& log = s.ads().log();
        int shows = 0;
        for (const auto& e : log) {
            if (e.op != "show" || e.placement != "gameover") continue;
            ++shows;
            EXPECT_NEAR(e.t - built, 1.0, 2 * fixture::kFrame);
        }
        EXPECT_EQ(adsBefore, 0);
        EXPECT_EQ(shows, 1);
    }
}

}  // namespace
