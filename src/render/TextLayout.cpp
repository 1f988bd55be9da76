#include "render/TextLayout.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "render/IconRenderer.h"
#include "render/RecentResults.h"
#include "render/TextContext.h"

namespace pictova {

namespace {

std::vector<std::string> splitAtLineFeeds(const std::string& text) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == '\n')
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}

// CR, U+2028 and U+2029 end no line and draw nothing. Pango would break at
// them, or, in single-paragraph mode, draw a visible return symbol.
std::string withoutOtherSeparators(const std::string& piece) {
  std::string out;
  out.reserve(piece.size());
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (piece[i] == '\r') continue;
    if (piece.compare(i, 3, "\u2028") == 0 || piece.compare(i, 3, "\u2029") == 0) {
      i += 2;
      continue;
    }
    out += piece[i];
  }
  return out;
}

std::shared_ptr<PangoLayout> layoutPiece(PangoContext* context, const std::string& piece,
                                         const TextFont& font) {
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_font_description(layout, font.description());
  // Only LF separates lines; no other character may start a paragraph.
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  const std::string text = withoutOtherSeparators(piece);
  pango_layout_set_text(layout, text.c_str(), int(text.size()));
  return std::shared_ptr<PangoLayout>(layout, g_object_unref);
}

// Ink extents of the line drawn `scale` times larger, y flipped to y-up
// around the baseline.
Rect glyphBounds(PangoLayoutLine* line, double scale) {
  PangoRectangle ink;
  pango_layout_line_get_extents(line, &ink, nullptr);
  const double unit = scale / PANGO_SCALE;
  return {ink.x * unit, -(ink.y + ink.height) * unit, ink.width * unit, ink.height * unit};
}

}  // namespace

PangoLayoutLine* TextLayout::Line::line() const {
  return pango_layout_get_line_readonly(layout.get(), 0);
}

TextLayout TextLayout::make(const std::string& text, const TextFont& font) {
  const auto pieces = splitAtLineFeeds(text);
  const double lineHeight = std::max(font.ascender() - font.descender() + font.leading(), 1.0);
  const Rect emptyLineBounds{0, font.descender(), 0, font.ascender() - font.descender()};

  auto context = makeTextContext();
  TextLayout result;
  std::optional<Rect> united;
  const std::size_t n = pieces.size();
  for (std::size_t i = 0; i < n; ++i) {
    Line line;
    line.layout = layoutPiece(context.get(), pieces[i], font);
    line.scale = font.layoutScale();
    line.bounds = glyphBounds(line.line(), line.scale);
    if (line.bounds.isEmpty()) line.bounds = emptyLineBounds;
    line.baseline = double(n - 1 - i) * lineHeight;

    Rect raised = line.bounds;
    raised.y += line.baseline;
    united = united ? united->united(raised) : raised;
    result.width = std::max(result.width, line.bounds.width);
    result.lines.push_back(std::move(line));
  }
  result.verticalBounds = united.value_or(emptyLineBounds);
  return result;
}

TextLayout IconRenderer::layoutText(const std::string& text, const TextFont& font) {
  return TextLayout::make(text, font);
}

namespace {

// All that decides a text layer's laid-out size: its text and what chooses
// its font (TextFont::forLayer).
struct TextSizeKey {
  std::string text;
  std::optional<std::string> fontName;
  std::optional<double> fontSize;
  double width = 0, height = 0;

  bool operator==(const TextSizeKey&) const = default;
};
struct TextSizeKeyHash {
  std::size_t operator()(const TextSizeKey& key) const {
    return std::hash<std::string>{}(key.text) ^
           (std::hash<std::string>{}(key.fontName.value_or("")) * 31) ^
           (std::hash<double>{}(key.fontSize.value_or(key.width)) * 131);
  }
};

}  // namespace

Size IconRenderer::textSize(const IconLayer& layer) {
  if (layer.kind != LayerKind::text) return {};
  // Asked for at every drawing of the layer, to bound its group: a layout
  // costs more than drawing many a small group.
  static auto* sizes = new RecentResults<TextSizeKey, Size, TextSizeKeyHash>(
      std::size_t(1) << 20, 4096, [](const Size&) { return sizeof(TextSizeKey); });
  const TextSizeKey key{layer.text, layer.fontName, layer.fontSize, layer.transform.width,
                        layer.transform.height};
  return *sizes->get(key, [&]() -> std::optional<Size> {
    const TextFont font = TextFont::forLayer(layer, key.width, key.height);
    const TextLayout layout = layoutText(layer.text, font);
    return Size{layout.width, layout.verticalBounds.height};
  });
}

}  // namespace pictova
