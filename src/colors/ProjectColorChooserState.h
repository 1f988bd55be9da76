#pragma once

#include <optional>
#include <string>

#include "colors/ColorPublishWindow.h"
#include "colors/HSBAColor.h"
#include "model/RGBAColor.h"
#include "ui/Binding.h"

namespace pictova {

// Everything the HSB colour chooser knows apart from its widgets: the colour it
// started with, the working colour every control edits, the hex text, and the
// publishing of the working colour to the selection binding.
class ProjectColorChooserState {
 public:
  ProjectColorChooserState(Binding<RGBAColor> selection, bool supportsOpacity,
                           ColorPublishWindow::ScheduleAfter scheduleAfter);

  // A colour as a chooser edits it: components limited to 0...1 (NaN to 0),
  // alpha 1 without opacity support.
  static RGBAColor limitedColor(const RGBAColor& color, bool supportsOpacity);

  bool supportsOpacity() const { return supportsOpacity_; }
  const RGBAColor& current() const { return current_; }
  const HSBAColor& working() const { return working_; }
  const std::string& hexDraft() const { return hexDraft_; }
  bool invalidHex() const { return invalidHex_; }
  bool isSampling() const { return sampling_; }

  // The working colour as the selection receives it: limited, and opaque
  // without opacity support.
  RGBAColor publishableColor() const;

  // Every control changes the working colour here; it is published through
  // the 42 ms window (at once while the chooser is hidden).
  void setWorking(const HSBAColor& color);
  Binding<HSBAColor> workingBinding();
  // The end of a drag or of an accessibility step: publish now.
  void publishImmediately();
  // The selection may have changed elsewhere: take it in unless it is the
  // working colour already (which keeps the hue of a grey).
  void selectionChanged();

  // Number rows: a field of the working colour times `scale`; written values
  // wrap (hue) or are limited to 0...1. Numbers that are not finite are ignored.
  Binding<double> hsbaComponentBinding(double HSBAColor::*field, double scale, bool wrap);
  // R, G or B times 255; writing recomputes hue, saturation and brightness.
  Binding<double> rgbComponentBinding(double RGBAColor::*channel);

  void setHexDraft(std::string text) { hexDraft_ = std::move(text); }
  void setHexFocused(bool focused);
  void commitHexDraft();

  // The eyedropper: false when a pick is already running.
  bool beginSampling();
  // The pick's result (nothing when cancelled); ends sampling.
  void applySampledColor(std::optional<RGBAColor> color);

  // The chooser left the screen: a typed hex text is committed and whatever
  // waits is written now. Later changes (a pick arriving late) publish at once.
  void hidden();
  void shown() { shown_ = true; }

 private:
  void workingColorChanged();

  Binding<RGBAColor> selection_;
  bool supportsOpacity_;
  RGBAColor current_;
  HSBAColor working_;
  std::string hexDraft_;
  bool invalidHex_ = false;
  bool hexFocused_ = false;
  bool sampling_ = false;
  bool shown_ = true;
  ColorPublishWindow publisher_;
};

}  // namespace pictova
