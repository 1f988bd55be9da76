/*
 * Asks the desktop's file manager over D-Bus to show an item and opens the item itself if that
 * fails.
 */
#include "export-ui/FileRevealer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace pictova {

void DesktopFileRevealer::reveal(const std::filesystem::path& item) {
  const QUrl url = QUrl::fromLocalFile(QString::fromStdString(item.string()));
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1",
                                                     "/org/freedesktop/FileManager1",
                                                     "org.freedesktop.FileManager1", "ShowItems");
  call << QStringList{url.toString()} << QString();
  // Blocks the calling thread for up to 5 seconds; a missing service or a timeout comes back as an
  // error message, which triggers the fallback.
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
  if (reply.type() != QDBusMessage::ReplyMessage) QDesktopServices::openUrl(url);
}

}  // namespace pictova
