#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "inspector/InstalledFont.h"
#include "ui/Binding.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace pictova {

class FontListModel;
class FontPickerCatalog;
class PickerPopup;

// The "Font" row of a text layer: a button showing "Aa" in the chosen face and
// its name, which opens a popup with a search field, a list of every
// installed face (each row's "Aa" drawn in its own face) and a count line.
// Choosing a row writes the face's PostScript name and closes the popup; the
// search stays for the next opening. An empty name means the system font.
class FontPicker : public QWidget {
  Q_OBJECT

 public:
  // Lists the installed fonts, read when the popup first opens.
  explicit FontPicker(Binding<std::string> fontName, QWidget* parent = nullptr);
  FontPicker(Binding<std::string> fontName, const FontPickerCatalog& catalog,
             QWidget* parent = nullptr);

  // Shows the bound font again after a change elsewhere.
  void refresh();
  void setPresented(bool presented);
  bool isPresented() const;
  void setQuery(const QString& query);
  // Writes the PostScript name and closes the popup.
  void choose(const QString& postScriptName);

  // The bound name, or the system font's PostScript name when none is bound.
  QString currentFontName() const;
  // "%@ installed font faces" with the count in the locale's grouping.
  static QString countText(std::size_t count);

  const std::vector<InstalledFont>& shownFonts() const;
  QPushButton* trigger() const { return trigger_; }
  QLabel* triggerSample() const { return sample_; }
  QLabel* triggerName() const { return name_; }
  QLineEdit* searchField() const;
  QListView* list() const { return list_; }
  QLabel* countLine() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void elideName();
  void buildPopup();
  void showMatches();

  Binding<std::string> fontName_;
  const FontPickerCatalog* catalog_ = nullptr;  // the shared one when the popup opens
  QPushButton* trigger_;
  QLabel* sample_;
  QLabel* name_;
  QString shownName_;
  PickerPopup* popup_ = nullptr;
  QListView* list_ = nullptr;
  FontListModel* model_ = nullptr;
};

}  // namespace pictova
