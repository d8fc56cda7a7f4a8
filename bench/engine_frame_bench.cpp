// One headless frame of the engine core: a scene of 300 nodes (sprites, labels, plain
// nodes) with 100 running actions and a few timers, drawn into the fake platform's
// recording device. Reports heap allocations per frame, which should be 0 once warm.
#include <benchmark/benchmark.h>

#include "../tests/support/fake_platform.hpp"
#include "alloc_counter.hpp"
#include "engine/action.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"

namespace {

using namespace engine;
namespace a = engine::actions;

// Builds the scene: 1 layer, 30 groups of (1 container, 6 sprites, 2 labels, 1 plain
// node) = 301 nodes under the scene; 100 actions of the kinds the game runs.
void buildScene(Director& director, testing_support::FakePlatform& platform) {
    for (int i = 0; i < 8; ++i)
        platform.textureDevice.addPicture("pic" + std::to_string(i) + ".png", 64, 64);
    auto scene = Scene::create();
    Layer* layer = scene->addChild(Layer::create());
    int actions = 0;
    for (int g = 0; g < 30; ++g) {
        Node* group = layer->addChild(Node::create(), g % 3);
        group->setPosition(30.0f * g, 20.0f * (g % 7));
        for (int s = 0; s < 6; ++s) {
            Sprite* sprite = group->addChild(
                Sprite::create("pic" + std::to_string((g + s) % 8) + ".png"), s - 2);
            sprite->setPosition(10.0f * s, 5.0f * s);
            sprite->setRotation(s * 15.0f);
            if (actions < 100 && s < 3) {
                ActionPtr act;
                switch (actions % 4) {
                    case 0:
                        act = a::repeatForever(
                            a::sequence(a::moveBy(0.5f, {40, 0}), a::moveBy(0.5f, {-40, 0})));
                        break;
                    case 1:
                        act = a::repeatForever(a::rotateBy(1.0f, 360.0f));
                        break;
                    case 2:
                        act = a::repeatForever(a::sequence(a::easeBackOut(a::scaleTo(0.3f, 1.2f)),
                                                           a::scaleTo(0.3f, 1.0f), a::delay(0.2f)));
                        break;
                    default:
                        act = a::repeatForever(
                            a::sequence(a::fadeOut(0.4f), a::fadeIn(0.4f), a::callFunc([] {})));
                }
                sprite->runAction(std::move(act));
                ++actions;
            }
        }
        for (int l = 0; l < 2; ++l)
            group->addChild(Label::create("Label", "font.ttf", 20))->setPosition(0, 40.0f * l);
        Node* plain = group->addChild(Node::create());
        if (actions < 100) {
            plain->runAction(a::repeatForever(a::sequence(a::delay(0.25f), a::callFunc([] {}))));
            ++actions;
        }
        if (g % 10 == 0) plain->scheduleEveryFrame([] {}, "update");
        if (g % 10 == 1) plain->schedule([] {}, 0.5f, "tick");
    }
    // Fill up to 100 actions on the layers' containers.
    for (Node* child : layer->getChildren()) {
        if (actions >= 100) break;
        child->runAction(
            a::repeatForever(a::sequence(a::moveBy(1.0f, {1, 0}), a::moveBy(1.0f, {-1, 0}))));
        ++actions;
    }
    director.runWithScene(std::move(scene));
}

void BM_EngineFrame(benchmark::State& state) {
    testing_support::FakePlatform platform;
    Director director(platform);
    setDirector(&director);
    buildScene(director, platform);
    // Warm up: every buffer reaches its working size.
    for (int i = 0; i < 240; ++i) director.runFrame(1.0 / 60.0);
    const long long before = bench::allocations();
    for (auto _ : state) director.runFrame(1.0 / 60.0);
    const long long allocations = bench::allocations() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["quads"] = static_cast<double>(platform.renderDevice.quads.size());
    state.counters["draw_calls"] = platform.renderDevice.lastFrameDrawCalls();
    setDirector(nullptr);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
