// Input routing: backend events, then injected ones, each offered to the exit prompt.
#include "host/routed_platform.hpp"

namespace host {

void RoutedPlatform::pollInput(std::vector<engine::InputEvent>& out) {
    incoming_.clear();
    backend_.pollInput(incoming_);
    incoming_.insert(incoming_.end(), injected_.begin(), injected_.end());
    injected_.clear();
    for (const engine::InputEvent& e : incoming_)
        if (!prompt_.takeInput(e)) out.push_back(e);
}

}  // namespace host
