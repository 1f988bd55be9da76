/*
 * Sets the names from which a default QSettings finds its file, and copies values over from the
 * earlier place. nameApplication() has to run first, because adoptEarlierSettings() uses the
 * application name for the old file and both names for the current one.
 */
#include "app/SettingsLocation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace pictova {

void nameApplication() {
  QCoreApplication::setOrganizationName(QStringLiteral("tamarek"));
  QCoreApplication::setApplicationName(QStringLiteral("Pictova"));
}

void adoptEarlierSettings() {
  // Where Qt puts the settings of an application without an organisation name.
  const QSettings earlier(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral("Unknown Organization"),
                          QCoreApplication::applicationName());
  QSettings current;
  // The current file itself marks the copy as done: once it exists, later starts return here and
  // newer values are not overwritten.
  if (QFileInfo::exists(current.fileName()) || !QFileInfo::exists(earlier.fileName())) return;
  for (const QString& key : earlier.allKeys()) current.setValue(key, earlier.value(key));
}

}  // namespace pictova
