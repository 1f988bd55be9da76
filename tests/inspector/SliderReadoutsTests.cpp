/*
 * Pins the text that slider readouts show. Pixel and degree values go through one table, since
 * both truncate alike and differ only in their unit. Percentages go through a second table that
 * switches the default locale for each case and puts the saved one back at the end.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "inspector/SliderReadouts.h"

namespace pictova {
namespace {

TEST(SliderReadouts, WholeNumbersTruncateTowardZeroAndClampBeforeConverting) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    std::string pixels;
    std::string degrees;
  };
  // The limits are those of a signed 64-bit integer. 1e300 stops at 2^63 - 1024, the largest
  // double below 2^63, while -2^63 is itself a double and is reached exactly.
  const std::vector<Case> cases = {
      {0, "0 px", "0°"},
      {7.9, "7 px", "7°"},
      {12.7, "12 px", "12°"},
      {359.6, "359 px", "359°"},
      {135, "135 px", "135°"},
      {-3.5, "-3 px", "-3°"},
      {nan, "0 px", "0°"},
      {1e300, "9223372036854774784 px", "9223372036854774784°"},
      {-inf, "-9223372036854775808 px", "-9223372036854775808°"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(wholePixelsReadout(c.value), c.pixels);
    EXPECT_EQ(wholeDegreesReadout(c.value), c.degrees);
  }
}

TEST(SliderReadouts, PercentagesFollowTheLocale) {
  struct Case {
    const char* locale;
    double fraction;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"en_US", 0.18, "18%"},
      {"en_US", 0, "0%"},
      {"en_US", 1, "100%"},
      {"en_US", 0.654, "65%"},
      {"en_US", 0.656, "66%"},
      {"en_US", 12.5, "1,250%"},
      {"en_US", std::nan(""), "0%"},
      // French and German put a no-break space (narrow in newer locale data)
      // before the sign; the comparison reads either as a space.
      {"fr_FR", 0.18, "18 %"},
      {"de_DE", 0.18, "18 %"},
      {"tr_TR", 0.18, "%18"},
      {"en_US", 0.18, "18%"},  // back from another locale
  };
  // The default locale is shared by the whole process, so it must be restored for later tests. The
  // loop uses EXPECT, which does not return early on a mismatch.
  const QLocale saved;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.fraction));
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    std::string text = percentReadout(c.fraction);
    for (const char* noBreakSpace : {"\u00a0", "\u202f"})
      if (auto at = text.find(noBreakSpace); at != std::string::npos)
        text.replace(at, std::string(noBreakSpace).size(), " ");
    EXPECT_EQ(text, c.text);
  }
  QLocale::setDefault(saved);
}

}  // namespace
}  // namespace pictova
