/*
 * Builds the default gradient and brings any other into the model's ranges. normalized works on a
 * copy and repairs the legacy preset first, because that preset is recognised by its exact stored
 * name and by its alphas in stored order, which the later trimming and sorting could change.
 */
#include "model/IconGradient.h"

#include <algorithm>
#include <cmath>

#include "model/LocalizedText.h"
#include "model/TextUtilities.h"

namespace pictova {

namespace {

// Absent stays absent, unlike the gradient's scales, which normalized fills in with 1.
std::optional<double> clampedOptional(const std::optional<double>& v, double lo, double hi) {
  if (!v) return std::nullopt;
  return clamped(*v, lo, hi);
}

// Early files stored a "Soft Light" preset with translucent stops; it is
// rewritten to the opaque colours it was meant to have.
void repairLegacySoftLight(IconGradient& g) {
  if (g.name != "Soft Light" || g.stops.size() != 3) return;
  const double alphas[3] = {0.9, 0.2, 0.35};
  // The negated comparison also rejects a NaN alpha. For the first stop 0.9005 matches and 0.902
  // does not.
  for (std::size_t i = 0; i < 3; ++i)
    if (!(std::fabs(g.stops[i].color.alpha - alphas[i]) <= 0.001)) return;
  const RGBAColor colors[3] = {{0.92, 0.94, 0.98, 1}, {0.58, 0.63, 0.72, 1}, {0.16, 0.2, 0.29, 1}};
  const double locations[3] = {0, 0.5, 1};
  g.angle = -35;
  // The stops keep their ids and freeform values.
  for (std::size_t i = 0; i < 3; ++i) {
    g.stops[i].location = locations[i];
    g.stops[i].color = colors[i];
  }
}

}  // namespace

IconGradient IconGradient::makeDefault() {
  IconGradient g;
  g.name = localizedText("Gradient");
  g.stops = {GradientStop{Uuid::generate(), 0, {0.04, 0.48, 1, 1}, {}, {}, {}},
             GradientStop{Uuid::generate(), 1, {0.58, 0.24, 0.95, 1}, {}, {}, {}}};
  return g;
}

IconGradient IconGradient::normalized() const {
  IconGradient g = *this;
  repairLegacySoftLight(g);

  g.name = trimmedWhitespace(g.name);
  if (g.name.empty()) g.name = localizedText("Gradient");

  g.centerX = clamped(g.centerX, 0, 1);
  g.centerY = clamped(g.centerY, 0, 1);
  g.radius = clamped(g.radius, 0.01, 2);
  // An absent scale becomes an explicit 1, so a normalised gradient can differ from its source
  // under == even when nothing was out of range.
  g.scaleX = clamped(g.scaleX.value_or(1), 0.05, 4);
  g.scaleY = clamped(g.scaleY.value_or(1), 0.05, 4);

  for (auto& stop : g.stops) {
    stop.location = clamped(stop.location, 0, 1);
    stop.color = stop.color.clampedToUnit();
    stop.x = clampedOptional(stop.x, 0, 1);
    stop.y = clampedOptional(stop.y, 0, 1);
    stop.radius = clampedOptional(stop.radius, 0.01, 2);
  }
  // Runs on clamped locations, and is stable so that ties keep their stored order: stops at 1.5
  // and 1.2 both become 1 and stay in that order.
  std::stable_sort(g.stops.begin(), g.stops.end(),
                   [](const GradientStop& a, const GradientStop& b) {
                     return a.location < b.location;
                   });
  // The single opaque black stop gets a fresh id on each call.
  if (g.stops.empty()) g.stops.push_back(GradientStop{Uuid::generate(), 0, {0, 0, 0, 1}, {}, {}, {}});
  return g;
}

}  // namespace pictova
