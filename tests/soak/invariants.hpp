// What a player would feel if it went wrong, checked after every frame of a soak run:
// no screen left deaf (the touch gate off for more than 35 s of game time while the game
// is showing, or, with the gate on, every tap on a live screen ignored for more than
// 35 s), no pause nobody asked for (the director paused while the game is in the
// foreground and no full-screen ad covers it), an experiment's step never going back
// (except the static-electricity experiment's one return from 23 to 22 at the first
// jump), the quiz never asking a question twice in a round nor reading past the bank, the
// lifeline count never below 0 and always what the store holds (in memory and on disk),
// and whichLevel within 0…7.
//
// "Showing" means the game is in the foreground and no full-screen ad covers it: in both
// of those cases the director is paused, every timer (the gate's reopening among them)
// is frozen and the child is not looking at the game. Fades and the exit prompt count:
// the child sees the screen then.
//
// A probe is a touch-down the child makes with no other finger down on a screen that
// shows, listens (some node has a touch listener) and has neither a fade nor the exit
// prompt in front: a healthy screen's listener claims it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/globals.hpp"
#include "engine/director.hpp"
#include "engine/store.hpp"
#include "experiments/registry.hpp"
#include "host/exit_prompt.hpp"
#include "host/session.hpp"
#include "scene_walk.hpp"

namespace soak {

// The longest the gate may stay off on a showing screen.
inline constexpr double kLongestDeafSeconds = 35.0;
inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline constexpr int kBankSize = 68;
inline constexpr const char* kLifelineKey = "50-50Hint";
inline constexpr const char* kFirstLaunchKey = "FirstTimeLaunch";

// What a run got to, for the report and for coverage checks.
struct Coverage {
    std::set<std::string> screens;
    std::map<std::string, int> highestStep;  // per experiment class
    std::set<std::string> completedExperiments;
    int longestQuizRun = 0;  // questions reached in one quiz screen
    int sceneChanges = 0;
    double longestDeaf = 0.0;
    int probes = 0;                  // probe taps made
    int probesIgnored = 0;           // of those, claimed by no listener
    double longestUnanswered = 0.0;  // seconds from an ignored probe to the next answered one
    int unexplainedPauses = 0;       // stretches of pause with the game showing
};

class Invariants {
  public:
    explicit Invariants(std::filesystem::path storeFile) : storeFile_(std::move(storeFile)) {}

    // Checks the state after a frame; the first broken rule is kept in failure().
    void afterFrame(host::GameSession& game) {
        if (!failure_.empty()) return;
        engine::Director& d = game.director();
        ++frames_;
        checkGlobals(d);
        checkPause(game, d);
        checkGate(game, d);
        if (d.scenesEntered() != scenesSeen_) {
            scenesSeen_ = d.scenesEntered();
            ++coverage_.sceneChanges;
            newScene(game);
            checkStoreFile();
        } else if (frames_ % 120 == 0) {
            checkStoreFile();
        }
        engine::Layer* layer = game.layer();
        if (!layer) return;
        nlohmann::json state = nlohmann::json::object();
        layer->describeState(state);
        if (state.contains("step")) {
            checkStep(state);
            if (frames_ % 30 == 0 && findNode(layer, "closingMenu"))
                coverage_.completedExperiments.insert(className_);
        }
        if (className_ == "Question_Answer_View") checkQuiz(state);
    }

    // Whether a touch-down made now is a probe (see the top of this file); `otherFingers`
    // tells whether the child holds another finger down.
    static bool probeFair(host::GameSession& game, bool otherFingers) {
        engine::Director& d = game.director();
        const auto* prompt = dynamic_cast<const host::ExitPrompt*>(d.host());
        return !otherFingers && !game.inBackground() && !d.isPaused() && !d.fade() &&
               d.eventDispatcher().isEnabled() && !(prompt && prompt->isOpen()) &&
               listens(d.getRunningScene());
    }

    // The frame after a probe's down: `answered` when a listener claimed it.
    void probed(host::GameSession& game, bool answered) {
        ++coverage_.probes;
        if (answered) {
            unanswered_.reset();
            return;
        }
        ++coverage_.probesIgnored;
        if (!unanswered_) unanswered_ = 0.0;
        checkUnanswered(game);
    }

    // A new process: the lifeline count must come back as it was saved.
    void relaunched(host::GameSession& game) {
        scenesSeen_ = 0;
        unanswered_.reset();
        pausedFor_ = 0;
        if (Cnt5050 != savedLifelines_)
            fail("after a relaunch Cnt5050 is " + std::to_string(Cnt5050) + ", saved was " +
                 std::to_string(savedLifelines_));
        afterFrame(game);
    }

    const std::string& failure() const { return failure_; }
    const Coverage& coverage() const { return coverage_; }
    // The count the last frame saw saved.
    int savedLifelines() const { return savedLifelines_; }

  private:
    void fail(const std::string& why) {
        if (failure_.empty()) failure_ = why;
    }

    void checkGlobals(engine::Director& d) {
        if (whichLevel < 0 || whichLevel > Experiments::quizLevel())
            fail("whichLevel is " + std::to_string(whichLevel));
        if (Cnt5050 < 0) fail("Cnt5050 is " + std::to_string(Cnt5050));
        const int stored = d.store().getInt(kLifelineKey, -1);
        if (stored != Cnt5050)
            fail("the store holds " + std::to_string(stored) + " lifelines, Cnt5050 is " +
                 std::to_string(Cnt5050));
        if (!d.store().getBool(kFirstLaunchKey, false)) fail("FirstTimeLaunch was lost");
        savedLifelines_ = stored;
    }

    static bool listens(const engine::Node* node) {
        if (!node) return false;
        if (node->touchHandlers() && node->isRunning()) return true;
        for (const engine::Node* child : node->getChildren())
            if (listens(child)) return true;
        return false;
    }

    // The director may be paused only in the background or under a full-screen ad.
    void checkPause(host::GameSession& game, engine::Director& d) {
        const bool covered = d.ads() && !d.ads()->showing().empty();
        if (!d.isPaused() || game.inBackground() || covered) {
            pausedFor_ = 0;
            return;
        }
        if (pausedFor_++ == 0) ++coverage_.unexplainedPauses;
        fail("the director is paused with the game in the foreground and no ad showing");
    }

    void checkUnanswered(host::GameSession& game) {
        coverage_.longestUnanswered = std::max(coverage_.longestUnanswered, *unanswered_);
        if (*unanswered_ > kLongestDeafSeconds + 1e-9) {
            engine::Layer* layer = game.layer();
            fail("every tap has been ignored for " + std::to_string(*unanswered_) +
                 " s with the gate on, on " + (layer ? layer->className() : "an empty scene"));
        }
    }

    void checkGate(host::GameSession& game, engine::Director& d) {
        const bool showing = !d.isPaused();
        if (!showing) return;
        if (d.eventDispatcher().isEnabled()) {
            deaf_ = 0.0;
            if (unanswered_) {
                *unanswered_ += kFrameSeconds;
                checkUnanswered(game);
            }
            return;
        }
        deaf_ += kFrameSeconds;
        coverage_.longestDeaf = std::max(coverage_.longestDeaf, deaf_);
        if (deaf_ > kLongestDeafSeconds + 1e-9) {
            engine::Layer* layer = game.layer();
            fail("the touch gate has been off for " + std::to_string(deaf_) + " s on " +
                 (layer ? layer->className() : "an empty scene"));
        }
    }

    void newScene(host::GameSession& game) {
        engine::Layer* layer = game.layer();
        className_ = layer ? layer->className() : "";
        coverage_.screens.insert(className_.empty() ? "(empty)" : className_);
        lastStep_ = -1;
        level1Returned_ = false;
        asked_.clear();
        lastPosition_ = 0;
        questionsThisScreen_ = 0;
        order_.clear();
    }

    void checkStep(const nlohmann::json& state) {
        const int step = state["step"].get<int>();
        int& highest = coverage_.highestStep[className_];
        highest = std::max(highest, step);
        if (lastStep_ >= 0 && step < lastStep_) {
            const bool firstJump =
                className_ == "Level1" && lastStep_ == 23 && step == 22 && !level1Returned_;
            if (!firstJump)
                fail(className_ + ": step went back from " + std::to_string(lastStep_) + " to " +
                     std::to_string(step));
            level1Returned_ = true;
        }
        lastStep_ = step;
        if (state.contains("levelIndex") && whichLevel != state["levelIndex"].get<int>())
            fail(className_ + ": whichLevel " + std::to_string(whichLevel) +
                 " is not the level's index");
    }

    void checkQuiz(const nlohmann::json& state) {
        const int position = state["questionPosition"].get<int>();
        const std::vector<int> order = state["questionOrder"].get<std::vector<int>>();
        if (position < 0 || position > kBankSize)
            fail("the quiz is at position " + std::to_string(position));
        if (order != order_) {
            // A new round: every question may be asked once more.
            asked_.clear();
            std::set<int> distinct(order.begin(), order.end());
            if (order.size() != kBankSize || distinct.size() != kBankSize ||
                *distinct.begin() != 1 || *distinct.rbegin() != kBankSize)
                fail("the question order is not a permutation of 1…68");
            order_ = order;
        }
        if (position == lastPosition_ || position == 0) return;
        const int question = order[static_cast<std::size_t>(position - 1)];
        if (!asked_.insert(question).second)
            fail("the quiz asked question " + std::to_string(question) + " twice in a round");
        lastPosition_ = position;
        coverage_.longestQuizRun = std::max(coverage_.longestQuizRun, ++questionsThisScreen_);
    }

    void checkStoreFile() {
        std::ifstream in(storeFile_, std::ios::binary);
        if (!in) {
            fail("the settings file " + storeFile_.string() + " is missing");
            return;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::map<std::string, engine::Store::Value> values;
        if (!engine::Store::parse(text.str(), values)) {
            fail("the settings file is broken: " + text.str().substr(0, 120));
            return;
        }
        const auto lifelines = values.find(kLifelineKey);
        if (lifelines == values.end() || lifelines->second != engine::Store::Value(Cnt5050))
            fail("the settings file does not hold Cnt5050 = " + std::to_string(Cnt5050));
    }

    std::filesystem::path storeFile_;
    std::string failure_;
    Coverage coverage_;
    unsigned long frames_ = 0;
    double deaf_ = 0.0;
    std::optional<double> unanswered_;  // seconds since the first ignored probe, gate on
    unsigned long pausedFor_ = 0;       // frames of the current unexplained pause
    int savedLifelines_ = 0;

    unsigned long scenesSeen_ = 0;
    std::string className_;
    int lastStep_ = -1;
    bool level1Returned_ = false;
    std::set<int> asked_;
    int lastPosition_ = 0;
    int questionsThisScreen_ = 0;
    std::vector<int> order_;
};

}  // namespace soak
