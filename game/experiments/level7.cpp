// Level7's scene factory.
#include "experiments/level7.hpp"

std::unique_ptr<engine::Scene> Level7::createScene() {
    return makeScene<Level7>();
}
