// The registry of activities, one line per experiment in whichLevel order, and the scene
// factory that builds the activity whichLevel names (the experiments, then the quiz; any
// other value an empty scene).
#include <array>

#include "experiments/level1.hpp"
#include "experiments/level2.hpp"
#include "experiments/level3.hpp"
#include "experiments/level4.hpp"
#include "experiments/level5.hpp"
#include "experiments/level6.hpp"
#include "experiments/level7.hpp"
#include "experiments/registry.hpp"
#include "quiz/question_answer_view.hpp"
#include "root/scene_factory.hpp"

namespace Experiments {

namespace {

// clang-format off
constexpr std::array kExperiments = {
    &Level1::kExperiment,
    &Level2::kExperiment,
    &Level3::kExperiment,
    &Level4::kExperiment,
    &Level5::kExperiment,
    &Level6::kExperiment,
    &Level7::kExperiment,
};
// clang-format on

}  // namespace

std::span<const Experiment* const> all() {
    return kExperiments;
}

int count() {
    return static_cast<int>(kExperiments.size());
}

const Experiment& at(int level) {
    return *kExperiments[static_cast<std::size_t>(level)];
}

int indexOf(const Experiment& experiment) {
    for (int i = 0; i < count(); ++i)
        if (kExperiments[static_cast<std::size_t>(i)] == &experiment) return i;
    return -1;
}

int quizLevel() {
    return count();
}

}  // namespace Experiments

std::unique_ptr<engine::Scene> createActivityScene(int level) {
    if (level >= 0 && level < Experiments::count()) return Experiments::at(level).createScene();
    if (level == Experiments::quizLevel()) return Question_Answer_View::createScene();
    return engine::Scene::create();
}
