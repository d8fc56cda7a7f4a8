// How the experiments pace themselves, measured frame by frame in the headless game:
// every experiment's sound warm-up (preloads, nothing played) and opening (title card for
// d seconds, tray slide, first prompt at v, pointing hand at h, touch gate at g), and every
// step of Level1 (where the sparkle bursts, where the objects land, which prompts and
// sounds follow and when, when and where the pointing hand shows the way, how long the
// touch gate stays closed), each counted from the success or tap that starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/director.hpp"
#include "engine/node.hpp"
#include "game_fixture.hpp"
#include "headless/headless_audio.hpp"
#include "host/gained_audio.hpp"
#include "host/session.hpp"
#include "root/scene_factory.hpp"
#include "temp_dir.hpp"

namespace {

using engine::Vec2;
constexpr Vec2 kParked = DesignSpace::kParked;
// Delays are compared to within a little more than one frame.
constexpr double kSlack = 1.5 / 60.0;

// A sound heard `after` seconds after the event that starts it.
struct Heard {
    std::string file;
    double after;
};

// What follows one event, as the game showed it.
struct Seen {
    std::vector<Heard> heard;            // effects other than the click and the sparkle
    bool sparkled = false;               // the sparkle's sound at the event
    Vec2 sparkleAt{};                    // where the sparkle stood then
    bool gateClosed = false;             // the gate just after the event
    std::optional<double> gateOpenedAt;  // when it opened again
    std::optional<double> handShownAt;   // when the hand left the parked point
    Vec2 handAt = kParked;               // where it went then
};

// One experiment scene in a headless launch; points are the layer's design points.
class ExperimentScene {
  public:
    explicit ExperimentScene(int level) {
        host::SessionOptions o;
        o.headless = true;
        o.seed = 7;
        o.dataDir = data_.path().string();
        o.ads = host::SimulatedAdNetwork::Mode::Off;
        game_.emplace(o);
        EXPECT_TRUE(game_->start());
        game_->wait(3.0);
        SFX = true;
        BannerAdsLoad = false;
        whichLevel = level;
        built_ = log().size();
        preloadedBefore_ = recorder().preloaded().size();
        game_->director().replaceScene(createActivityScene(level));
        frame();
        frame();
    }

    engine::Director& director() { return game_->director(); }
    const engine::RecentLog<engine::Audio::LogEntry>& log() { return director().audio().log(); }
    std::size_t builtAt() const { return built_; }
    // The file names the build asked the audio device to preload.
    std::vector<std::string> preloadedAtBuild() {
        const std::vector<std::string>& all = recorder().preloaded();
        return {all.begin() + static_cast<std::ptrdiff_t>(preloadedBefore_), all.end()};
    }
    engine::Node* node(const std::string& name) {
        engine::Node* n = game_->node(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }
    Vec2 pos(const std::string& name) { return node(name)->getPosition(); }
    Vec2 centre(const std::string& name) {
        const engine::Rect b = node(name)->getBoundingBox();
        return {b.midX(), b.midY()};
    }
    int step() {
        nlohmann::json j = nlohmann::json::object();
        game_->layer()->describeState(j);
        return j["step"].get<int>();
    }
    int spotOf(int ball) {
        nlohmann::json j = nlohmann::json::object();
        game_->layer()->describeState(j);
        return j["spotOrder"][static_cast<std::size_t>(ball)].get<int>();
    }
    bool gateOpen() { return director().eventDispatcher().isEnabled(); }
    double now() { return director().time(); }

    // One frame; while an event is being watched, what changes is noted.
    void frame() {
        game_->runFrames(1);
        if (watching_) note();
    }
    void wait(double seconds) {
        const double end = now() + seconds - 1e-9;
        while (now() < end) frame();
    }
    void down(Vec2 p) { p = win(p), game_->touchDown(p.x, p.y), frame(); }
    void move(Vec2 p) { p = win(p), game_->touchMove(p.x, p.y), frame(); }
    void up(Vec2 p) { p = win(p), game_->touchUp(p.x, p.y), frame(); }

    // Starts watching at the frame that has just run (the event's frame).
    void watch() {
        watching_ = true;
        t0_ = now();
        from_ = log().size();
        // Sounds of the event's own frame are already in the log.
        while (from_ > 0 && log()[from_ - 1].t >= t0_ - 1e-9) --from_;
        seen_ = Seen{};
        seen_.gateClosed = !gateOpen();
        seen_.sparkleAt = pos("sparkle");
        note();
    }
    // Runs until `seconds` after the event and returns what was seen.
    Seen seen(double seconds) {
        while (now() < t0_ + seconds - 1e-9) frame();
        watching_ = false;
        for (std::size_t i = from_; i < log().size(); ++i) {
            const auto& e = log()[i];
            if (std::string(e.kind) != "effect" || e.volume <= 0.0f) continue;
            if (e.file == "particle_SFX.mp3") {
                seen_.sparkled |= std::abs(e.t - t0_) < 1e-9;
            } else if (e.file != "button_common.mp3") {
                seen_.heard.push_back({e.file, e.t - t0_});
            }
        }
        return seen_;
    }

    // A drag from `from` towards `to`, finger lifted at the frame the drop succeeds (or at
    // `to`); the watch starts at the success frame. Success is a change of `step`, or
    // `placed` when given. True when the drop succeeded.
    bool drag(Vec2 from, Vec2 to, const std::function<bool()>& placed = {}) {
        const int before = step();
        down(from);
        for (int i = 1; i <= 12; ++i) {
            const Vec2 p = from + (to - from) * (static_cast<float>(i) / 12.0f);
            move(p);
            if (placed ? placed() : step() != before) {
                watch();
                up(p);
                return true;
            }
        }
        up(to);
        return false;
    }
    // A tap; the watch starts at the frame of the touch's beginning.
    void tap(Vec2 p) {
        down(p);
        watch();
        up(p);
    }

  private:
    Vec2 win(Vec2 p) { return game_->layer()->convertToWorldSpace(p); }
    headless::RecordingAudioDevice& recorder() {
        // The backend's device stands behind the host's mixer gains.
        auto& mixer = dynamic_cast<host::GainedAudio&>(director().platform().audio());
        return dynamic_cast<headless::RecordingAudioDevice&>(mixer.device());
    }
    void note() {
        const double t = now() - t0_;
        if (!seen_.gateOpenedAt && seen_.gateClosed && gateOpen()) seen_.gateOpenedAt = t;
        const Vec2 h = pos("hand");
        if (!seen_.handShownAt && (h.x != kParked.x || h.y != kParked.y)) {
            seen_.handShownAt = t;
            seen_.handAt = h;
        }
    }

    testing_support::TempDir data_;
    std::optional<host::GameSession> game_;
    std::size_t preloadedBefore_ = 0;
    std::size_t built_ = 0;
    bool watching_ = false;
    double t0_ = 0.0;
    std::size_t from_ = 0;
    Seen seen_;
};

void expectHeard(const std::vector<Heard>& seen, const std::vector<Heard>& expected) {
    ASSERT_EQ(seen.size(), expected.size())
        << "first heard: " << (seen.empty() ? "nothing" : seen.front().file);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].file, expected[i].file);
        EXPECT_NEAR(seen[i].after, expected[i].after, kSlack) << expected[i].file;
    }
}

// ---- Every experiment's opening ------------------------------------------------------------

struct Opening {
    int icons;
    float builtX, iconStep, restX;  // icon i built at builtX + iconStep·i, resting at restX + …
    float shift;                    // the tray shift at the end of the build
    int prompts;                    // voice prompts warmed at the build
    double d, v, h;
    Vec2 handAt;
    double g;
};

const Opening kOpenings[] = {
    {7, 90, 165, 100, -1200, 18, 6, 7, 9, {90, 142}, 9},
    {8, 100, 165, 110, -1300, 12, 3, 4, 7, {90, 142}, 8},
    {5, 120, 200, 120, -1300, 13, 3, 3, 6, {90, 142}, 6},
    {6, 95, 170, 95, -1300, 12, 2, 3, 5, {90, 142}, 5},
    {3, 250, 300, 250, -1300, 6, 3, 4, 6.5, {250, 142}, 6.5},
    {2, 350, 350, 350, -1300, 5, 4.5, 5.5, 9, {350, 142}, 9},
    {4, 185, 230, 185, -1300, 8, 5, 6, 7.5, {195, 142}, 7.5},
};

TEST(ExperimentOpening, EachExperimentWarmsItsSoundsAndOpensOnItsOwnDelays) {
    for (int k = 0; k < 7; ++k) {
        const Opening& o = kOpenings[k];
        const std::string n = std::to_string(k + 1);
        SCOPED_TRACE("Level" + n);
        ExperimentScene run(k);

        // The warm-up: start, every prompt, end, preloaded in that order and none of them
        // played (nothing is); then the effects volume 0.8.
        std::vector<std::string> expected{"start_" + n + ".mp3"};
        for (int m = 1; m <= o.prompts; ++m)
            expected.push_back("voice_" + n + "_" + std::to_string(m) + ".mp3");
        expected.push_back("end_" + n + ".mp3");
        EXPECT_EQ(run.preloadedAtBuild(), expected);
        EXPECT_EQ(run.log().size(), run.builtAt()) << run.log().back().file;
        EXPECT_FLOAT_EQ(run.director().audio().getEffectsVolume(), 0.8f);

        // The tray is empty until the slide-in.
        auto icon = [](int i) { return "trayIcons[" + std::to_string(i) + "]"; };
        for (int i = 0; i < o.icons; ++i)
            EXPECT_AT(run.pos(icon(i)), (Vec2{o.builtX + o.iconStep * i + o.shift, 140}));

        run.wait(0.6);
        ASSERT_TRUE(run.gateOpen());
        run.tap(run.centre("materialsClose"));
        EXPECT_FALSE(run.gateOpen());
        for (const char* card : {"cardBackdrop", "cardPanel", "titleLabel"})
            EXPECT_EQ(run.node(card)->getScaleX(), 1.0f) << card;
        EXPECT_EQ(run.node("backButton")->getScaleX(), 0.0f);

        // Title card and tray: both change at d, the tray rests one second later.
        run.wait(o.d - 0.05);
        EXPECT_EQ(run.node("titleLabel")->getScaleX(), 1.0f);
        EXPECT_AT(run.pos(icon(0)), (Vec2{o.builtX + o.shift, 140}));
        run.wait(0.1);
        for (const char* card : {"cardBackdrop", "cardPanel", "titleLabel"})
            EXPECT_EQ(run.node(card)->getScaleX(), 0.0f) << card;
        EXPECT_EQ(run.node("backButton")->getScaleX(), 1.0f);
        EXPECT_LT(run.pos(icon(0)).x, o.restX);
        EXPECT_GT(run.pos(icon(0)).x, o.builtX + o.shift);

        const Seen seen = run.seen(std::max(o.d + 1.0, o.g) + 0.2);
        for (int i = 0; i < o.icons; ++i)
            EXPECT_AT(run.pos(icon(i)), (Vec2{o.restX + o.iconStep * i, 140}));
        expectHeard(seen.heard, {{"start_" + n + ".mp3", 0.0}, {"voice_" + n + "_1.mp3", o.v}});
        ASSERT_TRUE(seen.handShownAt.has_value());
        EXPECT_NEAR(*seen.handShownAt, o.h, kSlack);
        EXPECT_AT(seen.handAt, o.handAt);
        ASSERT_TRUE(seen.gateOpenedAt.has_value());
        EXPECT_NEAR(*seen.gateOpenedAt, o.g, kSlack);
        EXPECT_EQ(run.step(), 0);
    }
}

// ---- Level1, step by step -----------------------------------------------------------------

enum class Act { Drag, Tap };

// A node's place and z-order just after the success.
struct Lands {
    std::string node;
    Vec2 at;
    int z;
};

// Where the pointing hand goes: a fixed point, or onto a node (where it stands once the
// hand is there) plus an offset.
struct HandTo {
    std::optional<Vec2> at;
    std::string onto{};
    Vec2 offset{};
};

// One row of Level1's step table: at `step`, drag `from` with the finger heading for `to`,
// or tap it (any touch during the jumps); then `step` is `after`, the sparkle bursts at
// `sparkle`, the objects land, the sounds follow at their delays, the hand shows `hand`
// after `handAfter` seconds and the gate opens after `gate` seconds.
struct Pace {
    int step;
    Act act;
    std::string from;
    Vec2 to;
    int after;
    std::optional<Vec2> sparkle;
    std::vector<Lands> lands;
    std::vector<Heard> heard;
    double handAfter;
    HandTo hand;
    double gate;
};

std::vector<Heard> rubbing() {
    std::vector<Heard> h;
    for (int i = 0; i < 7; ++i) h.push_back({"rolling.mp3", 1.0 + 0.5 * i});
    h.push_back({"voice_1_10.mp3", 6.5});
    return h;
}

const Vec2 kBelowBall{0, -30};

const std::vector<Pace> kPaces = {
    {0,
     Act::Drag,
     "trayIcons[0]",
     {246, 482},
     1,
     Vec2{246, 482},
     {{"ball", {246, 482}, 0}},
     {{"voice_1_2.mp3", 0.5}},
     2,
     {Vec2{265, 140}},
     2},
    {1,
     Act::Drag,
     "trayIcons[1]",
     {500, 482},
     2,
     Vec2{500, 482},
     {{"foil", {500, 482}, 0}},
     {},
     0.5,
     {Vec2{246, 482}},
     0.5},
    {2,
     Act::Drag,
     "ball",
     {500, 482},
     3,
     Vec2{500, 482},
     {{"ball", kParked, 0}},
     {},
     0.5,
     {Vec2{447, 443.5f}},
     0.5},
    {3, Act::Tap, "foil", {}, 4, std::nullopt, {}, {}, 0.5, {Vec2{542.5f, 448}}, 0.5},
    {4, Act::Tap, "foil", {}, 5, std::nullopt, {}, {}, 0.5, {Vec2{462, 516}}, 0.5},
    {5, Act::Tap, "foil", {}, 6, std::nullopt, {}, {}, 0.5, {Vec2{540, 516}}, 0.5},
    {6, Act::Tap, "foil", {}, 7, std::nullopt, {}, {}, 0.5, {std::nullopt, "foil"}, 0.5},
    {7,
     Act::Tap,
     "foil",
     {},
     8,
     Vec2{500, 482},
     {{"foilBall", {500, 482}, 2}, {"foil", kParked, 0}},
     {{"voice_1_3.mp3", 1.0}, {"voice_1_4.mp3", 3.5}},
     5.5,
     {std::nullopt, "trayIcons[2]"},
     5.5},
    {8,
     Act::Drag,
     "trayIcons[2]",
     {512, 492},
     9,
     Vec2{512, 492},
     {{"paper", {512, 492}, 0}, {"paperTop", {512, 492}, -1}},
     {{"voice_1_5.mp3", 0.5}},
     2.5,
     {Vec2{503.5f, 684}},
     2.5},
    {9, Act::Tap, "hand", {}, 10, std::nullopt, {}, {}, 1, {Vec2{257.5f, 533.5f}}, 1.5},
    {10, Act::Tap, "hand", {}, 11, std::nullopt, {}, {}, 1, {Vec2{765, 533.5f}}, 1.5},
    {11, Act::Tap, "hand", {}, 12, std::nullopt, {}, {}, 1, {Vec2{512, 323}}, 1.5},
    {12,
     Act::Tap,
     "hand",
     {},
     13,
     Vec2{512, 492},
     {{"paperTop", {512, 492}, 2}},
     {{"voice_1_6.mp3", 0.5}},
     3.5,
     {Vec2{595, 140}},
     3.5},
    {13,
     Act::Drag,
     "trayIcons[3]",
     {512, 492},
     14,
     Vec2{512, 492},
     {{"foilSet", {512, 492}, 0}},
     {{"voice_1_7.mp3", 0.5}},
     3.5,
     {Vec2{760, 140}},
     3.5},
    {14,
     Act::Drag,
     "trayIcons[4]",
     {150, 560},
     15,
     Vec2{150, 560},
     {{"blocks[0]", {115, 595}, 0},
      {"blocks[1]", {185, 595}, 0},
      {"blocks[2]", {115, 525}, 0},
      {"blocks[3]", {185, 525}, 0}},
     {},
     0.5,
     {Vec2{115, 595}},
     0.5},
    {15,
     Act::Drag,
     "blocks[0]",
     {700, 625},
     16,
     Vec2{700, 660},
     {{"blocks[0]", {700, 660}, 0}},
     {},
     0.5,
     {Vec2{185, 595}},
     0.5},
    {16,
     Act::Drag,
     "blocks[1]",
     {326, 625},
     17,
     Vec2{326, 660},
     {{"blocks[1]", {326, 660}, 0}},
     {},
     0.5,
     {Vec2{115, 525}},
     0.5},
    {17,
     Act::Drag,
     "blocks[2]",
     {750, 317},
     18,
     Vec2{750, 352},
     {{"blocks[2]", {750, 352}, 0}},
     {},
     0.5,
     {Vec2{185, 525}},
     0.5},
    {18,
     Act::Drag,
     "blocks[3]",
     {272.5f, 317},
     19,
     Vec2{272.5f, 352},
     {{"blocks[3]", {272.5f, 352}, 0}},
     {{"voice_1_8.mp3", 0.5}},
     3.5,
     {Vec2{925, 140}},
     3.5},
    {19,
     Act::Drag,
     "trayIcons[5]",
     {512, 500},
     20,
     Vec2{512, 500},
     {{"sheet", {512, 500}, 0}},
     {{"voice_1_9.mp3", 0.5}},
     3.5,
     {Vec2{925, 140}},
     3.5},
    {20,
     Act::Drag,
     "trayIcons[6]",
     {512, 492},
     21,
     Vec2{512, 492},
     {{"cloth", {512, 492}, 10}},
     rubbing(),
     12,
     {Vec2{911, 452}},
     12},
    {21,
     Act::Drag,
     "foilBall",
     {512, 457},
     22,
     Vec2{512, 492},
     {{"foilBall", {512, 492}, 2}},
     {{"voice_1_11.mp3", 0.5}},
     2.5,
     {Vec2{512, 462}},
     2.5},
    // The jumps: any touch will do; the second one goes back to 22 with its prompt.
    {22,
     Act::Tap,
     "backPanel",
     {},
     23,
     std::nullopt,
     {},
     {{"move_in.mp3", 0}},
     1,
     {std::nullopt, "foilBall", kBelowBall},
     1},
    {23,
     Act::Tap,
     "backPanel",
     {},
     22,
     std::nullopt,
     {},
     {{"move_in.mp3", 0}, {"voice_1_12.mp3", 0.5}},
     1,
     {std::nullopt, "foilBall", kBelowBall},
     1},
    {22,
     Act::Tap,
     "backPanel",
     {},
     23,
     std::nullopt,
     {},
     {{"move_in.mp3", 0}},
     1,
     {std::nullopt, "foilBall", kBelowBall},
     1},
    {23,
     Act::Tap,
     "backPanel",
     {},
     24,
     std::nullopt,
     {},
     {{"move_in.mp3", 0}},
     1,
     {std::nullopt, "foilBall", kBelowBall},
     1},
    {24,
     Act::Tap,
     "backPanel",
     {},
     25,
     std::nullopt,
     {},
     {{"voice_1_13.mp3", 0.5}},
     2.5,
     {std::nullopt, "foilBall"},
     2.5},
    {25,
     Act::Drag,
     "foilBall",
     {120, 447},
     26,
     Vec2{120, 482},
     {{"foilBall", {120, 482}, 2}},
     {{"voice_1_14.mp3", 0.5}},
     0.5,
     {Vec2{512, 500}},
     0.5},
    {26,
     Act::Drag,
     "sheet",
     {900, 465},
     27,
     Vec2{900, 500},
     {{"sheet", {1100, 500}, 0}},
     {{"voice_1_15.mp3", 0.5}},
     3.5,
     {Vec2{120, 550}},
     3.5},
    // 27: the seven small balls, in the test below.
    {28,
     Act::Drag,
     "sheet",
     {512, 465},
     29,
     Vec2{512, 500},
     {{"sheet", {512, 500}, 0}},
     {{"voice_1_17.mp3", 0.5}},
     3.5,
     {std::nullopt, "balls[0]"},
     3.5},
};

// Checks what followed an event against the row (sparkle, sounds, hand, gate).
void expectFollows(ExperimentScene& run, const Seen& seen, const std::optional<Vec2>& sparkle,
                   const std::vector<Heard>& heard, std::optional<double> handAfter,
                   const HandTo& hand, std::optional<double> gate) {
    EXPECT_EQ(seen.sparkled, sparkle.has_value());
    if (sparkle) {
        EXPECT_AT(seen.sparkleAt, *sparkle);
    }
    expectHeard(seen.heard, heard);
    if (handAfter) {
        ASSERT_TRUE(seen.handShownAt.has_value()) << "the hand stays parked";
        EXPECT_NEAR(*seen.handShownAt, *handAfter, kSlack);
        const Vec2 place = hand.at ? *hand.at : run.pos(hand.onto) + hand.offset;
        EXPECT_AT(seen.handAt, place);
    } else {
        EXPECT_FALSE(seen.handShownAt.has_value());
    }
    if (gate) {
        EXPECT_TRUE(seen.gateClosed);
        ASSERT_TRUE(seen.gateOpenedAt.has_value());
        EXPECT_NEAR(*seen.gateOpenedAt, *gate, kSlack);
    } else {
        EXPECT_FALSE(seen.gateClosed);
        EXPECT_TRUE(run.gateOpen());
    }
}

double lastOf(const Pace& p) {
    double t = std::max(p.gate, p.handAfter);
    for (const Heard& h : p.heard) t = std::max(t, h.after);
    return t + 0.1;
}

TEST(Level1Pace, EveryStepBurstsLandsSpeaksPointsAndReopensOnTime) {
    ExperimentScene run(0);
    run.wait(0.6);
    run.tap(run.centre("materialsClose"));
    run.seen(9.1);

    auto play = [&](const Pace& p) {
        SCOPED_TRACE("step " + std::to_string(p.step) + " with " + p.from);
        ASSERT_EQ(run.step(), p.step);
        ASSERT_TRUE(run.gateOpen());
        if (p.act == Act::Drag) {
            ASSERT_TRUE(run.drag(run.centre(p.from), p.to)) << "the drop counts during the drag";
        } else {
            run.tap(run.centre(p.from));
        }
        EXPECT_EQ(run.step(), p.after);
        for (const Lands& l : p.lands) {
            EXPECT_AT(run.pos(l.node), l.at);
            EXPECT_EQ(run.node(l.node)->getLocalZOrder(), l.z) << l.node;
        }
        const Seen seen = run.seen(lastOf(p));
        expectFollows(run, seen, p.sparkle, p.heard, p.handAfter, p.hand, p.gate);
    };
    std::size_t next = 0;
    while (kPaces[next].step != 28) play(kPaces[next++]);

    // 27: each small ball to its own spot; the hand at once on the next one in the heap and
    // the gate left open, until the seventh.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("small ball " + std::to_string(i));
        const std::string ball = "balls[" + std::to_string(i) + "]";
        const Vec2 spot = run.pos("spots[" + std::to_string(run.spotOf(i)) + "]");
        ASSERT_TRUE(run.drag(run.centre(ball), spot - Vec2{0, 35},
                             [&] { return run.node(ball)->getOpacity() == 254; }));
        EXPECT_AT(run.pos(ball), spot);
        EXPECT_EQ(run.node(ball)->getLocalZOrder(), 0);
        EXPECT_EQ(run.node(ball)->getOpacity(), 254);
        if (i < 6) {
            EXPECT_EQ(run.step(), 27);
            const Seen seen = run.seen(0.1);
            expectFollows(run, seen, spot, {}, 0.0,
                          {std::nullopt, "balls[" + std::to_string(i + 1) + "]"}, std::nullopt);
        } else {
            EXPECT_EQ(run.step(), 28);
            const Seen seen = run.seen(2.6);
            expectFollows(run, seen, spot, {{"voice_1_16.mp3", 0.5}}, 2.5, {Vec2{900, 500}}, 2.5);
        }
    }
    play(kPaces[next]);

    // 29–39: every tap on a spot scatters the balls, the hand lands on one of them after
    // 1 s with the gate; the fourth tap adds the last prompt; the eleventh ends.
    for (int k = 29; k <= 39; ++k) {
        SCOPED_TRACE("scattering tap at step " + std::to_string(k));
        run.tap(run.pos("spots[0]"));
        EXPECT_EQ(run.step(), k + 1);
        if (k + 1 == 40) {
            const Seen seen = run.seen(2.1);
            expectFollows(run, seen, std::nullopt, {{"end_1.mp3", 2.0}}, std::nullopt, {},
                          std::nullopt);
            break;
        }
        std::vector<Heard> heard{{"move_in.mp3", 0}};
        if (k + 1 == 33) heard.push_back({"voice_1_18.mp3", 0.5});
        const Seen seen = run.seen(1.6);
        // The hand's ball: whichever one stands where it points.
        std::string onto;
        for (int i = 0; i < 7 && onto.empty(); ++i) {
            const std::string ball = "balls[" + std::to_string(i) + "]";
            const Vec2 d = run.pos(ball) - seen.handAt;
            if (std::abs(d.x) < 0.01f && std::abs(d.y) < 0.01f) onto = ball;
        }
        ASSERT_FALSE(onto.empty()) << "the hand points at a ball";
        expectFollows(run, seen, std::nullopt, heard, 1.0, {std::nullopt, onto}, 1.0);
    }
}

}  // namespace
