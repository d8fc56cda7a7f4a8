// The activity scenes by whichLevel: 0–6 the experiments Level1–Level7, 7 the quiz.
// Any other value builds an empty scene.
#include "app/scene_factory.hpp"

#include <array>

#include "experiments/level1.hpp"
#include "experiments/level2.hpp"
#include "experiments/level3.hpp"
#include "experiments/level4.hpp"
#include "experiments/level5.hpp"
#include "experiments/level6.hpp"
#include "experiments/level7.hpp"
#include "quiz/question_answer_view.hpp"

namespace {

using SceneFactory = std::unique_ptr<engine::Scene> (*)();

// Turns an activity number into a new scene through a table of factory functions indexed directly
// by that number, so the order of the rows is the numbering and a new activity belongs at the end.
constexpr std::array<SceneFactory, 8> kActivities = {
    &Level1::createScene, &Level2::createScene,
    &Level3::createScene, &Level4::createScene,
    &Level5::createScene, &Level6::createScene,
    &Level7::createScene, &Question_Answer_View::createScene,
};

}  // namespace

std::unique_ptr<engine::Scene> createActivityScene(int level) {
    // The size is cast to int to keep the comparison signed; both bounds are needed before
    // indexing.
    if (level < 0 || level >= static_cast<int>(kActivities.size())) {
        return engine::Scene::create();
    }
    return kActivities[level]();
}
