/*
 * Marks the texts in order, carrying the case-folded letters already used forward in one set, so
 * an earlier text wins a letter that a later one also wants.
 */
#include "app/Mnemonics.h"

#include <QSet>

namespace pictova {

namespace {

// The position of the letter to mark in `text`, or -1.
qsizetype mnemonicPosition(const QString& text, const QSet<QString>& taken) {
  auto isFree = [&](qsizetype i) {
    return text[i].isLetterOrNumber() && !taken.contains(text[i].toCaseFolded());
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool startsWord = i == 0 || !text[i - 1].isLetterOrNumber();
    if (startsWord && isFree(i)) return i;
  }
  for (qsizetype i = 0; i < text.size(); ++i)
    if (isFree(i)) return i;
  return -1;
}

}  // namespace

// "Save", "Save As" and "As" become "&Save", "Save &As" and "As": both letters of the third are
// taken by then, so it gets no mark.
QStringList withMnemonics(const QStringList& texts) {
  QSet<QString> taken;
  QStringList marked;
  for (const QString& text : texts) {
    const qsizetype position = mnemonicPosition(text, taken);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (i == position) {
        out += QLatin1Char('&');
        taken.insert(text[i].toCaseFolded());
      }
      out += text[i];
      // Qt shows a doubled ampersand as one character instead of reading it as a mark.
      if (text[i] == QLatin1Char('&')) out += QLatin1Char('&');
    }
    marked.append(out);
  }
  return marked;
}

}  // namespace pictova
