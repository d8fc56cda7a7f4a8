// A seeded child at the controls of the real game, headless: taps, drags, quick double
// taps, long presses, two fingers at once, the back key, the app sent to the background
// and back, full-screen ads closed (or not) at random, the exit prompt answered, and now
// and then the process killed and started again on the same saved settings, and now and
// then a finger lost (the app sent to the background while it is down; no up ever comes).
// Every touch has a finger id of its own, as on a touch screen. Most touches
// go for what is on screen (buttons, tray icons, answers, the pointing hand and the
// target circle it leads to), the rest land anywhere. Every frame is checked by
// Invariants; the last actions are kept in the script's own syntax for a replay.
#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/globals.hpp"
#include "engine/ads.hpp"
#include "engine/director.hpp"
#include "files/settings_file.hpp"
#include "host/exit_prompt.hpp"
#include "host/session.hpp"
#include "invariants.hpp"
#include "playthrough/driver.hpp"
#include "scene_walk.hpp"

namespace soak {

// How a particular child plays: how often a move is the one the game asks for (following
// the pointing hand, browsing to a chosen experiment, going for an answer), the weights
// of the other moves, and in the quiz how often the answer gone for is the right one.
struct Temperament {
    double focus;
    double back;
    double rightAnswer;
    double tapTarget = 25;
    double tapAnywhere = 8;
    double doubleTap = 6;
    double drag = 10;
    double twoFingers = 6;
    double longPress = 3;
    double background = 0.8;
    double relaunch = 0.15;
    double idle = 8;
};

// One child per seed (seed modulo the table's size).
inline const Temperament kTemperaments[] = {
    {.focus = 0.30, .back = 1.5, .rightAnswer = 0.60},  // ordinary
    {.focus = 0.85, .back = 0.1, .rightAnswer = 0.97},  // careful: sees experiments through
    {.focus = 0.50, .back = 4.0, .rightAnswer = 0.50},  // impatient: back all the time
    {.focus = 0.70, .back = 0.3, .rightAnswer = 0.90},
    {.focus = 0.15, .back = 1.0, .rightAnswer = 0.30},   // wild: taps everywhere
    {.focus = 0.92, .back = 0.05, .rightAnswer = 0.99},  // scholar: long quiz runs
    {.focus = 0.60, .back = 0.6, .rightAnswer = 0.80},
    {.focus = 0.40, .back = 2.0, .rightAnswer = 0.70},
};

class Monkey {
  public:
    // The child of the seed's temperament, or of the one given; assets from assetDir
    // (empty: the build's).
    Monkey(std::uint32_t seed, std::filesystem::path dataDir,
           std::optional<Temperament> temperament = std::nullopt, std::string assetDir = {})
        : seed_(seed),
          random_(seed),
          dataDir_(std::move(dataDir)),
          assetDir_(std::move(assetDir)),
          temperament_(temperament.value_or(kTemperaments[seed % std::size(kTemperaments)])),
          checks_(dataDir_ / engine::kGameSettings) {
        using Mode = host::SimulatedAdNetwork::Mode;
        const Mode modes[] = {Mode::Fill, Mode::Fill, Mode::NoFill, Mode::Off};
        adMode_ = modes[(seed * 5) % 4];
        adLatency_ = 0.2 + 3.0 * uniform();
        launch();
    }

    // Plays until `seconds` of game time have passed; false as soon as a rule is broken.
    bool run(double seconds) {
        const auto limit = static_cast<unsigned long>(std::ceil(seconds / kFrameSeconds));
        while (ok() && frames_ < limit) act();
        return ok();
    }

    bool ok() const { return checks_.failure().empty() && started_; }
    std::string failure() const {
        std::ostringstream out;
        out << "seed " << seed_ << " at " << frames_ * kFrameSeconds << " s of game time";
        if (!started_) out << ": the game did not start";
        if (!checks_.failure().empty()) out << ": " << checks_.failure();
        out << "\nlast moves (script syntax, 'finger N' marks a second finger):\n";
        for (const std::string& line : recent_) out << "  " << line << "\n";
        return out.str();
    }
    const Coverage& coverage() const { return checks_.coverage(); }
    double gameSeconds() const { return frames_ * kFrameSeconds; }
    int relaunches() const { return relaunches_; }
    // Called after every frame (a test may disturb the heap there, say).
    void setAfterFrame(std::function<void(host::GameSession&)> hook) {
        afterFrame_ = std::move(hook);
    }
    // A digest of every move made so far, with the frames between them: the same seed
    // must give the same digest in every build.
    std::uint64_t digest() const { return digest_; }
    int adsClosed() const { return adsClosed_; }
    host::GameSession& game() { return *game_; }
    // The child's clock for the playthrough driver: each frame checked as in free play.
    playthrough::Clock clock() {
        return {.frame = [this] { frame(); }, .wait = [this](double s) { idle(s); }};
    }

  private:
    // ---- Process -----------------------------------------------------------------------
    void launch() {
        game_.reset();
        fingerDown_[0] = fingerDown_[1] = false;
        probing_ = false;
        resetGlobals();
        host::SessionOptions o;
        o.headless = true;
        o.seed = seed_ * 1000u + static_cast<std::uint32_t>(relaunches_);
        o.dataDir = dataDir_.string();
        o.assetDir = assetDir_;
        o.ads = adMode_;
        o.adLatency = adLatency_;
        game_ = std::make_unique<host::GameSession>(o);
        started_ = game_->start();
        if (!started_) return;
        if (relaunches_ > 0)
            checks_.relaunched(*game_);
        else
            checks_.afterFrame(*game_);
    }

    void relaunch(const char* why) {
        note(std::string("# ") + why + ": relaunch");
        ++relaunches_;
        launch();
    }

    // ---- Frames ------------------------------------------------------------------------
    void frame() {
        if (!ok()) return;
        const unsigned long claimsBefore = game_->director().eventDispatcher().claims();
        game_->runFrames(1);
        ++frames_;
        if (afterFrame_) afterFrame_(*game_);
        if (probing_) {
            probing_ = false;
            checks_.probed(*game_, game_->director().eventDispatcher().claims() > claimsBefore);
        }
        checks_.afterFrame(*game_);
        if (game_->quitRequested()) relaunch("quit chosen in the exit prompt");
    }
    void frames(int n) {
        for (int i = 0; i < n && ok(); ++i) frame();
    }
    void idle(double seconds) { frames(static_cast<int>(seconds / kFrameSeconds)); }

    // ---- Fingers -----------------------------------------------------------------------
    // `finger` is the child's first (0) or second (1) finger; each down gets a new id.
    void down(engine::Vec2 p, int finger = 0) {
        note("down", p, finger);
        probing_ = Invariants::probeFair(*game_, fingerDown_[1 - finger]);
        fingerId_[finger] = ++lastFingerId_;
        fingerDown_[finger] = true;
        game_->touchDown(p.x, p.y, fingerId_[finger]);
    }
    void move(engine::Vec2 p, int finger = 0) {
        note("move", p, finger);
        game_->touchMove(p.x, p.y, fingerId_[finger]);
    }
    void up(engine::Vec2 p, int finger = 0) {
        note("up", p, finger);
        fingerDown_[finger] = false;
        game_->touchUp(p.x, p.y, fingerId_[finger]);
    }
    // The finger's up will never come: the game must do without it.
    void lose(int finger = 0) {
        note(finger == 0 ? "# the finger is lost" : "# the second finger is lost");
        fingerDown_[finger] = false;
    }
    void tap(engine::Vec2 p, int finger = 0) {
        down(p, finger);
        frame();
        up(p, finger);
        frame();
    }
    // Down at a, n even moves to b, up at b, a frame after each.
    void glide(engine::Vec2 a, engine::Vec2 b, int n, int finger = 0) {
        down(a, finger);
        frame();
        for (int i = 1; i <= n; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(n);
            move(a + (b - a) * f, finger);
            frame();
        }
        up(b, finger);
        frame();
    }

    // ---- Choosing ----------------------------------------------------------------------
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    engine::Vec2 anywhere() {
        return {static_cast<float>(uniform() * kWindow.size.width),
                static_cast<float>(uniform() * kWindow.size.height)};
    }
    engine::Vec2 inside(const engine::Rect& r) {
        return {r.minX() + static_cast<float>(uniform()) * r.size.width,
                r.minY() + static_cast<float>(uniform()) * r.size.height};
    }
    // A point on something visible, chosen by attraction; anywhere when nothing shows.
    engine::Vec2 onSomething() {
        const std::vector<Target> targets = visibleTargets(game_->director().getRunningScene());
        int total = 0;
        for (const Target& t : targets) total += t.weight;
        if (total == 0) return anywhere();
        int pick = between(0, total - 1);
        for (const Target& t : targets) {
            if (pick < t.weight) {
                // Mostly near the middle, like a finger aiming at a button.
                engine::Rect r = t.box;
                if (uniform() < 0.7) {
                    r = {{r.minX() + r.size.width * 0.25f, r.minY() + r.size.height * 0.25f},
                         {r.size.width * 0.5f, r.size.height * 0.5f}};
                }
                return inside(r);
            }
            pick -= t.weight;
        }
        return anywhere();
    }
    std::string scene() const {
        engine::Layer* l = game_->layer();
        return l ? l->className() : "";
    }
    const engine::Node* named(const char* name) const {
        return findNode(game_->director().getRunningScene(), name);
    }

    // ---- Moves -------------------------------------------------------------------------
    void act() {
        engine::Director& d = game_->director();
        const engine::AdPlugin* ads = d.ads();
        const auto* prompt = dynamic_cast<const host::ExitPrompt*>(d.host());
        if (ads && !ads->showing().empty()) {
            onAd();
        } else if (prompt && prompt->isOpen()) {
            onPrompt();
        } else {
            play();
        }
        // A short pause between moves, now and then a longer one.
        idle(uniform() < 0.9 ? 0.6 * uniform() : 4.0 * uniform());
    }

    void onAd() {
        const double r = uniform();
        if (r < 0.45) {
            const engine::Vec2 p = inside({{944.0f, 688.0f}, {80.0f, 80.0f}});
            const bool closable = !game_->director().ads()->showing().empty();
            tap(p);
            if (closable && game_->director().ads()->showing().empty()) ++adsClosed_;
        } else if (r < 0.75) {
            tap(anywhere());
        } else if (r < 0.85) {
            back();
        } else if (r < 0.9) {
            toBackground();
        } else {
            idle(3.0 * uniform());
        }
    }

    void onPrompt() {
        const double r = uniform();
        if (r < 0.8)
            tap(inside(host::ExitPrompt::kStayButton));
        else if (r < 0.84)
            tap(inside(host::ExitPrompt::kQuitButton));
        else if (r < 0.92)
            back();
        else
            tap(anywhere());
    }

    void play() {
        if (uniform() < temperament_.focus) {
            guided();
            return;
        }
        const Temperament& t = temperament_;
        const double weights[] = {t.tapTarget,  t.tapAnywhere, t.doubleTap, t.drag,
                                  t.twoFingers, t.longPress,   t.back,      t.background,
                                  t.relaunch,   t.idle};
        std::discrete_distribution<int> kind(std::begin(weights), std::end(weights));
        switch (kind(random_) + 1) {
            case 1:
                tap(onSomething());
                break;
            case 2:
                tap(anywhere());
                break;
            case 3: {
                const engine::Vec2 p = onSomething();
                tap(p);
                tap(p + engine::Vec2{static_cast<float>(between(-3, 3)), 0.0f});
                break;
            }
            case 4:
                glide(onSomething(), uniform() < 0.7 ? onSomething() : anywhere(), between(1, 20));
                break;
            case 5:
                twoFingers();
                break;
            case 6: {
                // A long press; now and then a call takes the app away in the middle of it.
                const engine::Vec2 p = onSomething();
                down(p);
                frames(between(20, 200));
                if (uniform() < 0.5) {
                    toBackground(true);
                    break;
                }
                up(p);
                frame();
                break;
            }
            case 7:
                back();
                break;
            case 8:
                toBackground();
                break;
            case 9:
                relaunch("the process was killed");
                break;
            default:
                idle(2.0 * uniform());
        }
    }

    // Does what the game asks: the pointing hand's fingertip, dragged to the target circle
    // when one appears; in the experiment select, arrows towards a chosen page and then the
    // page; in the quiz, an answer (usually the right one).
    void guided() {
        if (scene() == "LevelScene" && browse()) return;
        if (scene() == "Question_Answer_View") {
            const bool right = uniform() < temperament_.rightAnswer;
            const std::string name = "answerButton" + std::to_string(right ? 1 : between(2, 4));
            const engine::Node* answer = named(name.c_str());
            if (answer && answer->isVisible()) {
                tap(inside(clipToWindow(worldBox(*answer))));
                return;
            }
        }
        const engine::Node* hand = named("hand");
        if (!hand || !insideWindow(worldPosition(*hand))) {
            tap(onSomething());
            return;
        }
        // A hand that keeps pointing at the same place may point at nothing to do: then
        // the child tries something else half of the time.
        const engine::Vec2 fingertip = worldPosition(*hand);
        sameHand_ = fingertip == lastHand_ ? sameHand_ + 1 : 0;
        lastHand_ = fingertip;
        const bool elsewhere = sameHand_ > 4 && uniform() < 0.5;
        const engine::Vec2 start =
            elsewhere ? onSomething()
                      : fingertip + engine::Vec2{static_cast<float>(between(-4, 4)),
                                                 static_cast<float>(between(-4, 4))};
        down(start);
        frame();
        const engine::Node* circle = named("targetCircle");
        if (!circle || !insideWindow(worldPosition(*circle))) {
            // Nothing to carry: a tap, or a swipe (some steps want one).
            engine::Vec2 end = start;
            if (uniform() < 0.5) {
                const double angle =
                    uniform() < 0.6 ? 0.4 * (uniform() - 0.5) : 6.283185307179586 * uniform();
                const float length = 50.0f + 250.0f * static_cast<float>(uniform());
                end = start + engine::Vec2{length * static_cast<float>(std::cos(angle)),
                                           length * static_cast<float>(std::sin(angle))};
                const int n = between(4, 12);
                for (int i = 1; i <= n; ++i) {
                    move(start + (end - start) * (static_cast<float>(i) / static_cast<float>(n)));
                    frame();
                }
            }
            up(end);
            frame();
            return;
        }
        // A first small move shows where the probe rides relative to the finger; the
        // finger then aims so that the probe lands on the target circle.
        engine::Vec2 at = start + engine::Vec2{1.0f, 1.0f};
        move(at);
        frame();
        engine::Vec2 lead{};
        if (const engine::Node* probe = named("probeCircle");
            probe && insideWindow(worldPosition(*probe)))
            lead = worldPosition(*probe) - at;
        circle = named("targetCircle");
        if (!circle || !insideWindow(worldPosition(*circle))) {
            up(at);
            frame();
            return;
        }
        const engine::Rect box = worldBox(*circle);
        const engine::Vec2 end = engine::Vec2{box.midX(), box.midY()} - lead;
        const int n = between(3, 15);
        for (int i = 1; i <= n; ++i) {
            move(at + (end - at) * (static_cast<float>(i) / static_cast<float>(n)));
            frame();
        }
        up(end);
        frame();
    }

    // One step towards the experiment this visit wants; false when there is nothing to tap.
    bool browse() {
        const unsigned long scene = game_->director().scenesEntered() + 1000000ul * relaunches_;
        if (wantedPageFor_ != scene) {
            wantedPageFor_ = scene;
            wantedPage_ = between(0, 6);
        }
        nlohmann::json state = nlohmann::json::object();
        game_->layer()->describeState(state);
        const int page = state.value("page", 0);
        const std::string name = page < wantedPage_   ? "nextArrow"
                                 : page > wantedPage_ ? "previousArrow"
                                                      : "pages[" + std::to_string(page) + "]";
        const engine::Node* node = named(name.c_str());
        if (!node || !node->isVisible()) return false;
        const engine::Rect box = clipToWindow(worldBox(*node));
        if (box.size.width <= 0.0f) return false;
        tap(inside(box));
        return true;
    }

    // Two fingers down at once, both moving, lifted in either order.
    void twoFingers() {
        const engine::Vec2 a = onSomething(), b = onSomething();
        down(a, 0);
        if (uniform() < 0.5) frame();
        down(b, 1);
        frame();
        const engine::Vec2 a2 = uniform() < 0.5 ? onSomething() : a;
        const engine::Vec2 b2 = uniform() < 0.5 ? onSomething() : b;
        const int n = between(0, 8);
        for (int i = 1; i <= n; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(n);
            move(a + (a2 - a) * f, 0);
            move(b + (b2 - b) * f, 1);
            frame();
        }
        const bool firstUpFirst = uniform() < 0.5;
        up(firstUpFirst ? a2 : b2, firstUpFirst ? 0 : 1);
        if (uniform() < 0.5) frame();
        up(firstUpFirst ? b2 : a2, firstUpFirst ? 1 : 0);
        frame();
    }

    void back() {
        note("key back");
        game_->keyBack();
        frame();
    }

    // With `fingerDown`, the child's finger is down as the app goes: it is lost.
    void toBackground(bool fingerDown = false) {
        note("background");
        game_->background();
        if (fingerDown) lose();
        idle(uniform() < 0.8 ? 5.0 * uniform() : 40.0 * uniform());
        if (!ok()) return;
        // Killed while away, now and then, as phones do.
        if (uniform() < 0.1) {
            relaunch("killed in the background");
            return;
        }
        note("foreground");
        game_->foreground();
        frame();
    }

    // ---- The replay log ------------------------------------------------------------------
    void note(const std::string& line) {
        std::ostringstream l;
        l << "frames " << frames_ - noted_ << "\n  " << line;
        for (const char c : l.str())
            digest_ = (digest_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        noted_ = frames_;
        recent_.push_back(l.str());
        if (recent_.size() > 40) recent_.pop_front();
    }
    void note(const char* op, engine::Vec2 p, int finger) {
        std::ostringstream l;
        l << op << ' ' << p.x << ' ' << p.y;
        if (finger != 0) l << "  # finger " << finger;
        note(l.str());
    }

    std::uint32_t seed_;
    std::mt19937 random_;
    std::filesystem::path dataDir_;
    std::string assetDir_;
    Temperament temperament_;
    host::SimulatedAdNetwork::Mode adMode_ = host::SimulatedAdNetwork::Mode::Fill;
    double adLatency_ = 1.0;
    std::unique_ptr<host::GameSession> game_;
    bool started_ = false;
    Invariants checks_;
    unsigned long frames_ = 0;
    unsigned long noted_ = 0;
    int relaunches_ = 0;
    int adsClosed_ = 0;
    std::deque<std::string> recent_;
    engine::Vec2 lastHand_{};
    int sameHand_ = 0;
    unsigned long wantedPageFor_ = 0;  // the scene (by entry count) the page was chosen for
    int wantedPage_ = 0;
    int fingerId_[2] = {0, 0};
    bool fingerDown_[2] = {false, false};
    int lastFingerId_ = 0;
    bool probing_ = false;  // the last down is a probe, judged after its frame
    std::uint64_t digest_ = 14695981039346656037ull;
    std::function<void(host::GameSession&)> afterFrame_;
};

}  // namespace soak
