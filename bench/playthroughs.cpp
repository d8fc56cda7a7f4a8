// The move lists of the seven experiments, the one player that walks them, and the quiz
// run. Points are the layer's own (converted to window points through the layer, since
// experiments scale and shift it); waits are game seconds after a move, long enough for
// the gate to open and the hand to show the next thing.
#include "playthroughs.hpp"

#include <array>
#include <vector>

#include "app/globals.hpp"
#include "app/scene_factory.hpp"
#include "quiz/question_answer_view.hpp"

namespace bench {

namespace {

enum class Op {
    Drag,    // from the centre of `node` (or from `from`) to `to`, through `via` if set
    Tap,     // the centre of `node`, or `to` when no node is named
    TapPos,  // the position (anchor point) of `node`
    Call,    // a move of its own
    Wait,
};

struct Move {
    Op op = Op::Wait;
    std::string node = {};
    Vec2 from{};
    Vec2 to{};
    Vec2 via{};
    bool hasVia = false;
    int repeat = 1;
    double wait = 0.0;
    void (*call)(GameRun&) = nullptr;
};

// How a level starts: the banner state the tests use, whether the materials card's
// close is tapped after 0.6 s, and how long the gate then stays closed.
struct Opening {
    bool banner;
    double before;
    double gate;
};

std::string icon(int i) {
    return "trayIcons[" + std::to_string(i) + "]";
}

// Moves in n even steps from `from` to `to`, in layer points.
void glide(GameRun& run, Vec2 from, Vec2 to, int n = 10) {
    for (int i = 1; i <= n; ++i)
        run.move(run.win(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n))));
}

// ---- Level1's own moves ------------------------------------------------------------------

std::string ball(int i) {
    return "balls[" + std::to_string(i) + "]";
}

// A point of ball i's box that no lower-numbered ball still in the heap covers.
Vec2 grabPoint(GameRun& run, int i) {
    const engine::Rect box = run.node(ball(i))->getBoundingBox();
    for (float fy = 0.0f; fy < 0.45f; fy += 0.05f) {
        for (float fx : {0.5f, 0.7f, 0.3f, 0.85f, 0.15f}) {
            for (float sy : {1.0f, -1.0f}) {
                const Vec2 p{box.minX() + fx * box.size.width,
                             box.midY() + sy * fy * box.size.height};
                bool covered = false;
                for (int j = 0; j < i; ++j) {
                    engine::Node* other = run.node(ball(j));
                    covered |=
                        other->getOpacity() == 255 && other->getBoundingBox().containsPoint(p);
                }
                if (!covered) return p;
            }
        }
    }
    return run.node(ball(i))->getPosition();
}

// The seven small balls, last to first, each onto its own spot (the probe is 35 above
// the finger).
void placeSmallBalls(GameRun& run) {
    for (int i = 6; i >= 0; --i) {
        const Vec2 from = grabPoint(run, i);
        const int spot = run.state()["spotOrder"][static_cast<std::size_t>(i)].get<int>();
        const Vec2 to =
            run.node("spots[" + std::to_string(spot) + "]")->getPosition() - Vec2{0, 35};
        run.down(run.win(from));
        glide(run, from, to);
        run.up(run.win(to));
    }
}

// ---- The move lists ----------------------------------------------------------------------

Move drag(std::string node, Vec2 to, double wait) {
    return {.op = Op::Drag, .node = std::move(node), .to = to, .wait = wait};
}
Move dragVia(std::string node, Vec2 via, Vec2 to, double wait) {
    return {.op = Op::Drag,
            .node = std::move(node),
            .to = to,
            .via = via,
            .hasVia = true,
            .wait = wait};
}
Move tap(std::string node, double wait, int repeat = 1) {
    return {.op = Op::Tap, .node = std::move(node), .repeat = repeat, .wait = wait};
}

const std::array<Opening, kExperiments> kOpenings = {{
    {.banner = true, .before = 0.0, .gate = 9.05},
    {.banner = false, .before = 0.0, .gate = 8.05},
    {.banner = false, .before = 0.0, .gate = 6.05},
    {.banner = true, .before = 0.0, .gate = 5.05},
    {.banner = true, .before = 0.0, .gate = 6.55},
    {.banner = true, .before = 0.6, .gate = 9.05},
    {.banner = true, .before = 0.6, .gate = 7.55},
}};

const std::vector<Move>& movesOf(int level) {
    static const std::array<std::vector<Move>, kExperiments> kMoves = {{
        // Level1: static electricity.
        {drag(icon(0), {246, 482}, 2.05),
         drag(icon(1), {500, 482}, 0.55),
         drag("ball", {500, 482}, 0.55),
         tap("foil", 0.55, 4),
         tap("foil", 5.55),
         drag(icon(2), {512, 492}, 2.55),
         tap("hand", 1.55, 3),
         tap("hand", 3.55),
         drag(icon(3), {512, 492}, 3.55),
         drag(icon(4), {150, 560}, 0.55),
         drag("blocks[0]", {700, 625}, 0.55),
         drag("blocks[1]", {326, 625}, 0.55),
         drag("blocks[2]", {750, 317}, 0.55),
         drag("blocks[3]", {272.5f, 317}, 3.55),
         drag(icon(5), {512, 500}, 3.55),
         drag(icon(6), {512, 492}, 12.05),
         drag("foilBall", {512, 457}, 2.55),
         tap("backPanel", 1.2, 4),
         tap("backPanel", 2.55),
         drag("foilBall", {120, 447}, 0.55),
         drag("sheet", {900, 465}, 3.55),
         {.op = Op::Call, .wait = 2.55, .call = &placeSmallBalls},
         drag("sheet", {512, 465}, 3.55),
         {.op = Op::TapPos, .node = "spots[0]", .repeat = 10, .wait = 1.6},
         {.op = Op::TapPos, .node = "spots[0]", .wait = 21.2}},
        // Level2: the Curie point.
        {drag(icon(0), {512, 330}, 3.05), drag(icon(1), {678, 468.5f}, 8.05),
         drag(icon(2), {494, 514.5f}, 3.05), tap(icon(3), 5.05),
         drag("copperWire", {512, 170}, 13.05), drag("coinWithWire", {340.5f, 642}, 4.05),
         drag(icon(4), {635.5f, 414}, 4.55), drag(icon(5), {579.5f, 425}, 8.55),
         drag(icon(6), {527, 383.5f}, 0.55), drag(icon(7), {394, 308}, 33.2)},
        // Level3: light travels in straight lines.
        {drag(icon(0), {193, 368}, 7.05),
         drag(icon(1), {410, 477}, 0.55),
         drag(icon(1), {585, 477}, 0.55),
         drag(icon(1), {760, 477}, 5.55),
         drag(icon(2), {435.5f, 359}, 0.55),
         drag(icon(2), {618.5f, 359}, 0.55),
         drag(icon(2), {783.5f, 359}, 0.55),
         drag(icon(2), {366, 419}, 0.55),
         drag(icon(2), {538, 419}, 0.55),
         drag(icon(2), {711, 419}, 4.05),
         drag(icon(3), {196, 417.5f}, 2.05),
         drag(icon(4), {62.65f, 363.6f}, 18.2),
         {.op = Op::TapPos, .node = "cds[1]", .wait = 20.2}},
        // Level4: gravity against magnetism.
        {drag(icon(0), {395.5f, 463}, 4.05), drag(icon(1), {423, 460}, 6.05),
         drag(icon(2), {555.5f, 418}, 3.05), tap(icon(3), 3.05),
         drag("popupMagnet1", {512, 419}, 0.55), drag("popupMagnet2", {512, 496}, 6.05),
         drag("tapePanel", {512, 400}, 8.05), drag("tapedMagnet", {520, 626}, 2.55),
         tap("nailWithString", 10.05), drag(icon(4), {548, 255.5f}, 16.05),
         dragVia(icon(5), {520, 580}, {610, 655}, 20.2)},
        // Level5: refraction of light.
        {dragVia(icon(0), {620, 410}, {620, 260}, 2.55),
         tap(icon(1), 11.55),
         dragVia(icon(2), {379, 585.5f}, {239, 665.5f}, 0.55),
         {.op = Op::TapPos, .node = "hand", .wait = 32.2}},
        // Level6: transfer of kinetic energy; the ball rides 50 above the finger.
        {drag(icon(0), {200, 390}, 5.05),
         drag(icon(1), {600, 420}, 7.1),
         {.op = Op::Drag, .from = {185, 450}, .to = {225, 450}, .wait = 25.5}},
        // Level7: the homopolar motor.
        {drag(icon(0), {512, 291}, 3.05), drag(icon(1), {506, 359}, 3.55),
         drag(icon(2), {506, 503.5f}, 2.05), tap(icon(3), 3.25),
         drag("copperWire", {667.5f, 351}, 19.05), drag("wireUp", {506, 600}, 25.2)},
    }};
    return kMoves[static_cast<std::size_t>(level)];
}

bool perform(GameRun& run, const Move& m, std::string& why) {
    if (!m.node.empty() && !run.node(m.node)) {
        why = "no node " + m.node;
        return false;
    }
    for (int k = 0; k < m.repeat; ++k) {
        switch (m.op) {
            case Op::Drag: {
                const Vec2 start = m.node.empty() ? m.from : run.boxCentre(m.node);
                run.down(run.win(start));
                Vec2 at = start;
                if (m.hasVia) glide(run, at, m.via), at = m.via;
                glide(run, at, m.to);
                run.up(run.win(m.to));
                break;
            }
            case Op::Tap:
                run.tap(run.win(m.node.empty() ? m.to : run.boxCentre(m.node)));
                break;
            case Op::TapPos:
                run.tap(run.win(run.node(m.node)->getPosition()));
                break;
            case Op::Call:
                m.call(run);
                break;
            case Op::Wait:
                break;
        }
        run.wait(m.wait);
    }
    return true;
}

bool closingButtonsShow(GameRun& run) {
    engine::Node* next = run.node("nextButton");
    engine::Node* restart = run.node("restartButton");
    return next && restart && next->getScaleX() > 0.99f && restart->getScaleX() > 0.99f;
}

}  // namespace

std::string experimentClass(int level) {
    return "Level" + std::to_string(level + 1);
}

bool enterExperiment(GameRun& run, int level) {
    const Opening& o = kOpenings[static_cast<std::size_t>(level)];
    BannerAdsLoad = o.banner;
    whichLevel = level;
    engine::Director& director = run.director();
    director.replaceScene(createActivityScene(level));
    if (!run.runUntilScene(experimentClass(level))) return false;
    run.frame();
    return true;
}

bool playExperiment(GameRun& run, int level, std::string& why, int moves) {
    const Opening& o = kOpenings[static_cast<std::size_t>(level)];
    run.wait(o.before);
    run.tapNode("materialsClose");
    run.wait(o.gate);
    const std::vector<Move>& list = movesOf(level);
    const std::size_t n = moves < 0 ? list.size() : static_cast<std::size_t>(moves);
    for (std::size_t i = 0; i < n && i < list.size(); ++i)
        if (!perform(run, list[i], why)) return false;
    if (n < list.size()) return true;
    if (!closingButtonsShow(run)) {
        why = experimentClass(level) + ": no closing buttons at step " + std::to_string(run.step());
        return false;
    }
    return true;
}

bool enterQuiz(GameRun& run) {
    whichLevel = 7;
    engine::Director& director = run.director();
    director.replaceScene(Question_Answer_View::createScene());
    if (!run.runUntilScene("Question_Answer_View")) return false;
    run.wait(1.05);
    return run.gateOpen();
}

bool playQuiz(GameRun& run, int rightAnswers, std::string& why) {
    for (int q = 0; q < rightAnswers; ++q) {
        if (q == 1) {
            // The lifeline: its popup, then continue.
            run.tapNode("fiftyFiftyButton");
            run.wait(0.25);
            run.tapNode("continueButton");
            run.wait(1.05);
        }
        const int position = run.state()["questionPosition"].get<int>();
        run.tapNode("answerButton1");
        run.wait(1.3);
        if (run.state()["questionPosition"].get<int>() == position) {
            why = "quiz: question " + std::to_string(position) + " did not move on";
            return false;
        }
    }
    run.tapNode("answerButton3");
    run.wait(2.1);
    if (!run.node("replayButton")) {
        why = "quiz: no failure card after a wrong answer";
        return false;
    }
    return true;
}

}  // namespace bench
