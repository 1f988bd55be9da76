#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace pictova {

// One program per user session. The first program listens on a local socket
// in the user's runtime folder; a later one hands its files over and exits.
// Whatever else connects cannot hold more than a few connections of bounded
// requests for a few seconds each.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  using Files = std::vector<std::filesystem::path>;
  // Receives the files of a later program (none when it was started bare).
  using OpenFiles = std::function<void(const Files&)>;

  explicit SingleInstance(OpenFiles openFiles, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The socket of this user's session: "pictova.socket" in the runtime folder.
  static QString socketPath();

  // Sends `files` (made absolute here, since the running program has another
  // working folder) to the program listening at `socketPath`; true once it
  // confirmed them, false when none is listening.
  static bool handOver(const QString& socketPath, const Files& files);

  // Listens at `socketPath`, replacing a socket left by a program that ended
  // without removing it. False when it cannot listen.
  bool listen(const QString& socketPath);

 private:
  void receive(QLocalSocket* socket);

  OpenFiles openFiles_;
  QLocalServer* server_;
  int connections_ = 0;  // open now
};

}  // namespace pictova
