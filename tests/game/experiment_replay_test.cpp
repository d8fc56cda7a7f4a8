// The stored replay of every registered experiment: its seeded scripted playthrough, with
// a sample after each move of what the experiment's behaviour decides (the layer's state,
// the gate, every node's place, scale, rotation, anchor, z-order, visibility, opacity,
// running actions and text, and the sounds played), hashed and compared with the value
// stored in experiment_replays.txt. Picture files and sizes are left out, so a redrawn
// picture does not change a replay; a change in what an experiment does does.
//
// A stored value is updated only on purpose (say why in the commit), by running
//   QUAZZIMO_UPDATE_REPLAYS=1 build/tests/game_tests --gtest_filter='ExperimentReplay*'
// which rewrites experiment_replays.txt in the source tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/audio.hpp"
#include "experiments/registry.hpp"
#include "game_fixture.hpp"
#include "host/state_dump.hpp"
#include "playthrough/driver.hpp"

namespace {

const std::string kStore = std::string(QUAZZIMO_SOURCE_DIR) + "/tests/game/experiment_replays.txt";

// 64-bit FNV-1a.
std::uint64_t fnv1a(const std::string& text, std::uint64_t h = 14695981039346656037ull) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A node as its behaviour leaves it: the dump's fields less those the picture decides.
void stripPictures(nlohmann::ordered_json& node) {
    node.erase("texture");
    node.erase("size");
    node.erase("box");
    for (auto& child : node["children"]) stripPictures(child);
}

// One sample: state, gate, nodes, and the sounds played since the last sample.
std::string sample(fixture::Session& s, std::size_t& heard) {
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    if (engine::Layer* l = s.layer()) {
        for (const engine::Node* child : l->getChildren()) {
            nlohmann::ordered_json n = host::describeNode(*child);
            stripPictures(n);
            nodes.push_back(std::move(n));
        }
    }
    host::tidyFloats(nodes);
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    // `heard` counts every entry since the launch; the log keeps only its newest ones.
    const auto& log = s.director().audio().log();
    for (; heard < log.dropped() + log.size(); ++heard) {
        if (heard < log.dropped()) continue;
        const auto& entry = log[heard - log.dropped()];
        sounds.push_back({entry.kind, entry.file, entry.volume > 0.0f});
    }
    nlohmann::ordered_json out = {
        {"state", s.state()}, {"gate", s.gateOpen()}, {"nodes", nodes}, {"sounds", sounds}};
    return out.dump();
}

// The stored values by class name.
std::map<std::string, std::string> readStore() {
    std::map<std::string, std::string> values;
    std::ifstream in(kStore);
    std::string name, value;
    while (in >> name >> value) values[name] = value;
    return values;
}

void writeStore(const std::map<std::string, std::string>& values) {
    std::ofstream out(kStore);
    for (const auto& [name, value] : values) out << name << ' ' << value << '\n';
}

class ExperimentReplay : public ::testing::TestWithParam<int> {};

TEST_P(ExperimentReplay, PlaysAsStored) {
    const int level = GetParam();
    const Experiments::Experiment& e = Experiments::at(level);
    const std::string name = e.shell.className;
    fixture::Session s;
    ASSERT_TRUE(s.started());
    playthrough::Driver d(s.game());
    ASSERT_TRUE(d.enter(level));
    std::size_t heard = 0;
    std::uint64_t hash = fnv1a(sample(s, heard));
    d.open(e.playthrough.opening);
    hash = fnv1a(sample(s, heard), hash);
    for (const Experiments::Move& m : e.playthrough.moves) {
        std::string why;
        ASSERT_TRUE(d.perform(m, why)) << why;
        hash = fnv1a(sample(s, heard), hash);
    }
    EXPECT_TRUE(d.closingButtonsShow());
    char value[17];
    std::snprintf(value, sizeof value, "%016llx", static_cast<unsigned long long>(hash));

    std::map<std::string, std::string> stored = readStore();
    if (std::getenv("QUAZZIMO_UPDATE_REPLAYS")) {
        stored[name] = value;
        writeStore(stored);
        return;
    }
    ASSERT_TRUE(stored.count(name)) << name << " has no stored replay in " << kStore;
    EXPECT_EQ(stored[name], value) << name << " plays differently from its stored replay";
}

INSTANTIATE_TEST_SUITE_P(Registered, ExperimentReplay, ::testing::Range(0, Experiments::count()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(Experiments::at(info.param).shell.className);
                         });

}  // namespace
