/*
 * Paints gradients with Cairo by moving the context into a local space with the gradient's centre
 * at the origin, then filling a pattern there. frameOf() supplies that space to both draw() and
 * coveringRect(), which applies the inverse transform to find the area to fill, so a change to one
 * must be matched in the other. Freeform gradients are a base colour with one fading disc per stop
 * laid over it. image() runs draw() directly on a QImage's pixels.
 */
#include "gradients/GradientPreview.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pictova {
namespace {

constexpr double degrees = std::numbers::pi / 180;

// Centre in drawing units, scale factors, and rotation in radians.
struct Frame {
  double cx = 0;
  double cy = 0;
  double sx = 1;
  double sy = 1;
  double theta = 0;
};

// centerY counts upward while Cairo's y axis points down, hence the flip: height 100 with centerY
// 0.25 gives cy 75. Absent scales count as 1.
Frame frameOf(const IconGradient& g, double w, double h) {
  return {w * g.centerX, h * (1 - g.centerY), g.scaleX.value_or(1), g.scaleY.value_or(1),
          g.angle * degrees};
}

void addStops(cairo_pattern_t* pattern, const IconGradient& normalized) {
  // Cairo keeps stops of equal offset in the order they are added: a hard edge.
  for (const auto& stop : normalized.stops)
    cairo_pattern_add_color_stop_rgba(pattern, stop.location, stop.color.red, stop.color.green,
                                      stop.color.blue, stop.color.alpha);
}

// Consumes the caller's reference to `pattern`: the context holds its own from cairo_set_source(),
// so the pattern must not be used after this call.
void fillWith(cairo_t* cr, cairo_pattern_t* pattern, const GradientPreview::LocalRect& area) {
  cairo_set_source(cr, pattern);
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

}  // namespace

GradientPreview::LocalRect GradientPreview::coveringRect(const IconGradient& gradient, double width,
                                                         double height) {
  const Frame f = frameOf(gradient, width, height);
  const double c = std::cos(f.theta);
  const double s = std::sin(f.theta);
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  const double corners[4][2] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
  // The transform is linear apart from the shift, so the extremes of the rectangle always lie at
  // its corners.
  for (const auto& corner : corners) {
    const double dx = corner[0] - f.cx;
    const double dy = corner[1] - f.cy;
    // Undoes draw()'s steps in reverse: the shift, then the rotation, then the scale. For 200 x
    // 100 with a central centre, angle 90 and scales 1, dx is ±100 and dy ±50, so x is ±50 and y
    // ±100, giving {-50, -100, 100, 200}.
    const double x = (dx * c - dy * s) / f.sx;
    const double y = (dx * s + dy * c) / f.sy;
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void GradientPreview::draw(cairo_t* cr, const IconGradient& gradient, double width, double height) {
  // The negated test also turns away NaN sizes, which `width <= 0` would let through.
  if (!(width > 0 && height > 0)) return;
  const IconGradient normalized = gradient.normalized();
  const Frame f = frameOf(gradient, width, height);
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  if (gradient.kind == GradientKind::freeform) {
    // The base is painted in drawing coordinates, so it has to come before the transform. It shows
    // wherever the discs fade out.
    const RGBAColor& base = normalized.stops.front().color;
    cairo_set_source_rgba(cr, base.red, base.green, base.blue, base.alpha);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
  }
  // A singular or non-finite frame draws nothing more (normalised gradients never have one).
  if (!(std::isfinite(f.theta) && std::isfinite(f.cx) && std::isfinite(f.cy) &&
        std::isfinite(f.sx) && std::isfinite(f.sy) && f.sx != 0 && f.sy != 0)) {
    // A freeform gradient has its base colour painted by this point, so it still shows that much.
    cairo_restore(cr);
    return;
  }
  // Cairo applies the latest transform first: points are scaled, then rotated, then moved. With y
  // pointing down a positive Cairo angle turns clockwise, so the minus sign makes positive
  // gradient angles turn counter-clockwise.
  cairo_translate(cr, f.cx, f.cy);
  cairo_rotate(cr, -f.theta);
  cairo_scale(cr, f.sx, f.sy);
  const LocalRect area = coveringRect(gradient, width, height);

  switch (gradient.kind) {
    case GradientKind::linear: {
      // The ramp spans the drawing's width along local x, whatever the angle. Beyond its ends
      // Cairo's default padding continues the end colours.
      cairo_pattern_t* pattern = cairo_pattern_create_linear(-width / 2, 0, width / 2, 0);
      addStops(pattern, normalized);
      fillWith(cr, pattern, area);
      break;
    }
    case GradientKind::radial: {
      // The radius is a share of the longer side: 0.5 on 200 x 100 reaches 100. Unequal scales
      // stretch the circle into an ellipse.
      const double reach = std::max(width, height) * gradient.radius;
      cairo_pattern_t* pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, reach);
      addStops(pattern, normalized);
      fillWith(cr, pattern, area);
      break;
    }
    case GradientKind::freeform: {
      const double side = std::min(width, height);
      for (std::size_t i = 0; i < normalized.stops.size(); ++i) {
        const GradientStop& stop = normalized.stops[i];
        // A stop's own radius wins over the gradient's. Both are shares of the shorter side here,
        // unlike the radial case.
        const double reach = stop.radius.value_or(gradient.radius) * side;
        double px, py;
        if (stop.x && stop.y) {
          // Positions are fractions of the drawing with y upward, turned into offsets from the
          // centre. For 200 x 100 with a central centre, x 0.75 and y 0.25 give px 50 and py 25.
          px = *stop.x * width - f.cx;
          py = (1 - *stop.y) * height - f.cy;
        } else {
          // A stop lacking either coordinate goes on a ring around the centre, at an angle fixed
          // by its index and location, so repeated draws agree. Radius 0.5 with a shorter side of
          // 100 gives a ring of 21.
          const double ring = gradient.radius * side * 0.42;
          const double phi = static_cast<double>(i) * 1.7 + stop.location * 2 * std::numbers::pi;
          px = ring * std::cos(phi);
          py = -ring * std::sin(phi);
        }
        if (!(reach > 0)) continue;
        cairo_pattern_t* pattern = cairo_pattern_create_radial(px, py, 0, px, py, reach);
        const RGBAColor& c = stop.color;
        cairo_pattern_add_color_stop_rgba(pattern, 0, c.red, c.green, c.blue, c.alpha);
        // Repeating the colour at alpha 0 makes only the opacity fall towards the rim, and the
        // padding beyond it stays clear, so earlier discs remain visible there.
        cairo_pattern_add_color_stop_rgba(pattern, 1, c.red, c.green, c.blue, 0);
        fillWith(cr, pattern, area);
      }
      break;
    }
  }
  cairo_restore(cr);
}

QImage GradientPreview::image(const IconGradient& gradient, QSize size, qreal devicePixelRatio) {
  // Rounding up covers a partial last pixel, as 15 points at ratio 1.5 need 23 pixels. The minimum
  // of 1 keeps the image valid for an empty size.
  const QSize pixels(std::max(1, static_cast<int>(std::ceil(size.width() * devicePixelRatio))),
                     std::max(1, static_cast<int>(std::ceil(size.height() * devicePixelRatio))));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // Cairo writes straight into the QImage's buffer, whose premultiplied format has the same
  // layout. The surface must be flushed and destroyed before the image is handed out.
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, pixels.width(),
                                          pixels.height(), static_cast<int>(image.bytesPerLine()));
  cairo_t* cr = cairo_create(surface);
  // Lets draw() work in points while the surface is in device pixels.
  cairo_scale(cr, devicePixelRatio, devicePixelRatio);
  draw(cr, gradient, size.width(), size.height());
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  image.setDevicePixelRatio(devicePixelRatio);
  return image;
}

}  // namespace pictova
