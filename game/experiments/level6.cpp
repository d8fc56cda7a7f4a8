// Level6's scene factory.
#include "experiments/level6.hpp"

std::unique_ptr<engine::Scene> Level6::createScene() {
    return makeScene<Level6>();
}
