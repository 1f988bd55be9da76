#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "render/RenderCaches.h"

namespace pictova {

// The latest results of one costly drawing, found by a key holding
// everything that decides their pixels. The least recently used go first
// once their bytes pass the budget or their number passes the limit, so
// renders at ever new sizes cannot grow it without end. Keys are found by
// their hash and then compared, so that a lookup among thousands stays cheap
// (a drawing of a large project asks once per layer). Safe from any thread:
// a result is made outside the lock, and when two threads make the same one
// the first kept wins.
template <class Key, class Value, class Hash = std::hash<Key>>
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
    Entries dropped;  // let go after the lock
    std::lock_guard guard(lock_);
    dropped.swap(entries_);
    index_.clear();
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
    std::size_t hash;
  };

  using Entries = std::list<Entry>;

  // The entry kept for key, else entries_.end(); the lock held.
  typename Entries::iterator locate(const Key& key, std::size_t hash) {
    const auto [first, last] = index_.equal_range(hash);
    for (auto found = first; found != last; ++found)
      if (found->second->key == key) return found->second;
    return entries_.end();
  }

  std::optional<Value> find(const Key& key) {
    const std::size_t hash = Hash{}(key);
    std::lock_guard guard(lock_);
    const auto entry = locate(key, hash);
    if (entry == entries_.end()) return std::nullopt;
    entries_.splice(entries_.begin(), entries_, entry);
    return entry->value;
  }

  void keep(const Key& key, const Value& value) {
    const std::size_t cost = byteCost_(value);
    if (cost > byteBudget_) return;
    const std::size_t hash = Hash{}(key);
    Entries dropped;  // let go after the lock
    std::lock_guard guard(lock_);
    if (locate(key, hash) != entries_.end()) return;  // made by another thread meanwhile
    entries_.push_front({key, value, cost, hash});
    index_.emplace(hash, entries_.begin());
    cost_ += cost;
    while (cost_ > byteBudget_ || entries_.size() > limit_) {
      const auto last = std::prev(entries_.end());
      unindex(last);
      cost_ -= last->cost;
      dropped.splice(dropped.end(), entries_, last);
    }
  }

  void unindex(typename Entries::iterator entry) {
    const auto [first, last] = index_.equal_range(entry->hash);
    for (auto found = first; found != last; ++found) {
      if (found->second != entry) continue;
      index_.erase(found);
      return;
    }
  }

  const std::size_t byteBudget_;
  const std::size_t limit_;
  const std::function<std::size_t(const Value&)> byteCost_;
  mutable std::mutex lock_;
  Entries entries_;  // most recently used first
  std::unordered_multimap<std::size_t, typename Entries::iterator> index_;
  std::size_t cost_ = 0;
};

}  // namespace pictova
