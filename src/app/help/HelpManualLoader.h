#pragma once

#include <QString>
#include <QStringList>

#include "app/help/HelpManual.h"

namespace pictova {

// Finds and reads the offline manual of the user's language from the
// program's resources (":/help/<language>/HelpManual.json").
class HelpManualLoader {
 public:
  HelpManualLoader() = delete;

  // The languages a manual is written in, in order of preference.
  static const QStringList& supportedLanguages();

  // The first supported language among the user's preferred languages
  // ("nl-BE" chooses "nl"), else "en".
  static QString chooseLanguage(const QStringList& preferredLanguages);

  // The manual of the language chosen for the user's interface languages.
  // Any failure (no file for that language, an unreadable or invalid file)
  // gives HelpManual::fallback(); there is no fallback to another language.
  static HelpManual load();
  static HelpManual load(const QStringList& preferredLanguages,
                         const QString& root = QStringLiteral(":/help"));
};

}  // namespace pictova
