/*
 * A search line edit tied to a string binding. Typing and the clear button write to the binding,
 * while refresh copies the bound value back into the field.
 */
#include "ui/CompactSearchField.h"

#include <QAction>

#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"

namespace pictova {

CompactSearchField::CompactSearchField(Binding<std::string> text, const char* prompt,
                                       QWidget* parent)
    : QLineEdit(parent), text_(std::move(text)) {
  const QColor secondary = palette().color(QPalette::PlaceholderText);
  addAction(AppSymbol::icon("magnifyingglass", secondary), QLineEdit::LeadingPosition);
  clear_ = addAction(AppSymbol::icon("xmark.circle.fill", secondary), QLineEdit::TrailingPosition);
  clear_->setText(QString::fromStdString(localizedText("Clear")));
  setPlaceholderText(QString::fromStdString(localizedText(prompt)));
  setFixedHeight(fixedHeight);
  setFrame(false);
  setStyleSheet(
      QStringLiteral("QLineEdit { border: 0.5px solid palette(mid); border-radius: 8px;"
                     " background: palette(base); padding: 0 9px; }"));
  connect(clear_, &QAction::triggered, this, [this] {
    // clear() does not emit textEdited, so the binding has to be emptied separately.
    clear();
    text_.set({});
  });
  // textEdited fires for user edits but not for setText, so refresh does not write back to the
  // binding.
  connect(this, &QLineEdit::textEdited, this,
          [this](const QString& edited) { text_.set(edited.toStdString()); });
  connect(this, &QLineEdit::textChanged, this,
          [this](const QString& current) { clear_->setVisible(!current.isEmpty()); });
  refresh();
}

void CompactSearchField::refresh() {
  const QString bound = QString::fromStdString(text_.get());
  // Setting equal text would still move the cursor to the end.
  if (text() != bound) setText(bound);
  // Set here too, since textChanged stays silent when the text is already equal, as with an empty
  // value at construction.
  clear_->setVisible(!bound.isEmpty());
}

}  // namespace pictova
