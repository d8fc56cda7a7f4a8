// Level4's scene factory.
#include "experiments/level4.hpp"

std::unique_ptr<engine::Scene> Level4::createScene() {
    return makeScene<Level4>();
}
