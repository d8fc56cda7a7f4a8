// Reaching the heavy screens' moments, and counting a frame's quads.
#include "heavy_screens.hpp"

#include "engine/particles.hpp"
#include "playthroughs.hpp"
#include "screen_walk.hpp"

namespace bench {

namespace {

// Level1's first drop: the ball from the first tray icon onto its place (layer points).
constexpr Vec2 kFirstDrop{246, 482};
// Game seconds between closing the materials card and the first touch: 543 frames at 1/60 s.
constexpr double kLevel1Gate = 9.05;
constexpr int kSparkleWatch = 120;

// Null when the node is missing and also when it is not a particle system.
engine::ParticleSystem* sparkle(GameRun& run) {
    return dynamic_cast<engine::ParticleSystem*>(run.node("sparkle"));
}

// Level1 up to the frame after its first successful drop (the sparkle starts there).
bool firstDrop(GameRun& run, std::string& why) {
    // The comma operator stores the reason and then returns false; the functions below use the
    // same form.
    if (!enterExperiment(run, 0)) return why = "Level1 did not start", false;
    run.tapNode("materialsClose");
    run.wait(kLevel1Gate);
    const Vec2 start = run.boxCentre("trayIcons[0]");
    run.down(run.win(start));
    // Each move also runs a frame, so the drag takes up to ten. From (46, 82), i = 5 would give
    // (146, 282), half way. It stops early once the step leaves 0.
    for (int i = 1; i <= 10 && run.step() == 0; ++i)
        run.move(run.win(start + (kFirstDrop - start) * (static_cast<float>(i) / 10.0f)));
    // Sent even after an early stop, so the touch does not stay down.
    run.up(run.win(kFirstDrop));
    if (run.step() != 1 || !sparkle(run)) return why = "Level1's first drop did not take", false;
    return true;
}

// Frames after the first drop until the sparkle has the most live particles.
int sparklePeak(std::string& why) {
    // Kept for the whole process, so only the first success pays for a probe run. A failure leaves
    // -1, and the next call tries again.
    static int peak = -1;
    if (peak >= 0) return peak;
    GameRun probe(Backend::Headless);
    if (!probe.started() || !firstDrop(probe, why)) return -1;
    int most = -1;
    for (int f = 0; f < kSparkleWatch; ++f) {
        const int live = sparkle(probe)->liveParticles();
        // The count is read before the frame is stepped, so f is the number of frames to run after
        // firstDrop(). Counts of 3, 8, 8, 5 give 1: the strict comparison keeps the earliest of
        // equal peaks.
        if (live > most) most = live, peak = f;
        probe.frame();
    }
    return peak;
}

int quadsUnder(const engine::Node& node) {
    // A hidden or fully transparent node drops its whole subtree, whatever its children's own
    // flags say.
    if (!node.isVisible() || node.getOpacity() == 0) return 0;
    int n = 0;
    const std::string type = node.typeName();
    // The names are matched exactly. A node of another type adds nothing itself, but its children
    // are still counted.
    if (type == "Sprite" || type == "Label" || type == "MenuItemImage") n = 1;
    if (type == "ParticleSystem")
        n = static_cast<const engine::ParticleSystem&>(node).liveParticles();
    for (const engine::Node* child : node.getChildren()) n += quadsUnder(*child);
    return n;
}

}  // namespace

const char* heavyScreenName(HeavyScreen screen) {
    switch (screen) {
        case HeavyScreen::MainMenu:
            return "main_menu";
        case HeavyScreen::Level1Materials:
            return "level1_materials";
        case HeavyScreen::Level1Sparkle:
            return "level1_sparkle";
        case HeavyScreen::QuizPopup:
            return "quiz_popup";
        case HeavyScreen::QuizFailureCard:
            return "quiz_failure_card";
    }
    return "";
}

bool reachHeavyScreen(GameRun& run, HeavyScreen screen, std::string& why) {
    switch (screen) {
        case HeavyScreen::MainMenu:
            if (!toMainMenu(run)) return why = "no main menu", false;
            run.wait(1.0);
            return true;
        case HeavyScreen::Level1Materials:
            if (!enterExperiment(run, 0)) return why = "Level1 did not start", false;
            run.wait(0.5);
            return true;
        case HeavyScreen::Level1Sparkle: {
            // The probe is finished and destroyed before this run is played. The run then repeats
            // the same drop, and stepping it by the peak count brings it to the same moment.
            const int peak = sparklePeak(why);
            if (peak < 0 || !firstDrop(run, why)) return false;
            run.frames(peak);
            return true;
        }
        case HeavyScreen::QuizPopup:
            if (!enterQuiz(run)) return why = "no quiz", false;
            run.tapNode("fiftyFiftyButton");
            run.wait(0.3);
            // The tap reports nothing itself, so the popup's visibility is what shows that it
            // worked.
            if (!run.node("hintPopup") || !run.node("hintPopup")->isVisible())
                return why = "the 50-50 popup did not open", false;
            return true;
        case HeavyScreen::QuizFailureCard:
            if (!enterQuiz(run) || !playQuiz(run, 1, why)) return false;
            run.wait(1.0);  // the card has slid in
            return true;
    }
    return false;
}

// Walks the node tree and not the device, so nothing needs to have been drawn, and nodes outside
// the window count too. Without a running scene it is 0.
int quadsPerFrame(GameRun& run) {
    engine::Scene* scene = run.director().getRunningScene();
    return scene ? quadsUnder(*scene) : 0;
}

}  // namespace bench
