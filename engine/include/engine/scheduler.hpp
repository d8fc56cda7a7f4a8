// Timers keyed by (target node, member name): every frame, every t seconds, or once.
// A frame runs every-frame timers first, then the interval and one-shot timers that are
// due, in due-time order, ties in the order they were scheduled. A timer scheduled
// during frame N first counts in frame N+1; it only counts while its target is running
// and the director is not paused.
#pragma once

#include <cstddef>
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

    // Engine internals, called by the director once a frame. setFrame comes first, at
    // the start of the frame, so that timers scheduled from then on wait for the next.
    void setFrame(unsigned long frame) { currentFrame_ = frame; }
    void runEveryFrame(unsigned long frame);
    void runDue(float dt, unsigned long frame);
    // Number of live timers (for tests and dumps).
    std::size_t size() const;

  private:
    struct Timer {
        Node* target;
        std::string key;
        Kind kind;
        double interval;
        double remaining;
        unsigned long createdFrame;
        unsigned long seq;
        bool alive;
        std::function<void()> fn;
    };
    Timer* find(const Node* target, std::string_view key);
    const Timer* find(const Node* target, std::string_view key) const;
    void compact();
    bool eligible(const Timer& t, unsigned long frame) const;

    std::vector<Timer> timers_;
    struct Due {
        std::size_t index;
        unsigned long seq;
        long long when;  // due time relative to now, in microseconds (earlier is smaller)
    };
    std::vector<Due> due_;  // reused every frame, no allocation once warm
    unsigned long nextSeq_ = 0;
    unsigned long currentFrame_ = 0;
    int running_ = 0;  // >0 while timers are being called
    std::size_t dead_ = 0;
};

}  // namespace engine
