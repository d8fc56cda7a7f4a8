// Level5's scene factory.
#include "experiments/level5.hpp"

std::unique_ptr<engine::Scene> Level5::createScene() {
    return makeScene<Level5>();
}
