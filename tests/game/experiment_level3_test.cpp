// Level3 (light travels in straight lines) through the headless game: one playthrough
// from the materials card to the next button that tries each step's miss before its drop
// (a CD or clip let go on a place already taken, the lighter with the finger on the wick)
// and checks the thread, the three CDs and six clips with their moving targets, the
// lighting with the think bubble's texts, places and opacity marker, the final tap on the
// middle CD, the shortened beam and the closing card's timing.
// And the level as built: its own nodes against its table (experiment_build.hpp).
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/label.hpp"
#include "experiment_build.hpp"
#include "experiments/level3.hpp"
#include "game_fixture.hpp"
#include "playthrough/driver.hpp"
#include "services/touch_gate.hpp"

namespace {

using engine::Vec2;
using fixture::kParked;

std::string icon(int i) {
    return "trayIcons[" + std::to_string(i) + "]";
}
Vec2 iconAt(int i) {
    return {120.0f + 200.0f * i, 140};
}

struct Level3Run : fixture::ExperimentRun {
    Level3Run() : fixture::ExperimentRun(&Level3::createScene, 2, "Level3") {}
    std::string thinkText() { return static_cast<engine::Label*>(node("thinkLabel"))->getString(); }
};

// What a missed drop leaves: each of `objects` parked with z-order 0, the icon back at
// full opacity and the hand on it. The finger lets go at `letGo` (unset: a little off
// where it picked the object up).
struct Miss {
    std::vector<std::string> objects;
    std::optional<Vec2> letGo;
};

// The registered playthrough's drags, and what each leaves, move by move: the drag
// carries `object` (`offset` above the finger); the target circle stands at to + probe;
// the object lands at `land` (unset: the target); then the step is one more, the icon
// has `iconOpacity` and after the move's wait the hand is at `hand`. `shown` are the
// placed nodes uncollapsed by the drop; `miss` is tried first.
const std::span<const Experiments::Move> kMoves = Level3::kExperiment.playthrough.moves;
struct Play {
    std::string object;
    Vec2 offset;
    Vec2 probe;
    std::optional<Vec2> land;
    int iconOpacity;
    Vec2 hand;
    std::vector<std::string> shown;
    std::optional<Miss> miss;
};

const Miss kClipMiss{{"dragFirstClip", "dragSecondClip"}, {}};

// clang-format off
const std::vector<Play> kPlays = {
    {"thread", {0, 35}, {}, {}, 100, iconAt(1), {}, Miss{{"thread"}, {}}},
    {"dragCd", {}, {}, kParked, 255, iconAt(1), {"cds[0]", "cdTops[0]"}, Miss{{"dragCd"}, {}}},
    // The target moves on: the left place, already taken, no longer counts.
    {"dragCd", {}, {}, kParked, 255, iconAt(1), {"cds[1]", "cdTops[1]"},
     Miss{{"dragCd"}, Vec2{410, 477}}},
    {"dragCd", {}, {}, kParked, 100, iconAt(2), {"cds[2]", "cdTops[2]"}, {}},
    {"dragFirstClip", {}, {}, kParked, 255, iconAt(2), {"firstClips[0][0]", "firstClips[0][1]"},
     kClipMiss},
    {"dragFirstClip", {}, {}, kParked, 255, iconAt(2), {"firstClips[1][0]", "firstClips[1][1]"},
     Miss{kClipMiss.objects, Vec2{435.5f, 359}}},
    {"dragFirstClip", {}, {}, kParked, 255, iconAt(2), {"firstClips[2][0]", "firstClips[2][1]"},
     {}},
    // The same icon now gives the second clip.
    {"dragSecondClip", {}, {}, kParked, 255, iconAt(2), {"secondClips[0][0]", "secondClips[0][1]"},
     kClipMiss},
    {"dragSecondClip", {}, {}, kParked, 255, iconAt(2), {"secondClips[1][0]", "secondClips[1][1]"},
     {}},
    {"dragSecondClip", {}, {}, kParked, 100, iconAt(3), {"secondClips[2][0]", "secondClips[2][1]"},
     {}},
    {"candle", {}, {}, {}, 100, iconAt(4), {}, Miss{{"candle"}, {}}},
    // The flame must reach the wick; the lighter lands at its own place.
    {"lighter", {}, {135, 90}, Vec2{52, 365.5f}, 100, kParked, {},
     Miss{{"lighter"}, Vec2{197.65f, 453.6f}}},
};
// clang-format on

// The tray icon a move takes from.
int iconOf(const Experiments::Move& m) {
    return std::stoi(std::string(m.node).substr(std::string("trayIcons[").size()));
}

class Level3Playthrough : public ::testing::Test {
  protected:
    void tryMiss(std::size_t i) {
        const Play& p = kPlays[i];
        const Experiments::Move& mv = kMoves[i];
        const int icon_ = iconOf(mv);
        const Miss& m = *p.miss;
        SCOPED_TRACE("miss at step " + std::to_string(mv.step));
        const int clicks = run.heard("button_common.mp3");
        const Vec2 start = run.centre(icon(icon_));
        const Vec2 letGo = m.letGo.value_or(start + Vec2{40, 60});
        std::string why;
        EXPECT_TRUE(driver.tryMiss(mv, why, letGo - start, 10,
                                   {.pickedUp = [&] { EXPECT_EQ(run.z(p.object), 200); }}))
            << why;
        EXPECT_EQ(run.step(), mv.step);
        EXPECT_EQ(run.heard("button_common.mp3"), clicks + 2) << "pick-up and miss";
        for (const std::string& name : m.objects) {
            EXPECT_AT(run.pos(name), kParked);
            EXPECT_EQ(run.z(name), 0) << name;
        }
        for (const std::string& name : p.shown) EXPECT_EQ(run.scaleX(name), 0.0f) << name;
        EXPECT_TRUE(run.node(icon(icon_))->isVisible());
        EXPECT_EQ(run.opacity(icon(icon_)), 255);
        EXPECT_AT(run.pos("hand"), iconAt(icon_));
        EXPECT_AT(run.pos("targetCircle"), kParked);
    }

    // The drag; the drop counts during it, at the first move that reaches the target, and
    // the finger lets go there.
    void perform(std::size_t i) {
        const Play& p = kPlays[i];
        const Experiments::Move& m = kMoves[i];
        const int icon_ = iconOf(m);
        SCOPED_TRACE("step " + std::to_string(m.step));
        const Vec2 start = run.centre(icon(icon_));
        playthrough::Watch watch{.pickedUp =
                                     [&] {
                                         EXPECT_AT(run.pos(p.object), start + p.offset);
                                         EXPECT_AT(run.pos("targetCircle"), m.to + p.probe);
                                     },
                                 .dropped =
                                     [&] {
                                         EXPECT_EQ(run.step(), m.step + 1);
                                         EXPECT_AT(run.pos(p.object),
                                                   p.land.value_or(m.to + p.probe));
                                         for (const std::string& name : p.shown)
                                             EXPECT_EQ(run.scaleX(name), 1.0f) << name;
                                         EXPECT_TRUE(run.node(icon(icon_))->isVisible());
                                         EXPECT_EQ(run.opacity(icon(icon_)), p.iconOpacity);
                                         dropped = run.now();
                                     },
                                 .done = [&] { EXPECT_FALSE(run.gateOpen()); },
                                 .liftAtDrop = true,
                                 // The last drop starts the sequence the test times itself.
                                 .skipWait = i + 1 == kPlays.size()};
        std::string why;
        ASSERT_TRUE(driver.perform(m, why, watch)) << why;
        EXPECT_TRUE(driver.tookBeforeLift()) << "the drop counts during the drag";
        EXPECT_AT(run.pos("hand"), p.hand);
    }

    // Every drag of the playthrough (its last move, the tap on the middle CD, is the test's).
    void playAll() {
        for (std::size_t i = 0; i < kPlays.size(); ++i) {
            if (kPlays[i].miss) tryMiss(i);
            perform(i);
        }
    }

    Level3Run run;
    playthrough::Driver driver{run.s.game()};
    double dropped = 0;  // the time of the last successful drop
};

TEST_F(Level3Playthrough, FromTheMaterialsCardToTheNextExperiment) {
    EXPECT_EQ(run.state()["levelIndex"], 2);
    EXPECT_EQ(whichLevel, 2);
    EXPECT_EQ(run.z("probeCircle"), 10);
    EXPECT_EQ(run.z("cardBackdrop"), 5);
    EXPECT_AT(run.pos("thinkBubble"), (Vec2{900, 564.5f}));
    EXPECT_EQ(run.opacity("thinkBubble"), 254);
    run.closeMaterials(6.0);
    EXPECT_EQ(run.heard("start_3.mp3"), 1);
    EXPECT_EQ(run.heard("voice_3_1.mp3"), 1);
    EXPECT_AT(run.pos("hand"), (Vec2{90, 142}));
    for (int i = 0; i < 5; ++i) EXPECT_AT(run.pos(icon(i)), iconAt(i));

    // The middle CD before its time, and an icon out of turn, do nothing.
    run.tap(run.pos("cds[1]"));
    run.down(run.centre(icon(1)));
    run.glide(run.centre(icon(1)), {410, 477});
    run.up({410, 477});
    EXPECT_EQ(run.step(), 0);
    EXPECT_AT(run.pos("dragCd"), kParked);
    EXPECT_EQ(run.heard("button_common.mp3"), 1) << "only the close button clicked";

    playAll();
    // The spool went off to the right.
    EXPECT_AT(run.pos("thread"), (Vec2{1364, 368}));
    EXPECT_EQ(run.scaleX("threadLine"), 1.0f);
    EXPECT_AT(run.pos("dragFirstClip"), kParked);
    EXPECT_AT(run.pos("dragSecondClip"), kParked);

    // The lighting, timed from the lighter's drop.
    const double t = dropped;
    EXPECT_AT(run.pos("sparkle"), (Vec2{197.65f, 453.6f}));
    EXPECT_EQ(run.z("lighter"), 3);
    run.until(t + 1.15);
    EXPECT_EQ(run.heard("lighter.mp3"), 1);
    run.until(t + 3.05);
    EXPECT_AT(run.pos("lighter"), (Vec2{-248, 365.5f}));
    EXPECT_EQ(run.scaleX("candleFire"), 1.0f);
    run.until(t + 3.45);
    EXPECT_EQ(run.scaleX("lightBeam"), 1.0f);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(run.scaleX("cdReflections[" + std::to_string(k) + "]"), 1.0f);
    EXPECT_EQ(run.scaleX("eye"), 0.0f);
    run.until(t + 4.15);
    EXPECT_EQ(run.scaleX("eye"), 1.0f);
    EXPECT_EQ(run.scaleX("thinkBubble"), 1.0f);
    EXPECT_EQ(run.thinkText(), "Watch from \nhere");
    EXPECT_EQ(run.heard("voice_3_6.mp3"), 1);

    // The final tap needs the bubble's first showing to be over (opacity 255): with the
    // gate opened early, a tap on the middle CD is still refused.
    run.tap(run.pos("cds[1]"));
    EXPECT_EQ(run.step(), 12) << "the gate is closed";
    TouchGate::open();
    const int clicks = run.heard("button_common.mp3");
    run.tap(run.pos("cds[1]"));
    EXPECT_EQ(run.step(), 12);
    EXPECT_EQ(run.heard("button_common.mp3"), clicks);
    TouchGate::close();

    run.until(t + 10.05);
    EXPECT_EQ(run.opacity("thinkBubble"), 254);
    run.until(t + 10.25);
    EXPECT_EQ(run.opacity("thinkBubble"), 255);
    EXPECT_EQ(run.scaleX("thinkBubble"), 0.0f);
    EXPECT_EQ(run.scaleX("eye"), 0.0f);
    run.until(t + 15.05);
    EXPECT_EQ(run.heard("voice_3_8.mp3"), 1);
    EXPECT_EQ(run.heard("voice_3_9.mp3"), 1);
    EXPECT_EQ(run.thinkText(), "Move this \nCD a bit.");
    EXPECT_AT(run.pos("thinkBubble"), (Vec2{585.5f, 564.5f}));
    EXPECT_EQ(run.scaleX("thinkBubble"), 1.0f);
    run.until(t + 17.95);
    EXPECT_FALSE(run.gateOpen());
    EXPECT_AT(run.pos("hand"), kParked);
    run.until(t + 18.05);
    EXPECT_TRUE(run.gateOpen());
    EXPECT_AT(run.pos("hand"), (Vec2{585, 477}));

    // Only the middle CD takes the tap.
    run.tap(run.pos("cds[0]"));
    EXPECT_EQ(run.step(), 12);
    run.down(run.pos("cds[1]"));
    const double tapped = run.now();
    run.up(run.pos("cds[1]"));
    EXPECT_EQ(run.step(), 13);
    EXPECT_AT(run.pos("hand"), kParked);
    EXPECT_EQ(run.scaleX("thinkBubble"), 0.0f);
    EXPECT_EQ(run.scaleX("cdReflections[2]"), 0.0f) << "the third CD gets no light";
    EXPECT_TRUE(run.gateOpen());

    run.until(tapped + 1.35);
    EXPECT_EQ(run.heard("voice_3_11.mp3"), 1);
    EXPECT_NEAR(run.scaleX("lightBeam"), 0.5f, 1e-4f) << "the beam ends at the middle CD";
    run.until(tapped + 1.55);
    for (auto [name, at] :
         std::vector<std::pair<std::string, Vec2>>{{"cds[1]", {585, 417}},
                                                   {"cdTops[1]", {585, 417}},
                                                   {"cdReflections[1]", {585, 417}},
                                                   {"firstClips[1][0]", {618.5f, 299}},
                                                   {"firstClips[1][1]", {618.5f, 299}},
                                                   {"secondClips[1][0]", {538, 359}},
                                                   {"secondClips[1][1]", {538, 359}},
                                                   {"cds[0]", {410, 477}},
                                                   {"cds[2]", {760, 477}}}) {
        EXPECT_AT(run.pos(name), at);
    }
    run.until(tapped + 2.95);
    EXPECT_EQ(run.scaleX("eye"), 0.0f);
    run.until(tapped + 3.05);
    EXPECT_EQ(run.scaleX("eye"), 1.0f);
    EXPECT_EQ(run.thinkText(), "Watch from \nhere.");
    EXPECT_AT(run.pos("thinkBubble"), (Vec2{900, 564.5f}));
    EXPECT_EQ(run.scaleX("thinkBubble"), 1.0f);
    run.until(tapped + 9.95);
    EXPECT_EQ(run.heard("voice_3_13.mp3"), 1);
    EXPECT_EQ(run.scaleX("explanationLabel"), 0.0f);
    EXPECT_EQ(run.scaleX("backButton"), 1.0f);
    EXPECT_EQ(run.heard("end_3.mp3"), 0);
    run.until(tapped + 10.05);
    for (const char* n : {"cardBackdrop", "cardPanel", "explanationLabel"})
        EXPECT_EQ(run.scaleX(n), 1.0f) << n;
    EXPECT_EQ(run.scaleX("backButton"), 0.0f);
    EXPECT_EQ(run.heard("end_3.mp3"), 1);

    EXPECT_EQ(run.voices(3), fixture::voiceFiles(3, {1, 2, 3, 4, 5, 6, 8, 9, 11, 13}));

    // The back key does nothing now; the buttons come at 20 s.
    run.s.keyBack();
    run.tap(run.pos("cds[1]"));
    run.wait(0.5);
    EXPECT_EQ(run.s.scene(), "Level3");
    EXPECT_EQ(run.s.director().fade(), nullptr);
    EXPECT_EQ(run.step(), 13);
    run.until(tapped + 19.95);
    EXPECT_EQ(run.scaleX("restartButton"), 0.0f);
    run.until(tapped + 20.05);
    EXPECT_EQ(run.scaleX("restartButton"), 1.0f);
    EXPECT_EQ(run.scaleX("nextButton"), 1.0f);

    run.s.tapNode("nextButton");
    ASSERT_TRUE(run.s.runUntilScene("LevelScene", 2.0));
    run.s.runUntilSettled();
    EXPECT_EQ(whichLevel, 3);
    EXPECT_EQ(run.s.page(), 3);
}

// ---- As built ----------------------------------------------------------------------------

// clang-format off
const built::Table kBuilt = {"Level3", &Level3::createScene, 2,
     {"v3_material.png", 5, 10, Vec2{900, 564.5f}, "Watch from \nhere"}, {
        {"threadLine", "v3_thread_use_line.png", {193, 368}, {0, 1}, 0, {0, 0.5f}},
        {"thread", "v3_thread_use.png", kParked},
        {"lightBeam", "v3_red_line.png", {202, 472}, {0, 1}, 2, {0, 0.5f}},
        {"eye", "eye.png", {900, 472}, {0, 0}, 2},
        {"cds[0]", "v3_cd_use.png", {410, 477}, {0, 1}, 1},
        {"cdTops[0]", "v3_cd_use_upr.png", {410, 477}, {0, 1}, 3},
        {"cdReflections[0]", "v3_cd_1_reflection_candle.png", {410, 477}, {0, 1}, 3},
        {"firstClips[0][0]", "v3_clip_1_first_0.png", {435.5f, 359}, {0, 1}, 0},
        {"secondClips[0][0]", "v3_clip_2_down_0.png", {366, 419}, {0, 1}, 0},
        {"firstClips[0][1]", "v3_clip_1_first_1.png", {435.5f, 359}, {0, 1}, 4},
        {"secondClips[0][1]", "v3_clip_2_down_1.png", {364, 419}, {0, 1}, 4},
        {"cds[1]", "v3_cd_use.png", {585, 477}, {0, 1}, 1},
        {"cdTops[1]", "v3_cd_use_upr.png", {585, 477}, {0, 1}, 3},
        {"cdReflections[1]", "v3_cd_2_reflection_candle.png", {585, 477}, {0, 1}, 3},
        {"firstClips[1][0]", "v3_clip_1_first_0.png", {618.5f, 359}, {0, 1}, 0},
        {"secondClips[1][0]", "v3_clip_2_down_0.png", {538, 419}, {0, 1}, 0},
        {"firstClips[1][1]", "v3_clip_1_first_1.png", {618.5f, 359}, {0, 1}, 4},
        {"secondClips[1][1]", "v3_clip_2_down_1.png", {538, 419}, {0, 1}, 4},
        {"cds[2]", "v3_cd_use.png", {760, 477}, {0, 1}, 1},
        {"cdTops[2]", "v3_cd_use_upr.png", {760, 477}, {0, 1}, 3},
        {"cdReflections[2]", "v3_cd_3_reflection_candle.png", {760, 477}, {0, 1}, 3},
        {"firstClips[2][0]", "v3_clip_1_first_0.png", {783.5f, 359}, {0, 1}, 0},
        {"secondClips[2][0]", "v3_clip_2_down_0.png", {711, 419}, {0, 1}, 0},
        {"firstClips[2][1]", "v3_clip_1_first_1.png", {783.5f, 359}, {0, 1}, 4},
        {"secondClips[2][1]", "v3_clip_2_down_1.png", {711, 419}, {0, 1}, 4},
        {"dragCd", "v3_cd_use.png", kParked},
        {"dragFirstClip", "v3_clip_1_first_up_touch.png", kParked},
        {"dragSecondClip", "v3_clip_2_back_touch.png", kParked},
        {"candle", "v3_candle_use.png", kParked, {1, 1}, 2},
        {"candleFire", "v3_candle_use_fire_1.png", {196.5f, 417}, {0, 1}, 1},
        {"lighter", "v2_lighter_use.png", kParked, {1, 1}, 3, {0.25f, 0.25f}},
        {"lighterFire", "v2_lighter_use_fire_1.png", {105, 70}, {1, 1}, 0, {0.5f, 0.5f}, 0, "lighter"},
    }};
// clang-format on

TEST(Level3Build, EveryOwnNodeAndTheOrderOfEqualZOrders) {
    built::expectOwnNodes(kBuilt);
}

TEST(Level3Build, TheShellNodesTheLevelPlaces) {
    built::expectShellPlaces(kBuilt);
}

}  // namespace
