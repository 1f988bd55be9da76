#include "inspector/SliderReadouts.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace pictova {
namespace {

// The largest doubles whose truncation fits a 64-bit integer.
constexpr double largestWhole = 9223372036854774784.0;
constexpr double smallestWhole = -9223372036854775808.0;

std::int64_t truncatedWhole(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int64_t>(std::trunc(std::clamp(value, smallestWhole, largestWhole)));
}

// The whole-percent format of the interface's locale (QLocale follows the
// user's settings and tests); null when ICU has none. Making one reads the
// locale's data, and every edit shows the inspector's readouts again: the
// format of the latest locale is kept.
const icu::NumberFormat* percentFormat() {
  thread_local std::string formatLocale;
  thread_local std::unique_ptr<icu::NumberFormat> format;
  const std::string locale = QLocale().name().toStdString();
  if (format && locale == formatLocale) return format.get();
  UErrorCode status = U_ZERO_ERROR;
  format.reset(icu::NumberFormat::createPercentInstance(icu::Locale(locale.c_str()), status));
  if (U_FAILURE(status)) format.reset();
  if (format) format->setMaximumFractionDigits(0);
  formatLocale = locale;
  return format.get();
}

}  // namespace

std::string percentReadout(double fraction) {
  if (std::isnan(fraction)) fraction = 0;
  const icu::NumberFormat* format = percentFormat();
  if (!format) return std::to_string(truncatedWhole(std::round(fraction * 100))) + "%";
  icu::UnicodeString text;
  format->format(fraction, text);
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

std::string wholePixelsReadout(double value) {
  return std::to_string(truncatedWhole(value)) + " px";
}

std::string wholeDegreesReadout(double value) {
  return std::to_string(truncatedWhole(value)) + "°";
}

}  // namespace pictova
