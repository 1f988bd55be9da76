#include "inspector/SliderReadouts.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace pictova {
namespace {

// The largest doubles whose truncation fits a 64-bit integer.
constexpr double largestWhole = 9223372036854774784.0;
constexpr double smallestWhole = -9223372036854775808.0;

std::int64_t truncatedWhole(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int64_t>(std::trunc(std::clamp(value, smallestWhole, largestWhole)));
}

}  // namespace

std::string percentReadout(double fraction) {
  if (std::isnan(fraction)) fraction = 0;
  // The interface's locale (QLocale follows the user's settings and tests).
  const icu::Locale locale(QLocale().name().toStdString().c_str());
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createPercentInstance(locale, status));
  if (U_FAILURE(status) || !format)
    return std::to_string(truncatedWhole(std::round(fraction * 100))) + "%";
  format->setMaximumFractionDigits(0);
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
