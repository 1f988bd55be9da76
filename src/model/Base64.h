#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pictova {

// Base64 in the standard alphabet (A-Z a-z 0-9 + /), padded with "=", no line breaks.
std::string base64Encoded(std::span<const std::uint8_t> bytes);
// The same text appended to `out`.
void appendBase64(std::string& out, std::span<const std::uint8_t> bytes);

// The bytes of strict Base64 text; none for anything else (white space, the
// URL-safe alphabet, missing or misplaced padding).
std::optional<std::vector<std::uint8_t>> base64Decoded(std::string_view text);

}  // namespace pictova
