/*
 * Finds "data:" URLs by their colon, decodes each one and asks the raster decoder for the size in
 * its header. Pixel counts add up over the whole document, and the first URL that cannot be split,
 * decoded or measured, or that passes a limit, ends the scan with false. Text without such URLs
 * passes.
 */
#include "render/SVGEmbeddedImages.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Base64.h"
#include "render/RasterImageDecoder.h"

namespace pictova::SVGEmbeddedImages {

namespace {

// The prefix must be lower case, as only the text's characters are lowered.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
           return p == std::tolower(static_cast<unsigned char>(t));
         });
}

int hexDigit(char c) {
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The bytes of a URL's data: Base64 with the white space that wraps it
// taken out, or percent-encoded text. None when it does not decode.
std::optional<std::vector<std::uint8_t>> urlData(std::string_view header, std::string_view data) {
  // The marker counts only as the last seven characters of the header; the length test keeps the
  // subtraction from wrapping around.
  const bool base64 =
      header.size() >= 7 && startsWithIgnoringCase(header.substr(header.size() - 7), ";base64");
  std::string text;
  text.reserve(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (base64) {
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') text += c;
    } else if (c == '%' && i + 2 < data.size() && hexDigit(data[i + 1]) >= 0 &&
               hexDigit(data[i + 2]) >= 0) {
      // "%41" becomes 4 * 16 + 1 = 65, the letter A; a '%' without two hex digits after it is kept
      // as it stands.
      text += char(hexDigit(data[i + 1]) * 16 + hexDigit(data[i + 2]));
      i += 2;
    } else {
      text += c;
    }
  }
  if (base64) return base64Decoded(text);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

bool withinRasterLimits(std::string_view text) {
  std::uint64_t pixels = 0;
  for (std::size_t at = text.find(':'); at != std::string_view::npos; at = text.find(':', at + 1)) {
    // "data:" opening an attribute value, a style's url( ) or an entity's text.
    if (at < 4 || !startsWithIgnoringCase(text.substr(at - 4), "data:")) continue;
    // Text that starts with "data:" has no character before it and is treated as if a quote stood
    // there.
    const char before = at == 4 ? '"' : text[at - 5];
    if (before != '"' && before != '\'' && before != '(') continue;
    // In "data:image/png;base64,AAAA" with its quotes, the colon is at 5 and the URL runs from 6
    // to the closing quote.
    const std::size_t end = std::min(text.find_first_of("\"'()<>", at), text.size());
    const std::string_view url = text.substr(at + 1, end - at - 1);
    const std::size_t comma = url.find(',');
    if (comma == std::string_view::npos) return false;
    const auto bytes = urlData(url.substr(0, comma), url.substr(comma + 1));
    if (!bytes) return false;
    const auto size = RasterImageDecoder::headerSize(*bytes);
    if (!size || !RasterImageDecoder::isWithinLimits(size->first, size->second)) return false;
    pixels += size->first * size->second;
    // Checked after each image, so several that pass one by one can still fail together.
    if (pixels > RasterImageDecoder::maximumPixels) return false;
  }
  return true;
}

}  // namespace pictova::SVGEmbeddedImages
