#include "ui/NumberText.h"

#include <locale.h>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "model/TextUtilities.h"

namespace pictova {
namespace {

// Qt sets the process locale from the environment, so plain strtod would read
// "1.5" as 1 under a decimal comma: convert in the C locale instead.
locale_t cNumericLocale() {
  static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  return locale;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An optional sign, digits with at most one period (at least one digit), and
// an optional exponent with digits. Leaves out what strtod also reads (inf,
// nan, hexadecimal) but no field should.
bool isPlainDecimal(std::string_view text) {
  std::size_t i = 0;
  auto skipSign = [&] {
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  };
  auto countDigits = [&] {
    std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i - start;
  };
  skipSign();
  std::size_t mantissaDigits = countDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissaDigits += countDigits();
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    skipSign();
    if (countDigits() == 0) return false;
  }
  return i == text.size();
}

void replaceAll(std::string& text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
}

void removeAll(std::string& text, char c) { std::erase(text, c); }

}  // namespace

std::string formatNumberText(double value) {
  char buffer[400];
  // Room for every double in fixed notation; the conversion rounds the exact
  // binary value, ties to even.
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  std::string text(buffer, written.ptr);
  if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
  if (QLocale().decimalPoint() == QStringLiteral(",")) replaceAll(text, '.', ',');
  return text;
}

std::optional<double> parseNumberText(std::string_view typed) {
  std::string text = trimmedWhitespace(typed);
  removeAll(text, ' ');
  if (text.empty() || text == "-" || text == "+" || text == "." || text == ",") return std::nullopt;

  const auto lastComma = text.rfind(',');
  const auto lastPeriod = text.rfind('.');
  const bool hasComma = lastComma != std::string::npos;
  const bool hasPeriod = lastPeriod != std::string::npos;
  if (hasComma && hasPeriod) {
    if (lastComma > lastPeriod) {
      removeAll(text, '.');
      replaceAll(text, ',', '.');
    } else {
      removeAll(text, ',');
    }
  } else if (hasComma) {
    replaceAll(text, ',', '.');
  }

  if (!isPlainDecimal(text)) return std::nullopt;
  char* end = nullptr;
  const double value = strtod_l(text.c_str(), &end, cNumericLocale());
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace pictova
