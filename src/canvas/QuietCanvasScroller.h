#pragma once

#include <QRectF>
#include <QScrollBar>
#include <QSizeF>
#include <optional>

namespace pictova {

// A scroll bar that draws only a slim, dark, translucent knob and no track.
class QuietCanvasScroller : public QScrollBar {
  Q_OBJECT

 public:
  struct Knob {
    QRectF rect;
    QSizeF radii;
  };

  explicit QuietCanvasScroller(Qt::Orientation orientation, QWidget* parent = nullptr);

  // The bar drawn for a knob slot: none while the content fits (a visible
  // share of 0.999 or more) or the slot is 6 points or less across.
  static std::optional<Knob> knob(QRectF slot, double visibleShare);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Swaps the scroll bars of the scroll area enclosing `view` for quiet ones;
// quiet ones already in place stay, and outside a scroll area nothing happens.
void installQuietCanvasScrollers(QWidget* view);

}  // namespace pictova
