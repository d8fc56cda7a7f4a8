// The registry of activities: the experiments in whichLevel order (0 … count − 1), and the
// quiz right after them. Everything that lists the experiments walks this: the experiment
// select's pages, the quiz's index, the scene factory, the tests, the soak and the
// benchmarks. The list itself, one line per experiment, is in root/activities.cpp.
#pragma once

#include <span>

#include "experiments/experiment.hpp"

namespace Experiments {

// Every experiment, by whichLevel.
std::span<const Experiment* const> all();
// How many experiments there are.
int count();
// Experiment `level` (0 … count − 1).
const Experiment& at(int level);
// The whichLevel of an experiment, or −1 when it is not registered.
int indexOf(const Experiment& experiment);
// The whichLevel of the quiz.
int quizLevel();

}  // namespace Experiments
