#pragma once

#include <QLabel>

namespace pictova {

// A one-line label that shows as much of its text as its current width
// holds, ending in an ellipsis, with the whole text as its tooltip. It asks
// for the room of the whole text but can shrink to nothing, so a long text
// never widens its row.
class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  void setFullText(const QString& text);
  const QString& fullText() const { return fullText_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void elide();

  QString fullText_;
};

}  // namespace pictova
