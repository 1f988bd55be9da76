#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace pictova {

// Restores a window's frame from the settings under a name and saves it
// there whenever the window moves or is resized, so the next window of that
// kind opens where the last one was.
class WindowFrameAutosaver : public QObject {
  Q_OBJECT

 public:
  // The settings key of a name ("NSWindow Frame PictovaMainDocumentWindow").
  static QString settingsKey(const QString& name);

  // Restores `window`'s saved frame, if any, and keeps saving it.
  WindowFrameAutosaver(QWidget* window, const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  QString key_;
};

}  // namespace pictova
