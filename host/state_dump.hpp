// The state dump that the script's "dump" prints: time and frame, the newest scene and
// any fade, the touch gate, the globals, the settings store, audio, ads, host calls, the
// running layer's own state, that layer itself (its transform carries the wide layout, the
// splash squeeze and the banner shift) and its node tree in drawing order.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Director;
class HostBridge;
class Node;
}  // namespace engine

namespace host {

// The whole dump, keys in the documented order; t is the game time to show. hostState
// is added to the "host" object after the host calls (the focus ring, the parents' corner).
nlohmann::ordered_json describeSession(engine::Director& director, const engine::HostBridge& host,
                                       double t, const nlohmann::ordered_json& hostState = nullptr);
// The main layer without its children: name, type, position, scale, rotation, anchor, size.
nlohmann::ordered_json describeLayer(const engine::Node& layer);
// One node and its children, recursively.
nlohmann::ordered_json describeNode(const engine::Node& node);
// Rewrites every number that is a float widened to double as the shortest decimal that
// reads back as that float (0.8f shows as 0.8, not 0.800000011920929).
void tidyFloats(nlohmann::ordered_json& j);

}  // namespace host
