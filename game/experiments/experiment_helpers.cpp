// The small helpers every level uses: timed design scale and moves, effects now or as an
// action, the prompt file names, and the lighter with its flame.
#include <string>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/director.hpp"
#include "engine/sprite.hpp"
#include "experiments/experiment_layer.hpp"

namespace Experiments {

namespace act = engine::actions;

// Offers the levels timed scales and moves in design units, sounds as calls or actions, and a
// lighter whose flame can be lit. Window factors are applied when an action is created, not while
// it runs. The lighter has to be added before it is lit, because lighting runs on the flame sprite
// stored at that point.
engine::ActionPtr ExperimentLayer::scaleTo(float d, float sx, float sy) {
    return act::scaleTo(d, sx * DesignSpace::factorX(), sy * DesignSpace::factorY());
}

engine::ActionPtr ExperimentLayer::moveTo(float d, float x, float y) {
    return act::moveTo(d, DesignSpace::point(x, y));
}

engine::ActionPtr ExperimentLayer::moveBy(float d, float x, float y) {
    // A distance can go through point() because it only multiplies and has no origin shift: 100 at
    // a factor of 1.5 moves 150.
    return act::moveBy(d, DesignSpace::point(x, y));
}

void ExperimentLayer::play(const std::string& file) {
    engine::director().audio().playEffect(file);
}

engine::ActionPtr ExperimentLayer::sound(const std::string& file) {
    // The name is copied into the action, which runs after the caller's string may be gone.
    return act::callFunc([file] { play(file); });
}

std::string ExperimentLayer::voiceFile(int experiment, int m) {
    return "voice_" + std::to_string(experiment) + "_" + std::to_string(m) + ".mp3";
}

void ExperimentLayer::playPrompt(int m) {
    // File numbers start at 1 and whichLevel at 0: whichLevel 2 with prompt 4 plays voice_3_4.mp3.
    play(voiceFile(whichLevel + 1, m));
}

void ExperimentLayer::addLighter(engine::Vec2 at, int z) {
    lighter = addSprite("lighter", "v2_lighter_use.png", at, z);
    park(*lighter);
    lighter->setAnchorPoint({0.25f, 0.25f});
    auto fire = engine::Sprite::create("v2_lighter_use_fire_1.png");
    fire->setName("lighterFire");
    DesignSpace::place(*fire, 105, 70);
    // Transparent until lightLighter fades it in; that sequence ends by fading it out again.
    fire->setOpacity(0);
    lighterFire = lighter->addChild(std::move(fire), 0);
}

void ExperimentLayer::lightLighter() {
    lighterFire->runAction(
        act::sequence(act::delay(1.0f), act::fadeIn(0.1f), sound("lighter.mp3"),
                      act::animate(act::frameNames("v2_lighter_use_fire_%d.png", 1, 2), 0.1f),
                      act::fadeOut(0.1f)));
}

}  // namespace Experiments
