/*
 * Keeps one running copy per user, display and library folder by means of a local socket whose
 * name is derived from those three. A starting copy first calls AskRunningCopy; if something
 * answers the connection, that copy is asked to come forward and can report its process id.
 * Otherwise the new copy calls Listen and becomes the one that answers, emitting bringForward for
 * each request. The order matters, because Listen removes a socket it cannot bind on the
 * assumption that nobody is behind it.
 */
#include "shell/single_instance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cstdlib>

#include "platform/host_files.h"

namespace versara::shell {

namespace {

// Each message ends with a newline. A full exchange is "forward\n" answered by, for example,
// "running 1234\n"; both sides use these constants, except that the listener looks just for the
// word "forward".
const QByteArray kForwardRequest = "forward\n";
const QByteArray kRunningReply = "running ";
constexpr int kReadablePart = 24;  // characters of the user's name and of the display
constexpr int kHashDigits = 16;

// Letters, digits, ".", "_" and "-" only, cut short.
QString Plain(const QString& text) {
  // Cutting first is enough to bound the length, as each replaced character becomes exactly one
  // underscore. Different names can come out alike ("a b" and "a_b"), which is why ServerName adds
  // a digest of the full values.
  QString plain = text.left(kReadablePart);
  plain.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
  return plain;
}

// ":72.0" and ":72" name one X display.
QString DisplayWithoutScreen(QString display) {
  // Only a screen number at the very end is dropped: "localhost:10.0" becomes "localhost:10",
  // while "wayland-0" has no colon part and stays as it is.
  static const QRegularExpression screen(QStringLiteral("(:\\d+)\\.\\d+$"));
  display.replace(screen, QStringLiteral("\\1"));
  return display;
}

// Resolving links makes two paths to one folder give the same server name. canonicalFilePath is
// empty for a folder that does not exist, so the cleaned absolute path stands in for it.
QString CanonicalFolder(const QString& folder) {
  if (folder.isEmpty()) return folder;
  const QFileInfo info(folder);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// A private folder of the user keeps other users from taking the name first.
QString SocketPathOf(const QString& name) {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime + QLatin1Char('/') + name;
  return name;
}

}  // namespace

// The display is quoted as given, screen number included. A pid of 0 means the running copy did
// not tell its process id, and the process part is left out.
QString HandoverNotice(const QString& user, const QString& display, const QString& home_folder,
                       qint64 pid) {
  QString notice = QStringLiteral(
                       "Versara is already running for user %1 on display %2 with "
                       "the library %3")
                       .arg(user, display, CanonicalFolder(home_folder));
  if (pid != 0) notice += QStringLiteral(" (process %1)").arg(pid);
  return notice + QStringLiteral("; that copy has been brought forward.");
}

QString SingleInstance::ServerName(const QString& user, const QString& display,
                                   const QString& home_folder) {
  const QString screenless = DisplayWithoutScreen(display);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (const QString& part : {user, screenless, CanonicalFolder(home_folder)}) {
    hash.addData(part.toUtf8());
    // The zero byte ends each part, so "ab" with "c" and "a" with "bc" hash differently. The
    // length is given explicitly because a plain string constructor would stop at the zero.
    hash.addData(QByteArrayView("\0", 1));
  }
  const QString digest = QString::fromLatin1(hash.result().toHex().left(kHashDigits));
  return QString::fromLatin1(kRegisteredMessage) + QLatin1Char(' ') + Plain(user) +
         QLatin1Char(' ') + Plain(screenless) + QLatin1Char(' ') + digest;
}

// A variable that is set but empty counts as missing. If neither is usable, the last component of
// the home folder serves as the user's name.
QString SingleInstance::CurrentUser() {
  for (const char* variable : {"USER", "LOGNAME"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
      return QString::fromLocal8Bit(value);
  return QString::fromStdString(HostFiles::HomeFolder().filename().string());
}

// The platform plugin in use decides, not the variables alone: a Wayland session often sets
// DISPLAY as well. Other platforms are named by the plugin itself, and DISPLAY is the fallback
// when no platform name is known.
QString SingleInstance::CurrentDisplay() {
  const QString platform = QGuiApplication::platformName();
  const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
  const QString x11 = qEnvironmentVariable("DISPLAY");
  if (platform.startsWith(QLatin1String("wayland")) && !wayland.isEmpty()) return wayland;
  if (platform == QLatin1String("xcb") && !x11.isEmpty()) return x11;
  return platform.isEmpty() ? x11 : platform;
}

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)), socket_path_(SocketPathOf(name_)) {}

SingleInstance::~SingleInstance() {
  if (server_ != nullptr) server_->close();
}

// True means a connection was made, even if no usable reply followed; running_pid_ is then 0. The
// timeout applies to each wait separately, so the whole call can take longer than timeout_ms.
bool SingleInstance::AskRunningCopy(int timeout_ms) {
  running_pid_ = 0;
  QLocalSocket socket;
  socket.connectToServer(socket_path_);
  if (!socket.waitForConnected(timeout_ms)) return false;
  socket.write(kForwardRequest);
  socket.waitForBytesWritten(timeout_ms);
  // The running copy says which process it is.
  QByteArray reply;
  while (!reply.contains('\n') && socket.waitForReadyRead(timeout_ms)) reply += socket.readAll();
  if (reply.startsWith(kRunningReply))
    running_pid_ = reply.mid(kRunningReply.size()).trimmed().toLongLong();
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::Listen() {
  // The server and its connection handler are created once, so a repeated Listen does not connect
  // the handler twice. The access option has to be set before listen to take effect.
  if (server_ == nullptr) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto read = [this, socket] {
          if (!socket->readAll().contains("forward")) return;
          socket->write(kRunningReply + QByteArray::number(QCoreApplication::applicationPid()) +
                        '\n');
          // The reply is pushed out before the signal, so slow work in a bringForward handler does
          // not keep the asking copy waiting.
          socket->flush();
          emit bringForward();
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        // The request may have arrived before readyRead was connected, and no further signal need
        // come for it, so waiting bytes are read directly.
        if (socket->bytesAvailable() > 0) read();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  if (server_->listen(socket_path_)) return true;
  // Nobody answered on the name (AskRunningCopy came first): the socket is stale.
  QLocalServer::removeServer(socket_path_);
  return server_->listen(socket_path_);
}

}  // namespace versara::shell
