// The frame: its six phases in order, scene replacement directly and with a fade, when a
// scene's timers and actions start, pause, drawing, and full-screen ads.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/action.hpp"
#include "engine/ads.hpp"
#include "engine/renderer.hpp"
#include "engine/sprite.hpp"
#include "engine_harness.hpp"

using namespace engine;
namespace a = engine::actions;

namespace {

using Log = std::vector<std::string>;

// Logs its entering, exiting and drawing.
struct Probe : Layer {
    Log* log;
    std::string name;
    Probe(Log* l, std::string n) : log(l), name(std::move(n)) {}
    void onEnter() override {
        Layer::onEnter();
        log->push_back(name + ":enter");
    }
    void onExit() override {
        Layer::onExit();
        log->push_back(name + ":exit");
    }
    void draw(Renderer&, const Affine&) override { log->push_back(name + ":draw"); }
    const char* className() const override { return "Probe"; }
};

std::unique_ptr<Scene> probeScene(Log* log, const std::string& name, Probe** out = nullptr) {
    auto s = Scene::create();
    Probe* p = s->addChild(std::make_unique<Probe>(log, name));
    if (out) *out = p;
    return s;
}

TEST(Director, AFrameRunsItsPhasesInOrder) {
    testing_support::EngineHarness h;
    Log log;
    Node* n = h.scene->addChild(Node::create());
    TouchHandlers handlers;
    handlers.began = [&](const Touch&) {
        log.push_back("input");
        return false;
    };
    n->setTouchListener(std::move(handlers));
    n->scheduleOnce(
        [&] {
            log.push_back("due");
            h.director.replaceScene(probeScene(&log, "next"));
        },
        0.0f, "due");
    n->scheduleEveryFrame([&] { log.push_back("every"); }, "every");
    n->runAction(a::callFunc([&] { log.push_back("action"); }));
    h.down(1, 1);
    h.frames(1);
    EXPECT_EQ(log, (Log{"input", "action", "every", "due", "next:enter", "next:draw"}));
}

TEST(Director, TheLastReplacementOfAFrameWins) {
    testing_support::EngineHarness h;
    Log log;
    h.director.replaceScene(probeScene(&log, "first"));
    h.director.replaceSceneWithFade(1.0, probeScene(&log, "second"));
    h.director.replaceScene(probeScene(&log, "third"));
    h.frames(1);
    EXPECT_EQ(log, (Log{"third:enter", "third:draw"}));
    EXPECT_EQ(h.director.fade(), nullptr);
}

TEST(Director, DirectReplacementStartsTheNewScenesTimersWhenItTakesEffect) {
    testing_support::EngineHarness h;
    Log log;
    Probe* p = nullptr;
    auto next = probeScene(&log, "next", &p);
    int fired = 0;
    p->scheduleOnce([&] { fired = static_cast<int>(h.director.frameCount()); }, 0.5f, "k");
    p->runAction(a::sequence(a::delay(0.5f), a::callFunc([&] { log.push_back("acted"); })));
    h.frames(20);  // built long before it runs: nothing counts yet
    h.director.replaceScene(std::move(next));
    h.frames(1);  // takes effect in frame 21
    h.frames(29);
    EXPECT_EQ(fired, 0);
    h.frames(1);
    EXPECT_EQ(fired, 51);
    EXPECT_NE(std::find(log.begin(), log.end(), "acted"), log.end());
}

TEST(Director, FadeStopsTheOldSceneEntersTheNewOneAtItsStartAndEndsAfterItsDuration) {
    testing_support::EngineHarness h;
    h.platform.renderDevice.wants = false;
    Log log;
    Probe* old = nullptr;
    h.director.replaceScene(probeScene(&log, "old", &old));
    h.frames(1);
    int oldTicks = 0;
    old->scheduleEveryFrame([&] { ++oldTicks; }, "tick");
    h.frames(1);
    ASSERT_EQ(oldTicks, 1);

    Probe* next = nullptr;
    auto scene = probeScene(&log, "next", &next);
    int nextFired = 0;
    next->scheduleOnce([&] { nextFired = static_cast<int>(h.director.frameCount()); }, 0.25f, "k");
    log.clear();
    h.director.replaceSceneWithFade(1.0, std::move(scene));
    h.frames(1);  // frame 3: the old scene's last tick, then the fade starts
    EXPECT_EQ(log, (Log{"old:exit", "next:enter"}));
    EXPECT_EQ(oldTicks, 2);
    ASSERT_NE(h.director.fade(), nullptr);
    EXPECT_EQ(h.director.fade()->to, "Probe");
    EXPECT_EQ(h.director.getRunningScene()->mainLayer(), next);

    // A replacement asked for during the fade waits for its end.
    h.director.replaceScene(probeScene(&log, "after"));
    h.frames(59);  // frame 62
    EXPECT_EQ(oldTicks, 2);
    EXPECT_EQ(nextFired, 18);  // counted from the fade's start
    EXPECT_NE(h.director.fade(), nullptr);
    EXPECT_NEAR(h.director.fade()->remaining(), 1.0 / 60.0, 1e-6);
    h.frames(1);  // frame 63: the fade ends and the waiting replacement takes effect
    EXPECT_EQ(h.director.fade(), nullptr);
    EXPECT_EQ(log.back(), "after:enter");
}

TEST(Director, FadeDrawsTheOldSceneDarkeningThenTheNewOneBrightening) {
    testing_support::EngineHarness h;
    Log log;
    h.director.replaceScene(probeScene(&log, "old"));
    h.frames(1);
    h.director.replaceSceneWithFade(1.0, probeScene(&log, "new"));
    h.frames(1);
    struct Sample {
        int frame;
        const char* drawn;
        int alpha;
    } samples[] = {{15, "old", 128}, {29, "old", 246}, {30, "new", 255}, {45, "new", 128}};
    int frame = 0;
    for (const Sample& s : samples) {
        log.clear();
        h.frames(s.frame - frame);
        frame = s.frame;
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), std::string(s.drawn) + ":draw") << s.frame;
        ASSERT_EQ(h.platform.renderDevice.rects.size(), 1u);
        EXPECT_NEAR(h.platform.renderDevice.rects[0].second.a, s.alpha, 1) << s.frame;
    }
    h.frames(15);
    EXPECT_TRUE(h.platform.renderDevice.rects.empty());
}

// While the old scene darkens, the incoming one's quads go to the device to get ready
// (a window decodes and scales its pictures then), never drawn; once it shows, they are
// drawn and nothing more is handed over.
// A scene showing "old.png" replaced by one showing "new.png" with a 1 s fade, asked for
// after the old one's first frame; the two pictures' texture ids.
std::pair<int, int> fadeFromOldToNew(testing_support::EngineHarness& h) {
    h.platform.textureDevice.addPicture("old.png", 10, 10);
    h.platform.textureDevice.addPicture("new.png", 10, 10);
    // Texture ids follow the order of loading.
    auto scene = Scene::create();
    scene->addChild(Sprite::create("old.png"));
    const int oldId = h.platform.textureDevice.nextId - 1;
    h.director.replaceScene(std::move(scene));
    h.frames(1);
    scene = Scene::create();
    scene->addChild(Sprite::create("new.png"));
    const int newId = h.platform.textureDevice.nextId - 1;
    h.director.replaceSceneWithFade(1.0, std::move(scene));
    return {oldId, newId};
}

TEST(Director, FadeHandsTheIncomingSceneOverUnseenWhileTheOldOneShows) {
    testing_support::EngineHarness h;
    auto picturesIn = [](const std::vector<Quad>& quads) {
        std::set<int> ids;
        for (const Quad& q : quads) ids.insert(q.textureId);
        return ids;
    };
    const auto [oldId, newId] = fadeFromOldToNew(h);
    for (int frame = 1; frame <= 45; ++frame) {
        h.frames(1);
        const bool firstHalf = frame <= 30;  // frame 1 is the one the fade starts in
        EXPECT_EQ(picturesIn(h.platform.renderDevice.quads),
                  std::set<int>{firstHalf ? oldId : newId})
            << frame;
        EXPECT_EQ(picturesIn(h.platform.renderDevice.prepared),
                  firstHalf ? std::set<int>{newId} : std::set<int>{})
            << frame;
    }
}

// The old scene is frozen while it darkens: a device that keeps snapshots gets it drawn
// once into one (again when the snapshot is lost, as on a resize) and shows that for the
// rest of the first half; the snapshot is dropped when the half ends.
TEST(Director, FadeDrawsTheOldSceneOnceIntoASnapshotAndShowsThatUntilTheHalf) {
    testing_support::EngineHarness h;
    testing_support::FakeRenderDevice& device = h.platform.renderDevice;
    device.keepsSnapshots = true;
    const auto [oldId, newId] = fadeFromOldToNew(h);
    using Calls = std::vector<std::string>;
    for (int frame = 1; frame <= 62; ++frame) {
        device.snapshotCalls.clear();
        if (frame == 10) device.snapshotHeld = false;  // lost, as on a resize
        h.frames(1);
        const bool firstHalf = frame <= 30, fresh = frame == 1 || frame == 10;
        const Calls expected = firstHalf     ? (fresh ? Calls{"begin", "end"} : Calls{"draw"})
                               : frame == 31 ? Calls{"drop"}
                                             : Calls{};
        EXPECT_EQ(device.snapshotCalls, expected) << frame;
        std::vector<int> drawn;
        for (const Quad& q : device.quads) drawn.push_back(q.textureId);
        EXPECT_EQ(drawn, firstHalf ? (fresh ? std::vector<int>{oldId} : std::vector<int>{})
                                   : std::vector<int>{newId})
            << frame;
        if (fresh) {
            EXPECT_EQ(device.snapshotQuads.size(), device.quads.size()) << frame;
        }
        // The black (none yet in the first frame) is drawn over the snapshot every frame.
        EXPECT_EQ(device.rects.size(), frame > 1 && frame <= 60 ? 1u : 0u) << frame;
    }
    EXPECT_FALSE(device.snapshotHeld);
}

TEST(Director, PauseFreezesTimersAndActionsWhileGameTimeGoesOn) {
    testing_support::EngineHarness h;
    Node* n = h.scene->addChild(Node::create());
    int ticks = 0;
    n->schedule([&] { ++ticks; }, 0.5f, "tick");
    n->runAction(a::moveBy(1.0f, {60, 0}));
    h.frames(15);
    h.director.pause();
    h.frames(120);
    EXPECT_EQ(ticks, 0);
    EXPECT_NEAR(n->getPositionX(), 15.0f, 1e-3f);
    EXPECT_NEAR(h.director.time(), 135.0 / 60.0, 1e-9);
    EXPECT_EQ(h.director.frameCount(), 135u);
    h.director.resume();
    h.frames(15);
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(n->getPositionX(), 30.0f, 1e-3f);
}

TEST(Director, DrawsOnlyWhenTheDeviceWantsAFrameAndBatchesByTexture) {
    testing_support::EngineHarness h;
    h.platform.textureDevice.addPicture("a.png", 10, 10);
    h.platform.textureDevice.addPicture("b.png", 10, 10);
    for (const char* f : {"a.png", "a.png", "b.png", "a.png"}) h.scene->addChild(Sprite::create(f));
    h.platform.renderDevice.wants = false;
    h.frames(3);
    EXPECT_EQ(h.platform.renderDevice.frames, 0);
    h.platform.renderDevice.wants = true;
    h.frames(1);
    EXPECT_EQ(h.platform.renderDevice.frames, 1);
    EXPECT_EQ(h.platform.renderDevice.batchSizes, (std::vector<int>{2, 1, 1}));
}

// A full-screen ad that shows until a tap closes it.
struct FakeAds : AdPlugin {
    std::string shown;
    double updated = 0.0;
    RecentLog<LogEntry> entries;
    void initialise() override {}
    void prepare(const std::string&) override {}
    void show(const std::string& p) override { shown = p; }
    void setListener(AdListener*) override {}
    void update(double dt) override { updated += dt; }
    bool takeInput(const InputEvent& e) override {
        if (shown.empty()) return false;
        if (e.type == InputEvent::Type::TouchUp) shown.clear();
        return true;
    }
    std::string showing() const override { return shown; }
    const RecentLog<LogEntry>& log() const override { return entries; }
};

TEST(Director, FullScreenAdTakesTheInputAndPausesTheGameUntilClosed) {
    testing_support::EngineHarness h;
    auto ads = std::make_unique<FakeAds>();
    FakeAds* ad = ads.get();
    h.director.setAds(std::move(ads));
    Node* n = h.scene->addChild(Node::create());
    int touches = 0, ticks = 0;
    TouchHandlers handlers;
    handlers.began = [&](const Touch&) { return ++touches, true; };
    n->setTouchListener(std::move(handlers));
    n->scheduleEveryFrame([&] { ++ticks; }, "tick");
    ad->show("gameover");
    h.frames(10);
    EXPECT_TRUE(h.director.isPaused());
    EXPECT_EQ(ticks, 0);
    EXPECT_NEAR(ad->updated, 10.0 / 60.0, 1e-9);  // the plugin's clock runs while paused
    h.down(5, 5);
    h.up(5, 5);
    h.frames(1);
    EXPECT_EQ(touches, 0);
    EXPECT_FALSE(h.director.isPaused());
    EXPECT_EQ(ticks, 1);
}

TEST(Director, LifecycleEventsGoToTheirHandler) {
    testing_support::EngineHarness h;
    std::vector<InputEvent::Type> seen;
    h.director.setLifecycleHandler([&](InputEvent::Type t) { seen.push_back(t); });
    InputEvent e;
    e.type = InputEvent::Type::Background;
    h.platform.pending.push_back(e);
    e.type = InputEvent::Type::Foreground;
    h.director.queueInput(e);
    h.frames(1);
    EXPECT_EQ(seen, (std::vector<InputEvent::Type>{InputEvent::Type::Background,
                                                   InputEvent::Type::Foreground}));
}

}  // namespace
