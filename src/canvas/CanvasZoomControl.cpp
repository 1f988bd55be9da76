/*
 * Draws the zoom row and passes its input to the zoom binding. The row keeps no zoom of its own:
 * buttons and slider all go through write, which clamps and stores the value, and refresh then
 * reads the binding back into the label and slider. A zoom changed elsewhere shows only after a
 * call to refresh.
 */
#include "canvas/CanvasZoomControl.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <cmath>

#include "canvas/CanvasWorkspaceGeometry.h"
#include "canvas/PlatformIconShape.h"
#include "model/LocalizedText.h"

namespace pictova {

namespace {

using Geometry = CanvasWorkspaceGeometry;

// The slider works in whole percent.
constexpr int sliderScale = 100;

QToolButton* flatButton(const QString& text, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

CanvasZoomControl::CanvasZoomControl(Binding<double> zoom, QWidget* parent)
    : QWidget(parent), zoom_(std::move(zoom)) {
  // paintEvent fills only the capsule, so the corners outside it must let the canvas through.
  setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(4);
  zoomOut_ = flatButton(QStringLiteral("−"), this);
  zoomOut_->setAccessibleName(QString::fromStdString(localizedText("Zoom Out")));
  percent_ = new QLabel(this);
  // A fixed width keeps the neighbouring buttons in place as the text goes from 25% to 400%.
  percent_->setFixedWidth(48);
  percent_->setAlignment(Qt::AlignCenter);
  zoomIn_ = flatButton(QStringLiteral("+"), this);
  zoomIn_->setAccessibleName(QString::fromStdString(localizedText("Zoom In")));
  slider_ = new QSlider(Qt::Horizontal, this);
  // Set before valueChanged is connected: raising the minimum to 25 moves a new slider off 0, and
  // that signal would otherwise write 0.25 into the binding.
  slider_->setRange(static_cast<int>(Geometry::minimumZoom * sliderScale),
                    static_cast<int>(Geometry::maximumZoom * sliderScale));
  slider_->setFixedWidth(132);
  slider_->setAccessibleName(QString::fromStdString(localizedText("Canvas zoom")));
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::VLine);
  divider->setFixedHeight(16);
  fit_ = flatButton(QString::fromStdString(localizedText("Fit")), this);
  for (QWidget* part : {static_cast<QWidget*>(zoomOut_), static_cast<QWidget*>(percent_),
                        static_cast<QWidget*>(zoomIn_), static_cast<QWidget*>(slider_),
                        static_cast<QWidget*>(divider), static_cast<QWidget*>(fit_)})
    row->addWidget(part, 0, Qt::AlignVCenter);

  // Steps start from the current zoom, not from a multiple of the step: 1.1 goes to 0.85.
  connect(zoomOut_, &QToolButton::clicked, this, [this] { write(Geometry::zoomedOut(zoom_())); });
  connect(zoomIn_, &QToolButton::clicked, this, [this] { write(Geometry::zoomedIn(zoom_())); });
  connect(fit_, &QToolButton::clicked, this, [this] { write(1.0); });
  connect(slider_, &QSlider::valueChanged, this,
          [this](int value) { write(static_cast<double>(value) / sliderScale); });
  refresh();
}

void CanvasZoomControl::write(double zoom) {
  zoom = Geometry::clampedZoom(zoom);
  // An unchanged zoom is not stored again, but the refresh still runs, so the controls show what
  // the binding holds.
  if (zoom != zoom_()) zoom_.set(zoom);
  refresh();
}

void CanvasZoomControl::refresh() {
  const double zoom = zoom_();
  const QString percent = Geometry::percentText(zoom);
  percent_->setText(percent);
  // Without the blocker, setValue would send the rounded percentage back through write, turning a
  // pinched zoom of 1.256 into 1.26.
  QSignalBlocker quiet(slider_);
  // Rounded rather than cut, since 0.29 * 100 falls just below 29 in floating point.
  slider_->setValue(static_cast<int>(std::lround(zoom * sliderScale)));
  slider_->setAccessibleDescription(QString::fromStdString(
      localizedFormat("%@ percent", {std::to_string(static_cast<int>(zoom * 100))})));
}

void CanvasZoomControl::paintEvent(QPaintEvent*) {
  // A translucent capsule behind the row.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = palette().color(QPalette::Window);
  fill.setAlphaF(0.85f);
  // Half the height as the corner radius makes the ends round at whatever height the layout gives.
  painter.fillPath(continuousRoundedRect(QRectF(rect()), height() / 2.0), fill);
}

}  // namespace pictova
