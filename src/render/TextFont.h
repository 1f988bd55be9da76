#pragma once

#include <pango/pango.h>

#include <memory>
#include <optional>
#include <string>

#include "model/IconLayer.h"

namespace pictova {

// A resolved text font: a face at a size in artboard units (points at 72 dpi),
// with its vertical metrics in a y-up sense.
class TextFont {
 public:
  // The face whose PostScript name is exactly `postScriptName`, or nothing
  // when no installed face has that name (never fontconfig's nearest match).
  static std::optional<TextFont> named(const std::string& postScriptName, double size);
  // The bold system font (sans-serif) at `size`.
  static TextFont boldSystemFont(double size);
  // A text layer's font for a reference frame: size = fontSize, else
  // min(width, height) x 0.7; face = fontName when installed, else the bold
  // system font.
  static TextFont forLayer(const IconLayer& layer, double width, double height);

  const PangoFontDescription* description() const { return description_.get(); }
  double size() const { return size_; }
  double ascender() const { return ascender_; }
  double descender() const { return descender_; }  // below the baseline: negative
  double leading() const { return leading_; }

 private:
  TextFont(PangoFontDescription* description, double size);
  std::shared_ptr<PangoFontDescription> description_;
  double size_ = 0;
  double ascender_ = 0;
  double descender_ = 0;
  double leading_ = 0;
};

}  // namespace pictova
