/*
 * Tests reading numbers from typed text and writing them with at most one decimal. Two tables hold
 * the expected results, and expectTables() runs both, followed by a round trip of format and
 * parse. One test repeats this under several QLocale defaults, the other under a process locale
 * with a decimal comma. Reading must give the same result in all of them; writing follows the
 * QLocale default for the decimal separator and nothing else.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "ui/NumberText.h"

namespace pictova {
namespace {

// Runs a test body with QLocale's default switched to `name`.
class DefaultLocale {
 public:
  explicit DefaultLocale(const char* name) : previous_(QLocale()) {
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
  }
  ~DefaultLocale() { QLocale::setDefault(previous_); }

 private:
  QLocale previous_;
};

// The text is a std::string because one case has a zero byte inside, which a C string would cut
// off.
struct ParseCase {
  std::string typed;
  std::optional<double> number;
};

// A single comma or period is the decimal separator, so "1,234" is 1.234. When both occur, the
// last one is decimal and the other groups digits: "1.234,5" is 1234.5. Text that repeats one
// separator without the other, such as "1,2,3", is no number.
const ParseCase parseCases[] = {
    {" \n12.5 \n", 12.5},
    {"1 024", 1024},
    {"12,5", 12.5},
    {"1.234", 1.234},
    {"1,234", 1.234},
    {"1.234,5", 1234.5},
    {"1,234.5", 1234.5},
    {"1.234.567,8", 1234567.8},
    {"1,234,567.8", 1234567.8},
    {"1,2,3", std::nullopt},
    {"1.2.3", std::nullopt},
    {",5", 0.5},
    {"-,5", -0.5},
    {"5,", 5},
    {"+7", 7},
    {"1e3", 1000},
    {"1,5e2", 150},
    {"2E-1", 0.2},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {".", std::nullopt},
    {",", std::nullopt},
    {"12px", std::nullopt},
    {"45\xC2\xB0", std::nullopt},  // 45°
    {"50%", std::nullopt},
    {"5\t6", std::nullopt},
    {"\xE2\x88\x92"
     "5",
     std::nullopt},                      // U+2212 minus sign
    {"\xD9\xA1\xD9\xA2", std::nullopt},  // Arabic-Indic 12
    {"1\xC2\xA0"
     "024",
     std::nullopt},  // no-break space inside
    {"1e", std::nullopt},
    {"e5", std::nullopt},
    {"--5", std::nullopt},
    {std::string("5\0", 2), std::nullopt},
    // Nothing strtod reads beyond plain decimals reaches a field.
    {"0x10", std::nullopt},
    {"0x1p3", std::nullopt},
    {"nan", std::nullopt},
    {"NaN", std::nullopt},
    {"-inf", std::nullopt},
    {"Infinity", std::nullopt},
    {"1e999", std::nullopt},
    {"-1e999", std::nullopt},
};

struct FormatCase {
  double value;
  const char* text;  // with a period; a comma locale shows a comma
};

// A trailing ".0" is dropped, so 12.96 gives "13". Exact ties go to the even digit, 0.25 to "0.2"
// and 0.75 to "0.8", and large values have neither grouping nor an exponent.
const FormatCase formatCases[] = {
    {12, "12"},
    {12.34, "12.3"},
    {12.96, "13"},
    {1234567, "1234567"},
    {0.25, "0.2"},
    {0.75, "0.8"},
    {0.5, "0.5"},
    {-3.25, "-3.2"},
    {-12.96, "-13"},
    {0, "0"},
    {1e20, "100000000000000000000"},
    {0.05, "0.1"},  // 0.05 is a little above the tie in binary
    {0.35, "0.3"},  // and 0.35 a little below
};

void expectTables(bool decimalComma) {
  for (const auto& c : parseCases) {
    SCOPED_TRACE("typed '" + c.typed + "'");
    EXPECT_EQ(parseNumberText(c.typed), c.number);
  }
  for (const auto& c : formatCases) {
    std::string expected = c.text;
    if (decimalComma)
      for (char& ch : expected)
        if (ch == '.') ch = ',';
    EXPECT_EQ(formatNumberText(c.value), expected) << c.value;
  }
  // A field's own text reads back as the value at the shown precision.
  for (double x : {0.0, 0.04, 0.05, 0.5, 1.25, 12.34, -7.77, 99.95, 359.99, -0.6, 1024.0, 123456.78,
                   1e-7, 3.0e9}) {
    const std::string shown = formatNumberText(x);
    const auto back = parseNumberText(shown);
    ASSERT_TRUE(back) << shown;
    // One shown decimal is off by at most half a step, 0.05; the tiny extra allows for binary
    // rounding.
    EXPECT_NEAR(*back, x, 0.05 + 1e-9) << shown;
    EXPECT_EQ(formatNumberText(*back), shown);
    // Plain ASCII is required because some of the locales have their own digits or minus sign,
    // which the parser would refuse.
    for (char ch : shown) EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << shown;
  }
}

TEST(NumberText, TablesHoldInEveryLocale) {
  const struct {
    const char* locale;
    bool decimalComma;
  } locales[] = {{"en_US", false}, {"de_DE", true}, {"fr_FR", true},  {"sv_SE", true},
                 {"nb_NO", true},  {"fi_FI", true}, {"ar_EG", false}, {"fa_IR", false}};
  for (const auto& l : locales) {
    SCOPED_TRACE(l.locale);
    // Made anew in each pass, so the default is put back before the next locale is set.
    DefaultLocale locale(l.locale);
    expectTables(l.decimalComma);
  }
}

// Qt sets the process locale from the environment; a decimal comma there must
// change neither reading nor writing.
TEST(NumberText, TablesHoldUnderACommaNumericProcessLocale) {
  QTemporaryDir locales;
  ASSERT_TRUE(locales.isValid());
  // Builds the locale in a temporary directory, so the test does not depend on what the system has
  // installed; where that fails it is skipped.
  const std::string compile = "localedef -i de_DE -f UTF-8 '" + locales.path().toStdString() +
                              "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(compile.c_str()) != 0) GTEST_SKIP() << "localedef cannot build de_DE";
  const std::string previousPath = std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "";
  // Copied into a string because the pointer setlocale() returns may not survive the next call.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  // Must come before setlocale(), which looks for the new locale in this directory.
  setenv("LOCPATH", locales.path().toLocal8Bit().constData(), 1);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
  // Proves that the comma is in force; without it the tables would pass and show nothing.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");

  // The process locale has a comma, but the QLocale default was not changed, so a period is
  // expected.
  expectTables(false);

  std::setlocale(LC_NUMERIC, previous.c_str());
  if (previousPath.empty())
    unsetenv("LOCPATH");
  else
    setenv("LOCPATH", previousPath.c_str(), 1);
}

}  // namespace
}  // namespace pictova
