// Driving the game program through its script interface: dumps parsed as JSON, nodes
// found by name in a dump, and taps at a node's centre in window units.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "run_game.hpp"

namespace cli {

using Json = nlohmann::ordered_json;

// The first node called `name` in a dump's node tree, with the window transform of its
// parent layer applied to its box: {minX, minY, maxX, maxY} in window units.
inline std::optional<Json> findNode(const Json& nodes, const std::string& name) {
    for (const Json& n : nodes) {
        if (n["name"].is_string() && n["name"] == name) return n;
        if (auto inner = findNode(n["children"], name)) return inner;
    }
    return std::nullopt;
}

// A game on standard input: send commands, read dumps.
class Driver {
  public:
    explicit Driver(const std::vector<std::string>& args) : child_(args) {}

    Json dump() {
        child_.send("dump\n");
        std::string line;
        EXPECT_TRUE(child_.readLine(line)) << "no dump came back";
        Json j = Json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        return j;
    }
    void send(const std::string& commands) { child_.send(commands); }
    // Taps the centre of a top-level or nested node (the screens here are not scaled).
    bool tapNode(const std::string& name) {
        const Json d = dump();
        auto n = findNode(d["nodes"], name);
        if (!n) return false;
        const Json& box = (*n)["box"];
        const double x = (box[0].get<double>() + box[2].get<double>()) / 2;
        const double y = (box[1].get<double>() + box[3].get<double>()) / 2;
        send("tap " + std::to_string(x) + " " + std::to_string(y) + "\n");
        return true;
    }
    // Runs frames until the dump's scene is `scene` and no fade runs (at most `seconds`).
    bool waitForScene(const std::string& scene, double seconds = 10.0) {
        for (double t = 0; t < seconds; t += 0.1) {
            const Json d = dump();
            if (d["scene"] == scene && d["transition"].is_null()) return true;
            send("wait 0.1\n");
        }
        return false;
    }
    int finish() {
        child_.closeInput();
        return child_.wait();
    }

  private:
    Child child_;
};

}  // namespace cli
