#pragma once

// Small builders of container bytes for reader and verification tests.

#include <cstdint>
#include <string_view>
#include <vector>

#include "render/IconRenderer.h"

namespace pictova::testing {

using ByteVector = std::vector<std::uint8_t>;

inline void appendLittleEndian(ByteVector& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

inline void appendBigEndian(ByteVector& out, std::uint64_t value, int width) {
  for (int i = width - 1; i >= 0; --i) out.push_back(std::uint8_t(value >> (8 * i)));
}

inline void appendText(ByteVector& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// A half-transparent PNG of the given size from our encoder.
inline ByteVector pngBytes(int width, int height) {
  const auto image =
      RenderedImage::draw(width, height, RenderedImage::Format::transparent, [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 0.2, 0.4, 0.6, 0.5);
        cairo_paint(cr);
      });
  return IconRenderer::encodePNG(image.value()).value();
}

struct ICOFrameSpec {
  int storedWidth;  // 0 stands for 256
  int storedHeight;
  ByteVector data;
};

// An ICO header, a directory entry per frame and the frames' bytes.
inline ByteVector icoBytes(const std::vector<ICOFrameSpec>& frames) {
  ByteVector out;
  appendLittleEndian(out, 0, 2);
  appendLittleEndian(out, 1, 2);
  appendLittleEndian(out, frames.size(), 2);
  std::uint64_t offset = 6 + 16 * frames.size();
  for (const auto& frame : frames) {
    out.push_back(std::uint8_t(frame.storedWidth));
    out.push_back(std::uint8_t(frame.storedHeight));
    out.push_back(0);
    out.push_back(0);
    appendLittleEndian(out, 1, 2);
    appendLittleEndian(out, 32, 2);
    appendLittleEndian(out, frame.data.size(), 4);
    appendLittleEndian(out, offset, 4);
    offset += frame.data.size();
  }
  for (const auto& frame : frames) out.insert(out.end(), frame.data.begin(), frame.data.end());
  return out;
}

}  // namespace pictova::testing
