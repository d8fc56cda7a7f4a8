// The Level4 and Level5 tests' run: the shared experiment run, plus the registered moves
// made through the playthrough driver and checked on the way (held nodes following the
// finger, the drop counting before the finger lifts),
// misses tried from a table, the hand and the gate after a success, and sounds expected
// at a delay after a moment.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "experiments/playthrough.hpp"
#include "game_fixture.hpp"
#include "playthrough/driver.hpp"

namespace guided {

using fixture::kParked;
using fixture::Vec2;

// A node that follows the finger at this object offset while it is in hand.
struct Held {
    std::string node;
    Vec2 offset{};
};

// A missed drop at `step`: `from` is picked up and let go short of the target; then each
// object is at `back` with its z-order, `shown` (the icon or popup picture that gave the
// object, if any) is available again, and the hand is on `shown` or at `hand`.
struct Miss {
    struct Object {
        std::string node;
        int z;
    };
    int step;
    std::string from;
    std::vector<Object> objects;
    Vec2 back;
    std::string shown;
    std::optional<Vec2> hand;
};

class LevelRun : public fixture::ExperimentRun {
  public:
    // Builds the experiment with whichLevel = index, as the loading screen would.
    LevelRun(Factory factory, int index, const std::string& className, bool banner = true)
        : fixture::ExperimentRun(std::move(factory), index, className, banner) {}

    playthrough::Driver driver{s.game()};

    // ---- Gestures, through the playthrough driver ------------------------------------------
    // Makes the registered drag `m`: picks up its node at its centre and drags it until the
    // finger is at its `to` (through its `via` first, where the drop must not count yet);
    // the drop must count before the finger lifts. While in hand each held node follows the
    // finger at its offset, though at the pick-up it stands on the touch point itself.
    // `clicks` is the number of clicks from the pick-up to the success. Returns the time of
    // the success; the move's wait is left to the test.
    double dragTo(const Experiments::Move& m, const std::vector<Held>& held, int clicks = 1) {
        const int clicks0 = heard("button_common.mp3");
        const Vec2 start = centre(m.node);
        const Vec2 nudge = start + ((m.hasVia ? m.via : m.to) - start) * 0.1f;
        double success = -1.0;
        const playthrough::Watch watch{.pickedUp =
                                           [&] {
                                               for (const Held& h : held) {
                                                   EXPECT_AT(pos(h.node), start);
                                                   EXPECT_EQ(z(h.node), 200) << h.node;
                                               }
                                           },
                                       .moved =
                                           [&] {
                                               for (const Held& h : held)
                                                   EXPECT_AT(pos(h.node), nudge + h.offset);
                                           },
                                       .atVia =
                                           [&] {
                                               EXPECT_EQ(step(), m.step)
                                                   << "the finger on the circle is not the probe";
                                               for (const Held& h : held)
                                                   EXPECT_AT(pos(h.node), m.via + h.offset);
                                           },
                                       .dropped = [&] { success = now(); },
                                       .skipWait = true};
        std::string why;
        EXPECT_TRUE(driver.perform(m, why, watch)) << why;
        EXPECT_GE(success, 0.0) << "the drop of " << m.node << " counts during the drag";
        EXPECT_EQ(heard("button_common.mp3"), clicks0 + clicks) << "clicks dragging " << m.node;
        return success;
    }
    // Makes the registered tap `m`; returns the time of the touch.
    double tapOn(const Experiments::Move& m) {
        double t = -1.0;
        std::string why;
        EXPECT_TRUE(driver.perform(m, why, {.pickedUp = [&] { t = now(); }, .skipWait = true}))
            << why;
        return t;
    }
    // Taps a point; returns the time of the tap.
    double tapAt(Vec2 p) {
        down(p);
        const double t = now();
        up(p);
        return t;
    }
    // A tap that must change nothing: no click, the same step.
    void tapDoesNothing(Vec2 p) {
        const int clicks = heard("button_common.mp3"), step0 = step();
        tap(p);
        EXPECT_EQ(step(), step0);
        EXPECT_EQ(heard("button_common.mp3"), clicks);
    }
    // Tries a missed drop (see Miss).
    void tryMiss(const Miss& m) {
        SCOPED_TRACE("miss at step " + std::to_string(m.step) + " with " + m.from);
        const int clicks = heard("button_common.mp3");
        std::string why;
        EXPECT_TRUE(driver.tryMiss({.node = m.from.c_str()}, why, {40, 60}, 4,
                                   {.pickedUp =
                                        [&] {
                                            for (const Miss::Object& o : m.objects)
                                                EXPECT_EQ(z(o.node), 200) << o.node;
                                            if (!m.shown.empty()) {
                                                EXPECT_FALSE(node(m.shown)->isVisible());
                                            }
                                        }}))
            << why;
        EXPECT_EQ(step(), m.step);
        EXPECT_EQ(heard("button_common.mp3"), clicks + 2);
        for (const Miss::Object& o : m.objects) {
            EXPECT_AT(pos(o.node), m.back);
            EXPECT_EQ(z(o.node), o.z) << o.node;
        }
        if (!m.shown.empty()) {
            EXPECT_TRUE(node(m.shown)->isVisible());
            EXPECT_EQ(node(m.shown)->getOpacity(), 255);
        }
        EXPECT_AT(pos("hand"), m.hand.value_or(m.shown.empty() ? Vec2{} : pos(m.shown)));
        EXPECT_AT(pos("targetCircle"), kParked);
    }
    // Tries every miss of `table` at `step`.
    void tryMisses(const std::vector<Miss>& table, int at) {
        for (const Miss& m : table)
            if (m.step == at) tryMiss(m);
    }

    // ---- Time ----------------------------------------------------------------------------
    // After a success at t0: the hand stays parked until `handAfter` s and then shows
    // `hand`; the gate stays closed until `gate` s. Ends just after the later of both.
    void guide(double t0, double handAfter, Vec2 hand, double gate) {
        struct Mark {
            double at;
            int what;
        };
        std::vector<Mark> marks = {
            {handAfter - 0.05, 0}, {handAfter + 0.02, 1}, {gate - 0.05, 2}, {gate + 0.02, 3}};
        std::sort(marks.begin(), marks.end(),
                  [](const Mark& a, const Mark& b) { return a.at < b.at; });
        for (const Mark& m : marks) {
            until(t0 + m.at);
            SCOPED_TRACE("at " + std::to_string(m.at) + " s");
            switch (m.what) {
                case 0:
                    EXPECT_AT(pos("hand"), kParked);
                    break;
                case 1:
                    EXPECT_AT(pos("hand"), hand);
                    break;
                case 2:
                    EXPECT_FALSE(gateOpen());
                    break;
                case 3:
                    EXPECT_TRUE(gateOpen());
                    break;
            }
        }
    }
    // Expects `file` heard once more, `after` s after t0 (within a frame).
    void heardAfter(const std::string& file, double t0, double after, int nth = 0) {
        const std::vector<double> at = heardAt(file);
        ASSERT_GT(at.size(), static_cast<std::size_t>(nth)) << file;
        EXPECT_NEAR(at[static_cast<std::size_t>(nth)] - t0, after, 0.02) << file;
    }

    // Closes the materials card and waits until the gate has opened again, timed from the
    // touch on the close; returns the time of that touch.
    double closeMaterials(double gate) {
        const double t = tapAt(centre("materialsClose"));
        until(t + gate + 0.02);
        return t;
    }
};

}  // namespace guided
