/*
 * Exercises a keyed result store through a wrapper whose make function counts its runs, so each
 * test can tell a stored result from one made again. Since a request carries its own candidate
 * value, an older value coming back also proves a hit. The tests cover eviction order, oversized
 * results and the switch that turns caching off.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/RecentResults.h"
#include "render/RenderCaches.h"

namespace pictova {
namespace {

// Every key under one hash: they are told apart by comparing them.
struct OneHash {
  std::size_t operator()(int) const { return 7; }
};

// Results are strings costing their length; make() counts its calls.
template <class Hash = std::hash<int>>
struct Counted {
  RecentResults<int, std::string, Hash> cache;
  int made = 0;

  Counted(std::size_t budget, std::size_t limit)
      : cache(budget, limit, [](const std::string& value) { return value.size(); }) {}

  std::optional<std::string> get(int key, std::string value) {
    return cache.get(key, [&]() -> std::optional<std::string> {
      // Counted before the empty check, so a failed make shows up in `made` as well.
      ++made;
      if (value.empty()) return std::nullopt;
      return value;
    });
  }
};

TEST(RecentResults, AResultIsMadeOnceAndServedAfterwards) {
  Counted<> c(100, 10);
  EXPECT_EQ(c.get(1, "one"), "one");
  EXPECT_EQ(c.get(1, "another"), "one");
  EXPECT_EQ(c.made, 1);
  EXPECT_EQ(c.cache.cost(), 3u);
  // Nothing is no result: it is not kept, and made again next time.
  EXPECT_FALSE(c.get(2, ""));
  EXPECT_FALSE(c.get(2, ""));
  EXPECT_EQ(c.made, 3);
}

template <class Hash>
void expectLeastRecentlyUsedGoFirst() {
  struct Case {
    const char* name;
    std::size_t budget, limit;
  };
  for (const Case& bound : {Case{"bytes", 25, 10}, Case{"entries", 1000, 2}}) {
    SCOPED_TRACE(bound.name);
    Counted<Hash> c(bound.budget, bound.limit);
    c.get(1, std::string(10, 'a'));
    c.get(2, std::string(10, 'b'));
    // The empty value would yield nothing on a miss and raise `made`; the count of 3 below shows
    // that this was a hit.
    c.get(1, "");                    // 1 is now used more recently than 2
    // Either bound forces one entry out: 30 bytes exceed the budget of 25, or three entries exceed
    // the limit of 2.
    c.get(3, std::string(10, 'c'));  // 2 goes
    EXPECT_EQ(c.made, 3);
    EXPECT_EQ(c.get(1, "new"), std::string(10, 'a'));
    EXPECT_EQ(c.get(3, "new"), std::string(10, 'c'));
    // Checked last because making 2 again may itself evict an entry.
    EXPECT_EQ(c.get(2, "new"), "new");
    EXPECT_EQ(c.made, 4);
    EXPECT_LE(c.cache.cost(), bound.budget);
  }
}

TEST(RecentResults, TheLeastRecentlyUsedGoFirstPastTheBudgetOrTheLimit) {
  expectLeastRecentlyUsedGoFirst<std::hash<int>>();
  SCOPED_TRACE("keys sharing a hash");
  expectLeastRecentlyUsedGoFirst<OneHash>();
}

TEST(RecentResults, AResultAboveTheWholeBudgetIsServedButNotKept) {
  Counted<> c(10, 10);
  c.get(1, "kept");
  EXPECT_EQ(c.get(2, std::string(11, 'x')), std::string(11, 'x'));
  c.get(2, std::string(11, 'x'));
  EXPECT_EQ(c.made, 3);
  EXPECT_EQ(c.get(1, "new"), "kept");  // nothing was evicted for it
  EXPECT_EQ(c.cache.cost(), 4u);
}

TEST(RecentResults, WithTheRenderCachesOffEverythingIsMadeAfreshAndNothingKept) {
  Counted<> c(100, 10);
  c.get(1, "old");
  RenderCaches::setEnabled(false);
  EXPECT_EQ(c.get(1, "fresh"), "fresh");
  EXPECT_EQ(c.get(2, "fresh"), "fresh");
  // The switch is static and outlives this test, so it must be turned on again. The 3 bytes of
  // "old" are still counted afterwards.
  RenderCaches::setEnabled(true);
  EXPECT_EQ(c.made, 3);
  EXPECT_EQ(c.cache.cost(), 3u);
  c.cache.clear();
  EXPECT_EQ(c.get(1, "after clear"), "after clear");
  EXPECT_EQ(c.cache.cost(), 11u);
}

}  // namespace
}  // namespace pictova
