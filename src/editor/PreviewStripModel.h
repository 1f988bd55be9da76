#pragma once

#include <QImage>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/DisplayedDesign.h"
#include "editor/PreviewEvaluationBackground.h"
#include "editor/PreviewRenderPlan.h"
#include "model/IconProject.h"
#include "model/PlatformPreviewSize.h"
#include "render/CancellationToken.h"
#include "render/RenderedImage.h"
#include "ui/Binding.h"
#include "ui/OneShotTimer.h"

namespace pictova {

// The preview strip without widgets: which targets it offers, what its
// status line and tiles say, the rules that follow a change of the project,
// the target or the appearance, the design-variant operations, and the
// render of its images. Renders run off the UI thread; each one is numbered,
// and only the result of the latest request is ever shown.
class PreviewStripModel : public QObject {
  Q_OBJECT

 public:
  using Completion = std::function<void(std::map<std::int64_t, RenderedImage>)>;
  // Renders the plan off the UI thread and calls back on any thread.
  using RenderFunction = std::function<void(PreviewRenderPlan, CancellationToken, Completion)>;

  // After an edit of the project the render waits this long for quiet.
  static constexpr std::chrono::milliseconds editDelay{140};
  static constexpr double largestImageSide = 192;
  // A tile's image side in points, and whether the image is interpolated to
  // it (small sizes show their pixels as they are).
  static double imageSide(std::int64_t pixels) {
    return std::min(double(pixels), largestImageSide);
  }
  static bool isSmoothlyScaled(std::int64_t pixels) { return pixels > 128; }
  // The device pixels a tile's image covers at display `scale`.
  static int shownPixels(std::int64_t pixels, double scale) {
    return std::max(1, int(std::lround(imageSide(pixels) * scale)));
  }

  struct Bindings {
    Binding<IconProject> project;  // the whole document, not the displayed design
    Binding<EditorPreviewTarget> target;
    Binding<IconAppearance> appearance;
    Binding<std::optional<std::int64_t>> variantPixelSize;
  };

  // What one tile shows.
  struct Tile {
    std::int64_t pixels = 0;
    std::string caption;  // "120 px"
    std::string detail;   // "60 pt @2×"
    double imageSide = 0;
    double width = 0;
    bool isSelected = false;
    bool smoothScaling = false;  // large images are interpolated, small ones show their pixels
    double placeholderRadius = 0;
    std::string toolTip;
    std::string imageLabel;
    QImage image;  // null: the placeholder
  };
  static constexpr double tileHeight = 242;

  // Defaults: the Qt event loop's timers and the shared preview queue.
  explicit PreviewStripModel(Bindings bindings, OneShotTimerFactory timers = {},
                             RenderFunction render = {}, QObject* parent = nullptr);
  ~PreviewStripModel() override;

  // The bound values.
  IconProject project() const { return bindings_.project(); }
  EditorPreviewTarget target() const { return bindings_.target(); }
  IconAppearance appearance() const { return bindings_.appearance(); }
  std::optional<std::int64_t> variantPixelSize() const { return bindings_.variantPixelSize(); }
  DisplayedDesign shownDesign() const { return {target(), appearance(), variantPixelSize()}; }
  // The platform whose sizes are shown: iOS for the base design.
  PreviewPlatform platform() const { return previewPlatform(target()); }

  // The base design, then every platform the project exports to.
  static std::vector<EditorPreviewTarget> availableTargets(const IconProject& project);
  std::vector<EditorPreviewTarget> availableTargets() const;
  std::string variantStatusText() const;
  std::vector<Tile> tiles() const;
  // The "Design variant" menu title of an appearance on the shown platform.
  std::string appearanceTitle(IconAppearance appearance) const;

  // The images of the last completed render, each already scaled to its
  // tile's image side at the display scale, so that a repaint only copies it.
  const std::map<std::int64_t, QImage>& renderedPreviews() const { return renderedPreviews_; }
  // Device pixels per point of the screen the strip is on.
  void setDisplayScale(double scale) { displayScale_ = scale; }
  PreviewEvaluationBackground evaluationBackground() const { return evaluationBackground_; }
  void setEvaluationBackground(PreviewEvaluationBackground background);

  // The design-variant menu.
  std::vector<IconAppearance> designVariantAppearances() const;
  std::vector<IconAppearance> missingAppearances() const;
  bool hasCurrentVariant() const;
  void selectTarget(const EditorPreviewTarget& target);
  void selectAppearance(IconAppearance appearance);
  void selectVariantPixelSize(std::optional<std::int64_t> pixelSize);
  void createAppearanceVariant(IconAppearance appearance);
  void resetCurrentVariant();
  // A click on a tile: that size's design, or all sizes again.
  void toggleVariantSize(std::int64_t pixelSize);

  // The strip came on screen (renders at once) or left it (drops the render
  // in flight, the images and the background choice).
  void appear();
  void disappear();
  bool isOnScreen() const { return onScreen_; }
  // The bound values may have changed: runs the change rules.
  void refresh();

  // Replaces the render in flight: after `delay` (none: at once) renders
  // `project` as the target and appearance are then.
  void scheduleRender(IconProject project, std::optional<std::chrono::milliseconds> delay);
  // Whether a render was requested and its images have not arrived yet.
  bool isRendering() const { return pending_ != 0; }

  // The layer an edit most likely changes next (the one selected). Every
  // render keeps the strip's canvases ready for its first edit, which then
  // draws only it and the layers above where it changed; once the strip is
  // idle for editDelay after a new one, its canvases are made ready with
  // nothing shown, after what the views wait for (but thumbnails).
  void setEditing(std::optional<Uuid> layer);
  const std::optional<Uuid>& editing() const { return editing_; }

 signals:
  // Anything the strip shows may have changed.
  void changed();

 private:
  struct Seen {
    IconProject project;
    EditorPreviewTarget target;
    IconAppearance appearance = IconAppearance::standard;
  };

  Seen read() const;
  void applyChangeRules();
  void startRender(const IconProject& project, std::uint64_t generation);
  // The request that shows `project` as the target and appearance are now.
  PreviewRenderPlan planFor(const IconProject& project) const;
  // Readies the canvases for editing_ once idle, unless a render did.
  void readyWhenIdle();
  void receive(std::uint64_t generation, std::map<std::int64_t, QImage> images);
  void clearPreviews();
  void cancelRender();

  Bindings bindings_;
  std::unique_ptr<OneShotTimer> delay_;
  RenderFunction render_;
  Seen seen_;
  bool onScreen_ = false;
  bool refreshing_ = false;
  bool refreshAgain_ = false;
  std::map<std::int64_t, QImage> renderedPreviews_;
  PreviewEvaluationBackground evaluationBackground_ = PreviewEvaluationBackground::workspace;
  double displayScale_ = 1;
  CancellationToken cancellation_;
  // Numbers the requests; a result is shown only while its number is the latest.
  std::uint64_t generation_ = 0;
  std::uint64_t pending_ = 0;  // the request whose images are awaited, 0: none
  std::optional<Uuid> editing_;
  // What the latest readying asked the canvases to be ready for.
  std::optional<Uuid> readiedFor_;
};

}  // namespace pictova
