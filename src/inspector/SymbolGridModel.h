#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <string>
#include <vector>

namespace pictova {

// The symbol names of the picker's grid. A cell's picture is drawn the first
// time the view asks for it (only cells on screen are asked) and kept.
class SymbolGridModel : public QAbstractListModel {
  Q_OBJECT

 public:
  static constexpr int symbolPixels = 24;

  explicit SymbolGridModel(QObject* parent = nullptr);

  void setNames(std::vector<std::string> names);
  const std::vector<std::string>& names() const { return names_; }
  // The highlighted name (the bound symbol).
  void setCurrentName(const std::string& name);
  void setColors(const QColor& symbol, const QColor& highlight);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<std::string> names_;
  std::string current_;
  QColor symbolColor_;
  QColor highlight_;
  mutable QHash<QString, QIcon> drawn_;
};

}  // namespace pictova
