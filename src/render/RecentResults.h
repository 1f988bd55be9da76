#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <optional>

#include "render/RenderCaches.h"

namespace pictova {

// The latest results of one costly drawing, found by a key holding
// everything that decides their pixels. The least recently used go first
// once their bytes pass the budget or their number passes the limit, so
// renders at ever new sizes cannot grow it without end; keys are compared
// one by one, which the limit keeps cheap. Safe from any thread: a result is
// made outside the lock, and when two threads make the same one the first
// kept wins.
template <class Key, class Value>
class RecentResults {
 public:
  RecentResults(std::size_t byteBudget, std::size_t limit,
                std::function<std::size_t(const Value&)> byteCost)
      : byteBudget_(byteBudget), limit_(limit), byteCost_(std::move(byteCost)) {}

  RecentResults(const RecentResults&) = delete;
  RecentResults& operator=(const RecentResults&) = delete;

  // The kept result for key, else make()'s, kept unless it is nothing or
  // costs more than the whole budget. With RenderCaches off, make()'s alone.
  std::optional<Value> get(const Key& key, const std::function<std::optional<Value>()>& make) {
    if (!RenderCaches::enabled()) return make();
    if (auto found = find(key)) return found;
    std::optional<Value> made = make();
    if (made) keep(key, *made);
    return made;
  }

  void clear() {
    std::list<Entry> dropped;  // let go after the lock
    std::lock_guard guard(lock_);
    dropped.swap(entries_);
    cost_ = 0;
  }

  // The bytes of the results kept, added up.
  std::size_t cost() const {
    std::lock_guard guard(lock_);
    return cost_;
  }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
  };

  std::optional<Value> find(const Key& key) {
    std::lock_guard guard(lock_);
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
      if (!(entry->key == key)) continue;
      entries_.splice(entries_.begin(), entries_, entry);
      return entry->value;
    }
    return std::nullopt;
  }

  void keep(const Key& key, const Value& value) {
    const std::size_t cost = byteCost_(value);
    if (cost > byteBudget_) return;
    std::list<Entry> dropped;  // let go after the lock
    std::lock_guard guard(lock_);
    for (const auto& entry : entries_)
      if (entry.key == key) return;  // made by another thread meanwhile
    entries_.push_front({key, value, cost});
    cost_ += cost;
    while (cost_ > byteBudget_ || entries_.size() > limit_) {
      cost_ -= entries_.back().cost;
      dropped.splice(dropped.end(), entries_, std::prev(entries_.end()));
    }
  }

  const std::size_t byteBudget_;
  const std::size_t limit_;
  const std::function<std::size_t(const Value&)> byteCost_;
  mutable std::mutex lock_;
  std::list<Entry> entries_;  // most recently used first
  std::size_t cost_ = 0;
};

}  // namespace pictova
