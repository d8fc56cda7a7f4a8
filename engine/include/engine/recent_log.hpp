// A log that keeps only its newest entries (the audio and ad logs): a long session keeps a
// bounded window, so memory and the state dump stay flat over hours, and counts what it
// has dropped from the front.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace engine {

// Entries a RecentLog keeps by default: the audio log gains about 2,000 an hour of play, so
// a log is full within the first hour and stays that size (a state dump of both logs
// about 80 KB); any test or script looking back over a screen needs far fewer.
inline constexpr std::size_t kRecentLogEntries = 1000;

template <typename T>
class RecentLog {
  public:
    using const_iterator = typename std::deque<T>::const_iterator;
    using const_reverse_iterator = typename std::deque<T>::const_reverse_iterator;

    explicit RecentLog(std::size_t capacity = kRecentLogEntries)
        : capacity_(capacity > 0 ? capacity : 1) {}

    // Appends an entry, dropping the oldest one when the log is full.
    void push_back(T entry) {
        if (entries_.size() == capacity_) {
            entries_.pop_front();
            ++dropped_;
        }
        entries_.push_back(std::move(entry));
    }

    // Entries kept, oldest first.
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const T& operator[](std::size_t i) const { return entries_[i]; }
    const T& front() const { return entries_.front(); }
    const T& back() const { return entries_.back(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_reverse_iterator rbegin() const { return entries_.rbegin(); }
    const_reverse_iterator rend() const { return entries_.rend(); }
    // Entries dropped from the front since the log began.
    std::size_t dropped() const { return dropped_; }
    std::size_t capacity() const { return capacity_; }

  private:
    std::size_t capacity_;
    std::size_t dropped_ = 0;
    std::deque<T> entries_;
};

}  // namespace engine
