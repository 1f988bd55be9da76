/*
 * Replays a recorded clip on a cairo context. applyTo sets the matrix before building the shape,
 * because cairo transforms points as they are added; appendPath translates the path case verb by
 * verb.
 */
#include "render/ClipStep.h"

namespace pictova {

void appendPath(cairo_t* cr, const Path& path) {
  cairo_new_path(cr);
  for (const auto& e : path.elements()) {
    switch (e.verb) {
      case Path::Verb::moveTo:
        cairo_move_to(cr, e.points[0].x, e.points[0].y);
        break;
      case Path::Verb::lineTo:
        cairo_line_to(cr, e.points[0].x, e.points[0].y);
        break;
      case Path::Verb::curveTo:
        cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y,
                       e.points[2].x, e.points[2].y);
        break;
      case Path::Verb::close:
        cairo_close_path(cr);
        break;
    }
  }
}

void ClipStep::applyTo(cairo_t* cr) const {
  cairo_set_matrix(cr, &matrix);
  if (const auto* path = std::get_if<Path>(&shape)) {
    appendPath(cr, *path);
  } else {
    const Rect& rect = std::get<Rect>(shape);
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
  }
  // Intersects with the clip already set, so steps applied in turn can only narrow it; the current
  // path is consumed.
  cairo_clip(cr);
}

}  // namespace pictova
