// The shell screen tests' session: the shared launch, plus walks through the menus to
// the main menu, the mode choice and the experiment select, and paging there.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.hpp"

namespace shell {

class Session : public fixture::Session {
  public:
    using fixture::Session::Session;

    // The main menu, settled and listening.
    bool toMainMenu() {
        if (!runUntilScene("MainScreen")) return false;
        runUntilSettled();
        frame();
        return true;
    }
    // The mode choice, past its first second (the gate is open again).
    bool toModeChoice() {
        if (!toMainMenu()) return false;
        tapNode("playButton");
        if (!runUntilScene("Main_LevelScreen")) return false;
        runUntilSettled();
        wait(1.1);
        return gateOpen();
    }
    // The experiment select, settled.
    bool toExperimentSelect() {
        if (!toModeChoice()) return false;
        tapNode("experimentsButton");
        if (!runUntilScene("LevelScene")) return false;
        runUntilSettled();
        frame();
        return true;
    }
    // Taps the next arrow `n` times, letting each press and slide finish.
    void nextPages(int n) {
        for (int i = 0; i < n; ++i) {
            tapNode("nextArrow");
            wait(0.8);
        }
    }
};

// Every picture a node under `layer` shows is one of `held` (the pictures a screen that
// follows without a fade is told to hold ahead).
inline void expectPicturesAmong(engine::Node* layer, const std::vector<std::string>& held) {
    std::vector<engine::Node*> nodes{layer};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (engine::Node* child : nodes[i]->getChildren()) nodes.push_back(child);
        const std::string file = nodes[i]->textureName();
        if (!file.empty()) {
            EXPECT_NE(std::find(held.begin(), held.end(), file), held.end()) << file;
        }
    }
}

}  // namespace shell
