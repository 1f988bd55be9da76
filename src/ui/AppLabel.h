#pragma once

#include <QColor>
#include <QWidget>
#include <string>

class QLabel;

namespace pictova {

// A title with a symbol before it, for buttons, menus and empty states.
class AppLabel : public QWidget {
  Q_OBJECT

 public:
  // `title` is English and shown localized.
  AppLabel(const char* title, const std::string& systemName, QWidget* parent = nullptr);
  // A title that is already localized (the export toast's message).
  AppLabel(const QString& title, const std::string& systemName, QWidget* parent = nullptr);
  // Symbol and title in `color` (a status line such as a preflight finding).
  AppLabel(const QString& title, const std::string& systemName, const QColor& color,
           QWidget* parent = nullptr);

  void setTitle(const QString& title);
  QString title() const;
  // Draws `systemName` and the title in `color` (the foreground style),
  // at the size of the label's current font.
  void setSymbol(const std::string& systemName, const QColor& color);
  const std::string& systemName() const { return systemName_; }

 private:
  QLabel* icon_;
  QLabel* title_;
  void drawSymbol(const QColor& color);

  std::string systemName_;
};

}  // namespace pictova
