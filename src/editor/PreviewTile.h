#pragma once

#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>

#include "editor/PreviewStripModel.h"

class QPainter;

namespace pictova {

// One size of the preview strip: the image clipped to the platform's icon
// mask (or a placeholder until it arrives), the size and its detail below it,
// and a border that marks the size being edited. A click toggles that size.
class PreviewTile : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewTile(std::function<void(std::int64_t)> clicked, QWidget* parent = nullptr);

  // `mask`: the platform whose icon mask clips the image; none for the base design.
  void setTile(const PreviewStripModel::Tile& tile, std::optional<PreviewPlatform> mask);
  const PreviewStripModel::Tile& tile() const { return tile_; }
  // Where the image (or the placeholder) is drawn.
  QRectF imageRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The size and its detail beneath the image, spacing between them included.
  double captionsHeight() const;
  void paintImage(QPainter& painter, const QRectF& image) const;
  // The size and its detail, from `top` down.
  void paintCaptions(QPainter& painter, double top) const;
  void paintBorder(QPainter& painter) const;

  std::function<void(std::int64_t)> clicked_;
  PreviewStripModel::Tile tile_;
  std::optional<PreviewPlatform> mask_;
  mutable std::optional<QFont> measuredFor_;
  mutable double captionsHeight_ = 0;
};

}  // namespace pictova
