#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <vector>

#include "inspector/InstalledFont.h"

namespace pictova {

// The rows of the font picker's list: one installed face each, marked when it
// is the bound font.
class FontListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role { FaceRole = Qt::UserRole, PostScriptNameRole, SampleFontRole, IsCurrentRole };

  explicit FontListModel(QObject* parent = nullptr);

  void setFonts(std::vector<InstalledFont> fonts);
  const std::vector<InstalledFont>& fonts() const { return fonts_; }
  // The PostScript name of the bound font.
  void setCurrentName(const QString& postScriptName);

  // The entry's own face at `pixelSize`.
  static QFont sampleFont(const InstalledFont& font, int pixelSize);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<InstalledFont> fonts_;
  QString current_;
};

}  // namespace pictova
