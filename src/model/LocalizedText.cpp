#include "model/LocalizedText.h"

#include <langinfo.h>
#include <libintl.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

namespace pictova {

namespace {

constexpr const char* kDomain = "pictova";

void bindCatalogues(const std::string& directory) {
  bindtextdomain(kDomain, directory.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
}

// Whether `directory` holds a compiled Pictova catalogue for any language.
bool holdsCatalogues(const std::filesystem::path& directory) {
  std::error_code error;
  std::filesystem::directory_iterator entries(directory, error);
  if (error) return false;
  for (const auto& entry : entries) {
    std::error_code probe;
    if (std::filesystem::is_regular_file(entry.path() / "LC_MESSAGES" / "pictova.mo", probe))
      return true;
  }
  return false;
}

// PICTOVA_LOCALEDIR overrides; an installed copy wins over the build tree's.
std::string defaultLocaleDirectory() {
  if (const char* fromEnvironment = std::getenv("PICTOVA_LOCALEDIR");
      fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  if (holdsCatalogues(PICTOVA_INSTALL_LOCALE_DIR)) return PICTOVA_INSTALL_LOCALE_DIR;
  return PICTOVA_BUILD_LOCALE_DIR;
}

std::once_flag initialisation;

// Runs once, whichever thread looks a text up first. A program that left its
// message locale at the start-up "C" gets the user's, so the language follows
// LANGUAGE / LC_ALL / LC_MESSAGES / LANG as gettext reads them.
void ensureInitialised() {
  std::call_once(initialisation, [] {
    const char* messages = setlocale(LC_MESSAGES, nullptr);
    if (messages && std::strcmp(messages, "C") == 0) setlocale(LC_MESSAGES, "");
    bindCatalogues(defaultLocaleDirectory());
  });
}

// The decimal separator of the user's numeric locale (read from the
// environment, not from the process locale, so number parsing elsewhere keeps
// the C locale's point).
const std::string& decimalSeparator() {
  static const std::string separator = [] {
    std::string result = ".";
    if (locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
      const char* radix = nl_langinfo_l(RADIXCHAR, user);
      if (radix && *radix) result = radix;
      freelocale(user);
    }
    return result;
  }();
  return separator;
}

// ---- Formatting -----------------------------------------------------------

enum class Conversion { object, integer, fixed };

struct Placeholder {
  std::size_t length = 0;               // characters after the '%'
  std::optional<std::size_t> position;  // 0-based argument of "%N$…"
  Conversion conversion = Conversion::object;
  int precision = 6;
};

// Bounds far beyond any real format; they keep a typo in a catalogue from
// overflowing or allocating a lot.
constexpr int kMaxPrecision = 20;
constexpr std::size_t kMaxPosition = 1000;

// Reads a run of decimal digits at `spec[i]`, saturating instead of overflowing.
std::size_t readNumber(std::string_view spec, std::size_t& i, std::size_t limit) {
  std::size_t value = 0;
  while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9') {
    value = std::min(limit, value * 10 + static_cast<std::size_t>(spec[i] - '0'));
    ++i;
  }
  return value;
}

// The placeholder whose text follows a '%', or nothing when that text is not
// one we fill (it is then copied as it stands).
std::optional<Placeholder> parsePlaceholder(std::string_view spec) {
  Placeholder p;
  std::size_t i = 0;
  std::size_t digitsEnd = i;
  while (digitsEnd < spec.size() && spec[digitsEnd] >= '0' && spec[digitsEnd] <= '9') ++digitsEnd;
  if (digitsEnd > i && digitsEnd < spec.size() && spec[digitsEnd] == '$') {
    std::size_t n = readNumber(spec, i, kMaxPosition);
    if (n == 0) return std::nullopt;
    p.position = n - 1;
    ++i;  // '$'
  }
  bool hasPrecision = false;
  if (i < spec.size() && spec[i] == '.') {
    ++i;
    hasPrecision = true;
    p.precision = static_cast<int>(readNumber(spec, i, kMaxPrecision));
  }
  int longs = 0;
  while (i < spec.size() && spec[i] == 'l' && longs < 2) {
    ++longs;
    ++i;
  }
  if (i >= spec.size()) return std::nullopt;
  switch (spec[i]) {
    case '@':
      if (hasPrecision || longs) return std::nullopt;
      p.conversion = Conversion::object;
      break;
    case 'd':
      if (hasPrecision) return std::nullopt;
      p.conversion = Conversion::integer;
      break;
    case 'f':
      if (longs) return std::nullopt;
      p.conversion = Conversion::fixed;
      break;
    default:
      return std::nullopt;
  }
  p.length = i + 1;
  return p;
}

std::string integerText(std::int64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// `value` in fixed notation with `precision` digits, or in the shortest form
// that reads back exactly when `precision` is absent; the user's separator.
std::string floatText(double value, std::optional<int> precision) {
  // Fixed notation of 1e308 needs 309 digits before the point.
  std::vector<char> buffer(std::numeric_limits<double>::max_exponent10 + kMaxPrecision + 8);
  auto result = precision ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, *precision)
                          : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string text(buffer.data(), result.ptr);
  if (auto point = text.find('.'); point != std::string::npos)
    text.replace(point, 1, decimalSeparator());
  return text;
}

std::string argumentText(const FormatArgument& argument, const Placeholder& placeholder) {
  if (const auto* text = std::get_if<std::string>(&argument)) return *text;
  if (const auto* integer = std::get_if<std::int64_t>(&argument)) {
    if (placeholder.conversion == Conversion::fixed)
      return floatText(static_cast<double>(*integer), placeholder.precision);
    return integerText(*integer);
  }
  double number = std::get<double>(argument);
  switch (placeholder.conversion) {
    case Conversion::fixed:
      return floatText(number, placeholder.precision);
    case Conversion::integer:
      // Truncates like a C cast, but only where that is defined.
      if (std::isfinite(number) && std::fabs(number) < 9.2e18)
        return integerText(static_cast<std::int64_t>(number));
      return floatText(number, std::nullopt);
    case Conversion::object:
      break;
  }
  return floatText(number, std::nullopt);
}

}  // namespace

std::string localizedText(std::string_view english) {
  // gettext answers the empty key with the catalogue's header.
  if (english.empty()) return {};
  ensureInitialised();
  const std::string key(english);
  return dgettext(kDomain, key.c_str());
}

std::string formatText(std::string_view format, std::initializer_list<FormatArgument> arguments) {
  const std::span<const FormatArgument> values(arguments.begin(), arguments.size());
  std::string out;
  out.reserve(format.size());
  std::size_t nextArgument = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out.push_back(format[i]);
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    auto placeholder = parsePlaceholder(format.substr(i + 1));
    if (!placeholder) {
      out.push_back('%');
      continue;
    }
    std::size_t index = placeholder->position ? *placeholder->position : nextArgument++;
    // A placeholder without an argument is left empty.
    if (index < values.size()) out += argumentText(values[index], *placeholder);
    i += placeholder->length;
  }
  return out;
}

std::string localizedFormat(std::string_view englishFormat,
                            std::initializer_list<FormatArgument> arguments) {
  return formatText(localizedText(englishFormat), arguments);
}

void setLocaleDirectory(const std::filesystem::path& directory) {
  // Initialise first, so that the default binding can never replace this one.
  ensureInitialised();
  bindCatalogues(directory.string());
}

}  // namespace pictova
