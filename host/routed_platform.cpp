// Input routing: backend events, then injected ones; keyboard play's keys and made
// touches; each remaining event offered to the host's overlays before the game.
#include "host/routed_platform.hpp"

namespace host {

void RoutedPlatform::offer(const engine::InputEvent& e, std::vector<engine::InputEvent>& out) {
    for (const auto& take : takers_)
        if (take(e)) return;
    out.push_back(e);
}

void RoutedPlatform::pollInput(std::vector<engine::InputEvent>& out) {
    incoming_.clear();
    backend_.pollInput(incoming_);
    incoming_.insert(incoming_.end(), injected_.begin(), injected_.end());
    injected_.clear();
    const double t = backend_.now();
    for (const engine::InputEvent& e : incoming_)
        if (!keys_.takeInput(e, t)) offer(e, out);
    made_.clear();
    keys_.frame(t, made_);
    for (const engine::InputEvent& e : made_) offer(e, out);
}

}  // namespace host
