/*
 * Draws through cairo in a y-up user space, keeping its own record of alpha, compositing, shadow
 * and clips beside cairo's state. Drawing goes to cr_, which is root_ until pushGroup() points it
 * at a group's context and popGroup() back at the parent. Lasting clips go through addClip(),
 * which records them so that another context can be given the same ones. Alpha is applied by the
 * paint calls, whereas the operator sits in cairo and is set again by applyCompositing() when the
 * state or the context changes. Layers and saved states are stacks, so their begins and ends have
 * to nest.
 */
#include "render/DrawingContext.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "render/CompositeBands.h"
#include "render/PageBuffer.h"
#include "render/PooledGroup.h"
#include "render/RenderedImage.h"

namespace pictova {

namespace {

// FreeType's limit: a glyph size in pixels per em is a 16-bit number.
constexpr double maximumPixelsPerEm = 65535;

cairo_operator_t cairoOperator(DrawingContext::Compositing mode) {
  using C = DrawingContext::Compositing;
  switch (mode) {
    case C::normal:
      return CAIRO_OPERATOR_OVER;
    case C::multiply:
      return CAIRO_OPERATOR_MULTIPLY;
    case C::screen:
      return CAIRO_OPERATOR_SCREEN;
    case C::overlay:
      return CAIRO_OPERATOR_OVERLAY;
    case C::softLight:
      return CAIRO_OPERATOR_SOFT_LIGHT;
    case C::sourceIn:
      return CAIRO_OPERATOR_IN;
    case C::sourceAtop:
      return CAIRO_OPERATOR_ATOP;
    case C::destinationIn:
      return CAIRO_OPERATOR_DEST_IN;
    case C::destinationOut:
      return CAIRO_OPERATOR_DEST_OUT;
  }
  return CAIRO_OPERATOR_OVER;
}

}  // namespace

DrawingContext::DrawingContext(cairo_t* cr, Size pixels, Size units) : root_(cr), cr_(cr) {
  // y-up: user (0, 0) is the bottom-left pixel corner.
  cairo_matrix_t matrix;
  // Device y runs down, so it is pixels.height less the scaled user y. With 512 pixels for 1024
  // units, y = 0 lands on 512, the bottom edge, and y = 1024 on 0.
  cairo_matrix_init(&matrix, pixels.width / units.width, 0, 0, -pixels.height / units.height, 0,
                    pixels.height);
  cairo_set_matrix(cr_, &matrix);
  applyCompositing();
}

DrawingContext::DrawingContext(cairo_t* cr, int pixelSize)
    : DrawingContext(cr, {double(pixelSize), double(pixelSize)}, {artboardUnits, artboardUnits}) {}

DrawingContext::DrawingContext(cairo_t* cr, int artboardPixels, int left, int top)
    : root_(cr), artboard_(ArtboardSquare{left, top, artboardPixels}), cr_(cr) {
  // The square render's scale, unrounded, and whole-pixel offsets: the
  // artboard's pixels are drawn as they are there.
  const double scale = artboardPixels / artboardUnits;
  cairo_matrix_t matrix;
  // User (0, 0) lands on (left, top + artboardPixels), the bottom-left corner of the square.
  cairo_matrix_init(&matrix, scale, 0, 0, -scale, left, top + artboardPixels);
  cairo_set_matrix(cr_, &matrix);
  applyCompositing();
}

// Takes over the model's state, clips and matrix, but neither its open groups nor its saved
// states, so restore() here cannot reach back to a save() made on the model.
DrawingContext::DrawingContext(cairo_t* cr, const DrawingContext& model)
    : root_(cr), artboard_(model.artboard_), cr_(cr), state_(model.state_), clips_(model.clips_) {
  for (const ClipStep& step : clips_) step.applyTo(cr_);
  // The matrix comes after the clips, because applying a step may leave the step's own matrix on
  // cr_.
  cairo_matrix_t matrix;
  cairo_get_matrix(model.cr_, &matrix);
  cairo_set_matrix(cr_, &matrix);
  applyCompositing();
}

// Defined here, where PooledGroup is a complete type, which destroying the owning pointers in
// groups_ requires.
DrawingContext::~DrawingContext() = default;

// A Group owns one reference to its pattern, or holds null and owns nothing.
DrawingContext::Group::~Group() {
  if (pattern_) cairo_pattern_destroy(pattern_);
}

DrawingContext::Group::Group(const Group& other)
    : pattern_(other.pattern_ ? cairo_pattern_reference(other.pattern_) : nullptr) {}

DrawingContext::Group& DrawingContext::Group::operator=(const Group& other) {
  // The copy takes its reference before the move drops the old one, so the pattern stays alive
  // even when both groups hold the same one.
  if (this != &other) *this = Group(other);
  return *this;
}

// The size of the group's pixels, stride times height; 0 for an empty group or a pattern not
// backed by an image surface.
std::size_t DrawingContext::Group::byteCount() const {
  cairo_surface_t* surface = nullptr;
  if (!pattern_ || cairo_pattern_get_surface(pattern_, &surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
    return 0;
  return std::size_t(cairo_image_surface_get_stride(surface)) *
         std::size_t(cairo_image_surface_get_height(surface));
}

DrawingContext::Group& DrawingContext::Group::operator=(Group&& other) noexcept {
  if (this != &other) {
    if (pattern_) cairo_pattern_destroy(pattern_);
    pattern_ = std::exchange(other.pattern_, nullptr);
  }
  return *this;
}

std::optional<PixelRegion::Box> DrawingContext::targetBoxUnderClip(int margin) const {
  cairo_surface_t* target = cairo_get_target(root_);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_save(cr_);
  // Cairo reports clip extents in user space; under the identity matrix that is device space.
  cairo_identity_matrix(cr_);
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  cairo_restore(cr_);
  // Device space is the same in every group; the target's pixels are offset from it.
  double offsetX = 0, offsetY = 0;
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  const int width = cairo_image_surface_get_width(target);
  const int height = cairo_image_surface_get_height(target);
  // Clamped while still a double, because converting one outside int's range is undefined.
  auto within = [](double v, int end) { return int(std::clamp(v, 0.0, double(end))); };
  const int left = within(std::floor(x1 + offsetX) - margin, width);
  const int top = within(std::floor(y1 + offsetY) - margin, height);
  const int right = within(std::ceil(x2 + offsetX) + margin, width);
  const int bottom = within(std::ceil(y2 + offsetY) + margin, height);
  return PixelRegion::Box{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Describes an area of the target by its place and a hash of its pixels, so that two states of it
// can be compared. An empty box gives a default TargetArea without hashing anything.
std::optional<DrawingContext::TargetArea> DrawingContext::targetArea(
    const PixelRegion::Box& box) const {
  cairo_surface_t* target = cairo_get_target(root_);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
    return std::nullopt;
  if (box.width == 0 || box.height == 0) return TargetArea{};
  // Cairo may hold drawing back, and the flush completes it before the pixels are read directly.
  cairo_surface_flush(target);
  const PixelHash pixels =
      PixelHash::of(RenderedImage::sharingArea(target, box.x, box.y, box.width, box.height));
  return TargetArea{box.x, box.y, box.width, box.height, pixels};
}

// The surface matches the target in format, size, device offset and device scale, and belongs to
// the caller. Null comes back while a group is open, for a target that is not an image, or when
// the pages cannot be had.
cairo_surface_t* DrawingContext::createStandInTarget() const {
  cairo_surface_t* target = cairo_get_target(root_);
  if (!groups_.empty() || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
    return nullptr;
  // Pages mapped for it alone, never written: they cost neither memory nor
  // clearing. (Cairo's own pixels come from calloc, which clears them once
  // the allocator keeps blocks of this size on its heap.)
  const cairo_format_t format = cairo_image_surface_get_format(target);
  const int width = cairo_image_surface_get_width(target);
  const int height = cairo_image_surface_get_height(target);
  const int stride = cairo_format_stride_for_width(format, width);
  auto pages = std::make_unique<PageBuffer>();
  // Cairo gives a stride of -1 for a width it cannot represent, which has to be caught before the
  // conversion to an unsigned size.
  std::uint8_t* pixels = stride > 0 ? pages->reserve(std::size_t(stride) * height) : nullptr;
  if (!pixels) return nullptr;
  cairo_surface_t* standIn =
      cairo_image_surface_create_for_data(pixels, format, width, height, stride);
  static cairo_user_data_key_t pagesKey;
  // Hands the pages to the surface, which deletes them when it is destroyed itself. This also
  // catches a failed creation, as cairo then returns a surface in error rather than null. The
  // pointer above lets go only after success; on failure it still frees the pages.
  if (cairo_surface_set_user_data(standIn, &pagesKey, pages.get(), [](void* owned) {
        delete static_cast<PageBuffer*>(owned);
      }) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(standIn);
    return nullptr;
  }
  pages.release();
  double x = 0, y = 0;
  cairo_surface_get_device_offset(target, &x, &y);
  cairo_surface_set_device_offset(standIn, x, y);
  cairo_surface_get_device_scale(target, &x, &y);
  cairo_surface_set_device_scale(standIn, x, y);
  return standIn;
}

void DrawingContext::save() {
  cairo_save(cr_);
  savedStates_.push_back(state_);
  // A count is enough to undo clips, because new ones are only added at the end of the list.
  savedClips_.push_back(clips_.size());
}

void DrawingContext::restore() {
  cairo_restore(cr_);
  if (!savedStates_.empty()) {
    state_ = savedStates_.back();
    savedStates_.pop_back();
    // A group ended since the save() may already have cut the list shorter, and resize() must not
    // lengthen it again with blank steps.
    clips_.resize(std::min(clips_.size(), savedClips_.back()));
    savedClips_.pop_back();
  }
  applyCompositing();
}

void DrawingContext::translate(double dx, double dy) { cairo_translate(cr_, dx, dy); }

void DrawingContext::rotate(double radians) { cairo_rotate(cr_, radians); }

void DrawingContext::scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }

void DrawingContext::concat(const AffineTransform& t) {
  // A matrix without an inverse would put the cairo context into an error state, which is
  // permanent and stops all later drawing, so such a transform is ignored.
  if (!t.inverted()) return;
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(cr_, &matrix);
}

cairo_matrix_t DrawingContext::transform() const {
  cairo_matrix_t matrix;
  cairo_get_matrix(cr_, &matrix);
  return matrix;
}

// The square root of the area a unit square covers in device space, so rotating or flipping does
// not change it. Scales of 2 and 8 give a determinant of 16 and a result of 4.
double DrawingContext::deviceScale() const {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  const double determinant = std::fabs(m.xx * m.yy - m.xy * m.yx);
  // Written as a negation so that NaN, which fails every comparison, also ends up here.
  if (!(determinant > 0) || !std::isfinite(determinant)) return 1;
  return std::sqrt(determinant);
}

Rect DrawingContext::visibleBounds() const {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  return {std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
}

// Cairo's state holds no such alpha, so it is only stored here and handed over by the calls that
// paint.
void DrawingContext::setAlpha(double alpha) { state_.alpha = alpha; }

void DrawingContext::setCompositing(Compositing mode) {
  state_.compositing = mode;
  applyCompositing();
}

void DrawingContext::setBlendMode(LayerBlendMode mode) {
  switch (mode) {
    case LayerBlendMode::normal:
      setCompositing(Compositing::normal);
      return;
    case LayerBlendMode::multiply:
      setCompositing(Compositing::multiply);
      return;
    case LayerBlendMode::screen:
      setCompositing(Compositing::screen);
      return;
    case LayerBlendMode::overlay:
      setCompositing(Compositing::overlay);
      return;
    case LayerBlendMode::softLight:
      setCompositing(Compositing::softLight);
      return;
  }
}

// Only remembered: fills and strokes do not look at it, and endTransparencyLayerApart() casts it
// for a whole layer.
void DrawingContext::setShadow(const Shadow& shadow) { state_.shadow = shadow; }

void DrawingContext::clearShadow() { state_.shadow.reset(); }

void DrawingContext::pushGroup() {
  groups_.push_back(std::make_unique<PooledGroup>(cr_, clips_));
  // Noted so that popGroup() can drop the clips added inside the group.
  groupClips_.push_back(clips_.size());
  cr_ = groups_.back()->context();
}

// Needs an open group. The caller takes over the pattern's reference, which endLayerGroup() does
// by wrapping it in a Group.
cairo_pattern_t* DrawingContext::popGroup() {
  cairo_pattern_t* pattern = groups_.back()->end();
  // Read before pop_back() destroys the group that knows its parent.
  cr_ = groups_.back()->parent();
  groups_.pop_back();
  // Clips set inside the group went with its context.
  clips_.resize(groupClips_.back());
  groupClips_.pop_back();
  return pattern;
}

// The alpha, mode and shadow in force wait in layerStates_ for the finished group. Drawing inside
// starts from a default state; otherwise an alpha of 0.5 would count twice, once on each shape and
// once on the group, leaving 0.25.
void DrawingContext::beginTransparencyLayer() {
  layerStates_.push_back(state_);
  pushGroup();
  state_ = State{};
  applyCompositing();
}

void DrawingContext::endTransparencyLayer() {
  compositeTransparencyLayer(endTransparencyLayerApart());
}

DrawingContext::Group DrawingContext::endLayerGroup() {
  // An end without a begin gives an empty group, which the composite calls ignore.
  if (layerStates_.empty()) return Group(nullptr);
  Group group(popGroup());
  // By now cr_ is the parent again, so the operator is set on the context the group will be
  // painted on.
  state_ = layerStates_.back();
  layerStates_.pop_back();
  applyCompositing();
  return group;
}

DrawingContext::Group DrawingContext::endTransparencyLayerApart() {
  Group group = endLayerGroup();
  // The shadow is cast once, by the whole group, and composited with it.
  if (group.pattern() && state_.shadow) castShadow(group.pattern(), *state_.shadow);
  return group;
}

void DrawingContext::compositeTransparencyLayer(Group group) {
  if (!group.pattern()) return;
  // On the render's canvas, large groups are composited on several threads.
  if (groups_.empty() && paintInBands(cr_, group.pattern(), state_.alpha)) return;
  cairo_set_source(cr_, group.pattern());
  cairo_paint_with_alpha(cr_, state_.alpha);
}

// Clips cr_ and records the step for contexts made later. The matrix is put back because applying
// a step may change it, and a clip must not move what is drawn next.
void DrawingContext::addClip(ClipStep step) {
  cairo_matrix_t matrix;
  cairo_get_matrix(cr_, &matrix);
  step.applyTo(cr_);
  cairo_set_matrix(cr_, &matrix);
  clips_.push_back(std::move(step));
}

void DrawingContext::clip(const Path& path) {
  ClipStep step{{}, path};
  // The path is in the user space of this moment; keeping the matrix with it lets a replay put the
  // clip in the same place whatever matrix is set then.
  cairo_get_matrix(cr_, &step.matrix);
  addClip(std::move(step));
}

void DrawingContext::clipToRect(const Rect& rect) { clip(Path::rect(rect)); }

// Clips to the whole-pixel box around rect. All four corners are mapped, because under a rotation
// any of them can be the outermost. With an identity matrix, x from 10.4 to 20.6 becomes 10 to 21.
void DrawingContext::clipToDeviceBox(const Rect& rect) {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const Point corner : {Point{rect.minX(), rect.minY()}, Point{rect.maxX(), rect.minY()},
                             Point{rect.minX(), rect.maxY()}, Point{rect.maxX(), rect.maxY()}}) {
    double x = corner.x, y = corner.y;
    cairo_user_to_device(cr_, &x, &y);
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  // Without finite edges no clip is added. Corners that are all NaN lose each comparison and leave
  // the starting infinities, which are caught here as well.
  if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) ||
      !std::isfinite(bottom))
    return;
  // Far beyond any bitmap, but inside Cairo's fixed-point range.
  constexpr double reach = 1 << 22;
  auto edge = [&](double v) { return std::clamp(v, -reach, reach); };
  left = edge(std::floor(left));
  top = edge(std::floor(top));
  right = edge(std::ceil(right));
  bottom = edge(std::ceil(bottom));
  ClipStep step{{}, Rect{left, top, right - left, bottom - top}};
  // The box is already in device space, so it is recorded with the identity matrix.
  cairo_matrix_init_identity(&step.matrix);
  addClip(std::move(step));
}

void DrawingContext::clipToRegion(const PixelRegion& region) {
  double offsetX = 0, offsetY = 0;
  cairo_surface_get_device_offset(cairo_get_target(root_), &offsetX, &offsetY);
  Path boxes;
  // The boxes count the target's own pixels, which are device coordinates plus the offset, so the
  // offset is taken off again. With an offset of -100, the box at x = 0 lies at device x = 100.
  for (const PixelRegion::Box& box : region.boxes())
    boxes.addRect({box.x - offsetX, box.y - offsetY, double(box.width), double(box.height)});
  ClipStep step{{}, std::move(boxes)};
  cairo_matrix_init_identity(&step.matrix);
  addClip(std::move(step));
}

void DrawingContext::copyOntoTarget(const RenderedImage& image) {
  double offsetX = 0, offsetY = 0;
  cairo_surface_get_device_offset(cairo_get_target(cr_), &offsetX, &offsetY);
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  // Replaces the target's pixels, alpha included, instead of blending over them. The clip still
  // applies.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  // Cancels the device offset, so the image's first pixel falls on the target's first pixel, one
  // to one.
  cairo_set_source_surface(cr_, image.surface(), -offsetX, -offsetY);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

// Lets draw() paint freely, then puts back the pixels of reach that lie outside region. Whatever
// draw() changes beyond both is not undone, so reach has to cover all it may touch.
void DrawingContext::changingOnly(const PixelRegion& region, const PixelRegion::Box& reach,
                                  const std::function<void()>& draw) {
  const PixelRegion outside = region.outsideIn(reach);
  // A width of 0 stands for a target that is not an image, whose pixels cannot be kept; draw()
  // then runs without restriction.
  if (outside.isEmpty() || targetWidth() == 0) return draw();
  const PixelRegion::KeptPixels kept = keepTargetPixels(outside);
  draw();
  putBackOnTarget(kept, outside);
}

PixelRegion::KeptPixels DrawingContext::keepTargetPixels(const PixelRegion& region) const {
  cairo_surface_t* target = cairo_get_target(root_);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return {};
  cairo_surface_flush(target);
  return region.keep(RenderedImage::sharing(target));
}

void DrawingContext::putBackOnTarget(const PixelRegion::KeptPixels& kept, const PixelRegion& part) {
  cairo_surface_t* target = cairo_get_target(root_);
  if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) kept.putBack(target, part);
}

int DrawingContext::targetWidth() const {
  cairo_surface_t* target = cairo_get_target(root_);
  return cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE
             ? cairo_image_surface_get_width(target)
             : 0;
}

bool DrawingContext::clipIsWholePixels() const {
  if (clips_.empty()) return true;
  // Cairo lists a clip as rectangles only when it is a region of whole pixels.
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr_);
  const bool whole = list->status == CAIRO_STATUS_SUCCESS;
  cairo_rectangle_list_destroy(list);
  return whole;
}

void DrawingContext::fill(const Path& path, const Paint& paint) {
  appendPath(path);
  paintClippedToCurrentPath(paint);
}

void DrawingContext::fillRect(const Rect& rect, const Paint& paint) {
  fill(Path::rect(rect), paint);
}

void DrawingContext::fillRectWithCentralFade(const Rect& rect, Point center, double radius,
                                             const RGBAColor& color) {
  // The direct painting is given neither alpha nor mode, so it is tried only where both are at
  // their plain values. When it declines, the gradient pattern below does the work.
  if (state_.alpha == 1 && state_.compositing == Compositing::normal &&
      paintConcentricFade(cr_, rect, center, radius, color))
    return;
  // The outer stop keeps the color and loses only its alpha, so the hue stays the same across the
  // fade.
  RGBAColor clear = color;
  clear.alpha = 0;
  fillRect(rect,
           Paint::radialGradient(center, 0, radius, {{0, color}, {1, clear}}, Paint::Extend::pad));
}

void DrawingContext::fillRectWithTwoStopGradient(const Rect& rect, Point from, Point to,
                                                 const RGBAColor& start, const RGBAColor& end) {
  if (state_.alpha == 1 && state_.compositing == Compositing::normal &&
      paintTwoStopLinearGradient(cr_, rect, from, to, start, end))
    return;
  fillRect(rect, Paint::linearGradient(from, to, {{0, start}, {1, end}}, Paint::Extend::pad));
}

void DrawingContext::paint(const Paint& paint) {
  cairo_set_source(cr_, paint.pattern());
  cairo_paint_with_alpha(cr_, state_.alpha);
}

void DrawingContext::stroke(const Path& path, const RGBAColor& color, double lineWidth) {
  // Strokes are only drawn with the bounded modes (normal and the blend
  // modes), so a direct stroke composites the same as a clipped paint.
  appendPath(path);
  // Stroking takes no alpha argument, so the state's alpha goes into the color: 0.5 on a color of
  // 0.8 gives 0.4.
  cairo_set_source_rgba(cr_, color.red, color.green, color.blue, color.alpha * state_.alpha);
  cairo_set_line_width(cr_, lineWidth);
  cairo_stroke(cr_);
}

// Turns the line's glyphs into one path and paints through it, so a gradient runs across the whole
// line and not glyph by glyph. The paint is placed in the caller's user space, outside the text's
// own scale.
void DrawingContext::fillTextLine(PangoLayoutLine* line, Point origin, const Paint& paint,
                                  double scale) {
  cairo_new_path(cr_);
  cairo_save(cr_);
  cairo_translate(cr_, origin.x, origin.y);
  // Pango lays text out with y running down, so the flip sets it upright in the y-up space. The
  // origin is the left end of the baseline.
  cairo_scale(cr_, scale, -scale);
  const PangoFontDescription* font = pango_layout_get_font_description(line->layout);
  const double em = font ? double(pango_font_description_get_size(font)) / PANGO_SCALE : 0;
  // The device scale already includes `scale` here. A size of 48 at a device scale of 1000 makes
  // 48000 and is outlined directly; at 2000 it makes 96000 and takes the other branch.
  if (em * deviceScale() <= maximumPixelsPerEm) {
    cairo_move_to(cr_, 0, 0);
    pango_cairo_layout_line_path(cr_, line);
  } else {
    // Glyphs this large are outlined at the layout's own size and the outline
    // is scaled: asked for them, FreeType fails, and the failure stays in
    // font state that other renders share.
    cairo_matrix_t placed;
    cairo_get_matrix(cr_, &placed);
    cairo_identity_matrix(cr_);
    cairo_move_to(cr_, 0, 0);
    pango_cairo_layout_line_path(cr_, line);
    cairo_path_t* outline = cairo_copy_path(cr_);
    // The small outline has to leave the current path first, or it would be painted along with the
    // scaled one.
    cairo_new_path(cr_);
    cairo_set_matrix(cr_, &placed);
    cairo_append_path(cr_, outline);
    cairo_path_destroy(outline);
  }
  cairo_restore(cr_);  // the path is kept in device space
  paintClippedToCurrentPath(paint);
}

// Gives draw() a y-down space whose origin is the top-left corner of rect. What it draws is
// gathered in a group, so the alpha and the operator apply once to the result and not to each
// overlapping shape.
void DrawingContext::drawUnflipped(const Rect& rect, const std::function<void(cairo_t*)>& draw) {
  cairo_save(cr_);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
  cairo_clip(cr_);
  cairo_push_group(cr_);
  // The group inherits the operator in force, which is meant for the finished group; popping the
  // group brings it back.
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_translate(cr_, rect.x, rect.maxY());
  cairo_scale(cr_, 1, -1);
  draw(cr_);
  cairo_pop_group_to_source(cr_);
  cairo_paint_with_alpha(cr_, state_.alpha);
  cairo_restore(cr_);
}

void DrawingContext::drawImage(const RenderedImage& image, const Rect& rect) {
  // A degenerate size would give a scale without an inverse and leave cr_ in an error state.
  if (rect.isEmpty() || !std::isfinite(rect.width) || !std::isfinite(rect.height)) return;
  cairo_save(cr_);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
  cairo_clip(cr_);
  // Row 0 is the image's top edge; the user space is y-up.
  cairo_translate(cr_, rect.x, rect.maxY());
  // From image pixels to user units: 200 pixels across a rect 50 wide give 0.25.
  cairo_scale(cr_, rect.width / image.width(), -rect.height / image.height());
  cairo_set_source_surface(cr_, image.surface(), 0, 0);
  // Filter and extend belong to the source pattern, which setting the surface has just created, so
  // they have to follow it.
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
  // Padded edges keep the image's border crisp at the clip.
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  cairo_paint_with_alpha(cr_, state_.alpha);
  cairo_restore(cr_);
}

std::optional<RenderedImage> DrawingContext::targetImage() const {
  cairo_surface_t* target = cairo_get_target(root_);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
  cairo_surface_flush(target);
  if (!artboard_) return RenderedImage::sharing(target);
  return RenderedImage::sharingArea(target, artboard_->left, artboard_->top, artboard_->side,
                                    artboard_->side);
}

void DrawingContext::beginMaskedGroup() { beginTransparencyLayer(); }

void DrawingContext::endMaskedGroup(const RenderedImage& mask, const Rect& maskRect,
                                    const Rect& ink, LayerBlendMode mode) {
  compositeMaskedGroup(endMaskedGroupApart(), mask, maskRect, ink, mode);
}

// Unlike endTransparencyLayerApart(), this casts no shadow.
DrawingContext::Group DrawingContext::endMaskedGroupApart() { return endLayerGroup(); }

void DrawingContext::compositeMaskedGroup(Group group, const RenderedImage& mask,
                                          const Rect& maskRect, const Rect& ink,
                                          LayerBlendMode mode) {
  if (!group.pattern()) return;
  // Cairo ties a source to the user space in force when it is set. Set before the mask's
  // translation and scale, the group stays where it was drawn.
  cairo_set_source(cr_, group.pattern());
  // The clip and blend mode set below also change clips_ and state_, which cairo_restore() knows
  // nothing about, so both are put back by hand at the end.
  const State kept = state_;
  const std::size_t keptClips = clips_.size();
  cairo_save(cr_);
  // Where the mask has no alpha the group changes nothing (every blend mode
  // leaves the destination under a zero mask), and sampling a scaled mask is
  // costly per pixel: only the pixels the ink's samples reach are composited,
  // with room for two mask pixels and two device pixels of filter. Cairo
  // fixes the mask's sampling grid at the middle of what it composites, so
  // the pixels may round a step or two apart from a composite of the whole
  // group.
  if (!ink.isEmpty()) {
    clipToDeviceBox(maskedCompositeRect(mask, maskRect, ink));
    // Masking takes no alpha argument, so a lower alpha is first painted into a copy of the group,
    // which becomes the source. Coming after the clip, the copy needs to cover only the clipped
    // box.
    if (state_.alpha < 1) {
      cairo_push_group(cr_);
      cairo_paint_with_alpha(cr_, state_.alpha);
      cairo_pop_group_to_source(cr_);
    }
    setBlendMode(mode);
    // The mask's row 0 is its top edge; the user space is y-up.
    cairo_translate(cr_, maskRect.x, maskRect.maxY());
    cairo_scale(cr_, maskRect.width / mask.width(), -maskRect.height / mask.height());
    cairo_mask_surface(cr_, mask.surface(), 0, 0);
  }
  cairo_restore(cr_);
  clips_.resize(keptClips);
  state_ = kept;
  applyCompositing();
}

// Sets the clip that compositeMaskedGroup() would use, reads its pixel box and takes the clip off
// again, painting nothing. There is no box for empty ink or a target that is not an image.
std::optional<PixelRegion::Box> DrawingContext::maskedCompositeBox(const RenderedImage& mask,
                                                                   const Rect& maskRect,
                                                                   const Rect& ink) {
  if (ink.isEmpty()) return std::nullopt;
  save();
  clipToDeviceBox(maskedCompositeRect(mask, maskRect, ink));
  const auto box = targetBoxUnderClip(0);
  restore();
  return box;
}

Rect DrawingContext::maskedCompositeRect(const RenderedImage& mask, const Rect& maskRect,
                                         const Rect& ink) const {
  // The negative inset grows the rect. A mask 512 pixels wide over 1024 units has pixels of 2
  // units, and at a device scale of 0.5 a device pixel is 2 units as well, so each side moves out
  // by 4 + 4 = 8 units.
  return ink.insetBy(-2 * maskRect.width / mask.width() - 2 / deviceScale());
}

void DrawingContext::appendPath(const Path& path) { pictova::appendPath(cr_, path); }

// Each cairo context has an operator of its own, so this has to run after cr_ changes as well as
// after the mode does.
void DrawingContext::applyCompositing() {
  cairo_set_operator(cr_, cairoOperator(state_.compositing));
}

// Uses up the current path as a clip and paints through it. Filling the path directly would take
// no alpha, and with unbounded operators such as IN and DEST_IN it would also clear what lies
// outside the path.
void DrawingContext::paintClippedToCurrentPath(const Paint& paint) {
  cairo_save(cr_);
  cairo_clip(cr_);
  cairo_set_source(cr_, paint.pattern());
  cairo_paint_with_alpha(cr_, state_.alpha);
  cairo_restore(cr_);
}

}  // namespace pictova
