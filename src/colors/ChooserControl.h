#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "colors/HSBAColor.h"
#include "ui/Binding.h"

namespace pictova {

// What the saturation-brightness field and the hue strip share: a drag that
// writes the colour at every movement (a click counts) and ends the
// interaction on release, and accessibility single steps, each a complete
// interaction. Assistive tools reach the steps through QAccessibleValueInterface
// and the increase and decrease actions.
class ChooserControl : public QWidget {
  Q_OBJECT

 public:
  ChooserControl(Binding<HSBAColor> color, std::function<void()> onInteractionEnded,
                 QWidget* parent = nullptr);

  HSBAColor color() const { return color_(); }
  // One accessibility step, +1 or -1, followed by the end of the interaction.
  void adjust(int direction);
  // The accessible value text and the edited component as a fraction 0...1.
  virtual std::string valueText() const = 0;
  virtual double valueFraction() const = 0;

 protected:
  // The colour the pointer picks at `location`, or nothing.
  virtual std::optional<HSBAColor> colorAt(QPointF location) const = 0;
  virtual HSBAColor stepped(int direction) const = 0;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void pick(QPointF location);

  Binding<HSBAColor> color_;
  std::function<void()> onInteractionEnded_;
  bool dragging_ = false;
};

}  // namespace pictova
