#pragma once

#include <QLineEdit>
#include <string>

#include "ui/Binding.h"

class QAction;

namespace pictova {

// A small search field: a magnifying glass, the text, and a clear button
// while there is text. It edits the bound text.
class CompactSearchField : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr int fixedHeight = 30;

  // `prompt` is English and shown localized as the placeholder.
  CompactSearchField(Binding<std::string> text, const char* prompt, QWidget* parent = nullptr);

  QAction* clearAction() const { return clear_; }
  // Takes the bound text again (it changed elsewhere).
  void refresh();

 private:
  Binding<std::string> text_;
  QAction* clear_;
};

}  // namespace pictova
