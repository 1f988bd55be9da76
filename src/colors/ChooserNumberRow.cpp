/*
 * Joins a text field to a bound number and places it in a grid between its caption and unit.
 * Typing changes nothing in the binding; only a finished edit is parsed and written. refresh()
 * then shows what the binding holds, which after unreadable text is the earlier value.
 */
#include "colors/ChooserNumberRow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <cmath>

#include "model/LocalizedText.h"

namespace pictova {

ChooserNumberRow::ChooserNumberRow(const std::string& title, Binding<double> value,
                                   const QString& suffix, QGridLayout* grid, int row)
    : value_(std::move(value)) {
  const QString shownTitle = QString::fromStdString(localizedText(title));
  auto* caption = new QLabel(shownTitle);
  QFont medium = caption->font();
  medium.setWeight(QFont::Medium);
  caption->setFont(medium);
  caption->setFixedWidth(14);
  caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* unit = new QLabel(suffix);
  unit->setTextFormat(Qt::PlainText);
  unit->setFixedWidth(14);
  unit->setEnabled(false);  // the dimmed secondary style

  setAccessibleName(shownTitle);
  setFixedWidth(52);
  setAlignment(Qt::AlignRight);
  // The widgets are created without a parent; the widget that the grid lays out becomes their
  // owner.
  grid->addWidget(caption, row, 0);
  grid->addWidget(this, row, 1);
  grid->addWidget(unit, row, 2);

  // The modified mark is cleared explicitly because refresh() skips setText, which would clear it,
  // when the text already matches.
  connect(this, &QLineEdit::editingFinished, this, [this] {
    if (const auto number = parse(text())) value_.set(*number);
    refresh();
    // Committed: from here the row follows the colour again.
    setModified(false);
  });
  refresh();
}

void ChooserNumberRow::refresh() {
  const double value = value_();
  // Halves round away from zero, so 12.5 shows as 13. A value that is not finite leaves the field
  // blank.
  const QString shown = std::isfinite(value) ? QString::number(std::round(value), 'f', 0) : "";
  if (text() != shown) setText(shown);
}

std::optional<double> ChooserNumberRow::parse(const QString& text) {
  const QString trimmed = text.trimmed();
  bool ok = false;
  // Under a German locale "12,5" is read here as 12.5; "12.5" fails as a misplaced group separator
  // and is read by the C locale below.
  double number = QLocale().toDouble(trimmed, &ok);
  if (!ok) number = QLocale::c().toDouble(trimmed, &ok);
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return number;
}

}  // namespace pictova
