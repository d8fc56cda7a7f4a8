// The one playthrough driver: it performs an experiment's moves (game/experiments/
// playthrough.hpp) on a running game, tries misses, and plays a registered experiment's
// whole playthrough from its materials card to its closing buttons. The tests, the soak
// and the benchmarks all play through it. Points are the experiment layer's own,
// converted to window points through the layer (experiments scale and shift it).
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/geometry.hpp"
#include "engine/node.hpp"
#include "experiments/playthrough.hpp"
#include "host/session.hpp"

namespace playthrough {

using engine::Vec2;
using Experiments::Move;

// How the driver steps the game: one frame, and frames for some game seconds. Left empty,
// the session's own stepping is used.
struct Clock {
    std::function<void()> frame;
    std::function<void(double)> wait;
};

// What a test looks at during a move (each call optional).
struct Watch {
    std::function<void()> pickedUp = {};    // right after the touch-down
    std::function<void()> moved = {};       // after a drag's first move
    std::function<void()> atVia = {};       // when a drag has reached its `via`
    std::function<void()> dropped = {};     // when the drop has counted, the finger still down
    std::function<void()> beforeLift = {};  // the finger at the end, about to lift
    std::function<void()> done = {};        // once the touch has ended and the step is checked
    bool liftAtDrop = false;
    bool skipWait = false;  // the move's wait is left to the caller, who times what follows // the
                            // finger lets go where the drop counted
};

class Driver {
  public:
    explicit Driver(host::GameSession& game, Clock clock = {});

    // ---- Looking -------------------------------------------------------------------------
    // The node with this member name in the newest scene, or null.
    engine::Node* node(const std::string& name) const { return game_.node(name); }
    // The running layer's own state, and the experiment's step (−1 without one).
    nlohmann::json state() const;
    int step() const;
    bool gateOpen() const;
    // The window point of a layer point, and the layer point at the centre of a node's box.
    Vec2 win(Vec2 layerPoint) const;
    Vec2 centre(const std::string& name) const;

    // ---- Touches and time (one frame after each touch) -----------------------------------
    void down(Vec2 p);
    void move(Vec2 p);
    void up(Vec2 p);
    void tap(Vec2 p) { down(p), up(p); }
    // Moves in n even steps from `from` to `to`.
    void glide(Vec2 from, Vec2 to, int n = 10);
    void frame();
    void wait(double seconds);

    // ---- Moves ---------------------------------------------------------------------------
    // Where a move's touch starts, and where its finger lets go.
    Vec2 startOf(const Move& m) const;
    Vec2 endOf(const Move& m) const;
    // Makes the move and waits its wait; false, with the reason in `why`, when its node is
    // missing, the step before or after is not the move's, or the gate is shut.
    bool perform(const Move& m, std::string& why, const Watch& watch = {});
    // True when the last drag's drop had counted before the finger lifted.
    bool tookBeforeLift() const { return tookBeforeLift_; }
    // Picks up what the move touches, wanders `off` away from its start in `steps` steps
    // and lets go (calling the watch's pickedUp and beforeLift); false when the step changed.
    bool tryMiss(const Move& m, std::string& why, Vec2 off = {40, 60}, int steps = 4,
                 const Watch& watch = {});

    // ---- Whole playthroughs of registered experiments -------------------------------------
    // Builds experiment `level` in place of the running screen, as the loading screen does
    // (with its playthrough's banner state, unless `banner` is false: then the game's own),
    // and waits until it has entered.
    bool enter(int level, bool banner = true);
    // Waits, taps the materials card's close and waits for the gate, as the opening says.
    void open(const Experiments::Opening& opening);
    // Plays experiment `level` from its materials card: every move of its playthrough (or
    // the first `moves`), and then expects the closing card's buttons.
    bool play(int level, std::string& why, int moves = -1);
    // True when the closing card's restart and next buttons show.
    bool closingButtonsShow() const;

  private:
    Vec2 uncoveredPoint(const std::string& name) const;

    host::GameSession& game_;
    Clock clock_;
    bool tookBeforeLift_ = false;
};

}  // namespace playthrough
