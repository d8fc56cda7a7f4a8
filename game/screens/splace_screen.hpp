// The splash screen: the first scene of every launch; opens the main menu 2.0 s later.
#pragma once

#include <memory>

#include "engine/node.hpp"

class SplaceScreen : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    const char* className() const override { return "SplaceScreen"; }

private:
    bool init();
    void newGame();
};
