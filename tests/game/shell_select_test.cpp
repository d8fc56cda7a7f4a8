// The mode choice, the experiment select and the loading screen, driven through the
// headless game: paging, the page lock, the two ways back, and which activity opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "experiments/registry.hpp"
#include "screens/level_scene.hpp"
#include "screens/loading_screen.hpp"
#include "shell_support.hpp"
#include "texture_cache.hpp"

namespace {

using shell::Session;

// The registered experiments: one page each, the last page's index.
const int kPages = Experiments::count();
const int kLast = kPages - 1;

std::vector<float> pageXs(Session& s) {
    std::vector<float> xs;
    for (int i = 0; i < kPages; ++i)
        xs.push_back(s.node("pages[" + std::to_string(i) + "]")->getPositionX());
    return xs;
}

// The registry keeps the game's numbers: seven experiments, and the quiz as whichLevel 7.
TEST(ShellSelect, SevenExperimentPagesAndTheQuizAsSeven) {
    EXPECT_EQ(Experiments::count(), 7);
    EXPECT_EQ(Experiments::quizLevel(), 7);
    Session s;
    ASSERT_TRUE(s.toExperimentSelect());
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(s.node("pages[" + std::to_string(i) + "]")->textureName(),
                  "level_view_" + std::to_string(i + 1) + ".png");
    }
    EXPECT_EQ(s.node("pages[7]"), nullptr);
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

    s.nextPages(kLast - 1);
    EXPECT_EQ(s.page(), kLast);
    EXPECT_FALSE(s.node("nextArrow")->isVisible());
    EXPECT_TRUE(s.node("previousArrow")->isVisible());
    EXPECT_EQ(s.node("nextArrow")->getOpacity(), 249);
    EXPECT_EQ(s.node("previousArrow")->getOpacity(), 255);
    const std::vector<float> xs = pageXs(s);
    EXPECT_FLOAT_EQ(xs[static_cast<std::size_t>(kLast)], 512.0f);

    int clicks = s.effects("button_common.mp3");
    for (int i = 0; i < 3; ++i) {
        s.tapNode("nextArrow");
        s.wait(0.8);
    }
    EXPECT_EQ(s.page(), kLast);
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

TEST(ShellSelect, AChosenPageHoldsEveryPictureOfTheLoadingScreenBeforeItIsBuilt) {
    // The loading screen follows without a fade: a window decodes its pictures in the
    // second before it is built, or its first frame decodes them (and each animation frame
    // the first time it shows).
    Session s;
    ASSERT_TRUE(s.toExperimentSelect());
    const std::vector<std::string> held = LoadingScreen::pictureFiles();
    for (const std::string& file : held)
        EXPECT_FALSE(s.director().textures().isLoaded(file)) << file;
    s.tapNode("pages[0]");
    for (const std::string& file : held)
        EXPECT_TRUE(s.director().textures().isLoaded(file)) << file;

    ASSERT_TRUE(s.runUntilScene("LoadingScreen", 2.0));
    // Every picture it shows until the activity is built, its animation going round.
    while (s.scene() == "LoadingScreen" && !s.director().fade()) {
        shell::expectPicturesAmong(s.layer(), held);
        s.frame();
    }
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
    for (const Case& c : {Case{0, false, true}, Case{3, true, true}, Case{kLast, true, false}}) {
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
        for (int i = 0; i < kPages; ++i) {
            EXPECT_FLOAT_EQ(s.node("pages[" + std::to_string(i) + "]")->getPositionX(),
                            512.0f + 1024.0f * (i - c.level));
        }
        EXPECT_TRUE(s.director().eventDispatcher().isEnabled());
    }
}

// whichLevel from the pages, the quiz's from the quiz button; the loading screen asks for the
// full-screen ad once, 1.0 s after it is built, and fades to the activity at 2.0 s.
TEST(ShellLoading, OpensTheActivityThatWhichLevelNamesAfterOneAdRequest) {
    for (int level = 0; level <= Experiments::quizLevel(); ++level) {
        SCOPED_TRACE(level);
        const bool quiz = level == Experiments::quizLevel();
        const std::string expected =
            quiz ? "Question_Answer_View" : Experiments::at(level).shell.className;
        Session s;
        if (quiz) {
            ASSERT_TRUE(s.toModeChoice());
            s.tapNode("quizButton");
            EXPECT_EQ(whichLevel, level);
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
        ASSERT_TRUE(s.runUntilScene(expected, 3.0));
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
