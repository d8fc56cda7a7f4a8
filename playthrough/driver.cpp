// The playthrough driver: moves made as touches on the session, one frame after each.
#include "playthrough/driver.hpp"

#include "app/globals.hpp"
#include "engine/director.hpp"
#include "experiments/registry.hpp"
#include "root/scene_factory.hpp"

namespace playthrough {

namespace {

// "balls[3]" → ("balls", 3); a name without an index gives −1.
std::pair<std::string, int> splitIndex(const std::string& name) {
    const std::size_t open = name.find('[');
    if (open == std::string::npos || name.back() != ']') return {name, -1};
    // std::stoi stops at the first character that is not a digit, so the remainder "3]" reads as 3
    // without cutting off the bracket.
    return {name.substr(0, open), std::stoi(name.substr(open + 1))};
}

// The inverse of splitIndex: ("balls", 3) gives "balls[3]", the form in which node() is asked for
// an array member.
std::string indexed(const std::string& base, int i) {
    return base + "[" + std::to_string(i) + "]";
}

}  // namespace

// The session is held by reference, so it must outlive the driver; the clock is the driver's own.
Driver::Driver(host::GameSession& game, Clock clock) : game_(game), clock_(std::move(clock)) {}

// ---- Looking ---------------------------------------------------------------------------

nlohmann::json Driver::state() const {
    // Without a running layer the caller gets this empty object, and step() then finds no "step"
    // in it and gives −1.
    nlohmann::json state = nlohmann::json::object();
    if (engine::Layer* l = game_.layer()) l->describeState(state);
    return state;
}

int Driver::step() const {
    const nlohmann::json s = state();
    return s.contains("step") ? s["step"].get<int>() : -1;
}

bool Driver::gateOpen() const {
    return game_.director().eventDispatcher().isEnabled();
}

Vec2 Driver::win(Vec2 layerPoint) const {
    engine::Layer* l = game_.layer();
    return l ? l->convertToWorldSpace(layerPoint) : layerPoint;
}

Vec2 Driver::centre(const std::string& name) const {
    engine::Node* n = node(name);
    if (!n) return {};
    const engine::Rect box = n->getBoundingBox();
    return {box.midX(), box.midY()};
}

// ---- Touches and time ------------------------------------------------------------------

void Driver::down(Vec2 p) {
    // The point is converted at each touch, with the layer's transform as it is at that moment, so
    // a layer that shifts between two touches is followed.
    p = win(p);
    game_.touchDown(p.x, p.y);
    frame();
}

void Driver::move(Vec2 p) {
    p = win(p);
    game_.touchMove(p.x, p.y);
    frame();
}

void Driver::up(Vec2 p) {
    p = win(p);
    game_.touchUp(p.x, p.y);
    frame();
}

void Driver::glide(Vec2 from, Vec2 to, int n) {
    // i starts at 1 because the finger is already at `from`; the last factor is n/n, which ends
    // the glide on `to`. From x 0 to 40 with n = 4 the moves go to 10, 20, 30 and 40.
    for (int i = 1; i <= n; ++i)
        move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
}

void Driver::frame() {
    // Each of the two callbacks is tested by itself, so a clock may replace the frame step and
    // leave the waiting to the session, or the reverse.
    if (clock_.frame) {
        clock_.frame();
    } else {
        game_.runFrames(1);
    }
}

void Driver::wait(double seconds) {
    if (clock_.wait) {
        clock_.wait(seconds);
    } else {
        game_.wait(seconds);
    }
}

// ---- Moves -----------------------------------------------------------------------------

Vec2 Driver::uncoveredPoint(const std::string& name) const {
    // Siblings with a lower index are taken to lie over this one. A name without an index has −1,
    // so nothing is tested against it and the first candidate, the middle of its box, is returned.
    const auto [base, index] = splitIndex(name);
    const engine::Rect box = node(name)->getBoundingBox();
    // Candidates spread from the middle row outwards, so the grab stays as central as the covering
    // allows. In a box 100 wide and 40 high the middle row is tried at x 50, 70, 30, 85 and 15,
    // then the rows 2 above and 2 below it.
    for (float fy = 0.0f; fy < 0.45f; fy += 0.05f) {
        for (float fx : {0.5f, 0.7f, 0.3f, 0.85f, 0.15f}) {
            for (float sy : {1.0f, -1.0f}) {
                const Vec2 p{box.minX() + fx * box.size.width,
                             box.midY() + sy * fy * box.size.height};
                bool covered = false;
                for (int j = 0; j < index; ++j) {
                    const engine::Node* other = node(indexed(base, j));
                    // A sibling covers the point only at full opacity; a missing or partly faded
                    // one is ignored.
                    covered |= other && other->getOpacity() == 255 &&
                               other->getBoundingBox().containsPoint(p);
                }
                if (!covered) return p;
            }
        }
    }
    // With all candidates covered, the node's own position is the fallback.
    return node(name)->getPosition();
}

Vec2 Driver::startOf(const Move& m) const {
    // A move without a node carries its points itself: a drag starts at `from`, while a tap has
    // just the one point, `to`.
    if (!m.node) return m.kind == Move::Kind::Drag ? m.from : m.to;
    if (m.kind == Move::Kind::TapAt) return node(m.node)->getPosition();
    return m.grabUncovered ? uncoveredPoint(m.node) : centre(m.node);
}

Vec2 Driver::endOf(const Move& m) const {
    if (m.kind != Move::Kind::Drag) return startOf(m);
    if (!m.toArray) return m.to;
    // The target's index is looked up in the live state, since it may depend on how the game has
    // gone so far. If the entry holds 3 and toArray is "balls", the finger goes to the position of
    // "balls[3]", and m.to serves as an offset from it.
    const int i = state()[m.toIndexKey][static_cast<std::size_t>(m.toIndexAt)].get<int>();
    const engine::Node* target = node(indexed(m.toArray, i));
    return target ? target->getPosition() + m.to : m.to;
}

bool Driver::perform(const Move& m, std::string& why, const Watch& watch) {
    const std::string what = std::string(m.node ? m.node : "a point") + " at step " +
                             std::to_string(m.step >= 0 ? m.step : step());
    // The comma expression stores the reason in `why` and then returns false. These checks come
    // before the first touch, so a refused move leaves the game untouched.
    if (m.node && !node(m.node)) return why = "no node " + std::string(m.node), false;
    if (m.step >= 0 && step() != m.step) {
        return why = what + ": the step is " + std::to_string(step()), false;
    }
    if (!gateOpen()) return why = what + ": the gate is shut", false;
    const Vec2 start = startOf(m);
    if (m.kind == Move::Kind::Drag) {
        // The end is worked out before the touch-down, from the state and positions the pick-up
        // has not yet changed.
        const Vec2 end = endOf(m);
        const int before = step();
        down(start);
        if (watch.pickedUp) watch.pickedUp();
        Vec2 from = start;
        bool first = true;
        // One leg of the drag in ten moves, returning the point reached. It reads `from` by
        // reference, so assigning the via point to `from` makes the second leg start there.
        auto glideTo = [&](Vec2 to, bool watchDrop) {
            Vec2 at = from;
            for (int i = 1; i <= 10; ++i) {
                at = from + (to - from) * (static_cast<float>(i) / 10.0f);
                move(at);
                if (first && watch.moved) watch.moved();
                first = false;
                // The step is compared after each move of the final leg, and the flag makes
                // `dropped` fire once. With liftAtDrop the leg ends here: a drop counted on the
                // seventh move lifts the finger 70 % of the way along.
                if (watchDrop && !tookBeforeLift_ && step() != before) {
                    tookBeforeLift_ = true;
                    if (watch.dropped) watch.dropped();
                    if (watch.liftAtDrop) return at;
                }
            }
            return at;
        };
        tookBeforeLift_ = false;
        if (m.hasVia) {
            from = glideTo(m.via, false);
            if (watch.atVia) watch.atVia();
        }
        const Vec2 lift = glideTo(end, true);
        if (watch.beforeLift) watch.beforeLift();
        up(watch.liftAtDrop ? lift : end);
    } else {
        down(start);
        if (watch.pickedUp) watch.pickedUp();
        up(start);
    }
    if (m.after >= 0 && step() != m.after) {
        return why = what + ": the step after is " + std::to_string(step()) + ", not " +
                     std::to_string(m.after),
               false;
    }
    // Called before the wait, so the watcher sees the state right after the lift.
    if (watch.done) watch.done();
    if (!watch.skipWait) wait(m.wait);
    return true;
}

// Neither the node nor the gate is checked here as perform() does, so the caller must name an
// existing node and have the gate open for the miss to mean anything.
bool Driver::tryMiss(const Move& m, std::string& why, Vec2 off, int steps, const Watch& watch) {
    const int before = step();
    const Vec2 start = startOf(m);
    down(start);
    if (watch.pickedUp) watch.pickedUp();
    glide(start, start + off, steps);
    if (watch.beforeLift) watch.beforeLift();
    up(start + off);
    if (step() != before) {
        why = "a miss at step " + std::to_string(before) + " moved on to " + std::to_string(step());
        return false;
    }
    return true;
}

// ---- Whole playthroughs ----------------------------------------------------------------

bool Driver::enter(int level, bool banner) {
    const Experiments::Experiment& e = Experiments::at(level);
    if (banner) BannerAdsLoad = e.playthrough.opening.banner;
    whichLevel = level;
    game_.director().replaceScene(createActivityScene(level));
    const std::string name = e.shell.className;
    // At most 600 frames are given to the change of scene; the class name tells the new layer from
    // the one still running. The loop can also end by running out, hence the second check below
    // it.
    for (int i = 0; i < 600; ++i) {
        engine::Layer* l = game_.layer();
        if (l && l->className() == name) break;
        frame();
    }
    engine::Layer* l = game_.layer();
    if (!l || l->className() != name) return false;
    frame();
    return true;
}

void Driver::open(const Experiments::Opening& opening) {
    wait(opening.before);
    tap(centre("materialsClose"));
    wait(opening.gate);
}

bool Driver::play(int level, std::string& why, int moves) {
    const Experiments::Experiment& e = Experiments::at(level);
    open(e.playthrough.opening);
    const auto& list = e.playthrough.moves;
    const std::size_t n = moves < 0 ? list.size() : static_cast<std::size_t>(moves);
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        if (!perform(list[i], why)) return why = std::string(e.shell.className) + ": " + why, false;
    }
    // A shortened run ends here, as the closing card is not due yet: 5 moves of a list of 12
    // return true at this point, while 12 or more go on to the buttons.
    if (n < list.size()) return true;
    if (!closingButtonsShow()) {
        why = std::string(e.shell.className) + ": no closing buttons at step " +
              std::to_string(step());
        return false;
    }
    return true;
}

bool Driver::closingButtonsShow() const {
    const engine::Node* next = node("nextButton");
    const engine::Node* restart = node("restartButton");
    // The buttons count as shown at practically full scale, so one that is still growing does not
    // pass.
    return next && restart && next->getScaleX() > 0.99f && restart->getScaleX() > 0.99f;
}

}  // namespace playthrough
