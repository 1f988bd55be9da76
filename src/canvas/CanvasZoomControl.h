#pragma once

#include <QWidget>

#include "ui/Binding.h"

class QLabel;
class QSlider;
class QToolButton;

namespace pictova {

// The zoom row under the canvas: step buttons that clamp, the percentage, a
// continuous slider and "Fit", all writing the zoom binding.
class CanvasZoomControl : public QWidget {
  Q_OBJECT

 public:
  explicit CanvasZoomControl(Binding<double> zoom, QWidget* parent = nullptr);

  // Shows the bound zoom again after it changed elsewhere.
  void refresh();

  QToolButton* zoomOutButton() const { return zoomOut_; }
  QToolButton* zoomInButton() const { return zoomIn_; }
  QToolButton* fitButton() const { return fit_; }
  QSlider* slider() const { return slider_; }
  QLabel* percentLabel() const { return percent_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void write(double zoom);

  Binding<double> zoom_;
  QToolButton* zoomOut_;
  QLabel* percent_;
  QToolButton* zoomIn_;
  QSlider* slider_;
  QToolButton* fit_;
};

}  // namespace pictova
