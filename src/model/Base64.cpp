/*
 * Converts between bytes and Base64 text, three bytes to four digits at a time. Encoding packs
 * each triple into a 24-bit number and cuts it into 6-bit indexes into the alphabet. Decoding
 * reverses this through a lookup table built at compile time from the same alphabet, so the two
 * directions cannot drift apart.
 */
#include "model/Base64.h"

#include <array>

namespace pictova {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every byte outside the alphabet maps to -1, which the decoder treats as invalid.
constexpr std::array<std::int8_t, 256> makeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  table.fill(-1);
  for (std::int8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}

constexpr auto kDecodeTable = makeDecodeTable();

}  // namespace

std::string base64Encoded(std::span<const std::uint8_t> bytes) {
  std::string out;
  appendBase64(out, bytes);
  return out;
}

void appendBase64(std::string& out, std::span<const std::uint8_t> bytes) {
  // Sized once and filled through a pointer: images run to megabytes, and
  // growing the text a character at a time costs more than encoding it.
  const std::size_t start = out.size();
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.resize(start + (bytes.size() + 2) / 3 * 4);
  char* next = out.data() + start;
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Bytes 4D 61 6E form 0x4D616E, which splits into 19, 22, 5, 46 and so "TWFu".
    const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    *next++ = kAlphabet[n >> 18];
    *next++ = kAlphabet[(n >> 12) & 63];
    *next++ = kAlphabet[(n >> 6) & 63];
    *next++ = kAlphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One leftover byte yields two digits and "==", two yield three digits and "="; 4D alone
    // becomes "TQ==".
    const std::uint32_t n = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    *next++ = kAlphabet[n >> 18];
    *next++ = kAlphabet[(n >> 12) & 63];
    *next++ = rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    *next++ = '=';
  }
}

std::optional<std::vector<std::uint8_t>> base64Decoded(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // The length is a non-zero multiple of 4 here, so the second-last character exists.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const std::size_t digits = last ? 4 - padding : 4;
    std::uint32_t n = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      // Padding counts as zero bits, which keeps the real digits in their high positions.
      std::int8_t value = 0;
      if (k < digits) {
        value = kDecodeTable[static_cast<unsigned char>(text[i + k])];
        if (value < 0) return std::nullopt;  // also "=" before the final group
      }
      n = (n << 6) | static_cast<std::uint32_t>(value);
    }
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    // "TQ==" has two digits and yields one byte; three digits yield two bytes.
    if (digits > 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
    if (digits > 3) out.push_back(static_cast<std::uint8_t>(n));
  }
  return out;
}

}  // namespace pictova
