#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pictova {

// An sRGB colour; components in 0...1, alpha 1 is opaque.
struct RGBAColor {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;

  // "#RRGGBB", with "AA" appended when alpha does not round to 255.
  std::string hexString() const;
  // The colour a 6- or 8-digit hexadecimal text names (one optional leading "#").
  static std::optional<RGBAColor> fromHex(std::string_view text);
  // Each component clamped to 0...1 (NaN becomes 0).
  RGBAColor clampedToUnit() const;

  bool operator==(const RGBAColor&) const = default;
};

}  // namespace pictova
