// Level3's scene factory.
#include "experiments/level3.hpp"

std::unique_ptr<engine::Scene> Level3::createScene() {
    return makeScene<Level3>();
}
