/*
 * Checks how placeholders are filled and what lookups return when there is no translation. Most
 * cases are rows of FormatCase, which the format helper turns into a formatText call and a loop
 * compares with the expected text. The later tests go through localizedText, which returns a
 * format unfilled, and localizedFormat, which looks the format up and then fills it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <latch>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "model/LocalizedText.h"

using pictova::FormatArgument;
using pictova::formatText;
using pictova::localizedFormat;
using pictova::localizedText;

namespace {

struct FormatCase {
  const char* format;
  std::vector<FormatArgument> arguments;
  std::string expected;
};

// formatText takes an initializer list; the table keeps vectors.
std::string format(const FormatCase& c) {
  // The length of a braced list is fixed at compile time, so each argument count needs its own
  // call. The last branch reads exactly three, so a row may not hold more.
  switch (c.arguments.size()) {
    case 0:
      return formatText(c.format, {});
    case 1:
      return formatText(c.format, {c.arguments[0]});
    case 2:
      return formatText(c.format, {c.arguments[0], c.arguments[1]});
    default:
      return formatText(c.format, {c.arguments[0], c.arguments[1], c.arguments[2]});
  }
}

}  // namespace

TEST(FormatText, FillsEachKindOfPlaceholder) {
  using S = std::string;
  using I = std::int64_t;
  // Converting NaN to an integer is undefined in C++, so "%d" has to recognise it and write "nan".
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Plain placeholders take the arguments in turn, numbered ones pick by position from 1. With 7
  // and 2.26, "%2$.1f of %1$d" rounds the second argument to 2.3 and then writes 7. An integer
  // placeholder cuts a fraction off, so 2.9 gives 2.
  const std::vector<FormatCase> cases = {
      {"%@ Copy", {S("Logo")}, "Logo Copy"},
      {"Copie de %@", {S("Logó")}, "Copie de Logó"},
      {"%@ and %@", {S("A"), S("B")}, "A and B"},
      {"%1$@ and %2$@", {S("A"), S("B")}, "A and B"},
      {"%2$@ before %1$@", {S("A"), S("B")}, "B before A"},
      {"%1$@, again %1$@", {S("A")}, "A, again A"},
      {"%d files", {I(3)}, "3 files"},
      {"%ld / %lld", {I(-42), I(9000000000)}, "-42 / 9000000000"},
      {"%f", {1.5}, "1.500000"},
      {"%.2f mm", {3.14159}, "3.14 mm"},
      {"%.f", {2.4}, "2"},
      {"%2$.1f of %1$d", {I(7), 2.26}, "2.3 of 7"},
      {"%3$ld items", {S("a"), S("b"), I(12)}, "12 items"},
      {"100%%", {}, "100%"},
      {"%%@ stays", {S("A")}, "%@ stays"},
      // Numbers and texts passed where the placeholder expects the other kind.
      {"%@", {I(5)}, "5"},
      {"%@", {0.5}, "0.5"},
      {"%d", {2.9}, "2"},
      {"%d", {S("abc")}, "abc"},
      {"%f", {I(2)}, "2.000000"},
      {"%.1f", {nan}, "nan"},
      {"%d", {nan}, "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(format(c), c.expected) << c.format;
}

TEST(FormatText, LeavesWhatItDoesNotFillAlone) {
  using S = std::string;
  // Positions start at 1, so "%3$@" is a placeholder with nothing to fill it, while "%0$@" is
  // ordinary text.
  const std::vector<FormatCase> cases = {
      // A placeholder without an argument stays empty.
      {"%@ and %@", {S("A")}, "A and "},
      {"%3$@!", {S("A")}, "!"},
      {"%d", {}, ""},
      // Text that is not one of our placeholders is copied as written and
      // takes no argument.
      {"%s %x %n %@", {S("A")}, "%s %x %n A"},
      {"50% off", {}, "50% off"},
      {"ends in %", {}, "ends in %"},
      {"%0$@", {S("A")}, "%0$@"},
      {"%.2@ %l@ %lf", {S("A")}, "%.2@ %l@ %lf"},
      {"%1$", {S("A")}, "%1$"},
  };
  for (const auto& c : cases) EXPECT_EQ(format(c), c.expected) << c.format;
}

TEST(FormatText, ArgumentsAreNeverReadAsFormats) {
  const std::string hostile = "%1$@ %d %n %s %@ %%";
  EXPECT_EQ(formatText("[%@]", {hostile}), "[" + hostile + "]");
  // The result is built in one pass. The first placeholder takes argument 2, "%1$@", and the
  // second takes argument 1, "%2$@"; scanning the result again would replace both.
  EXPECT_EQ(formatText("%2$@%1$@", {std::string("%2$@"), std::string("%1$@")}), "%1$@%2$@");
}

TEST(FormatText, HugePrecisionIsBounded) {
  const std::string text = formatText("%.100000f", {1.0});
  EXPECT_EQ(text.substr(0, 2), "1.");
  // The bound applies to the precision, not to the whole text: 1e308 below still needs all its 309
  // digits.
  EXPECT_LE(text.size(), 40u);
  // The largest double in fixed notation still fits.
  EXPECT_EQ(formatText("%.0f", {1e308}).size(), 309u);
}

TEST(LocalizedText, TextWithoutTranslationComesBackUntouched) {
  EXPECT_EQ(localizedText("Untitled Icon"), "Untitled Icon");
  EXPECT_EQ(localizedText("%@ is not a supported SVG, PDF, PNG, or JPEG file."),
            "%@ is not a supported SVG, PDF, PNG, or JPEG file.");
  // A printf-style function would take "% o" here for a conversion, so a plain lookup must not run
  // the text through one.
  EXPECT_EQ(localizedText("Dashed: keep the glyph inside 75% of the plated asset"),
            "Dashed: keep the glyph inside 75% of the plated asset");
  EXPECT_EQ(localizedText(""), "");
  EXPECT_EQ(localizedFormat("%@ Copy", {std::string("Logo")}), "Logo Copy");
}

TEST(LocalizedText, FirstLookupsFromSeveralThreadsAgree) {
  constexpr int kThreads = 8;
  std::latch start(kThreads);
  // Sized beforehand so that each thread writes its own element and no lock is needed. The latch
  // holds all eight threads back until the last has arrived, which makes their lookups overlap.
  std::vector<std::string> results(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      results[i] = localizedFormat("%@ Copy", {localizedText("Untitled Icon")});
    });
  for (auto& thread : threads) thread.join();
  for (const auto& result : results) EXPECT_EQ(result, "Untitled Icon Copy");
}
