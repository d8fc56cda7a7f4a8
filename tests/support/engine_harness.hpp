// A director on the fake platform with a running scene, for engine tests: frames of
// exactly 1/60 s, touches and keys injected as the backend would deliver them.
#pragma once

#include <memory>

#include "engine/director.hpp"
#include "fake_platform.hpp"

namespace testing_support {

inline constexpr double kFrame = 1.0 / 60.0;

struct EngineHarness {
    FakePlatform platform;
    engine::Director director{platform};
    engine::Scene* scene = nullptr;

    EngineHarness() {
        engine::setDirector(&director);
        auto s = engine::Scene::create();
        scene = s.get();
        director.runWithScene(std::move(s));
    }
    ~EngineHarness() { engine::setDirector(nullptr); }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) director.runFrame(kFrame);
    }
    void touch(InputEvent::Type type, float x, float y, int id = 0) {
        InputEvent e;
        e.type = type;
        e.touchId = id;
        e.point = {x, y};
        director.queueInput(e);
    }
    void down(float x, float y, int id = 0) { touch(InputEvent::Type::TouchDown, x, y, id); }
    void move(float x, float y, int id = 0) { touch(InputEvent::Type::TouchMove, x, y, id); }
    void up(float x, float y, int id = 0) { touch(InputEvent::Type::TouchUp, x, y, id); }
    void keyBack() {
        InputEvent e;
        e.type = InputEvent::Type::KeyReleased;
        e.key = engine::Key::Back;
        director.queueInput(e);
    }
    // A new scene holding one node of type T, swapped in directly (takes effect next frame).
    template <class T = engine::Layer>
    T* replaceWithLayer(double fade = 0.0) {
        auto s = engine::Scene::create();
        T* layer = s->addChild(std::make_unique<T>());
        if (fade > 0.0)
            director.replaceSceneWithFade(fade, std::move(s));
        else
            director.replaceScene(std::move(s));
        return layer;
    }
};

}  // namespace testing_support
