// Building the state dump with nlohmann::json.
#include "host/state_dump.hpp"

#include <charconv>
#include <cmath>

#include "engine/ads.hpp"
#include "engine/director.hpp"
#include "engine/host.hpp"
#include "engine/node.hpp"
#include "root/game.hpp"

namespace host {

namespace {

using Json = nlohmann::ordered_json;

// The floats widen to double inside the Json, so 0.1f is held as 0.10000000149011612 until
// tidyFloats shortens it.
Json pair(float a, float b) {
    return Json::array({a, b});
}

// An empty string and a missing one both print as null, so a reader of the dump cannot tell them
// apart.
Json stringOrNull(const std::string& s) {
    return s.empty() ? Json(nullptr) : Json(s);
}

// Starts as an object so that an empty store prints {} and not null.
Json describeStore(const engine::Store& store) {
    Json out = Json::object();
    for (const auto& [key, value] : store.values()) {
        if (const bool* b = std::get_if<bool>(&value)) {
            out[key] = *b;
        } else {
            // std::get throws if the value is not an int, so a further value type in the store
            // needs its own branch here.
            out[key] = std::get<int>(value);
        }
    }
    return out;
}

Json describeAudio(engine::Audio& audio) {
    Json log = Json::array();
    // Each inner pair begins with a string, which makes nlohmann build an object from the list and
    // not an array of arrays.
    for (const auto& e : audio.log())
        log.push_back({{"t", e.t}, {"kind", e.kind}, {"file", e.file}, {"volume", e.volume}});
    return {{"music", stringOrNull(audio.currentMusic())},
            {"musicVolume", audio.getBackgroundMusicVolume()},
            {"effectsVolume", audio.getEffectsVolume()},
            {"log", std::move(log)},
            {"dropped", audio.log().dropped()}};
}

Json describeAds(const engine::AdPlugin* ads) {
    Json log = Json::array();
    // Without an ad plugin the same four keys are still written, so readers need no special case.
    if (!ads)
        return {{"showing", nullptr}, {"banner", false}, {"log", std::move(log)}, {"dropped", 0}};
    // An entry's request tags are left out of the dump.
    for (const auto& e : ads->log())
        log.push_back({{"t", e.t}, {"op", e.op}, {"placement", e.placement}});
    return {{"showing", stringOrNull(ads->showing())},
            {"banner", ads->bannerShown()},
            {"log", std::move(log)},
            {"dropped", ads->log().dropped()}};
}

}  // namespace

using Json = nlohmann::ordered_json;

// Recurses through the whole subtree, children in getChildren() order. Text is null only when
// text() gives no string; an empty text stays "". The box holds two corners, not origin and size:
// a 30 × 40 box at (10, 20) prints [10, 20, 40, 60].
Json describeNode(const engine::Node& node) {
    const engine::Rect box = node.getBoundingBox();
    Json children = Json::array();
    for (const engine::Node* child : node.getChildren()) children.push_back(describeNode(*child));
    const std::string* text = node.text();
    return {
        {"name", stringOrNull(node.getName())},
        {"type", node.typeName()},
        {"texture", stringOrNull(node.textureName())},
        {"text", text ? Json(*text) : Json(nullptr)},
        {"pos", pair(node.getPositionX(), node.getPositionY())},
        {"scale", pair(node.getScaleX(), node.getScaleY())},
        {"rot", node.getRotation()},
        {"anchor", pair(node.getAnchorPoint().x, node.getAnchorPoint().y)},
        {"size", pair(node.getContentSize().width, node.getContentSize().height)},
        {"z", node.getLocalZOrder()},
        {"visible", node.isVisible()},
        {"opacity", node.getOpacity()},
        {"actions", node.getNumberOfRunningActions()},
        {"box", Json::array({box.minX(), box.minY(), box.maxX(), box.maxY()})},
        {"children", std::move(children)},
    };
}

// Leaves out the children, because describeSession lists them separately under "nodes".
Json describeLayer(const engine::Node& layer) {
    return {
        {"name", stringOrNull(layer.getName())},
        {"type", layer.typeName()},
        {"pos", pair(layer.getPositionX(), layer.getPositionY())},
        {"scale", pair(layer.getScaleX(), layer.getScaleY())},
        {"rot", layer.getRotation()},
        {"anchor", pair(layer.getAnchorPoint().x, layer.getAnchorPoint().y)},
        {"size", pair(layer.getContentSize().width, layer.getContentSize().height)},
    };
}

// The host's own keys follow the call count; one that is also named "exitpopup" would replace the
// count.
static Json describeHost(const engine::HostBridge& host, const Json& hostState) {
    Json out = {{"exitpopup", host.callCount("exitpopup")}};
    // items() would also walk an array, using its indices as keys, so anything but an object is
    // passed over.
    if (hostState.is_object())
        for (const auto& [key, value] : hostState.items()) out[key] = value;
    return out;
}

// Without a scene or a main layer, "scene" and "layer" are null, "state" is {} and "nodes" is [].
// Keys print in the order they are inserted below.
Json describeSession(engine::Director& director, const engine::HostBridge& host, double t,
                     const Json& hostState) {
    engine::Scene* scene = director.getRunningScene();
    engine::Layer* layer = scene ? scene->mainLayer() : nullptr;

    Json transition = nullptr;
    if (const engine::FadeState* fade = director.fade())
        transition = {{"to", fade->to}, {"remaining", fade->remaining()}};

    // A plain nlohmann::json sorts its keys, so the globals and the layer's state come out
    // alphabetically even after conversion to the ordered type.
    nlohmann::json globals = nlohmann::json::object();
    game::describeGlobals(globals);

    nlohmann::json state = nlohmann::json::object();
    Json nodes = Json::array();
    Json main = nullptr;
    if (layer) {
        main = describeLayer(*layer);
        layer->describeState(state);
        for (const engine::Node* child : layer->getChildren())
            nodes.push_back(describeNode(*child));
    }

    Json out = {
        {"t", t},
        {"frame", director.frameCount()},
        {"scene", layer ? Json(layer->className()) : Json(nullptr)},
        {"transition", std::move(transition)},
        {"gate", director.eventDispatcher().isEnabled()},
        {"globals", Json(globals)},
        {"store", describeStore(director.store())},
        {"audio", describeAudio(director.audio())},
        {"ads", describeAds(director.ads())},
        {"host", describeHost(host, hostState)},
        {"state", Json(state)},
        {"layer", std::move(main)},
        {"nodes", std::move(nodes)},
    };
    // Runs last, over the finished tree, so that floats added by the game, the layer and the host
    // are shortened too.
    tidyFloats(out);
    return out;
}

// Works in place and leaves integers, strings and booleans alone. A second pass changes nothing
// more.
void tidyFloats(Json& j) {
    if (j.is_structured()) {
        for (auto& child : j) tidyFloats(child);
        return;
    }
    if (!j.is_number_float()) return;
    const double d = j.get<double>();
    if (!std::isfinite(d)) {
        j = nullptr;  // JSON has no infinities
        return;
    }
    const float f = static_cast<float>(d);
    // Only a double that holds exactly a float's value goes on. 0.1f widened survives the round
    // trip and becomes 0.1; a true double 0.1 does not, and keeps its full precision.
    if (static_cast<double>(f) != d) return;
    char buffer[32];
    // Without a precision, to_chars writes the fewest digits that read back as the same float. It
    // adds no terminator, so `end` marks where the text stops.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    if (ec != std::errc()) return;
    // from_chars leaves its target untouched on failure, so the original value is the fallback.
    double shortest = d;
    std::from_chars(buffer, end, shortest);
    j = shortest;
}

}  // namespace host
