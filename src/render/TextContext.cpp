#include "render/TextContext.h"

#include <pango/pangocairo.h>

namespace pictova {

std::shared_ptr<PangoContext> makeTextContext() {
  // The default Cairo font map is per thread, so renders on several threads
  // never share one.
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  pango_cairo_context_set_resolution(context, 72);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  return std::shared_ptr<PangoContext>(context, g_object_unref);
}

}  // namespace pictova
