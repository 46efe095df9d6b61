#include "shell/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <cstdlib>

#include "platform/host_files.h"

namespace versara::shell {

namespace {

const QByteArray kForwardRequest = "forward\n";

QString UserName() {
  for (const char* variable : {"USER", "LOGNAME"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
      return QString::fromLocal8Bit(value);
  return QString::fromStdString(HostFiles::HomeFolder().filename().string());
}

}  // namespace

QString SingleInstance::ServerName() {
  QString user = UserName();
  user.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
  return QString::fromLatin1(kRegisteredMessage) + QLatin1Char(' ') + user;
}

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
  if (server_ != nullptr) server_->close();
}

bool SingleInstance::AskRunningCopy(int timeout_ms) {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(timeout_ms)) return false;
  socket.write(kForwardRequest);
  socket.waitForBytesWritten(timeout_ms);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::Listen() {
  if (server_ == nullptr) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto read = [this, socket] {
          if (socket->readAll().contains("forward")) emit bringForward();
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        if (socket->bytesAvailable() > 0) read();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  if (server_->listen(name_)) return true;
  // Nobody answered on the name (AskRunningCopy came first): the socket is stale.
  QLocalServer::removeServer(name_);
  return server_->listen(name_);
}

}  // namespace versara::shell
