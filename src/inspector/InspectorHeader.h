#pragma once

#include <QWidget>
#include <string>

class QLabel;

namespace pictova {

class ElidedLabel;

// The head of an inspector page: a symbol on a rounded tile, the title in bold
// and a smaller dimmed subtitle under it.
class InspectorHeader : public QWidget {
  Q_OBJECT

 public:
  static constexpr int tileSide = 28;

  // `title` and `subtitle` are looked up in the catalogue and shown as they
  // are when it has no entry (a layer's own name).
  InspectorHeader(const std::string& title, const std::string& subtitle, const std::string& icon,
                  QWidget* parent = nullptr);

  void setContent(const std::string& title, const std::string& subtitle, const std::string& icon);

  QString title() const;
  QString subtitle() const;
  const std::string& icon() const { return icon_; }

 private:
  QLabel* tile_;
  ElidedLabel* title_;
  ElidedLabel* subtitle_;
  std::string icon_;
};

}  // namespace pictova
