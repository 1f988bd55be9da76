#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "canvas/ArtworkBackgroundSignature.h"
#include "canvas/DelayedImageRender.h"
#include "canvas/PrescaledImage.h"
#include "canvas/ProjectImageRenderer.h"

namespace pictova {

// The project's background behind the artboard's layers: a checkerboard when
// the style is `none`, otherwise the top colour until a 768-pixel render of
// the background arrives, stretched to the view. Renders wait 90 ms for the
// settings to settle and start only when the background settings change.
class ArtworkBackgroundView : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::int64_t renderSize = 768;
  static constexpr std::chrono::milliseconds renderDelay{90};

  explicit ArtworkBackgroundView(QWidget* parent = nullptr);
  ArtworkBackgroundView(ProjectImageRenderer renderer, Debouncer::Scheduler scheduler,
                        QWidget* parent = nullptr);

  void setProject(const IconProject& project);

  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ProjectImageRenderer renderer_;
  DelayedImageRender render_;
  std::optional<ArtworkBackgroundSignature> signature_;
  QImage image_;
  bool imageOpaque_ = false;  // every pixel of image_
  PrescaledImage scaled_;
};

}  // namespace pictova
