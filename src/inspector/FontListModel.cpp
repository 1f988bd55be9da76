/*
 * Serves a flat list of font faces to a view, one row per entry of fonts_. The list and the name
 * of the current font are set independently, so replacing the rows keeps the mark: data() compares
 * names on each request.
 */
#include "inspector/FontListModel.h"

namespace pictova {
namespace {

constexpr int samplePixels = 22;

}  // namespace

FontListModel::FontListModel(QObject* parent) : QAbstractListModel(parent) {}

void FontListModel::setFonts(std::vector<InstalledFont> fonts) {
  beginResetModel();
  fonts_ = std::move(fonts);
  endResetModel();
}

void FontListModel::setCurrentName(const QString& postScriptName) {
  if (postScriptName == current_) return;
  current_ = postScriptName;
  // Both the old and the new current row change, so the whole range is announced, limited to the
  // one role. An empty list has no last row to name.
  if (!fonts_.empty()) emit dataChanged(index(0), index(int(fonts_.size()) - 1), {IsCurrentRole});
}

QFont FontListModel::sampleFont(const InstalledFont& font, int pixelSize) {
  QFont sample(font.family);
  sample.setStyleName(font.face);
  sample.setPixelSize(pixelSize);
  return sample;
}

int FontListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a row, and rows of a flat list have no children.
  return parent.isValid() ? 0 : int(fonts_.size());
}

QVariant FontListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(fonts_.size())) return {};
  const InstalledFont& font = fonts_[std::size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return font.family;
    case Qt::AccessibleTextRole:
      return font.family + ' ' + font.face;
    case Qt::ToolTipRole:
    case PostScriptNameRole:
      return font.postScriptName;
    case FaceRole:
      return font.face;
    case SampleFontRole:
      return sampleFont(font, samplePixels);
    case IsCurrentRole:
      return font.postScriptName == current_;
    default:
      return {};
  }
}

}  // namespace pictova
