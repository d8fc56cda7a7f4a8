// The engine's list of running actions: stepped once a frame in the order they were run,
// each bound to its target node. An action run during frame N first steps in frame N+1;
// an action steps only while its target is running. Removal during stepping only marks
// the entry, so an action that stops itself (or its node's others) is never destroyed
// while it runs; dead entries are swept when stepping ends. No allocation once warm.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/action.hpp"

namespace engine {

class Node;

class ActionManager {
  public:
    // Starts `action` on `target`; it first steps in the frame after the current one.
    Action* add(Node* target, ActionPtr action);
    void remove(const Action* action);
    void removeAll(const Node* target);
    // Live actions of target (not yet completed, not stopped).
    int count(const Node* target) const;
    // Live actions of every node.
    std::size_t size() const;

    // The number of the frame being run; actions added now wait until the next.
    void setFrame(unsigned long frame) { frame_ = frame; }
    // Steps every eligible action by dt; completed ones are dropped in this frame.
    void step(float dt);

  private:
    struct Entry {
        Node* target;
        ActionPtr action;
        unsigned long addedFrame;
        bool alive;
    };
    void sweep();

    std::vector<Entry> entries_;
    unsigned long frame_ = 0;
    std::size_t dead_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
