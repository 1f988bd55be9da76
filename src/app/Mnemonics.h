#pragma once

#include <QStringList>

namespace pictova {

// The texts of one menu, menu bar or row of buttons, each with an Alt-key
// letter marked by "&": the first letter starting a word that no earlier text
// of the group took, else its first letter not taken; none when every letter
// is taken. A "&" in a text is kept as a literal one. Done here rather than in
// the catalogues, so every language gets letters that differ within a group.
QStringList withMnemonics(const QStringList& texts);

}  // namespace pictova
