// The benchmarks' experiment runs through the playthrough driver, and the quiz run.
#include "playthroughs.hpp"

#include "app/globals.hpp"
#include "experiments/registry.hpp"
#include "quiz/question_answer_view.hpp"

namespace bench {

// Drives a GameRun through the experiments and the quiz. Experiments go through a temporary
// playthrough driver whose frame and wait callbacks advance the run, so the run must outlive it;
// the quiz is played here by tapping named nodes and waiting. Enter a scene successfully before
// playing it, as the play functions do not build one.
int experimentCount() {
    return Experiments::count();
}

std::string experimentClass(int level) {
    return Experiments::at(level).shell.className;
}

playthrough::Driver driver(GameRun& run) {
    return playthrough::Driver(run.session(), {.frame = [&run] { run.frame(); },
                                               .wait = [&run](double s) { run.wait(s); }});
}

bool enterExperiment(GameRun& run, int level) {
    run.director();  // makes the run's director the current one
    return driver(run).enter(level);
}

bool playExperiment(GameRun& run, int level, std::string& why, int moves) {
    run.director();
    return driver(run).play(level, why, moves);
}

bool enterQuiz(GameRun& run) {
    whichLevel = Experiments::quizLevel();
    engine::Director& director = run.director();
    director.replaceScene(Question_Answer_View::createScene());
    if (!run.runUntilScene("Question_Answer_View")) return false;
    run.wait(1.05);
    return run.gateOpen();
}

bool playQuiz(GameRun& run, int rightAnswers, std::string& why) {
    for (int q = 0; q < rightAnswers; ++q) {
        // Used at the second question, so a run needs at least two right answers to include it.
        if (q == 1) {
            // The lifeline: its popup, then continue.
            run.tapNode("fiftyFiftyButton");
            run.wait(0.25);
            run.tapNode("continueButton");
            run.wait(1.05);
        }
        // Read before the tap: an unchanged position afterwards means that the answer did not
        // take.
        const int position = run.state()["questionPosition"].get<int>();
        run.tapNode("answerButton1");
        run.wait(1.3);
        if (run.state()["questionPosition"].get<int>() == position) {
            why = "quiz: question " + std::to_string(position) + " did not move on";
            return false;
        }
    }
    // The wrong answer, judged by the replay button that has to appear.
    run.tapNode("answerButton3");
    run.wait(2.1);
    if (!run.node("replayButton")) {
        why = "quiz: no failure card after a wrong answer";
        return false;
    }
    return true;
}

}  // namespace bench
