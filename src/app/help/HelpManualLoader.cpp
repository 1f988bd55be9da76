/*
 * Picks a language from the user's preferences, reads that language's manual within a size limit
 * and decodes it, with the built-in empty manual as the result of any failed step.
 */
#include "app/help/HelpManualLoader.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace pictova {

namespace {

// Far above any real manual; a larger file is not read into memory.
constexpr qint64 maximumManualBytes = 16 * 1024 * 1024;

}  // namespace

const QStringList& HelpManualLoader::supportedLanguages() {
  static const QStringList languages{"en", "nl", "de", "fr"};
  return languages;
}

QString HelpManualLoader::chooseLanguage(const QStringList& preferredLanguages) {
  // Cuts off region, encoding and variant: "de_CH.UTF-8" gives "de".
  static const QRegularExpression separator(QStringLiteral("[-_.@]"));
  for (const QString& preferred : preferredLanguages) {
    const QString language = preferred.section(separator, 0, 0).toLower();
    // Unsupported languages are passed over, so "es-ES", "fr-CA" gives "fr".
    if (supportedLanguages().contains(language)) return language;
  }
  return QStringLiteral("en");
}

HelpManual HelpManualLoader::load() { return load(QLocale::system().uiLanguages()); }

HelpManual HelpManualLoader::load(const QStringList& preferredLanguages, const QString& root) {
  QFile file(root + '/' + chooseLanguage(preferredLanguages) + QStringLiteral("/HelpManual.json"));
  if (!file.open(QIODevice::ReadOnly) || file.size() > maximumManualBytes)
    return HelpManual::fallback();
  // The extra byte exposes a file that holds more than its reported size promised.
  const QByteArray bytes = file.read(maximumManualBytes + 1);
  if (file.error() != QFileDevice::NoError || bytes.size() > maximumManualBytes)
    return HelpManual::fallback();
  // The view borrows from bytes, which outlives the decoding.
  return HelpManual::decode(std::string_view(bytes.constData(), bytes.size()))
      .value_or(HelpManual::fallback());
}

}  // namespace pictova
