/*
 * Checks that texts shown together get different keyboard letters, each marked by a preceding "&"
 * as Qt expects. One test compares fixed groups of texts with their marked forms. The other opens
 * a document window in each of four languages and walks its menu bar down through the submenus,
 * looking for missing or repeated letters.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include "TestPaths.h"
#include "FakePrompts.h"
#include "app/DocumentController.h"
#include "app/DocumentWindow.h"
#include "app/Mnemonics.h"
#include "model/ScopedLanguage.h"

namespace pictova {
namespace {

// The order of a group matters. "Save" takes S, so "Save As…" falls back to its second word's A;
// "Speichern" has no other word start and takes p, and "Speichern unter …" takes u.
TEST(Mnemonics, EachTextOfAGroupGetsItsOwnLetter) {
  const std::vector<std::pair<QStringList, QStringList>> cases{
      {{"File", "Edit", "Project", "View", "Help"},
       {"&File", "&Edit", "&Project", "&View", "&Help"}},
      // A word start first, then any free letter, in any case.
      {{"Save", "Save As…", "Speichern", "Speichern unter …"},
       {"&Save", "Save &As…", "S&peichern", "Speichern &unter …"}},
      {{"Cut", "Copy", "Paste", "Select All"}, {"&Cut", "C&opy", "&Paste", "&Select All"}},
      {{"Speichern", "Nicht speichern", "Abbrechen"},
       {"&Speichern", "&Nicht speichern", "&Abbrechen"}},
      {{"Save", "Don’t Save", "Cancel"}, {"&Save", "&Don’t Save", "&Cancel"}},
      {{"Ouvrir…", "Édition", "Éditer"}, {"&Ouvrir…", "&Édition", "É&diter"}},
      // No letter left: no mark. A literal "&" stays one.
      {{"ab", "ba", "a"}, {"&ab", "&ba", "a"}},
      {{"Black & White", "B"}, {"&Black && White", "B"}},
  };
  for (const auto& [texts, expected] : cases)
    EXPECT_EQ(withMnemonics(texts), expected) << texts.join(", ").toStdString();
}

// The letter a menu text marks, lower-cased.
QChar markedLetter(const QString& text) {
  qsizetype at = text.indexOf(QLatin1Char('&'));
  // A text without a mark, or with "&" as its last character, gives a null QChar. Lower-casing
  // makes "F" and "f" count as the same key.
  return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
}

void expectDistinctMnemonics(const QList<QAction*>& actions, const std::string& where) {
  // Each call has its own set, so a submenu may reuse a letter of its parent menu.
  QSet<QChar> letters;
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    QChar letter = markedLetter(action->text());
    // An unmarked item fails too, so a translation must leave each item of a menu a free letter.
    EXPECT_FALSE(letter.isNull()) << where << ": " << action->text().toStdString();
    EXPECT_FALSE(letters.contains(letter)) << where << ": " << action->text().toStdString();
    letters.insert(letter);
    if (QMenu* submenu = action->menu()) expectDistinctMnemonics(submenu->actions(), where);
  }
}

TEST(Mnemonics, EveryMenuOfADocumentWindowHasThemInEveryLanguage) {
  testing::FakePrompts prompts;
  DocumentController controller(prompts, ShellCommands{});
  const std::vector<std::pair<const char*, QString>> languages{
      {"en", "&File"}, {"nl", "&Bestand"}, {"de", "&Datei"}, {"fr", "&Fichier"}};
  for (const auto& [language, fileMenu] : languages) {
    SCOPED_TRACE(language);
    // Set before the window is created, so that its menus are built in this language.
    testing::ScopedLanguage scoped(language, PICTOVA_BUILD_LOCALE_DIR);
    DocumentWindow& window = controller.newDocument();
    QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_FALSE(menus.isEmpty());
    // Proves that the translation was loaded; English texts with distinct letters would otherwise
    // pass for any language.
    EXPECT_EQ(menus.front()->text(), fileMenu);
    expectDistinctMnemonics(menus, language);
    window.close();
  }
}

}  // namespace
}  // namespace pictova
