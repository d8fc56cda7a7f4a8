// The pointing hand's delayed moves: a move asked for with a delay whose target was fixed
// then does not land once a later step has sent the hand on, so a child who is quicker
// than the guide is never pointed at an empty place. Shown through Level4, whose taped
// magnet can be placed well before the hand's 3 s jump onto it.
#include <gtest/gtest.h>

#include <span>

#include "experiments/level4.hpp"
#include "guided_run.hpp"

namespace {

using namespace guided;

// Level4's registered playthrough, move by move.
const std::span<const Experiments::Move> kMoves = Level4::kExperiment.playthrough.moves;

constexpr Vec2 kLift{0, 35};

TEST(HandGuide, AMoveOvertakenByALaterStepDoesNotLand) {
    LevelRun run{&Level4::createScene, 3, "Level4"};
    run.closeMaterials(5);
    // Steps 0 to 6, each once its gate has opened again.
    double t = run.dragTo(kMoves[0], {{"ironNail", kLift}});
    run.until(t + 4.1);
    t = run.dragTo(kMoves[1], {{"stringBall"}});
    run.until(t + 6.1);
    t = run.dragTo(kMoves[2], {{"box"}});
    run.until(t + 3.1);
    t = run.tapOn(kMoves[3]);
    run.until(t + 3.1);
    t = run.dragTo(kMoves[4], {{"dragMagnet"}});
    run.until(t + 0.6);
    t = run.dragTo(kMoves[5], {{"dragMagnet"}});
    run.until(t + 6.1);
    const double taped = run.dragTo(kMoves[6], {{"tapeRoll"}});

    // The taped magnet shows at 5 s and the hand is due on it at 8 s; the child places
    // it at once, and the next step sends the hand to the nail 2.5 s later.
    run.until(taped + 5.1);
    EXPECT_AT(run.pos("tapedMagnet"), (Vec2{150, 411}));
    const double placed = run.dragTo(kMoves[7], {{"tapedMagnet", kLift}});
    ASSERT_EQ(run.step(), 8);
    ASSERT_LT(placed + 2.5, taped + 8.0);
    run.until(placed + 2.52);
    EXPECT_AT(run.pos("hand"), (Vec2{420, 285}));
    // The old jump to where the magnet was comes and goes without moving the hand.
    run.until(taped + 8.5);
    EXPECT_AT(run.pos("hand"), (Vec2{420, 285}));
    run.until(placed + 12.0);
    EXPECT_AT(run.pos("hand"), (Vec2{420, 285}));
}

}  // namespace
