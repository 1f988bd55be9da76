#pragma once

#include <pango/pango.h>

#include <memory>
#include <optional>
#include <string>

#include "model/IconLayer.h"

namespace pictova {

// A resolved text font: a face at a size in artboard units (points at 72 dpi),
// with its vertical metrics in a y-up sense. Sizes above maxLaidOutSize are
// laid out at that size and scaled up when drawn: FreeType draws no more than
// 65,535 pixels per em, and a size it refuses puts shared font state into
// error on whichever render meets it.
class TextFont {
 public:
  static constexpr double maxLaidOutSize = 4096;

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
  // The description's size is size() / layoutScale().
  double layoutScale() const { return layoutScale_; }
  double ascender() const { return ascender_; }
  double descender() const { return descender_; }  // below the baseline: negative
  double leading() const { return leading_; }

 private:
  TextFont(PangoFontDescription* description, double size);
  std::shared_ptr<PangoFontDescription> description_;
  double size_ = 0;
  double layoutScale_ = 1;
  double ascender_ = 0;
  double descender_ = 0;
  double leading_ = 0;
};

}  // namespace pictova
