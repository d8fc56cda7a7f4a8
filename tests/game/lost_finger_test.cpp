// A finger whose up never comes, as on a phone when a call or a notification takes over
// while it is down: going to the background cancels it, and the screen listens to the
// next finger (a new id, as a touch screen gives every touch its own).
#include <gtest/gtest.h>

#include <string>

#include "experiments/level2.hpp"
#include "game_fixture.hpp"
#include "shell_support.hpp"

namespace {

using engine::Vec2;

// The ways a finger is taken away from the game while it is down.
enum class Loss { BackgroundAndBack };

struct LossCase {
    const char* how;
    Loss loss;
};

const LossCase kLosses[] = {
    {"the app goes to the background and back", Loss::BackgroundAndBack},
};

void lose(host::GameSession& game, Loss loss) {
    if (loss == Loss::BackgroundAndBack) {
        game.background();
        game.runFrames(30);
        game.foreground();
        game.runFrames(1);
    }
}

TEST(LostFinger, TheMainMenuStillAnswersTheNextTap) {
    for (const LossCase& c : kLosses) {
        shell::Session s;
        ASSERT_TRUE(s.toMainMenu()) << c.how;
        // Down on the menu's background, away from every button.
        s.game().touchDown(512, 700, 3);
        s.frame();
        lose(s.game(), c.loss);
        EXPECT_FALSE(s.director().eventDispatcher().isClaimed(3)) << c.how;
        const Vec2 play = s.centreOf("playButton");
        s.game().touchDown(play.x, play.y, 4);
        s.frame();
        s.game().touchUp(play.x, play.y, 4);
        s.frame();
        EXPECT_TRUE(s.runUntilScene("Main_LevelScreen", 3.0)) << c.how << ": still " << s.scene();
    }
}

TEST(LostFinger, AnIconPickedUpGoesBackAndCanBePickedUpAgain) {
    for (const LossCase& c : kLosses) {
        fixture::ExperimentRun run(&Level2::createScene, 1, "Level2");
        run.closeMaterials(8.0);
        const std::string icon = "trayIcons[0]";
        const Vec2 at = run.win(run.centre(icon));
        host::GameSession& game = run.s.game();
        game.touchDown(at.x, at.y, 3);
        game.runFrames(1);
        game.touchMove(at.x + 40, at.y + 40, 3);
        game.runFrames(1);
        ASSERT_FALSE(run.node(icon)->isVisible()) << c.how << ": the icon is in the hand";
        lose(game, c.loss);
        EXPECT_TRUE(run.node(icon)->isVisible()) << c.how << ": the icon is back in the tray";
        EXPECT_EQ(run.step(), 0) << c.how;
        game.touchDown(at.x, at.y, 4);
        game.runFrames(1);
        EXPECT_FALSE(run.node(icon)->isVisible()) << c.how << ": picked up again";
    }
}

}  // namespace
