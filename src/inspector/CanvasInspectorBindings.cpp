/*
 * Translates between the controls of the canvas page and the project's fields. Each binding reads
 * the project afresh, and a write edits a copy and stores it whole with a single set, so related
 * fields change together. Absent values get their meaning on reading: no targets means all of
 * them, no style means gradient, and no gradient means one made from the background colours.
 * Reading therefore never changes the project.
 */
#include "inspector/CanvasInspectorBindings.h"

#include <charconv>

#include "model/LocalizedText.h"
#include "render/BlueprintGrid.h"

namespace pictova {

ExportTargetSet effectiveTargetOutputs(const IconProject& project) {
  return project.targetOutputs.empty() ? allExportTargets() : project.targetOutputs;
}

Binding<bool> targetOutputBinding(Binding<IconProject> project, ExportTarget target) {
  // Reads through effectiveTargetOutputs, so every target is on while the project names none.
  return {[project, target] { return effectiveTargetOutputs(project.get()).contains(target); },
          [project, target](const bool& on) {
            IconProject edited = project.get();
            // Starts from the effective set, not the stored one. With nothing stored, switching
            // one target off leaves the other six; starting from the empty set would lose them.
            ExportTargetSet targets = effectiveTargetOutputs(edited);
            if (on)
              targets.insert(target);
            else if (targets.size() > 1)
              targets.erase(target);
            // Stored even when the last target was kept, so the set never becomes empty, which
            // would read as all targets.
            edited.targetOutputs = std::move(targets);
            project.set(edited);
          }};
}

Binding<BackgroundStyle> backgroundStyleBinding(Binding<IconProject> project) {
  auto shownStyle = [project] {
    return project.get().backgroundStyle.value_or(BackgroundStyle::gradient);
  };
  return {shownStyle, [project, shownStyle](const BackgroundStyle& style) {
            // Choosing the shown style again would throw away a stored
            // gradient or colours the user picked for it.
            if (style == shownStyle()) return;
            IconProject edited = project.get();
            // Must be read before the style is overwritten. An absent style compares unequal to
            // None, so it counts as the gradient it is shown as.
            const bool wasNone = edited.backgroundStyle == BackgroundStyle::none;
            edited.backgroundStyle = style;
            // None leaves the colours in place, which a later return to Solid or Gradient relies
            // on.
            if (style != BackgroundStyle::none) {
              edited.backgroundGradient.reset();
              // Coming back from None to Solid or Gradient keeps the colours
              // the user had before.
              if (isGridStyle(style) || !wasNone) {
                // From Gradient to Solid, wasNone is false and both colours become 0.05, 0.32,
                // 0.62. From None to Solid this block is skipped; from None to a grid style it
                // runs. The dereference needs a preset for each style other than None.
                const BackgroundPresetColors preset = *backgroundPresetColors(style);
                edited.backgroundTop = preset.top;
                edited.backgroundBottom = preset.bottom;
                edited.backgroundGridScale = 1;
                edited.backgroundGridOpacity = 1;
              }
            }
            project.set(edited);
          }};
}

Binding<IconGradient> canvasGradientBinding(Binding<IconProject> project) {
  return {[project] {
            const IconProject current = project.get();
            if (current.backgroundGradient) return *current.backgroundGradient;
            // Built again on each read, so it follows the background colours and angle until a
            // gradient is stored; from then on the stored one is returned instead.
            IconGradient gradient;
            gradient.name = localizedText("Canvas Gradient");
            gradient.kind = GradientKind::linear;
            gradient.angle = current.backgroundAngle;
            gradient.centerX = 0.5;
            gradient.centerY = 0.5;
            gradient.radius = 0.7;
            GradientStop top;
            top.location = 0;
            top.color = current.backgroundTop;
            GradientStop bottom;
            bottom.location = 1;
            bottom.color = current.backgroundBottom;
            gradient.stops = {top, bottom};
            return gradient;
          },
          [project](const IconGradient& gradient) {
            // Only the gradient is replaced. The background colours stay as they were and serve
            // again once a new style drops it.
            IconProject edited = project.get();
            edited.backgroundGradient = gradient;
            project.set(edited);
          }};
}

// A style counts as a grid style exactly when BlueprintGrid has a grid for it, so there is no
// second list to keep in step.
bool isGridStyle(BackgroundStyle style) { return BlueprintGrid::forStyle(style) != nullptr; }

std::optional<BackgroundPresetColors> backgroundPresetColors(BackgroundStyle style) {
  auto pair = [](RGBAColor top, RGBAColor bottom) { return BackgroundPresetColors{top, bottom}; };
  // Without a default case, compilers can warn about a style that has no preset. Such a style
  // would reach the final nullopt, which backgroundStyleBinding dereferences.
  switch (style) {
    case BackgroundStyle::none:
      return std::nullopt;
    case BackgroundStyle::solid:
      return pair({0.05, 0.32, 0.62, 1}, {0.05, 0.32, 0.62, 1});
    case BackgroundStyle::gradient:
      return pair({0.08, 0.12, 0.2, 1}, {0.18, 0.24, 0.38, 1});
    case BackgroundStyle::precisionCrossgrid:
      return pair({0.035, 0.47, 0.72, 1}, {0.035, 0.35, 0.58, 1});
    case BackgroundStyle::microBlueprint:
      return pair({0.08, 0.61, 0.85, 1}, {0.07, 0.45, 0.72, 1});
    case BackgroundStyle::luminousGrid:
      return pair({0.03, 0.46, 0.88, 1}, {0.025, 0.28, 0.62, 1});
    case BackgroundStyle::technicalMatrix:
      return pair({0.025, 0.12, 0.32, 1}, {0.05, 0.25, 0.52, 1});
    case BackgroundStyle::engineeringPaper:
      return pair({0.16, 0.49, 0.69, 1}, {0.13, 0.36, 0.58, 1});
    case BackgroundStyle::metricGraph:
      return pair({0, 0.41, 0.61, 1}, {0, 0.28, 0.49, 1});
    case BackgroundStyle::framedSchematic:
      return pair({0.03, 0.48, 0.82, 1}, {0.025, 0.33, 0.66, 1});
  }
  return std::nullopt;
}

// Rounds to one decimal: 1.26 gives "1.3×", and an absent value counts as 1 and gives "1.0×".
std::string gridReadoutText(std::optional<double> value) {
  // to_chars ignores the locale, so the separator is a period everywhere.
  char buffer[400];  // room for the largest double in fixed notation
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value.value_or(1), std::chars_format::fixed, 1);
  if (result.ec != std::errc{}) return "1.0×";
  // to_chars writes no terminating null, so the string is cut at the end pointer it returns.
  return std::string(buffer, result.ptr) + "×";
}

}  // namespace pictova
