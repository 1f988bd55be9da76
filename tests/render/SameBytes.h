/*
 * Tells a test whether two drawings match in size and in every pixel byte, and says what differs
 * when they do not.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "render/RenderedImage.h"

namespace pictova::testing {

// Whether two drawings are there and hold the same pixels, to the byte.
inline ::testing::AssertionResult sameBytes(const std::optional<RenderedImage>& a,
                                            const std::optional<RenderedImage>& b) {
  if (!a || !b) return ::testing::AssertionFailure() << "a drawing is missing";
  if (a->width() != b->width() || a->height() != b->height())
    return ::testing::AssertionFailure() << "the sizes differ";
  // Compares width times four bytes in each row, not the stride, so padding is ignored and the two
  // strides may differ.
  for (int y = 0; y < a->height(); ++y)
    if (std::memcmp(a->data() + y * a->stride(), b->data() + y * b->stride(),
                    std::size_t(a->width()) * 4) != 0)
      return ::testing::AssertionFailure() << "row " << y << " differs";
  return ::testing::AssertionSuccess();
}

}  // namespace pictova::testing
