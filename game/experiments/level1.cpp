// Level1's nodes, random spot order, state and the sequences that are its own: the
// finished wrapping, the rubbing, the jumping foil ball, the small balls and the
// scattering taps.
#include "experiments/level1.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/action.hpp"
#include "engine/director.hpp"
#include "engine/random.hpp"
#include "engine/sprite.hpp"
#include "services/touch_gate.hpp"

namespace act = engine::actions;
using engine::Vec2;
using Experiments::Place;

namespace {

// Spot centres in design coordinates. The index is the number that spotOrder permutes and that
// names the node spots[i].
constexpr std::array<Vec2, 18> kSpots = {{
    {367.5f, 620.5f},
    {459.5f, 649.5f},
    {553, 648},
    {647, 617.5f},
    {707.5f, 539.5f},
    {577.5f, 561},
    {491.5f, 583},
    {402, 554},
    {303, 534},
    {355.5f, 461.5f},
    {456, 496.5f},
    {565.5f, 488},
    {673.5f, 476.5f},
    {282.5f, 410},
    {396.5f, 386},
    {512.5f, 393.5f},
    {620, 403.5f},
    {724, 416},
}};

constexpr std::array<Vec2, 7> kHeap = {{
    {74, 569.5f},
    {128.5f, 558},
    {182.5f, 541},
    {97.5f, 525.5f},
    {140, 512.5f},
    {111.5f, 600},
    {166, 585},
}};

// The four block places the cloth strokes over, in stroke order.
constexpr std::array<Vec2, 7> kStrokes = {{
    {700, 660},
    {750, 352},
    {272.5f, 352},
    {326, 660},
    {750, 352},
    {700, 660},
    {272.5f, 352},
}};

// These counts must agree with kSpots, kHeap and the std::array sizes in the header; makeSteps()
// repeats the 7 as a plain number.
constexpr int kSpotCount = 18;
constexpr int kBallCount = 7;
// Opacity doubles as a flag: 255 means still in the heap, 254 means placed. One level of opacity
// hardly shows, but the step 27 rows and firstBallInHeap() both test for 255.
constexpr int kPlacedMarker = 254;

std::string indexed(const char* name, int i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

}  // namespace

std::unique_ptr<engine::Scene> Level1::createScene() {
    return makeScene<Level1>();
}

void Level1::generateRand() {
    // Only the first i entries are searched, so old values further on do no harm and the array can
    // be refilled in place. With spotOrder[0] = 5, a second draw of 5 is thrown away and drawn
    // again.
    for (int i = 0; i < kSpotCount; ++i) {
        int r = 0;
        do {
            r = static_cast<int>(engine::arc4random() % kSpotCount);
        } while (std::find(spotOrder.begin(), spotOrder.begin() + i, r) != spotOrder.begin() + i);
        spotOrder[static_cast<std::size_t>(i)] = r;
    }
}

// ---- Nodes -----------------------------------------------------------------------------

void Level1::buildAfterGuides() {
    for (int i = 0; i < kSpotCount; ++i) {
        spots[static_cast<std::size_t>(i)] =
            addSprite(indexed("spots", i), "hintCircle.png", kSpots[static_cast<std::size_t>(i)],
                      -10, 1.8f, 1.8f);
    }
}

void Level1::buildOwnNodes() {
    // The position passed to addSprite does not matter, since the node is parked at once and waits
    // there until a step brings it in.
    auto parkedSprite = [this](const char* name, const char* file, int z) {
        engine::Sprite* s = addSprite(name, file, {}, z);
        park(*s);
        return s;
    };
    ball = parkedSprite("ball", "v1_styrofoam_ball.png", 0);
    foil = parkedSprite("foil", "v1_aluminum_foil_small_0.png", 0);
    foilBall = parkedSprite("foilBall", "v1_aluminum_foil_round.png", 2);
    // Even blocks get the right-hand picture and odd ones the left-hand picture.
    for (int i = 0; i < 4; ++i) {
        const char* file = i % 2 == 0 ? "v1_block_right.png" : "v1_block_left.png";
        blocks[static_cast<std::size_t>(i)] = parkedSprite(indexed("blocks", i).c_str(), file, 1);
    }
    sheet = parkedSprite("sheet", "v1_polycarbonate_sheet_use.png", 0);
    cloth = parkedSprite("cloth", "v1_cloth_use.png", 3);
    paper = parkedSprite("paper", "v1_paper_0.png", 0);
    foilSet = parkedSprite("foilSet", "v1_aluminum_foid_set.png", 0);
    paperTop = parkedSprite("paperTop", "v1_paper_up.png", 1);
}

// The x scale of 0 keeps the heap invisible until step 26 widens the balls.
void Level1::buildAfterTrayShift() {
    for (int i = 0; i < kBallCount; ++i) {
        balls[static_cast<std::size_t>(i)] =
            addSprite(indexed("balls", i), "v1_aluminum_foil_round.png",
                      kHeap[static_cast<std::size_t>(i)], 0, 0.0f, 1.0f);
    }
}

// The playthrough's smallBall() moves name the key "spotOrder", so the two spellings must stay the
// same.
void Level1::describeOwnState(nlohmann::json& state) const {
    state["spotOrder"] = spotOrder;
    state["heldBall"] = heldBall;
}

// ---- Own sequences ---------------------------------------------------------------------

void Level1::finishWrapping() {
    // The foil's position has to be read before the foil is parked, or the ball would appear at
    // the parking place. The ball rests 1 s, then takes 1 s to reach (911, 482), where step 21
    // picks it up.
    foilBall->setPosition(foil->getPosition());
    park(*foil);
    foilBall->runAction(
        act::sequence(act::delay(1.0f), act::moveTo(1.0f, DesignSpace::point(911, 482))));
}

// Builds one sequence: 1 s of waiting, seven strokes of 0.5 s with a sound each, 0.5 s of rest and
// 1 s to leave on the left. That is 6 s in all, and step 20 times its prompt and gate around it.
void Level1::rub() {
    std::vector<engine::ActionPtr> strokes;
    strokes.push_back(act::delay(1.0f));
    for (Vec2 p : kStrokes) {
        strokes.push_back(act::callFunc([] { play("rolling.mp3"); }));
        strokes.push_back(act::moveTo(0.5f, DesignSpace::point(p)));
    }
    strokes.push_back(act::delay(0.5f));
    strokes.push_back(act::moveBy(1.0f, DesignSpace::point(-1000, 0)));
    cloth->runAction(act::sequence(std::move(strokes)));
}

// Looks up in two stages: with spotOrder[3] = 10, ball 3 belongs at the centre of spots[10]. The
// balls use just the first seven entries, which differ because spotOrder is a permutation.
Vec2 Level1::spotOf(int i) const {
    return spots[static_cast<std::size_t>(spotOrder[static_cast<std::size_t>(i)])]->getPosition();
}

engine::Node* Level1::firstBallInHeap() const {
    for (engine::Sprite* b : balls) {
        if (b->getOpacity() == 255) return b;
    }
    return nullptr;
}

void Level1::placeSmallBall(int i) {
    park(*hand);
    // Must come before the search below, which would otherwise still find this ball in the heap.
    balls[static_cast<std::size_t>(i)]->setOpacity(kPlacedMarker);
    heldBall = -1;
    if (engine::Node* next = firstBallInHeap()) {
        hand->setPosition(next->getPosition());
        return;
    }
    // The step 27 rows name 27 as their own next step, so the advance to 28 happens here, once no
    // ball is left in the heap.
    step = 28;
    playVoice(16, 0.5f);
    moveHand(Experiments::at(900, 500), 2.5f);
    closeGate(2.5f);
}

// The foil ball answers any touch while it jumps (steps 22–24), a spot every scattering
// tap (steps 29–39).
void Level1::addOwnTargets(std::vector<engine::TouchTarget>& out) const {
    // These step ranges repeat the ones in jumpFoilBall() and scatter(); change them together.
    if (step >= 22 && step <= 24) out.push_back(engine::targetOver(*foilBall));
    if (step >= 29 && step <= 39)
        for (const engine::Sprite* s : spots) out.push_back(engine::targetOver(*s));
}

// One touch cannot run both passes: jumpFoilBall() leaves the step at 25 at most, and scatter()
// starts at 29.
void Level1::touchBeganExtra(bool taken) {
    jumpFoilBall();
    scatter();
}

// Steps 22–24: any touch makes the foil ball jump while it rests on a spot.
void Level1::jumpFoilBall() {
    if (step < 22 || step > 24) return;
    const engine::Rect box = foilBall->getBoundingBox();
    const bool onSpot = std::any_of(spots.begin(), spots.end(), [&](engine::Sprite* s) {
        return s->getBoundingBox().intersectsRect(box);
    });
    if (!onSpot || foilBall->getNumberOfRunningActions() > 0) return;

    TouchGate::close();
    park(*hand);
    clickedSound();
    // The first time step 23 is reached, the ball's opacity drops to 254 as a "been here" mark and
    // the step is set to 21, which the increment at the end turns into 22. The steps therefore run
    // 22, 23, 22, 23, 24, 25: five touches, of which the last moves no ball.
    if (step == 23 && foilBall->getOpacity() == 255) {
        foilBall->setOpacity(254);
        playVoice(12, 0.5f);
        step = 21;
    }
    if (step < 24) {
        closeGate(1.0f);
        const auto r = static_cast<std::size_t>(engine::arc4random() % kSpotCount);
        foilBall->runAction(act::sequence(
            act::callFunc([] { play("move_in.mp3"); }), act::moveTo(0.5f, spots[r]->getPosition()),
            act::delay(0.5f), act::callFunc([this] {
                // Runs after the move and the rest, so the hand is put 30 below the place where
                // the ball has landed.
                hand->setPosition(foilBall->getPosition() - DesignSpace::point(0, 30));
            })));
    } else {
        closeGate(2.5f);
        playVoice(13, 0.5f);
        hand->runAction(act::sequence(act::delay(2.5f), act::callFunc([this] {
                                          hand->setPosition(foilBall->getPosition());
                                      })));
    }
    ++step;
}

// Steps 29–39: a tap on a spot scatters the small balls; the eleventh tap ends.
void Level1::scatter() {
    if (step < 29 || step > 39) return;
    const bool onSpot = std::any_of(spots.begin(), spots.end(), [](engine::Sprite* s) {
        return s->getBoundingBox().containsPoint(location);
    });
    if (!onSpot) return;

    ++step;
    // The new order must be drawn before the balls start, because spotOf() reads it for their
    // goals.
    generateRand();
    park(*hand);
    clickedSound();
    // The step has already been raised, so 33 is the fourth tap and 40 the eleventh.
    if (step == 33) playVoice(18, 0.5f);
    if (step == 40) {
        startClosing();
        return;
    }
    for (int i = 0; i < kBallCount; ++i) {
        balls[static_cast<std::size_t>(i)]->runAction(
            act::sequence(act::spawn(act::moveTo(1.0f, spotOf(i)), act::rotateBy(1.0f, 360.0f)),
                          act::delay(0.5f)));
    }
    // Picks one of the balls at random, so the hand ends on a spot where the next tap counts.
    const int k = static_cast<int>(engine::arc4random() % kBallCount);
    hand->runAction(act::sequence(act::callFunc([] { play("move_in.mp3"); }), act::delay(1.0f),
                                  act::callFunc([this, k] { hand->setPosition(spotOf(k)); })));
    closeGate(1.0f);
}
