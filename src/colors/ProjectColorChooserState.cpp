/*
 * Keeps one working colour in HSB and derives the number values, the hex text and the published
 * colour from it. Edits from all sources meet in setWorking(), which drops unchanged colours and
 * otherwise updates the draft and hands the colour to the publisher. Hex focus and visibility
 * alter that path: a focused draft is not overwritten, and a hidden chooser publishes without
 * waiting.
 */
#include "colors/ProjectColorChooserState.h"

#include <cmath>
#include <utility>

#include "model/TextUtilities.h"

namespace pictova {
RGBAColor ProjectColorChooserState::limitedColor(const RGBAColor& color, bool supportsOpacity) {
  RGBAColor result = color.clampedToUnit();
  if (!supportsOpacity) result.alpha = 1;
  return result;
}

// The members are initialised in declaration order, each from the one before. publisher_ is
// declared last, so `selection` is moved from only after it has been copied and read.
ProjectColorChooserState::ProjectColorChooserState(Binding<RGBAColor> selection,
                                                   bool supportsOpacity,
                                                   ColorPublishWindow::ScheduleAfter scheduleAfter)
    : selection_(selection),
      supportsOpacity_(supportsOpacity),
      current_(limitedColor(selection(), supportsOpacity)),
      working_(hsbaFromRGBA(current_)),
      hexDraft_(working_.rgba().hexString()),
      publisher_(std::move(selection), std::move(scheduleAfter)) {}

RGBAColor ProjectColorChooserState::publishableColor() const {
  return limitedColor(working_.rgba(), supportsOpacity_);
}

void ProjectColorChooserState::setWorking(const HSBAColor& color) {
  // Writing back the same colour publishes nothing and leaves the invalid mark alone.
  if (color == working_) return;
  working_ = color;
  workingColorChanged();
}

Binding<HSBAColor> ProjectColorChooserState::workingBinding() {
  return {[this] { return working_; }, [this](const HSBAColor& color) { setWorking(color); }};
}

void ProjectColorChooserState::workingColorChanged() {
  // Rewriting the draft during typing would replace the user's text.
  if (!hexFocused_) hexDraft_ = working_.rgba().hexString();
  invalidHex_ = false;
  if (shown_)
    publisher_.schedule(publishableColor());
  else
    publisher_.publishNow(publishableColor());
}

void ProjectColorChooserState::publishImmediately() { publisher_.publishNow(publishableColor()); }

void ProjectColorChooserState::selectionChanged() {
  const RGBAColor selection = selection_();
  if (!ColorPublishWindow::differ(selection, working_.rgba())) return;
  // Goes the same way as an edit, so the colour also reaches the publisher.
  setWorking(hsbaFromRGBA(selection));
}

Binding<double> ProjectColorChooserState::hsbaComponentBinding(double HSBAColor::*field,
                                                               double scale, bool wrap) {
  return {[this, field, scale] { return working_.*field * scale; },
          [this, field, scale, wrap](const double& typed) {
            if (!std::isfinite(typed)) return;
            const double quotient = typed / scale;
            HSBAColor color = working_;
            // With a scale of 100 and no wrap, 150 becomes 1.5 and is limited to 1, which reads
            // back as 100.
            color.*field = wrap ? wrappedUnit(quotient) : clamped(quotient, 0, 1);
            setWorking(color);
          }};
}

Binding<double> ProjectColorChooserState::rgbComponentBinding(double RGBAColor::*channel) {
  return {[this, channel] { return working_.rgba().*channel * 255; },
          [this, channel](const double& typed) {
            if (!std::isfinite(typed)) return;
            // Starts from the whole working colour, so the other two channels and alpha survive.
            RGBAColor color = working_.rgba();
            color.*channel = clamped(typed / 255, 0, 1);
            setWorking(hsbaFromRGBA(color));
          }};
}

void ProjectColorChooserState::setHexFocused(bool focused) {
  // Only a change from focused to unfocused commits. The flag is cleared first, so the commit runs
  // as for an unfocused field.
  const bool lost = hexFocused_ && !focused;
  hexFocused_ = focused;
  if (lost) commitHexDraft();
}

void ProjectColorChooserState::commitHexDraft() {
  const std::optional<RGBAColor> parsed = RGBAColor::fromHex(hexDraft_);
  if (!parsed) {
    invalidHex_ = true;
    return;
  }
  // This skips the draft while the field has the focus or the colour is unchanged, so the draft is
  // set separately below.
  setWorking(hsbaFromRGBA(*parsed));
  hexDraft_ = parsed->hexString();
  invalidHex_ = false;
}

bool ProjectColorChooserState::beginSampling() {
  if (sampling_) return false;
  sampling_ = true;
  return true;
}

void ProjectColorChooserState::applySampledColor(std::optional<RGBAColor> color) {
  // Cleared for a cancelled pick too, or beginSampling() would refuse every later one.
  sampling_ = false;
  if (color) setWorking(hsbaFromRGBA(color->clampedToUnit()));
}

void ProjectColorChooserState::hidden() {
  // The commit may schedule a colour, so flush() has to come after it.
  if (hexFocused_) setHexFocused(false);
  shown_ = false;
  publisher_.flush();
}

}  // namespace pictova
