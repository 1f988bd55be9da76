/*
 * Turns colours into hexadecimal text and back at eight bits a channel, so a colour that makes the
 * round trip comes back clamped to 0...1 and rounded to the nearest 1/255.
 */
#include "model/RGBAColor.h"

#include <cmath>
#include <cstdio>

#include "model/TextUtilities.h"

namespace pictova {

namespace {

// 0...255, rounding halves away from zero; NaN and anything <= 0 give 0.
int componentByte(double component) {
  // Written as a negated test because every ordered comparison with NaN is false, which sends NaN
  // here too.
  if (!(component > 0)) return 0;
  return static_cast<int>(std::round(std::min(component, 1.0) * 255.0));
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string RGBAColor::hexString() const {
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", componentByte(red), componentByte(green),
                componentByte(blue));
  std::string out(text);
  int a = componentByte(alpha);
  // Tests the rounded byte: alpha 0.999 gives 254.745, rounds to 255 and is left out.
  if (a != 255) {
    std::snprintf(text, sizeof text, "%02X", a);
    out += text;
  }
  return out;
}

std::optional<RGBAColor> RGBAColor::fromHex(std::string_view input) {
  std::string text = trimmedWhitespace(input);
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  std::string_view digits(text);
  if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
  // An even length keeps digits[i + 1] in range below.
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;

  // Six digits never reach the last entry, so alpha stays 1.
  double components[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    int hi = hexDigit(digits[i]);
    int lo = hexDigit(digits[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    components[i / 2] = (hi * 16 + lo) / 255.0;
  }
  return RGBAColor{components[0], components[1], components[2], components[3]};
}

RGBAColor RGBAColor::clampedToUnit() const {
  return {clamped(red, 0, 1), clamped(green, 0, 1), clamped(blue, 0, 1), clamped(alpha, 0, 1)};
}

}  // namespace pictova
