// The walk through every screen, with the taps and waits the shell tests use.
#include "screen_walk.hpp"

#include "app/globals.hpp"
#include "playthroughs.hpp"

namespace bench {

namespace {

// Frames until `className` has entered and its fade has ended.
bool settleOn(GameRun& run, const std::string& className, double limit = 10.0) {
    // A screen that does not appear within `limit` ends the wait with false, which is how a stuck
    // walk comes to an end.
    if (!run.runUntilScene(className, limit)) return false;
    run.runUntilSettled();
    run.frame();
    return true;
}

// Returns false in all cases, so a caller can set the reason and give up in one statement. The
// scene is read here, at the moment of failure.
bool fail(std::string& why, const std::string& what, GameRun& run) {
    why = what + " (stuck on " + run.scene() + ")";
    return false;
}

}  // namespace

// Nothing is tapped: the launch has to reach the menu by itself.
bool toMainMenu(GameRun& run) {
    return settleOn(run, "MainScreen");
}

bool toModeChoice(GameRun& run) {
    if (!toMainMenu(run)) return false;
    run.tapNode("playButton");
    if (!settleOn(run, "Main_LevelScreen")) return false;
    // A tap straight after arrival would meet a closed gate, so the wait passes the first second
    // and the gate's state becomes the result.
    run.wait(1.1);
    return run.gateOpen();
}

bool toExperimentSelect(GameRun& run) {
    if (!toModeChoice(run)) return false;
    run.tapNode("experimentsButton");
    return settleOn(run, "LevelScene");
}

bool walkEveryScreen(GameRun& run, const std::function<void(const std::string&)>& arrived,
                     std::string& why) {
    // The launch passes through both screens without a tap. They are reported here because
    // walkFromMainMenu reports the main menu only when it comes back to it.
    for (const char* screen : {"SplaceScreen", "MainScreen"}) {
        if (!settleOn(run, screen)) return fail(why, "main menu", run);
        // The callback may be empty, as in the soak run, and calling an empty std::function would
        // throw.
        if (arrived) arrived(screen);
    }
    return walkFromMainMenu(run, arrived, why);
}

bool walkFromMainMenu(GameRun& run, const std::function<void(const std::string&)>& arrived,
                      std::string& why) {
    // Settles first and reports second, so `arrived` sees the screen after its fade; a screen that
    // was not reached is not reported.
    auto at = [&](const std::string& className) {
        if (!settleOn(run, className)) return false;
        if (arrived) arrived(className);
        return true;
    };
    run.tapNode("playButton");
    if (!at("Main_LevelScreen")) return fail(why, "mode choice", run);
    run.wait(1.1);
    run.tapNode("experimentsButton");
    if (!at("LevelScene")) return fail(why, "experiment select", run);

    // Each experiment from its page; its next button opens the select on the next page.
    for (int level = 0; level < experimentCount(); ++level) {
        run.wait(1.1);
        // Relies on the select already showing this page: the first one at level 0, later ones
        // through the previous experiment's next button.
        run.tapNode("pages[" + std::to_string(level) + "]");
        if (!at("LoadingScreen")) return fail(why, "loading " + experimentClass(level), run);
        if (!at(experimentClass(level))) return fail(why, experimentClass(level), run);
        // playExperiment gets `why` itself, so its failure is passed on without fail().
        if (!playExperiment(run, level, why)) return false;
        run.tapNode("nextButton");
        if (!at("LevelScene")) return fail(why, "select after " + experimentClass(level), run);
    }

    // The quiz, from the mode choice, to its failure card and home.
    run.wait(1.1);
    run.tapNode("backButton");
    if (!at("Main_LevelScreen")) return fail(why, "mode choice after the experiments", run);
    run.wait(1.1);
    run.tapNode("quizButton");
    // The order matters: the loading screen is awaited and reported first, and the quiz is awaited
    // only if that succeeded.
    if (!at("LoadingScreen") || !at("Question_Answer_View")) return fail(why, "quiz", run);
    run.wait(1.05);
    if (!playQuiz(run, 10, why)) return false;
    // The failure card is reported directly once playQuiz succeeds, without waiting for a scene of
    // that name.
    if (arrived) arrived("Que_Ans_levelFail");
    run.wait(1.1);
    run.tapNode("homeButton");
    if (!at("Main_LevelScreen")) return fail(why, "mode choice after the quiz", run);
    run.wait(1.1);
    run.tapNode("backButton");
    // Ending settled on the main menu restores the state this function starts from, which lets
    // childSoak call it in a loop.
    if (!at("MainScreen")) return fail(why, "main menu at the end", run);
    return true;
}

}  // namespace bench
