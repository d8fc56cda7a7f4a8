// Level7's nodes (the wire popup with its outline and six segments, the straight and
// the bent wire, blue tack, magnets, battery and the spinning motor) and the sequences
// that are its own: opening the wire popup, bending the wire and starting the motor.
#include "experiments/level7.hpp"

#include <string>

#include "app/design_space.hpp"
#include "engine/director.hpp"
#include "engine/sprite.hpp"

namespace act = engine::actions;
using engine::Vec2;

namespace {

// One segment of the bent wire in the popup: where it stands, its anchor, the axis it
// grows along (it starts collapsed on that axis) and when it grows, from the drop.
struct Segment {
    Vec2 at;
    Vec2 anchor;
    bool alongX;
    float growsAt;
    float growFor;
};

constexpr std::array<Segment, 6> kSegments = {{
    {{667.5f, 351}, {1, 0.5f}, true, 0.5f, 1},
    {{302.5f, 311}, {0.5f, 0}, false, 3, 1},
    {{289, 597}, {0, 0.5f}, true, 5.5f, 1},
    {{720.5f, 617.5f}, {0.5f, 1}, false, 8, 1},
    {{726.5f, 336}, {1, 0.5f}, true, 10.5f, 1},
    {{289, 597}, {0, 0.5f}, true, 6, 0},
}};

// Above the top edge, where the bent wire waits until it comes down.
constexpr Vec2 kWireAbove{506, 1478};
// Where the bent wire rests after the popup, and where it goes down onto the battery.
constexpr Vec2 kWireDown{200, 512};
constexpr Vec2 kOnBattery{506, 478};

engine::ActionPtr playing(const char* file) {
    return act::callFunc([file] { engine::director().audio().playEffect(file); });
}

}  // namespace

std::unique_ptr<engine::Scene> Level7::createScene() {
    return makeScene<Level7>();
}

// ---- Nodes -----------------------------------------------------------------------------

void Level7::buildOwnNodes() {
    wireOutline = addSprite("wireOutline", "v7_coper_wire_outline.png", {512, 465}, 10, 0, 1);
    for (std::size_t i = 0; i < kSegments.size(); ++i) {
        const Segment& s = kSegments[i];
        const std::string file = "v7_pop_coper_wire_ani_" + std::to_string(i + 1) + ".png";
        engine::Sprite* frame = addSprite("wireFrames[" + std::to_string(i) + "]", file, s.at, 10,
                                          s.alongX ? 0.0f : 1.0f, s.alongX ? 1.0f : 0.0f);
        frame->setAnchorPoint(s.anchor);
        wireFrames[i] = frame;
    }
    copperWire = addSprite("copperWire", "v7_coper_wire_use.png", {512, 220}, 10, 0, 1);
    wireBack = addSprite("wireBack", "v7_coper_wire_back.png", kWireAbove, 0);
    tackFloor = addSprite("tackFloor", "v7_blue_tack_floor_back.png", {512, 291}, 1, 0, 1);
    blueTack = addSprite("blueTack", "v7_blue_tack_use.png", {}, 1);
    park(*blueTack);
    magnets = addSprite("magnets", "v7_magnets_use.png", {}, 1);
    park(*magnets);
    battery = addSprite("battery", "v7_battery_use.png", {}, 1);
    park(*battery);
    wireUp = addSprite("wireUp", "v7_coper_wire_up.png", kWireAbove, 3);
    motorAnim = addSprite("motorAnim", "v7_ani_1.png", {508.5f, 468}, 0, 0, 1);
}

// ---- Own sequences ---------------------------------------------------------------------

void Level7::openWirePopup() {
    for (engine::Node* n :
         {static_cast<engine::Node*>(cardBackdrop), static_cast<engine::Node*>(cardPanel),
          static_cast<engine::Node*>(wireOutline), static_cast<engine::Node*>(copperWire)}) {
        n->setScaleX(DesignSpace::factorX());
    }
}

void Level7::bendWire() {
    // The wire runs along each segment in turn, turning at the corners; a tap sounds as
    // it reaches each bend.
    auto to = [](std::size_t i) { return DesignSpace::point(kSegments[i].at); };
    copperWire->runAction(act::sequence(
        act::rotateTo(0.0f, 90), act::moveTo(0.5f, to(0)), playing("copper joint tap.mp3"),
        act::moveTo(1.0f, to(1)), act::delay(1.0f), act::rotateTo(0.5f, 0),
        act::moveTo(1.0f, to(2)), playing("copper joint tap.mp3"), act::delay(1.0f),
        act::rotateTo(0.5f, 90), act::moveTo(1.0f, to(3)), playing("copper joint tap.mp3"),
        act::delay(1.0f), act::rotateTo(0.5f, 0), act::moveTo(1.0f, to(4)),
        playing("copper joint tap.mp3"), act::delay(1.0f), act::rotateTo(0.5f, 90),
        act::moveBy(1.0f, DesignSpace::point(-380, 0)), playing("copper joint tap.mp3"),
        act::delay(1.0f), act::moveBy(1.0f, DesignSpace::point(-800, 0))));

    // The bent frame builds up behind the moving wire.
    for (std::size_t i = 0; i < kSegments.size(); ++i) {
        wireFrames[i]->runAction(
            act::sequence(act::delay(kSegments[i].growsAt), scaleTo(kSegments[i].growFor, 1, 1)));
    }
    scaleLater(*wireOutline, 11.0f, 0, 0);

    // At 13 s the popup closes and the bent wire comes down from above the screen.
    std::vector<engine::Node*> popup = {cardBackdrop, cardPanel, copperWire};
    popup.insert(popup.end(), wireFrames.begin(), wireFrames.end());
    for (engine::Node* n : popup)
        n->runAction(act::sequence(act::delay(13.0f), scaleTo(0.1f, 0, 0)));
    for (engine::Node* n : {wireUp, wireBack}) {
        n->runAction(
            act::sequence(act::delay(13.0f), act::moveTo(1.0f, DesignSpace::point(kWireDown))));
    }
}

void Level7::startMotor() {
    // Both halves go down onto the battery and give way to the spinning motor.
    wireUp->runAction(act::sequence(act::delay(1.0f),
                                    act::moveTo(1.0f, DesignSpace::point(kOnBattery)),
                                    playing("wrong_item1.mp3"), scaleTo(0.0f, 0, 0)));
    wireBack->runAction(act::sequence(
        act::delay(1.0f), act::moveTo(1.0f, DesignSpace::point(kOnBattery)), scaleTo(0.0f, 0, 0)));
    for (engine::Node* n : {tackFloor, magnets, battery}) scaleLater(*n, 2.0f, 0, 0);

    motorAnimation = act::animate(act::frameNames("v7_ani_%d.png", 1, 11), 0.1f);
    motorAnim->runAction(act::sequence(act::delay(2.0f), scaleTo(0.0f, 1, 1),
                                       act::repeat(motorAnimation->clone(), 4294967295u)));
}
