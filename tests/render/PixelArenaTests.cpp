#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/PixelArena.h"

namespace pictova {
namespace {

constexpr std::size_t MB = std::size_t(1) << 20;

// A freed range serves later buffers of other sizes before any page past
// those handed out is touched, and freed neighbours join into one range.
TEST(PixelArena, FreedRangesServeBuffersOfAnySizeThatFits) {
  const auto arena = PixelArena::create(64 * MB);
  ASSERT_TRUE(arena);
  auto first = arena->allocate(6 * MB);
  auto second = arena->allocate(2 * MB);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->fresh());
  std::uint8_t* const start = first->data();
  std::memset(start, 0xAB, 6 * MB);
  first.reset();
  EXPECT_EQ(arena->idleBytes(), 6 * MB);

  // Two smaller buffers fit where the first was; neither is fresh.
  auto small = arena->allocate(1 * MB);
  auto medium = arena->allocate(4 * MB + 123);
  ASSERT_TRUE(small && medium);
  for (const auto* block : {small.get(), medium.get()}) {
    EXPECT_GE(block->data(), start);
    EXPECT_LT(block->data(), start + 6 * MB);
    EXPECT_FALSE(block->fresh());
  }
  // A buffer larger than any free range goes past the pages handed out.
  auto large = arena->allocate(3 * MB);
  ASSERT_TRUE(large);
  EXPECT_GE(large->data(), second->data() + 2 * MB);
  EXPECT_TRUE(large->fresh());

  // Freed side by side, the ranges join: a buffer of their whole size fits.
  small.reset();
  medium.reset();
  second.reset();
  auto joined = arena->allocate(8 * MB);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->data(), start);
}

// Beyond its capacity the arena has nothing; after release() it keeps no
// idle pages, and buffers still held stay usable.
TEST(PixelArena, RunsOutAndGivesItsFreePagesBack) {
  const auto arena = PixelArena::create(8 * MB);
  ASSERT_TRUE(arena);
  auto kept = arena->allocate(5 * MB);
  ASSERT_TRUE(kept);
  EXPECT_FALSE(arena->allocate(4 * MB));
  auto other = arena->allocate(3 * MB);
  ASSERT_TRUE(other);
  other.reset();
  EXPECT_EQ(arena->idleBytes(), 3 * MB);
  arena->release();
  EXPECT_EQ(arena->idleBytes(), 0u);
  std::memset(kept->data(), 0x5C, 5 * MB);
  EXPECT_EQ(kept->data()[5 * MB - 1], 0x5C);
}

// Pages put in place past those handed out join the free range at the top, a
// piece at a time until it holds the reserve: the next buffer larger than
// any before finds them there. A released arena, or a full one, warms no
// more.
TEST(PixelArena, WarmsAReserveAtTheTopAPieceAtATime) {
  const auto arena = PixelArena::create(64 * MB);
  ASSERT_TRUE(arena);
  auto kept = arena->allocate(4 * MB);
  ASSERT_TRUE(kept);
  EXPECT_EQ(arena->largestBuffer(), 4 * MB);
  int pieces = 0;
  while (arena->warmTop(10 * MB, 4 * MB)) ++pieces;
  EXPECT_EQ(pieces, 3);
  EXPECT_EQ(arena->idleBytes(), 10 * MB);

  auto larger = arena->allocate(10 * MB);
  ASSERT_TRUE(larger);
  EXPECT_EQ(larger->data(), kept->data() + 4 * MB);
  EXPECT_FALSE(larger->fresh());
  EXPECT_EQ(arena->largestBuffer(), 10 * MB);
  larger.reset();
  EXPECT_FALSE(arena->warmTop(10 * MB, 4 * MB));

  arena->release();
  EXPECT_FALSE(arena->warmTop(20 * MB, 4 * MB));
  EXPECT_EQ(arena->idleBytes(), 0u);

  const auto small = PixelArena::create(8 * MB);
  ASSERT_TRUE(small);
  auto most = small->allocate(6 * MB);
  ASSERT_TRUE(most);
  EXPECT_TRUE(small->warmTop(10 * MB, 4 * MB));
  EXPECT_FALSE(small->warmTop(10 * MB, 4 * MB));
  EXPECT_EQ(small->idleBytes(), 2 * MB);
}

}  // namespace
}  // namespace pictova
