// Level6 (transfer of kinetic energy) through the headless game: one playthrough from
// the materials card to the next button that tries every miss of the miss table before
// its drop, checks that the ball rides 50 above the finger, that a tap, a swipe to the
// left or one beside the ball leaves the hand's demonstration running, that the
// collision is tested only while the ball rolls and fires once, in the first frame the
// balls touch, and the flash, arrow, bubbles, moving basketball and closing card after it.
// And the level as built: its own nodes against its table (experiment_build.hpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "experiment_build.hpp"
#include "experiments/level6.hpp"
#include "playthrough/driver.hpp"
#include "timeline_run.hpp"

namespace {

using engine::Vec2;
using timeline::kParked;
using timeline::LevelRun;
using C = LevelRun;

constexpr Vec2 kTennisAt{200, 450};
constexpr Vec2 kBasketAt{600, 470};
constexpr float kLift = 50;

// A drop tried at `step` with the object of `icon`, let go short of its target.
struct Miss {
    int step;
    int icon;
    std::string object;
};

const std::vector<Miss> kMisses = {
    {0, 0, "tennisBall"},
    {1, 1, "basketBall"},
};

class Level6Playthrough : public ::testing::Test {
  protected:
    static std::string icon(int i) { return "trayIcons[" + std::to_string(i) + "]"; }

    bool ballsTouch() {
        return run.node("tennisBall")
            ->getBoundingBox()
            .intersectsRect(run.node("basketBall")->getBoundingBox());
    }
    bool collisionScheduled() { return run.s.layer()->isScheduled(Level6::kCollisionKey); }

    // Picks the ball up from its icon, checks it rides above the finger, lets go short.
    void tryMisses(int step) {
        for (const Miss& m : kMisses) {
            if (m.step != step) continue;
            SCOPED_TRACE("miss at step " + std::to_string(m.step));
            const int clicks = run.heard("button_common.mp3");
            const std::string from = icon(m.icon);
            const Vec2 start = run.centre(from), end = start + Vec2{40, 60};
            std::string why;
            EXPECT_TRUE(driver.tryMiss(
                {.node = from.c_str()}, why, end - start, 4,
                {.pickedUp =
                     [&] {
                         EXPECT_AT(run.pos(m.object), start) << "at the touch point, no lift yet";
                         EXPECT_EQ(run.z(m.object), 200);
                         EXPECT_FALSE(run.node(from)->isVisible());
                         EXPECT_AT(run.pos("hand"), kParked);
                     },
                 .beforeLift =
                     [&] {
                         EXPECT_AT(run.pos(m.object), end + Vec2{0, kLift});
                         EXPECT_AT(run.pos("probeCircle"), end + Vec2{0, kLift});
                     }}))
                << why;
            EXPECT_EQ(run.step(), m.step);
            EXPECT_EQ(run.heard("button_common.mp3"), clicks + 2);
            EXPECT_AT(run.pos(m.object), kParked);
            EXPECT_EQ(run.z(m.object), 0);
            EXPECT_TRUE(run.node(icon(m.icon))->isVisible());
            EXPECT_EQ(run.node(icon(m.icon))->getOpacity(), 255);
            EXPECT_AT(run.pos("hand"), run.pos(icon(m.icon)));
            EXPECT_AT(run.pos("targetCircle"), kParked);
            EXPECT_AT(run.pos("probeCircle"), kParked);
        }
    }

    // A drag from a used or not yet usable icon that must do nothing at all.
    void expectIconIgnored(int i, const std::string& object, Vec2 objectAt, Vec2 dropAt) {
        const std::size_t sounds = run.heard().size();
        const int step = run.step();
        const Vec2 start = run.centre(icon(i));
        run.down(start);
        run.glide(start, dropAt);
        run.up(dropAt);
        EXPECT_EQ(run.step(), step);
        EXPECT_EQ(run.heard().size(), sounds) << "not even a click";
        EXPECT_AT(run.pos(object), objectAt);
        EXPECT_TRUE(run.node(icon(i))->isVisible());
    }

    // The demonstration: every second the hand jumps onto the tennis ball and slides to
    // the basketball; halfway through a second it is halfway between them.
    void expectHandHalfway() {
        const Vec2 h = run.pos("hand"), mid = (kTennisAt + kBasketAt) * 0.5f;
        EXPECT_NEAR(h.x, mid.x, 7.0f);
        EXPECT_NEAR(h.y, mid.y, 1.0f);
        EXPECT_GE(run.node("hand")->getNumberOfRunningActions(), 2) << "pulse and demonstration";
    }

    LevelRun run{&Level6::createScene, 5, "Level6"};
    playthrough::Driver driver{run.s.game()};
};

TEST_F(Level6Playthrough, FromTheMaterialsCardToTheNextExperiment) {
    EXPECT_EQ(run.state()["levelIndex"], 5);
    EXPECT_EQ(whichLevel, 5);
    EXPECT_TRUE(run.state().contains("touchBeganPoint"));
    EXPECT_FALSE(collisionScheduled());

    // The opening: title card for 4.5 s, first prompt at 5.5 s, hand and gate at 9 s.
    run.s.wait(0.6);
    run.down(run.centre("materialsClose"));
    const double opened = run.now();
    run.up(run.centre("materialsClose"));
    run.checkTimeline(opened, {
                                  C::scaleXAt(4.45, "titleLabel", 1),
                                  C::scaleXAt(4.45, "backButton", 0),
                                  C::scaleXAt(4.55, "titleLabel", 0),
                                  C::scaleXAt(4.55, "cardBackdrop", 0),
                                  C::scaleXAt(4.55, "backButton", 1),
                                  C::posAt(5.55, "trayIcons[0]", {350, 140}),
                                  C::posAt(5.55, "trayIcons[1]", {700, 140}),
                                  C::posAt(8.95, "hand", kParked),
                                  C::posAt(9.05, "hand", {350, 142}),
                              });
    EXPECT_TRUE(run.gateOpen());
    run.expectHeardAt("start_6.mp3", opened, {0});
    run.expectHeardAt("voice_6_1.mp3", opened, {5.5});

    // Step 0: the basketball waits its turn; the tennis ball rides 50 above the finger,
    // and the finger on the circle is not enough: the ball's centre must reach it.
    expectIconIgnored(1, "basketBall", kParked, kBasketAt - Vec2{0, kLift});
    tryMisses(0);
    {
        const float targetHalf = run.node("targetCircle")->getContentSize().height / 2;
        const float probeHalf = run.node("probeCircle")->getContentSize().height * 0.1f / 2;
        const float low = targetHalf + probeHalf - kLift, high = 0.9f * targetHalf;
        ASSERT_LT(low, high);
        const Vec2 onCircle = kTennisAt + Vec2{0, (low + high) / 2};
        const int clicks = run.heard("button_common.mp3");
        const Vec2 start = run.centre(icon(0));
        run.down(start);
        run.path({start, {350, 700}, {200, 700}, onCircle});
        EXPECT_EQ(run.step(), 0);
        run.glide(onCircle, kTennisAt - Vec2{0, kLift + 10});
        EXPECT_EQ(run.step(), 1) << "lands during the drag";
        run.up(kTennisAt - Vec2{0, kLift + 10});
        EXPECT_EQ(run.heard("button_common.mp3"), clicks + 1) << "a click at pick-up only";
    }
    const double placed = run.lastHeard("particle_SFX.mp3");
    EXPECT_AT(run.pos("tennisBall"), kTennisAt);
    EXPECT_EQ(run.z("tennisBall"), 2);
    EXPECT_AT(run.pos("sparkle"), kTennisAt);
    EXPECT_EQ(run.heard("particle_SFX.mp3"), 1);
    EXPECT_EQ(run.scaleX("tennisPop"), 1.0f);
    EXPECT_EQ(run.scaleY("tennisShadow"), 1.0f);
    EXPECT_EQ(run.node(icon(0))->getOpacity(), 100);
    EXPECT_FALSE(run.gateOpen());
    run.checkTimeline(placed,
                      {C::posAt(4.95, "hand", kParked), C::posAt(5.05, "hand", {700, 140})});
    EXPECT_TRUE(run.gateOpen());
    run.expectHeardAt("voice_6_2.mp3", placed, {0.5});
    expectIconIgnored(0, "tennisBall", kTennisAt, kTennisAt - Vec2{0, kLift});

    // Step 1: the basketball; then the hand shows the swipe over and over.
    tryMisses(1);
    {
        const Vec2 start = run.centre(icon(1));
        run.down(start);
        run.glide(start, kBasketAt - Vec2{0, kLift});
        EXPECT_EQ(run.step(), 2);
        run.up(kBasketAt - Vec2{0, kLift});
    }
    const double bothPlaced = run.lastHeard("particle_SFX.mp3");
    EXPECT_AT(run.pos("basketBall"), kBasketAt);
    EXPECT_EQ(run.z("basketBall"), 0);
    EXPECT_EQ(run.scaleX("basketPop"), 1.0f);
    EXPECT_EQ(run.scaleX("basketShadow"), 1.0f);
    EXPECT_EQ(run.node(icon(1))->getOpacity(), 100);
    run.checkTimeline(bothPlaced, {C::posAt(6.95, "hand", kParked)});
    EXPECT_FALSE(run.gateOpen());
    run.until(bothPlaced + 7.05);
    EXPECT_TRUE(run.gateOpen());
    run.until(bothPlaced + 7.5);
    expectHandHalfway();
    run.expectHeardAt("voice_6_3.mp3", bothPlaced, {0.5});
    run.expectHeardAt("voice_6_4.mp3", bothPlaced, {4.0});

    // Step 2: a tap on the ball, a swipe to the left over it and one to the right beside
    // it do nothing; the demonstration goes on.
    {
        const std::size_t sounds = run.heard().size();
        run.tap(kTennisAt);
        run.down(kTennisAt + Vec2{25, 0});
        run.glide(kTennisAt + Vec2{25, 0}, kTennisAt - Vec2{25, 0}, 5);
        run.up(kTennisAt - Vec2{25, 0});
        run.down({100, 560});
        run.glide({100, 560}, {300, 560}, 5);
        run.up({300, 560});
        EXPECT_EQ(run.step(), 2);
        EXPECT_EQ(run.heard().size(), sounds);
        EXPECT_FALSE(collisionScheduled());
        EXPECT_AT(run.pos("tennisBall"), kTennisAt);
        run.until(bothPlaced + 9.5);
        expectHandHalfway();
    }

    // The swipe: to the right of where the touch began, over the ball.
    run.down(kTennisAt - Vec2{15, 0});
    EXPECT_AT((Vec2{run.state()["touchBeganPoint"][0].get<float>(),
                    run.state()["touchBeganPoint"][1].get<float>()}),
              kTennisAt - Vec2{15, 0});
    run.move(kTennisAt - Vec2{5, 0});
    EXPECT_EQ(run.step(), 3);
    const double swiped = run.now();
    EXPECT_EQ(*run.node("tennisPopLabel")->text(), "Kinetic \nEnergy");
    EXPECT_EQ(*run.node("basketPopLabel")->text(), "Potential\nEnergy");
    EXPECT_EQ(run.heard("move_in.mp3"), 1);
    EXPECT_AT(run.pos("hand"), kParked);
    EXPECT_EQ(run.node("hand")->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(collisionScheduled());
    EXPECT_TRUE(run.gateOpen());
    run.glide(kTennisAt - Vec2{5, 0}, kTennisAt + Vec2{25, 0}, 3);
    run.up(kTennisAt + Vec2{25, 0});
    EXPECT_EQ(run.heard("move_in.mp3"), 1);
    EXPECT_EQ(run.s.node("restartButton"), nullptr);

    // The roll starts after 1 s; the collision comes in the first frame the boxes meet.
    bool touchedBefore = ballsTouch();
    while (run.heard("basketball.mp3") == 0 && run.now() < swiped + 3) {
        touchedBefore = ballsTouch();
        run.s.frame();
    }
    ASSERT_EQ(run.heard("basketball.mp3"), 1);
    const double hit = run.now();
    EXPECT_FALSE(touchedBefore);
    EXPECT_TRUE(ballsTouch());
    EXPECT_GT(hit - swiped, 1.0);
    EXPECT_LT(hit - swiped, 2.0);
    const Vec2 stop = run.pos("tennisBall");
    EXPECT_LT(stop.x, kBasketAt.x) << "stops short of the basketball's centre";
    EXPECT_FALSE(collisionScheduled());
    EXPECT_FALSE(run.gateOpen());
    // The closing menu is made in the collision frame, its buttons still hidden.
    ASSERT_NE(run.s.node("restartButton"), nullptr);
    EXPECT_EQ(run.scaleX("restartButton"), 0.0f);
    EXPECT_EQ(run.scaleX("nextButton"), 0.0f);
    EXPECT_EQ(run.z("closingMenu"), 250);

    const std::string potential = "Potential\nEnergy", kinetic = "Kinetic \nEnergy";
    run.checkTimeline(hit, {
                               C::posAt(0.05, "tennisBall", stop),
                               C::scaleXAt(0.05, "ballEffect", 0),
                               C::scaleXAt(0.15, "tennisPop", 0),
                               C::scaleXAt(0.25, "ballEffect", 1),
                               C::scaleXAt(0.45, "arrowSprite", 0),
                               C::scaleXAt(0.55, "arrowSprite", 1),
                               C::textureAt(0.55, "arrowSprite", "v6_arrow_ani_1.png"),
                               C::textureAt(0.75, "arrowSprite", "v6_arrow_ani_2.png"),
                               C::scaleXAt(0.65, "ballEffect", 1),
                               C::scaleXAt(0.85, "ballEffect", 0),
                               C::textureAt(0.95, "arrowSprite", "v6_arrow_ani_3.png"),
                               C::textAt(0.95, "basketPopLabel", potential),
                               C::scaleXAt(1.15, "arrowSprite", 0),
                               C::textAt(1.15, "basketPopLabel", kinetic),
                               C::posAt(1.25, "basketBall", kBasketAt),
                               C::scaleXAt(1.25, "basketPop", 1),
                               C::scaleXAt(1.45, "basketPopLabel", 1),
                               C::posAt(2.35, "basketBall", kBasketAt + Vec2{100, 0}),
                               C::scaleXAt(2.35, "basketPop", 1),
                               C::scaleXAt(2.55, "basketPop", 0),
                               C::posAt(2.55, "tennisBall", stop),
                           });
    run.until(hit + 6.95);
    EXPECT_FALSE(run.gateOpen());
    run.until(hit + 7.05);
    EXPECT_TRUE(run.gateOpen());
    // After the finish touches find nothing to do.
    {
        const std::size_t sounds = run.heard().size();
        run.tap(stop);
        run.down(stop - Vec2{20, 0});
        run.glide(stop - Vec2{20, 0}, stop + Vec2{20, 0}, 4);
        run.up(stop + Vec2{20, 0});
        run.tap(run.centre(icon(0)));
        EXPECT_EQ(run.heard().size(), sounds);
        EXPECT_EQ(run.step(), 3);
    }
    run.checkTimeline(hit, {
                               C::scaleXAt(7.95, "explanationLabel", 0),
                               C::scaleXAt(7.95, "backButton", 1),
                               C::scaleXAt(8.05, "explanationLabel", 1),
                               C::scaleXAt(8.05, "cardBackdrop", 1),
                               C::scaleXAt(8.05, "cardPanel", 1),
                               C::scaleXAt(8.05, "backButton", 0),
                               C::scaleXAt(8.05, "titleLabel", 0),
                           });
    run.expectHeardAt("voice_6_5.mp3", hit, {3.5});
    run.expectHeardAt("end_6.mp3", hit, {8});
    run.s.keyBack();
    run.s.wait(0.5);
    EXPECT_EQ(run.s.scene(), "Level6");
    EXPECT_EQ(run.s.director().fade(), nullptr);
    run.checkTimeline(hit, {
                               C::scaleXAt(22.95, "restartButton", 0),
                               C::scaleXAt(23.05, "restartButton", 1),
                               C::scaleXAt(23.05, "nextButton", 1),
                           });
    EXPECT_EQ(run.heard("basketball.mp3"), 1) << "the collision fires once";
    EXPECT_EQ(run.voices(6), fixture::voiceFiles(6, 5));

    // Next: the experiment select, on the seventh experiment.
    run.s.tapNode("nextButton");
    EXPECT_EQ(whichLevel, 6);
    EXPECT_TRUE(run.s.runUntilScene("LevelScene", 1.5));
    run.s.runUntilSettled();
    EXPECT_EQ(run.s.page(), 6);
}

// ---- As built ----------------------------------------------------------------------------

tree::Level level6AsBuilt() {
    using tree::Built;
    using tree::kMid;
    using tree::kParked;
    return {
        "Level6",
        5,
        &Level6::createScene,
        {
            {"tennisBall", "", "v6_teniss_ball.png", "", kParked, {1, 1}, kMid, 2},
            {"tennisShadow",
             "tennisBall",
             "v6_teniss_ball_shadow.png",
             "",
             {33, 0},
             {0, 0},
             kMid,
             -3},
            {"tennisPop", "tennisBall", "pop_small.png", "", {37, 78.5f}, {0, 0}, {0.4f, 0}, 0},
            {"tennisPopLabel",
             "tennisPop",
             "",
             "Potential\nEnergy",
             {75.5f, 76.5f},
             {1, 1},
             kMid,
             5},
            {"basketBall", "", "v6_basket_ball.png", "", kParked, {1, 1}, kMid, 0},
            {"basketShadow",
             "basketBall",
             "v6_basket_ball_shadow.png",
             "",
             {70, 0},
             {0, 0},
             kMid,
             -1},
            {"basketPop", "basketBall", "pop_small.png", "", {90, 160}, {0, 0}, {0.4f, 0}, 0},
            {"basketPopLabel",
             "basketPop",
             "",
             "Potential\nEnergy",
             {75.5f, 76.5f},
             {1, 1},
             kMid,
             5},
            {"ballEffect", "basketBall", "ball_effect.png", "", {15.5f, 68}, {0, 0}, kMid, 0},
            {"arrowSprite", "basketBall", "v6_arrow_ani_3.png", "", {16.5f, 145}, {0, 0}, kMid, 0},
        },
        {{"", {"basketBall", "tennisBall"}},
         {"tennisBall", {"tennisShadow", "tennisPop"}},
         {"basketBall", {"basketShadow", "basketPop", "ballEffect", "arrowSprite"}}}};
}

TEST(Level6Build, OwnNodesAreBuiltAsTheTableSaysAndDrawInTheirOrder) {
    tree::expectTree(level6AsBuilt());
}

}  // namespace
