/*
 * Tests the cache that keeps normalised SVG data under a key made from the source bytes. Two tests
 * go through the normalising function, which fills and reads the cache; the last drives a storage
 * object of its own, so its evictions don't depend on what other tests stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/GraphicSourceCache.h"

namespace pictova {
namespace {

Bytes bytes(const std::string& text) { return Bytes({text.begin(), text.end()}); }

TEST(GraphicSourceCache, SameLengthSourcesDifferingInTheMiddleAreTwoEntries) {
  // Equal length, equal first 4096 and last 1024 bytes: only the middle differs.
  const std::string head =
      R"(<svg viewBox="0 0 100 100" overflow="visible">)" + std::string(5000, ' ');
  // The 5000 spaces before and 2000 after the circle push it out of both ends, so a key sampled
  // there would be the same for both sources.
  const std::string tail = std::string(2000, ' ') + "</svg>";
  const std::string a = head + "<circle r=\"1\"/>" + tail;
  const std::string b = head + "<circle r=\"2\"/>" + tail;
  ASSERT_EQ(a.size(), b.size());
  EXPECT_NE(GraphicSourceCache::key(bytes(a)), GraphicSourceCache::key(bytes(b)));

  const auto first = normalizedVectorData(bytes(a));
  const auto second = normalizedVectorData(bytes(b));
  EXPECT_NE(first, second);
  // Had the second source been served the first one's entry, it would hold r="1" here.
  EXPECT_NE(std::string(second.data(), second.data() + second.size()).find("r=\"2\""),
            std::string::npos);
}

TEST(GraphicSourceCache, ServesTheStoredNormalisedBytes) {
  const auto source = bytes(R"(<svg viewBox="0 0 10 10" overflow="visible"/>)");
  const auto first = normalizedVectorData(source);
  // The 10 x 10 view box grows by 0.5 on each side: the origin moves to -0.5 and the size becomes
  // 10 + 2 x 0.5 = 11.
  EXPECT_EQ(std::string(first.data(), first.data() + first.size()),
            R"(<svg viewBox="-0.5 -0.5 11 11" overflow="visible"/>)");
  // The second call shares the cached buffer rather than normalising again.
  EXPECT_EQ(normalizedVectorData(source).data(), first.data());
}

TEST(GraphicSourceCacheStorage, FirstStoreWinsAndTheOldestIsEvictedFirst) {
  GraphicSourceCache::Storage storage;
  storage.store(bytes("one"), 1);
  storage.store(bytes("replacement"), 1);
  EXPECT_EQ(storage.data(1), bytes("one"));

  // Keys 1 to 64 fill the storage without an eviction; the 65th pushes out key 1 alone, as key 2
  // must still be there.
  for (GraphicSourceCache::Key key = 2; key <= 64; ++key) storage.store(bytes("x"), key);
  EXPECT_TRUE(storage.data(1).has_value());  // a read does not refresh the entry
  storage.store(bytes("sixty-fifth"), 65);
  EXPECT_FALSE(storage.data(1).has_value());
  EXPECT_TRUE(storage.data(2).has_value());
  EXPECT_TRUE(storage.data(65).has_value());
}

}  // namespace
}  // namespace pictova
