/*
 * Shows a short confirmation capsule over its parent widget and takes it away by itself. present()
 * sizes, centres and raises the capsule and starts the one-shot timer; when that fires, the toast
 * hides first and then emits dismissed().
 */
#include "editor/ExportToast.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "ui/AppSymbol.h"

namespace pictova {

ExportToast::ExportToast(OneShotTimerFactory timers, QWidget* parent)
    : QWidget(parent), timer_(timers()), icon_(new QLabel), label_(new QLabel) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(18, 10, 18, 10);
  layout->setSpacing(6);
  layout->addWidget(icon_);
  layout->addWidget(label_);
  icon_->setPixmap(QPixmap::fromImage(AppSymbol::image("checkmark.circle.fill", 16, Qt::white)));
  QPalette colors = palette();
  colors.setColor(QPalette::WindowText, Qt::white);
  setPalette(colors);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
  // The parent's resizes arrive through this filter and keep the capsule centred without a layout,
  // so the parent must not be null.
  parent->installEventFilter(this);
}

void ExportToast::present(const QString& text) {
  label_->setText(text);
  adjustSize();
  // Placed after adjustSize(), because centring uses the new width: 200 in a parent of 1000 gives
  // x = 400.
  place();
  raise();
  if (!isVisible()) {
    QWidget::show();
    timer_->start(duration, [this] {
      hide();
      emit dismissed();
    });
  }
}

QString ExportToast::text() const { return isVisible() ? label_->text() : QString(); }

void ExportToast::place() { move((parentWidget()->width() - width()) / 2, 12); }

bool ExportToast::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return false;
}

void ExportToast::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(38, 140, 72, 230));
  painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
}

}  // namespace pictova
