// Level5's nodes and the sequences that are its own: the pour with the pipe, its water
// jet and the rising water, and the switch-on with the two beams and the think bubble.
#include "experiments/level5.hpp"

#include <string>

#include "app/design_space.hpp"
#include "engine/action.hpp"
#include "engine/director.hpp"
#include "engine/particles.hpp"
#include "engine/sprite.hpp"

namespace act = engine::actions;

namespace {

// The tub's parts: "tub_<i>.png" at z-order i; the parked ones land at (620, 222).
struct TubPart {
    const char* name;
    engine::Vec2 at;
    float sx, sy;
    bool parked;
};
// The order is fixed: the index picks the picture and the z-order, and buildOwnNodes() assigns the
// fields by it. The two water parts lie between back and front, so they appear inside the tub, and
// their zero y scale keeps it empty until pour().
constexpr TubPart kTub[] = {
    {"tubBack", {}, 1.0f, 1.0f, true},
    {"waterTop", {615.5f, 488.5f}, 0.95f, 0.0f, false},
    {"waterBody", {617.5f, 265.5f}, 0.85f, 0.0f, false},
    {"tubFront", {}, 1.0f, 1.0f, true},
};

}  // namespace

std::unique_ptr<engine::Scene> Level5::createScene() {
    return makeScene<Level5>();
}

// ---- Nodes -----------------------------------------------------------------------------

void Level5::buildOwnNodes() {
    laser = addSprite("laser", "v5_laser_off.png", {}, 1);
    laser->setAnchorPoint({0.25f, 0.8f});
    park(*laser);
    // Both beams grow from their top-left corners.
    airBeam = addSprite("airBeam", "v5_laser_light_1.png", {361, 600.5f}, 2, 0.0f, 0.0f);
    airBeam->setAnchorPoint({0.0f, 1.0f});
    waterBeam = addSprite("waterBeam", "v5_laser_light_2.png", {624.63f, 504}, 2, 0.0f, 0.0f);
    waterBeam->setAnchorPoint({0.0f, 1.0f});

    waterPipe = addSprite("waterPipe", "v5_water_pipe_use.png", {1500, 900}, 2);
    waterPipe->setAnchorPoint({0.3f, 0.9f});
    auto jet = engine::ParticleSystem::create("shower25.plist");
    jet->setName("shower");
    DesignSpace::place(*jet, 9, 10);
    // The jet is a child of the pipe, so it travels with it; z-order 2 - 3 = -1 draws it behind
    // the pipe. Ownership passes to the pipe here, and `shower` is only a plain pointer to it.
    shower = waterPipe->addChild(std::move(jet), waterPipe->getLocalZOrder() - 3);
    // Keeps the jet quiet until pour() restarts it.
    shower->stopSystem();

    engine::Sprite* parts[4] = {};
    for (int i = 0; i < 4; ++i) {
        const TubPart& p = kTub[i];
        parts[i] = addSprite(p.name, "tub_" + std::to_string(i) + ".png", p.at, i, p.sx, p.sy);
        // Anchored at the bottom centre, so scaling the water in y makes it rise from its base.
        parts[i]->setAnchorPoint({0.5f, 0.0f});
        if (p.parked) park(*parts[i]);
    }
    tubBack = parts[0];
    waterTop = parts[1];
    waterBody = parts[2];
    tubFront = parts[3];
}

// ---- Own sequences ---------------------------------------------------------------------

void Level5::pour() {
    park(*targetCircle);
    waterPipe->setLocalZOrder(2);
    // The pipe arrives at 1 s, the jet runs from 2 s to 4 s and the pipe starts to leave at 5 s.
    waterPipe->runAction(act::sequence(
        act::moveTo(1.0f, DesignSpace::point(848, 551.5f)), act::delay(1.0f), act::callFunc([this] {
            shower->resetSystem();
            play("water pour in bowl.mp3");
        }),
        act::delay(2.0f), act::callFunc([this] { shower->stopSystem(); }), act::delay(1.0f),
        act::moveBy(0.5f, DesignSpace::point(1000, 450))));
    scaleLater(*waterTop, 3.9f, 1.0f, 1.0f);
    // The water starts to rise with the jet, at 2 s, and reaches full height at 2 + 1.9 = 3.9 s,
    // the figure given for the surface above. The zero-length scale then sets the width from 0.8
    // to 1 at once. Changing either time means changing the surface's too.
    waterBody->runAction(
        act::sequence(act::delay(2.0f), scaleTo(1.9f, 0.8f, 1.0f), scaleTo(0.0f, 1.0f, 1.0f)));
}

void Level5::switchOn() {
    laser->setTexture("v5_laser_on.png");
    airBeam->runAction(act::sequence(act::delay(0.5f), act::callFunc([] { play("laser.mp3"); }),
                                     scaleTo(1.0f, 1.0f, 1.0f)));
    // The delay equals the air beam's 0.5 s wait plus 1 s of growth, so the light enters the water
    // just as the first beam is complete.
    waterBeam->runAction(act::sequence(act::delay(1.5f), scaleTo(1.0f, 1.0f, 1.0f)));
    // The bubble is gone at 1.5 + 0.1 + 8 + 0.1 = 9.7 s, just before the closing card at 10 s.
    thinkBubble->runAction(act::sequence(act::delay(1.5f), scaleTo(0.1f, 1.0f, 1.0f),
                                         act::delay(8.0f), scaleTo(0.1f, 0.0f, 0.0f)));
}
