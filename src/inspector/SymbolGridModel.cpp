/*
 * Serves symbol names to a list view as icons, tooltips and a background for the current name.
 * Icons are drawn on request and cached by name, so the cache is valid for one symbol colour only.
 * Replacing the names resets the model but keeps the icons, which lets a repeated search reuse
 * them.
 */
#include "inspector/SymbolGridModel.h"

#include <QPixmap>

#include "ui/AppSymbol.h"

namespace pictova {

SymbolGridModel::SymbolGridModel(QObject* parent) : QAbstractListModel(parent) {}

void SymbolGridModel::setNames(std::vector<std::string> names) {
  beginResetModel();
  names_ = std::move(names);
  endResetModel();
}

void SymbolGridModel::setCurrentName(const std::string& name) {
  if (name == current_) return;
  current_ = name;
  if (!names_.empty()) emit dataChanged(index(0), index(int(names_.size()) - 1));
}

void SymbolGridModel::setColors(const QColor& symbol, const QColor& highlight) {
  symbolColor_ = symbol;
  highlight_ = highlight;
  // The cache key holds no colour, so icons drawn in the old one must go. No change signal is
  // sent; the picker sets the colours before it attaches the view.
  drawn_.clear();
}

int SymbolGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(names_.size());
}

QVariant SymbolGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(names_.size())) return {};
  const std::string& name = names_[std::size_t(index.row())];
  switch (role) {
    case Qt::DecorationRole: {
      const QString key = QString::fromStdString(name);
      auto found = drawn_.find(key);
      // Drawn at twice symbolPixels, 48 for a cell icon of 24, with a device pixel ratio left to
      // the pixmap.
      if (found == drawn_.end())
        found = drawn_.insert(
            key,
            QIcon(QPixmap::fromImage(AppSymbol::image(name, symbolPixels * 2, symbolColor_, 1))));
      return *found;
    }
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
      return QString::fromStdString(name);
    case Qt::BackgroundRole:
      return name == current_ ? QVariant(highlight_) : QVariant();
    default:
      return {};
  }
}

}  // namespace pictova
