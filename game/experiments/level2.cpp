// Level2's scene factory.
#include "experiments/level2.hpp"

std::unique_ptr<engine::Scene> Level2::createScene() {
    return makeScene<Level2>();
}
