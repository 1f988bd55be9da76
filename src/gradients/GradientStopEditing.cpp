/*
 * Works out edits on gradient values without touching a model, returning the new gradient and,
 * where the selection may move, the stop to select. addStop() feeds newStopLocation() into
 * colorAtLocation(), so a new stop starts with the colour already seen at its place. Normalised
 * copies are used for reading only; the edits are made to the gradient as given.
 */
#include "gradients/GradientStopEditing.h"

#include <algorithm>
#include <limits>

#include "model/LocalizedText.h"

namespace pictova {

RGBAColor GradientStopEditing::colorAtLocation(const IconGradient& gradient, double t) {
  const auto stops = gradient.normalized().stops;
  if (stops.empty()) return {1, 1, 1, 1};
  // Takes the first stop at or past `t`, so where several share that location the first in
  // normalised order decides.
  const auto upper = std::find_if(stops.begin(), stops.end(),
                                  [t](const GradientStop& s) { return s.location >= t; });
  if (upper == stops.end()) return stops.back().color;
  if (upper == stops.begin()) return upper->color;
  const GradientStop& lower = *(upper - 1);
  // `lower` lies below `t` and `upper` at or past it, so f stays within 0 to 1. With stops at 0.2
  // and 0.6, t = 0.3 gives 0.25. The epsilon keeps the divisor above zero.
  const double f = (t - lower.location) / std::max(upper->location - lower.location,
                                                   std::numeric_limits<double>::epsilon());
  auto mix = [f](double a, double b) { return a + (b - a) * f; };
  return {mix(lower.color.red, upper->color.red), mix(lower.color.green, upper->color.green),
          mix(lower.color.blue, upper->color.blue), mix(lower.color.alpha, upper->color.alpha)};
}

double GradientStopEditing::newStopLocation(const IconGradient& gradient) {
  const auto stops = gradient.normalized().stops;
  if (gradient.stops.size() < 2) return 1.0;
  // Starting below zero lets even a gap of 0 count, so stops that all coincide still give their
  // shared location. Stops at 0, 0.2 and 1 give 0.6.
  double widest = -1, middle = 1.0;
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const double gap = stops[i + 1].location - stops[i].location;
    if (gap > widest) {
      widest = gap;
      middle = (stops[i].location + stops[i + 1].location) / 2;
    }
  }
  return middle;
}

GradientStopEditing::Edit GradientStopEditing::addStop(const IconGradient& gradient) {
  const double location = newStopLocation(gradient);
  GradientStop stop{Uuid::generate(), location, colorAtLocation(gradient, location), {}, {}, {}};
  if (gradient.kind == GradientKind::freeform) {
    stop.x = location;
    stop.y = 0.5;
  }
  IconGradient next = gradient;
  next.stops.push_back(stop);
  return {std::move(next), stop.id};
}

std::optional<GradientStopEditing::Edit> GradientStopEditing::deleteStop(
    const IconGradient& gradient, const std::optional<Uuid>& selection) {
  // The last remaining stop cannot be deleted, which also keeps the `size() - 1` below from
  // wrapping around.
  if (gradient.stops.size() < 2 || !selection) return std::nullopt;
  const auto found = std::find_if(gradient.stops.begin(), gradient.stops.end(),
                                  [&](const GradientStop& s) { return s.id == *selection; });
  if (found == gradient.stops.end()) return std::nullopt;
  const auto index = static_cast<std::size_t>(found - gradient.stops.begin());
  IconGradient next = gradient;
  next.stops.erase(next.stops.begin() + static_cast<std::ptrdiff_t>(index));
  // Deleting index 2 of 3 leaves two stops and selects index 1; deleting index 0 selects the
  // former second stop.
  const std::size_t selected = std::min(index, next.stops.size() - 1);
  return Edit{next, next.stops[selected].id};
}

IconGradient GradientStopEditing::withKind(IconGradient gradient, GradientKind kind) {
  if (gradient.kind == kind) return gradient;
  gradient.kind = kind;
  // Leaving freeform does not clear the coordinates, so switching back finds the stops where they
  // were.
  if (kind == GradientKind::freeform)
    for (auto& stop : gradient.stops) {
      if (!stop.x) stop.x = stop.location;
      if (!stop.y) stop.y = 0.5;
    }
  return gradient;
}

GradientStopEditing::Edit GradientStopEditing::resetDraft(const IconGradient& draft) {
  IconGradient fresh = IconGradient::makeDefault();
  // Keeping the id makes this a reset of the same draft, though its stops are new and the
  // selection must move to one of them.
  fresh.id = draft.id;
  fresh.name = localizedText("Untitled Gradient");
  std::optional<Uuid> first;
  if (!fresh.stops.empty()) first = fresh.stops.front().id;
  return {std::move(fresh), first};
}

}  // namespace pictova
