/*
 * Checks two small helpers against exact results: one strips white space from both ends of a text,
 * the other keeps a number between two bounds.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "model/TextUtilities.h"

using pictova::clamped;
using pictova::trimmedWhitespace;

TEST(TrimmedWhitespace, TrimsUnicodeWhitespaceAndNewlinesAtBothEnds) {
  struct Case {
    std::string text;
    std::string trimmed;
  };
  const std::vector<Case> cases = {
      {"  Brand Icon  ", "Brand Icon"},
      {"\t\r\n Sky\n", "Sky"},
      {"\u00A0No-break\u00A0", "No-break"},
      {"\u3000Ideographic\u3000", "Ideographic"},
      {"\u2028Line\u2029\u0085", "Line"},
      {"inner  \u00A0 space", "inner  \u00A0 space"},
      {"", ""},
      {" \u00A0\u3000\n", ""},
      {"\u200BZero-width", "\u200BZero-width"},  // a format character, not white space
      {"Logó ", "Logó"},
      {"\xff  ", "\xff"},  // a broken byte stops trimming instead of being dropped
  };
  // The whole string is compared, so white space between words has to survive, and a text of
  // nothing but white space becomes empty.
  for (const auto& c : cases) EXPECT_EQ(trimmedWhitespace(c.text), c.trimmed) << c.text;
}

TEST(Clamped, KeepsRangeAndMapsNaNToLowerBound) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(clamped(0.5, 0, 1), 0.5);
  EXPECT_EQ(clamped(-0.1, 0, 1), 0);
  EXPECT_EQ(clamped(1.1, 0, 1), 1);
  // NaN compares false with both bounds, so comparisons alone could let it through; the lower
  // bound, 0.01, is expected instead.
  EXPECT_EQ(clamped(nan, 0.01, 2), 0.01);
  EXPECT_EQ(clamped(inf, 0, 1), 1);
  EXPECT_EQ(clamped(-inf, 0, 1), 0);
}
