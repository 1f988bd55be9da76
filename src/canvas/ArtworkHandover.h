#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <functional>

class QPainter;

namespace pictova {

// What the canvas showed of the artwork, kept while it changes between the
// layers' own images and one composite of them (LayerArtworkMode): the old
// artwork goes at once and the new takes a moment to come (a thousand
// layers' composite, or their images one by one), and the artboard would
// stand empty meanwhile. Until the new artwork is complete this picture
// stands in for it, stretched to where the artboard lies now.
class ArtworkHandover {
 public:
  // The most pixels on the picture's longer side: it stands in for a moment.
  static constexpr int largestSide = 2048;

  // Notes the part of the widget on screen, `visible`, as the artwork is
  // painted with the artboard at `artboard`, both in the widget's points.
  void noteVisible(const QRect& visible, const QRect& artboard);
  // Keeps what `paint` draws, with the painter in the widget's points, of
  // the part last noted visible, for a widget of `size` points whose
  // artboard lies at `artboard`.
  void capture(const QRect& artboard, QSize size, double pixelRatio,
               const std::function<void(QPainter&)>& paint);
  // Draws the picture into `region` for an artboard now at `artboard`.
  void paint(QPainter& painter, const QRegion& region, const QRect& artboard) const;
  bool holdsPicture() const { return !picture_.isNull(); }
  void clear() { picture_ = QImage(); }

 private:
  // The visible part's centre in artboard widths from the artboard's
  // corner, the same point of the artwork wherever the artboard lies and
  // however large, and its size in points, which a zoom leaves alone.
  QPointF visibleCentre_;
  QSize visibleSize_;
  QImage picture_;
  QRect area_, artboard_;  // where they lay when it was kept
};

}  // namespace pictova
