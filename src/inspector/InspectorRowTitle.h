#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

namespace pictova {

// A one-line title that fits a fixed width: its font shrinks down to a smallest
// scale, and what still does not fit is elided.
class InspectorRowTitle : public QWidget {
  Q_OBJECT

 public:
  struct Fit {
    QFont font;
    QString text;
  };
  // The font and text that fit `width`.
  static Fit fit(const QString& text, const QFont& font, int width, double smallestScale);

  InspectorRowTitle(const QString& text, int width, double smallestScale,
                    QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  Fit fitted() const { return fit(text_, font(), width(), smallestScale_); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  double smallestScale_;
};

}  // namespace pictova
