// Timers keyed by (target node, member name): every frame, every t seconds, or once.
// A frame runs every-frame timers first, then the interval and one-shot timers that are
// due, in due-time order, ties in the order they were scheduled. A timer scheduled
// during frame N first counts in frame N+1; it only counts while its target is running
// and the director is not paused.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    enum class Kind { EveryFrame, Interval, Once };

    // Adds or re-arms the timer (target, key). A pending one-shot scheduled again is
    // re-armed with the new delay counted from now.
    void schedule(Node* target, std::string_view key, Kind kind, float seconds,
                  std::function<void()> fn);
    void unschedule(const Node* target, std::string_view key);
    void unscheduleAll(const Node* target);
    bool isScheduled(const Node* target, std::string_view key) const;

    // Engine internals, called by the director once a frame.
    void runEveryFrame(unsigned long frame);
    void runDue(float dt, unsigned long frame);
    // Number of live timers (for tests and dumps).
    std::size_t size() const;

private:
    struct Timer {
        Node* target;
        std::string key;
        Kind kind;
        float interval;
        float remaining;
        unsigned long createdFrame;
        unsigned long seq;
        bool alive;
        std::function<void()> fn;
    };
    Timer* find(const Node* target, std::string_view key);
    const Timer* find(const Node* target, std::string_view key) const;
    void compact();

    std::vector<Timer> timers_;
    std::vector<std::size_t> due_;  // reused every frame, no allocation once warm
    unsigned long nextSeq_ = 0;
    unsigned long currentFrame_ = 0;
    int running_ = 0;  // >0 while timers are being called
};

}  // namespace engine
