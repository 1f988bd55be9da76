#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "canvas/DelayedImageRender.h"
#include "canvas/ProjectImageRenderer.h"

namespace pictova {

// All visible layers of the shown project as one bitmap, for projects with
// masks, whose layers cannot be drawn one by one. Any project change renders
// again after 40 ms; the bitmap is twice the artboard's side on screen, from
// 512 to 2048 pixels, stretched to the view. It takes no pointer events.
class MaskedArtworkCompositeView : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds renderDelay{40};

  explicit MaskedArtworkCompositeView(QWidget* parent = nullptr);
  MaskedArtworkCompositeView(ProjectImageRenderer renderer, Debouncer::Scheduler scheduler,
                             QWidget* parent = nullptr);

  static std::int64_t pixelSize(QSizeF canvasSize);

  void setProject(const IconProject& project);
  const QImage& image() const { return image_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct RenderSignature {
    IconProject project;
    std::int64_t pixelSize;
    bool operator==(const RenderSignature&) const = default;
  };
  void restartIfChanged(const IconProject& project);

  ProjectImageRenderer renderer_;
  DelayedImageRender render_;
  std::optional<RenderSignature> signature_;
  QImage image_;
};

}  // namespace pictova
