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

std::vector<Step> Level1::makeSteps() {
    std::vector<Step> t;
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
    t.push_back({.step = 1,
                 .icon = 1,
                 .carry = {{.node = foil}},
                 .target = at(500, 482),
                 .click = true,
                 .hand = {0.5f, at(246, 482)},
                 .gate = 0.5f});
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
    const Wrap wraps[] = {{"v1_aluminum_foil_small_2.png", at(542.5f, 448)},
                          {"v1_aluminum_foil_small_3.png", at(462, 516)},
                          {"v1_aluminum_foil_small_4.png", at(540, 516)},
                          {"v1_aluminum_foil_small_5.png", onNode(foil)}};
    for (int i = 0; i < 4; ++i) {
        t.push_back({.step = 3 + i,
                     .gesture = Gesture::Tap,
                     .touch = foil,
                     .then = texture(foil, wraps[i].file),
                     .hand = {0.5f, wraps[i].hand},
                     .gate = 0.5f});
    }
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
                         paperTop->setPosition(DesignSpace::point(512, 492));
                         paperTop->setLocalZOrder(-1);
                     },
                 .voices = {{5, 0.5f}},
                 .hand = {2.5f, at(503.5f, 684)},
                 .gate = 2.5f});
    const Wrap folds[] = {{"v1_paper_1.png", at(257.5f, 533.5f)},
                          {"v1_paper_2.png", at(765, 533.5f)},
                          {"v1_paper_3.png", at(512, 323)}};
    for (int i = 0; i < 3; ++i) {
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
    struct Block {
        engine::Vec2 target, back;
        Place hand;
        float handAfter;
    };
    const Block placed[] = {{{700, 660}, {115, 595}, at(185, 595), 0.5f},
                            {{326, 660}, {185, 595}, at(115, 525), 0.5f},
                            {{750, 352}, {115, 515}, at(185, 525), 0.5f},
                            {{272.5f, 352}, {185, 515}, at(925, 140), 3.5f}};
    for (int i = 0; i < 4; ++i) {
        const Block& b = placed[i];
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
                         for (engine::Sprite* icon : trayIcons) {
                             icon->runAction(act::moveBy(0.5f, DesignSpace::point(-140, 0)));
                         }
                     },
                 .voices = {{9, 0.5f}},
                 .hand = {3.5f, at(925, 140)},
                 .gate = 3.5f});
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
    t.push_back({.step = 25,
                 .touch = foilBall,
                 .carry = {{.node = foilBall, .offset = kLift, .land = at(120, 482), .z = 2}},
                 .target = at(120, 482),
                 .probe = kLift,
                 .click = true,
                 .then =
                     [this] {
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
                         for (engine::Sprite* b : balls) b->setScaleX(DesignSpace::factorX());
                     },
                 .voices = {{15, 0.5f}},
                 .hand = {3.5f, at(120, 550)},
                 .gate = 3.5f,
                 .back = at(512, 500),
                 .missHand = at(512, 500)});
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
                             heldBall = i;
                             heldBallHome = pickedFrom().front();
                         },
                     .missHand = computed([this] {
                         engine::Node* next = firstBallInHeap();
                         return next ? next->getPosition() : hand->getPosition();
                     }),
                     .missed = [this] { heldBall = -1; }});
    }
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
