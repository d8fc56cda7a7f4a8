// Level6's nodes (the two balls with their shadows, bubbles, flash and arrow), its state
// and the sequences that are its own: the hand's swipe demonstration, the swipe test, the
// per-frame collision test and everything the collision sets off.
#include "experiments/level6.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"

namespace act = engine::actions;
using engine::Vec2;

namespace {

constexpr const char* kFont = "calibrib.ttf";
constexpr engine::Color kBubbleText{153, 0, 76, 255};
constexpr const char* kPotential = "Potential\nEnergy";
constexpr const char* kKinetic = "Kinetic \nEnergy";
// Where the two balls are placed.
constexpr Vec2 kTennisAt{200, 450};
constexpr Vec2 kBasketAt{600, 470};

// A sprite child of `parent`, at a point of the parent's own space, at design scale s.
engine::Sprite* addSpriteTo(engine::Node& parent, const char* name, const char* file, Vec2 at,
                            int z, float s) {
    auto sprite = engine::Sprite::create(file);
    sprite->setName(name);
    DesignSpace::place(*sprite, at.x, at.y);
    DesignSpace::scale(*sprite, s);
    return parent.addChild(std::move(sprite), z);
}

// A speech bubble over a ball: collapsed, its tail tip at the anchor, with its label.
engine::Sprite* addBubble(engine::Node& ball, const char* name, Vec2 at, const char* labelName,
                          float textSize, engine::Label*& label) {
    engine::Sprite* bubble = addSpriteTo(ball, name, "pop_small.png", at, 0, 0.0f);
    bubble->setAnchorPoint({0.4f, 0.0f});
    auto text = engine::Label::create(kPotential, kFont, textSize);
    text->setName(labelName);
    text->setTextColor(kBubbleText);
    DesignSpace::place(*text, 75.5f, 76.5f);
    label = bubble->addChild(std::move(text), 5);
    return bubble;
}

}  // namespace

std::unique_ptr<engine::Scene> Level6::createScene() {
    return makeScene<Level6>();
}

// ---- Nodes -----------------------------------------------------------------------------

void Level6::buildOwnNodes() {
    tennisBall = addSprite("tennisBall", "v6_teniss_ball.png", kTennisAt, 2);
    park(*tennisBall);
    tennisShadow =
        addSpriteTo(*tennisBall, "tennisShadow", "v6_teniss_ball_shadow.png", {33, 0}, -3, 0);
    tennisPop =
        addBubble(*tennisBall, "tennisPop", {37, 78.5f}, "tennisPopLabel", 23, tennisPopLabel);

    basketBall = addSprite("basketBall", "v6_basket_ball.png", kBasketAt, 0);
    park(*basketBall);
    basketShadow =
        addSpriteTo(*basketBall, "basketShadow", "v6_basket_ball_shadow.png", {70, 0}, -1, 0);
    basketPop =
        addBubble(*basketBall, "basketPop", {90, 160}, "basketPopLabel", 25, basketPopLabel);
    ballEffect = addSpriteTo(*basketBall, "ballEffect", "ball_effect.png", {15.5f, 68}, 0, 0);
    arrowSprite = addSpriteTo(*basketBall, "arrowSprite", "v6_arrow_ani_3.png", {16.5f, 145}, 0, 0);
}

void Level6::describeOwnState(nlohmann::json& state) const {
    state["touchBeganPoint"] = {touchBeganPoint.x, touchBeganPoint.y};
}

// ---- Own sequences ---------------------------------------------------------------------

void Level6::demonstrateSwipe() {
    const Vec2 from = tennisBall->getPosition(), to = basketBall->getPosition();
    // The jump is a direct placement: the hand starts parked, and moves work by differences.
    hand->runAction(act::sequence(
        act::delay(7.0f),
        act::repeat(act::sequence(act::callFunc([this, from] { hand->setPosition(from); }),
                                  act::moveTo(1.0f, to)),
                    4294967295u)));
}

// The swipe of step 2: from the tennis ball's left quarter to its right quarter (the
// swipe needs a move inside the ball to the right of where the touch began).
void Level6::addOwnTargets(std::vector<engine::TouchTarget>& out) const {
    if (step != 2) return;
    engine::TouchTarget t = engine::targetOver(*tennisBall, engine::TouchTarget::Gesture::Drag);
    t.point.x = t.box.minX() + t.box.size.width * 0.25f;
    out.push_back(t);
}

void Level6::addOwnDropPlaces(std::vector<engine::Vec2>& out) const {
    if (step != 2) return;
    const engine::Rect box = engine::worldBoundingBox(*tennisBall);
    out.push_back({box.minX() + box.size.width * 0.75f, box.midY()});
}

void Level6::touchBeganExtra(bool) {
    touchBeganPoint = location;
}

void Level6::touchMovedExtra() {
    if (step == 2) swipe();
}

void Level6::swipe() {
    if (!tennisBall->getBoundingBox().containsPoint(location)) return;
    if (location.x <= touchBeganPoint.x) return;
    step = 3;
    tennisPopLabel->setString(kKinetic);
    play("move_in.mp3");
    hand->stopAllActions();
    park(*hand);
    tennisBall->runAction(
        act::sequence(act::delay(1.0f), act::moveTo(1.0f, basketBall->getPosition())));
    for (engine::Node* n :
         {static_cast<engine::Node*>(tennisPop), static_cast<engine::Node*>(tennisPopLabel)}) {
        n->runAction(act::sequence(act::delay(1.0f), scaleTo(0.1f, 1.0f)));
    }
    scheduleEveryFrame([this] { checkCollision(); }, kCollisionKey);
}

void Level6::checkCollision() {
    if (tennisBall->getBoundingBox().intersectsRect(basketBall->getBoundingBox())) collide();
}

void Level6::collide() {
    play("basketball.mp3");
    unschedule(kCollisionKey);
    tennisBall->stopAllActions();

    tennisPop->runAction(scaleTo(0.1f, 0.0f));
    tennisPopLabel->runAction(scaleTo(0.1f, 1.0f));
    ballEffect->runAction(act::sequence(act::delay(0.1f), scaleTo(0.1f, 1.0f), act::delay(0.5f),
                                        scaleTo(0.1f, 0.0f)));

    arrowAnimation = act::animate(act::frameNames("v6_arrow_ani_%d.png", 1, 3), 0.2f);
    arrowSprite->runAction(act::sequence(
        act::delay(0.5f), scaleTo(0.0f, 1.0f), arrowAnimation->clone(), scaleTo(0.0f, 0.0f),
        act::callFunc([this] { basketPopLabel->setString(kKinetic); })));

    playVoice(5, 3.5f);
    basketBall->runAction(
        act::sequence(act::delay(1.3f), act::moveBy(1.0f, DesignSpace::point(100, 0))));
    for (engine::Node* n :
         {static_cast<engine::Node*>(basketPop), static_cast<engine::Node*>(basketPopLabel)}) {
        n->runAction(act::sequence(act::delay(1.3f), scaleTo(0.1f, 1.0f), act::delay(1.0f),
                                   scaleTo(0.1f, 0.0f)));
    }
    // The closing card at 8 s (with the end sound), its buttons at 23 s, the back key off.
    startClosing();
    closeGate(7.0f);
}
