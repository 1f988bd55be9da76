#pragma once

#include <optional>

#include "model/IconLayer.h"
#include "render/InnerEdge.h"
#include "render/Paint.h"
#include "render/Rect.h"

namespace pictova {

// What the glass of one layer draws into its rectangle, worked out from the
// layer's glass values (absent ones at their defaults): every pass's
// strength, size and placement in the layer's frame. Passes that would draw
// nothing are absent.
struct GlassPasses {
  struct Sheen {
    Point from;  // the lit end
    Point to;
    Paint::Stops stops;

    bool operator==(const Sheen&) const = default;
  };
  struct Glare {
    Point center;
    double radius = 0;
    Paint::Stops stops;

    bool operator==(const Glare&) const = default;
  };

  double edge = 0;  // the width of the bands along the inside of the outline
  // The backdrop pass runs only at an opacity above 0.001.
  bool drawsBackdrop = false;
  double backdropAlpha = 0;
  // The soft band where the backdrop shows magnified, as if refracted.
  std::optional<InnerEdge> refractionBand;
  double magnification = 1;
  RGBAColor tint;  // alpha included
  std::optional<Sheen> sheen;
  std::optional<InnerEdge> rim;  // light along the edges facing the light
  InnerEdge darkEdge;            // shade along the edges facing away
  std::optional<Glare> glare;

  static GlassPasses forLayer(const IconLayer& layer, const Rect& rect);

  bool operator==(const GlassPasses&) const = default;
};

}  // namespace pictova
