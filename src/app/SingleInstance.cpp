#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace pictova {

namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int replyTimeoutMs = 10000;
// A request is each path followed by a zero byte, then one more zero byte
// (paths never hold one). Anything larger than this is not a request.
constexpr qsizetype maxRequestBytes = 1 << 20;
// Later programs hand over their files at once and go; together with the
// request limit these bound what other programs can make this one hold.
constexpr int maxConnections = 16;
constexpr int requestTimeoutMs = 5000;
constexpr char confirmation = '1';
const char* const requestProperty = "pictovaRequest";

}  // namespace

SingleInstance::SingleInstance(OpenFiles openFiles, QObject* parent)
    : QObject(parent), openFiles_(std::move(openFiles)), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      if (connections_ >= maxConnections) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      ++connections_;
      connect(socket, &QObject::destroyed, this, [this] { --connections_; });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { receive(socket); });
      // Whether finished or not, a request has had its time: the other
      // program waits for the answer only that long.
      QTimer::singleShot(requestTimeoutMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
      });
    }
  });
}

SingleInstance::~SingleInstance() { server_->close(); }

QString SingleInstance::socketPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
      .filePath(QStringLiteral("pictova.socket"));
}

bool SingleInstance::handOver(const QString& socketPath, const Files& files) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(connectTimeoutMs)) return false;
  QByteArray request;
  for (const auto& file : files) {
    std::error_code error;  // no working folder: send the name as given
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    request.append(QByteArray::fromStdString((error ? file : absolute).native()));
    request.append('\0');
  }
  request.append('\0');
  socket.write(request);
  if (!socket.waitForBytesWritten(replyTimeoutMs)) return false;
  while (socket.bytesAvailable() == 0)
    if (!socket.waitForReadyRead(replyTimeoutMs)) return false;
  return socket.read(1) == QByteArray(1, confirmation);
}

bool SingleInstance::listen(const QString& socketPath) {
  if (server_->listen(socketPath)) return true;
  // Nobody answers there (handOver failed first): a stale socket file.
  QLocalServer::removeServer(socketPath);
  return server_->listen(socketPath);
}

void SingleInstance::receive(QLocalSocket* socket) {
  QByteArray request = socket->property(requestProperty).toByteArray() + socket->readAll();
  if (request.size() > maxRequestBytes) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  Files files;
  qsizetype start = 0;
  for (;;) {
    const qsizetype end = request.indexOf('\0', start);
    if (end < 0) {  // more to come
      socket->setProperty(requestProperty, request);
      return;
    }
    if (end == start) break;
    files.emplace_back(request.mid(start, end - start).toStdString());
    start = end + 1;
  }
  socket->setProperty(requestProperty, QByteArray());
  socket->write(QByteArray(1, confirmation));
  socket->flush();
  // Opening may show a dialog; the other program need not wait for it.
  QTimer::singleShot(0, this, [this, files] { openFiles_(files); });
}

}  // namespace pictova
