#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/Binding.h"

class QLabel;
class QLineEdit;
class QListView;
class QToolButton;

namespace pictova {

class PickerPopup;
class SymbolGridModel;
class SymbolPickerCatalog;

// The "SF Symbol" row: a button showing the chosen symbol that opens a popup
// with a search field, a 7-column grid of every matching symbol (cells drawn
// only when scrolled into view) and a count line. Choosing a cell writes its
// name and closes the popup; the search stays for the next opening.
class SymbolPicker : public QWidget {
  Q_OBJECT

 public:
  static constexpr int columns = 7;

  explicit SymbolPicker(Binding<std::string> symbolName, QWidget* parent = nullptr);
  SymbolPicker(Binding<std::string> symbolName, const SymbolPickerCatalog& catalog,
               QWidget* parent = nullptr);

  // Shows the bound name again after a change elsewhere.
  void refresh();
  void setPresented(bool presented);
  bool isPresented() const;
  void setQuery(const QString& query);
  // Writes the name and closes the popup.
  void choose(const std::string& name);

  // "%@ symbols" with the count in the locale's grouping.
  static QString countText(std::size_t count);

  const std::vector<std::string>& shownNames() const;
  QToolButton* trigger() const { return trigger_; }
  QLineEdit* searchField() const { return search_; }
  QListView* grid() const { return grid_; }
  QLabel* countLine() const { return count_; }
  QLabel* emptyState() const { return empty_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildPopup();
  void showMatches();
  void fitColumns();

  Binding<std::string> symbolName_;
  const SymbolPickerCatalog& catalog_;
  QToolButton* trigger_;
  PickerPopup* popup_ = nullptr;
  QLineEdit* search_ = nullptr;
  QToolButton* clear_ = nullptr;
  QListView* grid_ = nullptr;
  QLabel* empty_ = nullptr;
  QLabel* count_ = nullptr;
  SymbolGridModel* model_ = nullptr;
};

}  // namespace pictova
