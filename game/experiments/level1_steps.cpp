// Level1's step table: every drag and tap of the static-electricity experiment, in the
// order of its pick-up chain, with targets, offsets, landing points, z-orders, prompts,
// the pointing hand's next place, the touch gate and the misses. Steps 22–24 (the
// jumping foil ball) and 29–39 (scattering) are passes of their own in level1.cpp.
#include "app/design_space.hpp"
#include "engine/action.hpp"
#include "engine/sprite.hpp"
#include "experiments/level1.hpp"

namespace act = engine::actions;
using namespace Experiments;

namespace {

// The probe and object offset of every drag of a table object.
constexpr engine::Vec2 kLift{0, 35};

}  // namespace

// Row order matters where rows share a step: the small balls are listed from 0 to 6, so the lower
// number wins where two overlap. The rows copy node pointers, so each node named here must already
// have been made.
std::vector<Step> Level1::makeSteps() {
    std::vector<Step> t;
    // Makes an action for a row's .then that swaps a sprite's picture. It keeps the bare file
    // pointer, so pass string literals or other text that outlives the table.
    auto texture = [](engine::Sprite* s, const char* file) {
        return [s, file] { s->setTexture(file); };
    };

    // 0–2: the styrofoam ball and the small foil.
    t.push_back({.step = 0,
                 .icon = 0,
                 .carry = {{.node = ball, .offset = kLift}},
                 .target = at(246, 482),
                 .voices = {{2, 0.5f}},
                 .hand = {2, at(265, 140)},
                 .gate = 2});
    // The hand moves on to the styrofoam ball at (246, 482), which is where step 0 set it down and
    // where step 2 expects it to be picked up.
    t.push_back({.step = 1,
                 .icon = 1,
                 .carry = {{.node = foil}},
                 .target = at(500, 482),
                 .click = true,
                 .hand = {0.5f, at(246, 482)},
                 .gate = 0.5f});
    // The styrofoam ball is parked on success, and from here on the foil sprite alone stands for
    // both, changing its picture at each tap. A miss puts the ball back at step 0's target.
    t.push_back({.step = 2,
                 .touch = ball,
                 .carry = {{.node = ball, .offset = kLift, .land = parked()}},
                 .target = at(500, 482),
                 .click = true,
                 .then = texture(foil, "v1_aluminum_foil_small_1.png"),
                 .hand = {0.5f, at(447, 443.5f)},
                 .gate = 0.5f,
                 .back = at(246, 482)});

    // 3–7: wrapping, one tap on the foil each.
    struct Wrap {
        const char* file;
        Place hand;
    };
    // Each entry holds the picture shown after a tap and the place the hand points to for the
    // following tap. The last one rests on the foil itself, ready for step 7.
    const Wrap wraps[] = {{"v1_aluminum_foil_small_2.png", at(542.5f, 448)},
                          {"v1_aluminum_foil_small_3.png", at(462, 516)},
                          {"v1_aluminum_foil_small_4.png", at(540, 516)},
                          {"v1_aluminum_foil_small_5.png", onNode(foil)}};
    for (int i = 0; i < 4; ++i) {
        // For i = 0 this is step 3: the foil changes to v1_aluminum_foil_small_2.png and the hand
        // goes to (542.5, 448). The touch area is the whole foil, so the hand here is just a hint.
        // The local array may go away afterwards, because the file pointers refer to literals.
        t.push_back({.step = 3 + i,
                     .gesture = Gesture::Tap,
                     .touch = foil,
                     .then = texture(foil, wraps[i].file),
                     .hand = {0.5f, wraps[i].hand},
                     .gate = 0.5f});
    }
    // finishWrapping() swaps the foil for the foil ball and needs 2 s to move it aside. Prompt 3
    // starts during that time and prompt 4 at 3.5 s, and touches stay shut until 5.5 s, when the
    // hand reaches the paper's icon.
    t.push_back({.step = 7,
                 .gesture = Gesture::Tap,
                 .touch = foil,
                 .sparkle = onNode(foil),
                 .then = [this] { finishWrapping(); },
                 .voices = {{3, 1.0f}, {4, 3.5f}},
                 .hand = {5.5f, onIcon(2)},
                 .gate = 5.5f});

    // 8–12: the paper, folded by four taps on the pointing hand itself.
    t.push_back({.step = 8,
                 .icon = 2,
                 .carry = {{.node = paper}},
                 .target = at(512, 492),
                 .click = true,
                 .then =
                     [this] {
                         // Puts paperTop exactly on the paper's target, so the two pictures line
                         // up once it is raised.
                         paperTop->setPosition(DesignSpace::point(512, 492));
                         // It stays at z −1 while the paper is being folded; step 12 lifts it.
                         paperTop->setLocalZOrder(-1);
                     },
                 .voices = {{5, 0.5f}},
                 .hand = {2.5f, at(503.5f, 684)},
                 .gate = 2.5f});
    // The touch target of steps 9 to 12 is the hand, so these places decide where the child has to
    // tap. Step 8 sets the first one, (503.5, 684), and the three here serve steps 10, 11 and 12.
    const Wrap folds[] = {{"v1_paper_1.png", at(257.5f, 533.5f)},
                          {"v1_paper_2.png", at(765, 533.5f)},
                          {"v1_paper_3.png", at(512, 323)}};
    for (int i = 0; i < 3; ++i) {
        // The hand moves after 1 s and the gate opens at 1.5 s, so the hand is already at its new
        // place when a tap can count again. Keep the first time below the second.
        t.push_back({.step = 9 + i,
                     .gesture = Gesture::Tap,
                     .touch = hand,
                     .then = texture(paper, folds[i].file),
                     .hand = {1, folds[i].hand},
                     .gate = 1.5f});
    }
    t.push_back({.step = 12,
                 .gesture = Gesture::Tap,
                 .touch = hand,
                 .sparkle = at(512, 492),
                 .then =
                     [this] {
                         paper->setTexture("v1_paper_4.png");
                         // Brings paperTop from −1 up to 2, in front of the foil plate that step
                         // 13 lays at the same centre.
                         paperTop->setLocalZOrder(2);
                     },
                 .voices = {{6, 0.5f}},
                 .hand = {3.5f, at(595, 140)},
                 .gate = 3.5f});

    // 13–18: the foil plate and the four blocks.
    t.push_back({.step = 13,
                 .icon = 3,
                 .carry = {{.node = foilSet}},
                 .target = at(512, 492),
                 .voices = {{7, 0.5f}},
                 .hand = {3.5f, at(760, 140)},
                 .gate = 3.5f});
    // One icon brings in all four blocks, carried as a square around the finger. The landing
    // points are the target plus each block's offset: (150, 560) with (−35, 35) gives (115, 595).
    // Change an offset and its landing point together, or the block will jump sideways as it
    // snaps.
    t.push_back(
        {.step = 14,
         .icon = 4,
         .carry =
             {{.node = blocks[0], .offset = {-35, 35}, .land = at(115, 595), .missZ = std::nullopt},
              {.node = blocks[1], .offset = {35, 35}, .land = at(185, 595), .missZ = std::nullopt},
              {.node = blocks[2],
               .offset = {-35, -35},
               .land = at(115, 525),
               .missZ = std::nullopt},
              {.node = blocks[3],
               .offset = {35, -35},
               .land = at(185, 525),
               .missZ = std::nullopt}},
         .target = at(150, 560),
         .hand = {0.5f, at(115, 595)},
         .gate = 0.5f});
    // What differs between the four block drags. The hand place is where the next block waits, and
    // handAfter serves both as the hand's delay and as the gate time.
    struct Block {
        engine::Vec2 target, back;
        Place hand;
        float handAfter;
    };
    // The four targets are the same points that kStrokes in level1.cpp sends the cloth over, so
    // moving a block means changing the strokes as well. The last entry points at the tray icon
    // for the sheet and waits 3.5 s because a prompt is spoken first.
    const Block placed[] = {{{700, 660}, {115, 595}, at(185, 595), 0.5f},
                            {{326, 660}, {185, 595}, at(115, 525), 0.5f},
                            {{750, 352}, {115, 515}, at(185, 525), 0.5f},
                            {{272.5f, 352}, {185, 515}, at(925, 140), 3.5f}};
    for (int i = 0; i < 4; ++i) {
        const Block& b = placed[i];
        // Block and probe both ride 35 above the finger, so a finger at (700, 625) puts the probe
        // of block 0 on its target (700, 660). Just the last block has a prompt; both branches
        // name the vector type because a conditional expression cannot take bare braces.
        t.push_back({.step = 15 + i,
                     .touch = blocks[static_cast<std::size_t>(i)],
                     .carry = {{.node = blocks[static_cast<std::size_t>(i)], .offset = kLift}},
                     .target = at(b.target.x, b.target.y),
                     .probe = kLift,
                     .click = true,
                     .voices = i == 3 ? std::vector<Voice>{{8, 0.5f}} : std::vector<Voice>{},
                     .hand = {b.handAfter, b.hand},
                     .gate = b.handAfter,
                     .back = at(b.back.x, b.back.y)});
    }

    // 19–20: the sheet on the blocks, rubbed with the cloth.
    t.push_back({.step = 19,
                 .icon = 5,
                 .carry = {{.node = sheet}},
                 .target = at(512, 500),
                 .then =
                     [this] {
                         // Shifts the icons left by 140 to bring the cloth's icon within reach.
                         // The hand can therefore point at (925, 140) for icon 6, the same place
                         // it used for icon 5. The slide takes 0.5 s and is over long before the
                         // gate opens at 3.5 s.
                         for (engine::Sprite* icon : trayIcons) {
                             icon->runAction(act::moveBy(0.5f, DesignSpace::point(-140, 0)));
                         }
                     },
                 .voices = {{9, 0.5f}},
                 .hand = {3.5f, at(925, 140)},
                 .gate = 3.5f});
    // rub() runs for 6 s, so prompt 10 at 6.5 s starts after the cloth has left. The hand then
    // shows up 30 below the foil ball, which has been waiting at (911, 482) since step 7.
    t.push_back({.step = 20,
                 .icon = 6,
                 .carry = {{.node = cloth, .z = 10}},
                 .target = at(512, 492),
                 .then = [this] { rub(); },
                 .voices = {{10, 6.5f}},
                 .hand = {12, at(911, 452)},
                 .gate = 12});

    // 21 and 25: the foil ball under the sheet, and out again.
    t.push_back({.step = 21,
                 .touch = foilBall,
                 .carry = {{.node = foilBall, .offset = kLift, .z = 2}},
                 .target = onNode(foilSet),
                 .probe = kLift,
                 .click = true,
                 .voices = {{11, 0.5f}},
                 .hand = {2.5f, at(512, 462)},
                 .gate = 2.5f,
                 .back = at(911, 482),
                 .missHand = at(911, 452)});
    // jumpFoilBall() hands over to this row by leaving the step at 25. The jumps end on a random
    // spot, so a miss returns the ball to the sheet's position, a place that is known beforehand.
    t.push_back({.step = 25,
                 .touch = foilBall,
                 .carry = {{.node = foilBall, .offset = kLift, .land = at(120, 482), .z = 2}},
                 .target = at(120, 482),
                 .probe = kLift,
                 .click = true,
                 .then =
                     [this] {
                         // After landing, the ball rests 1 s and then shoots off to the left, from
                         // x = 120 to −380, which clears the corner where the heap appears in step
                         // 26.
                         foilBall->runAction(act::sequence(
                             act::delay(1.0f), act::moveBy(0.3f, DesignSpace::point(-500, 0))));
                     },
                 .voices = {{14, 0.5f}},
                 .hand = {0.5f, at(512, 500)},
                 .gate = 0.5f,
                 .back = onNode(sheet),
                 .missHand = onNode(sheet)});

    // 26–28: the sheet off, the seven small balls to their spots, the sheet back.
    t.push_back({.step = 26,
                 .touch = sheet,
                 .carry = {{.node = sheet, .offset = kLift, .land = at(1100, 500)}},
                 .target = at(900, 500),
                 .probe = kLift,
                 .click = true,
                 .then =
                     [this] {
                         // The balls were made with an x scale of 0, so this is what makes the
                         // heap visible. setScaleX() takes a raw scale, unlike addSprite(), hence
                         // the design factor.
                         for (engine::Sprite* b : balls) b->setScaleX(DesignSpace::factorX());
                     },
                 .voices = {{15, 0.5f}},
                 .hand = {3.5f, at(120, 550)},
                 .gate = 3.5f,
                 .back = at(512, 500),
                 .missHand = at(512, 500)});
    // Seven rows answer the same step, so the balls can be placed in whatever order the child
    // likes. Each leaves the step at 27, and placeSmallBall() moves it on after the last one. A
    // placed ball has opacity 254, so needsOpacity255 stops it from being picked up again.
    for (int i = 0; i < 7; ++i) {
        engine::Sprite* b = balls[static_cast<std::size_t>(i)];
        t.push_back({.step = 27,
                     .touch = b,
                     .needsOpacity255 = true,
                     .carry = {{.node = b, .offset = kLift}},
                     .target = computed([this, i] { return spotOf(i); }),
                     .probe = kLift,
                     .click = true,
                     .next = 27,
                     .then = [this, i] { placeSmallBall(i); },
                     .picked =
                         [this, i] {
                             // heldBall shows up in the state dump; placeSmallBall() and the
                             // missed hook set it back to −1.
                             heldBall = i;
                             // The row carries a single node, so the first recorded place is this
                             // ball's.
                             heldBallHome = pickedFrom().front();
                         },
                     .missHand = computed([this] {
                         // A missed ball keeps its opacity of 255 and so still counts as in the
                         // heap. If none were found, the hand would stay where it is.
                         engine::Node* next = firstBallInHeap();
                         return next ? next->getPosition() : hand->getPosition();
                     }),
                     .missed = [this] { heldBall = -1; }});
    }
    // The sheet starts from (1100, 500), where step 26 left it, and goes back there on a miss,
    // while the hand points at (900, 500), nearer the middle. Afterwards the hand rests on ball 0,
    // which lies on a spot by now, so it shows a tap that scatter() accepts.
    t.push_back({.step = 28,
                 .touch = sheet,
                 .carry = {{.node = sheet, .offset = kLift}},
                 .target = at(512, 500),
                 .probe = kLift,
                 .click = true,
                 .voices = {{17, 0.5f}},
                 .hand = {3.5f, onNode(balls[0])},
                 .gate = 3.5f,
                 .back = at(1100, 500),
                 .missHand = at(900, 500)});
    return t;
}

// ---- Registration ----------------------------------------------------------------------

namespace {

// These must match the names that indexed("balls", i) gives the nodes. They are written out
// because the moves are built at compile time from plain pointers.
constexpr const char* kBalls[] = {"balls[0]", "balls[1]", "balls[2]", "balls[3]",
                                  "balls[4]", "balls[5]", "balls[6]"};
// A small ball of the heap, picked where no lower-numbered ball covers it, onto its spot.
constexpr Move smallBall(int i, int after, double wait) {
    // The spot is found through spotOrder, since it differs from run to run, and {0, −35} puts the
    // finger below it. With spotOrder[6] = 2, ball 6 goes to spots[2] at (553, 648) and the finger
    // is released at (553, 613).
    return {.kind = Move::Kind::Drag,
            .step = 27,
            .node = kBalls[i],
            .to = {0, -35},
            .after = after,
            .wait = wait,
            .grabUncovered = true,
            .toArray = "spots",
            .toIndexKey = "spotOrder",
            .toIndexAt = i};
}

// Materials card to closing buttons, without a miss.
constexpr Move kPlay[] = {
    drag(0, "trayIcons[0]", {246, 482}, 1, 2.05),
    drag(1, "trayIcons[1]", {500, 482}, 2, 0.55),
    drag(2, "ball", {500, 482}, 3, 0.55),
    tap(3, "foil", 4, 0.55),
    tap(4, "foil", 5, 0.55),
    tap(5, "foil", 6, 0.55),
    tap(6, "foil", 7, 0.55),
    tap(7, "foil", 8, 5.55),
    drag(8, "trayIcons[2]", {512, 492}, 9, 2.55),
    tap(9, "hand", 10, 1.55),
    tap(10, "hand", 11, 1.55),
    tap(11, "hand", 12, 1.55),
    tap(12, "hand", 13, 3.55),
    drag(13, "trayIcons[3]", {512, 492}, 14, 3.55),
    drag(14, "trayIcons[4]", {150, 560}, 15, 0.55),
    drag(15, "blocks[0]", {700, 625}, 16, 0.55),
    drag(16, "blocks[1]", {326, 625}, 17, 0.55),
    drag(17, "blocks[2]", {750, 317}, 18, 0.55),
    drag(18, "blocks[3]", {272.5f, 317}, 19, 3.55),
    drag(19, "trayIcons[5]", {512, 500}, 20, 3.55),
    drag(20, "trayIcons[6]", {512, 492}, 21, 12.05),
    drag(21, "foilBall", {512, 457}, 22, 2.55),
    // The jumps: any touch; the second one goes back to 22 with its prompt.
    tap(22, "backPanel", 23, 1.2),
    tap(23, "backPanel", 22, 1.2),
    tap(22, "backPanel", 23, 1.2),
    tap(23, "backPanel", 24, 1.2),
    tap(24, "backPanel", 25, 2.55),
    drag(25, "foilBall", {120, 447}, 26, 0.55),
    drag(26, "sheet", {900, 465}, 27, 3.55),
    // The small balls, last to first, each onto its own spot (the probe is 35 above the
    // finger).
    smallBall(6, 27, 0.0),
    smallBall(5, 27, 0.0),
    smallBall(4, 27, 0.0),
    smallBall(3, 27, 0.0),
    smallBall(2, 27, 0.0),
    smallBall(1, 27, 0.0),
    smallBall(0, 28, 2.55),
    drag(28, "sheet", {512, 465}, 29, 3.55),
    // Ten taps on a spot scatter the balls, the eleventh ends.
    tapAt(29, "spots[0]", 30, 1.6),
    tapAt(30, "spots[0]", 31, 1.6),
    tapAt(31, "spots[0]", 32, 1.6),
    tapAt(32, "spots[0]", 33, 1.6),
    tapAt(33, "spots[0]", 34, 1.6),
    tapAt(34, "spots[0]", 35, 1.6),
    tapAt(35, "spots[0]", 36, 1.6),
    tapAt(36, "spots[0]", 37, 1.6),
    tapAt(37, "spots[0]", 38, 1.6),
    tapAt(38, "spots[0]", 39, 1.6),
    tapAt(39, "spots[0]", 40, 21.2),
};

}  // namespace

// Each layer keeps a reference to this object, so it must outlive them, as a static member does.
// The 7 icons cover the .icon values 0 to 6 in the table, and the 18 prompts reach up to the one
// scatter() plays. The waits in kPlay run slightly past the gates, such as 2.05 s for step 0's
// gate of 2 s, so a longer gate in makeSteps() needs a longer wait there too.
const Experiment Level1::kExperiment = {
    .shell = {.className = "Level1",
              .icons = 7,
              .iconX = 90,
              .iconStep = 165,
              .trayShift = -1200,
              .traySlide = 1210,
              .prompts = 18,
              .d = 6,
              .v = 7,
              .h = 9,
              .handAt = {90, 142},
              .g = 9,
              .c = 2,
              .b = 21,
              .guideZ = 10,
              .probeZ = 100,
              .cardZ = 4,
              .cardShownAtStart = true,
              .title = "A very simple experiment to \ndemonstrate the generation of \nstatic "
                       "electricity and its effect.",
              .titleSize = 48,
              .explanation = "Rubbing cloth on plastic makes \nthe sheet negatively charged. \nThe "
                             "styrofoam balls are neutral charge. \nWhen your hand touches the "
                             "plastic, \nit removes the negative charge on the \nsurface. With the "
                             "charge gone, \nthere is nothing attracting the \nballs to that spot "
                             "anymore, \nso the balls will move \nhere and there.",
              .explanationSize = 40},
    .createScene = &Level1::createScene,
    .page = "level_view_1.png",
    .playthrough = {.opening = {.banner = true, .before = 0.0, .gate = 9.05}, .moves = kPlay},
};
