// A player who uses only the keyboard, through script key commands: from the main menu
// to an experiment, and through it to its closing card by pressing Enter on what the focus
// ring shows (the pointing hand's thing comes first) and Tab to carry a held thing to its
// place. Shared by the headless and the window playthroughs.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "host/script_runner.hpp"
#include "host/session.hpp"

namespace keyboard_player {

// Runs script lines on the session, as --script would; they must all be good.
inline void script(host::GameSession& game, const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream out, err;
    const host::ScriptRun run{.name = "keys", .streaming = false, .timeLimit = std::nullopt};
    ASSERT_EQ(host::runScript(game, in, run, out, err), 0) << err.str();
}

inline nlohmann::json focus(const host::GameSession& game) {
    return game.dump()["host"]["focus"];
}

inline std::string focusName(const host::GameSession& game) {
    const nlohmann::json f = focus(game);
    return f.is_object() ? f["name"].get<std::string>() : std::string();
}

inline std::string scene(const host::GameSession& game) {
    const nlohmann::json s = game.dump()["scene"];
    return s.is_string() ? s.get<std::string>() : std::string();
}

// From the main menu (after the splash) to experiment `level`'s screen by keys: play,
// experiments, the right arrow `level` times, Enter on the page.
inline void openExperiment(host::GameSession& game, int level) {
    script(game, "wait 9\nkey enter\nwait 1.5\n");
    ASSERT_EQ(scene(game), "Main_LevelScreen");
    script(game, "key enter\nwait 1.5\n");
    ASSERT_EQ(scene(game), "LevelScene");
    for (int i = 0; i < level; ++i) script(game, "key right\nwait 1.1\n");
    ASSERT_EQ(game.dump()["state"]["page"], level);
    script(game, "key enter\nwait 4\n");
    ASSERT_EQ(scene(game), "Level" + std::to_string(level + 1));
}

// Plays the running experiment by keys until its closing card offers restart and next;
// returns the number of presses (a failure after `seconds` of game time).
inline int playToClosingCard(host::GameSession& game, double seconds) {
    int presses = 0;
    for (double waited = 0.0; waited < seconds; waited += 0.25) {
        script(game, "wait 0.25\n");
        const nlohmann::json d = game.dump();
        if (!d["gate"].get<bool>()) continue;
        const nlohmann::json f = d["host"]["focus"];
        if (!f.is_object()) {
            script(game, "key tab\n");  // the first key shows the ring
            continue;
        }
        const std::string name = f["name"];
        if (name == "restartButton" || name == "nextButton") return presses;
        // Only the back button is left: the experiment is busy with an animation of its own.
        if (name == "backButton") continue;
        script(game, f["gesture"] == "drag" ? "key enter\nkey tab\nkey enter\n" : "key enter\n");
        ++presses;
    }
    ADD_FAILURE() << "no closing card in " << seconds << " s; step "
                  << game.dump()["state"].value("step", -1);
    return presses;
}

}  // namespace keyboard_player
