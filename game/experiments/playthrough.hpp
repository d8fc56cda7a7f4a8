// A scripted playthrough of an experiment as data: how the run opens (the banner state,
// when the materials card's close is tapped and how long the gate then stays shut) and
// the moves, one row each, that a player makes from there to the closing card. The
// playthrough driver (tests/support/playthrough_driver.hpp) performs the rows for the
// tests, the soak and the benchmarks; points are the experiment layer's own.
#pragma once

#include <span>

#include "engine/geometry.hpp"

namespace Experiments {

// How a playthrough opens.
struct Opening {
    bool banner = true;   // the banner shift applies (BannerAdsLoad)
    double before = 0.0;  // seconds before the materials card's close is tapped
    double gate = 0.0;    // seconds the gate then stays shut
};

// One move of a playthrough.
struct Move {
    enum class Kind {
        Drag,   // from the centre of `node` (or from `from`) until the finger is at `to`
        Tap,    // the centre of `node`, or `to` when no node is named
        TapAt,  // the position (anchor point) of `node`
    };
    Kind kind = Kind::Drag;
    int step = -1;               // the step it is made at (-1: not checked)
    const char* node = nullptr;  // what is touched, by member name
    engine::Vec2 to{};           // where the finger lets go (a drag) or taps
    int after = -1;              // the step once the move has taken (-1: not checked)
    double wait = 0.0;           // game seconds waited after it
    engine::Vec2 from{};         // a drag's start when no node is named
    bool hasVia = false;         // a drag goes through `via` first
    engine::Vec2 via{};
    // A heap of nodes named "<array>[i]": pick `node` where no lower-numbered one still
    // fully shown covers it.
    bool grabUncovered = false;
    // The drop point is the node "<toArray>[state[toIndexKey][toIndexAt]]" plus `to`.
    const char* toArray = nullptr;
    const char* toIndexKey = nullptr;
    int toIndexAt = 0;
};

// A whole playthrough.
struct Playthrough {
    Opening opening;
    std::span<const Move> moves;
};

// Shorthands for the move tables.
constexpr Move drag(int step, const char* node, engine::Vec2 to, int after, double wait) {
    return {.kind = Move::Kind::Drag,
            .step = step,
            .node = node,
            .to = to,
            .after = after,
            .wait = wait};
}
constexpr Move dragVia(int step, const char* node, engine::Vec2 via, engine::Vec2 to, int after,
                       double wait) {
    return {.kind = Move::Kind::Drag,
            .step = step,
            .node = node,
            .to = to,
            .after = after,
            .wait = wait,
            .hasVia = true,
            .via = via};
}
constexpr Move tap(int step, const char* node, int after, double wait) {
    return {.kind = Move::Kind::Tap, .step = step, .node = node, .after = after, .wait = wait};
}
constexpr Move tapAt(int step, const char* node, int after, double wait) {
    return {.kind = Move::Kind::TapAt, .step = step, .node = node, .after = after, .wait = wait};
}

}  // namespace Experiments
