// One running copy per user, display and library folder: the first copy listens on a local
// socket whose name comes from the program's registered message ("Versara for Windows") and
// those three; a second copy finds it there, asks it to come forward and learns which
// process it is, then ends. Copies on other displays or over other libraries run side by
// side.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace versara::shell {

inline constexpr char kRegisteredMessage[] = "Versara for Windows";

// What a start that handed over tells the terminal: which copy took over (pid 0: it did
// not say which process it is).
QString HandoverNotice(const QString& user, const QString& display, const QString& home_folder,
                       qint64 pid);

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // "Versara for Windows", the user's name and the display (each cut short, characters a
  // file name cannot safely hold as "_"), and a hash of the user, the display and the
  // library folder's canonical path: the same library reached by any spelling or link
  // gives the same name. X displays ":N" and ":N.S" are one display.
  static QString ServerName(const QString& user, const QString& display,
                            const QString& home_folder);
  // This process's user ($USER, $LOGNAME, else the name of the home folder) and display
  // ($WAYLAND_DISPLAY or $DISPLAY as the platform uses, else the platform's name).
  static QString CurrentUser();
  static QString CurrentDisplay();

  explicit SingleInstance(QString name, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when a running copy answered on the socket; it has been asked to come forward and
  // running_pid() names its process (0 when it did not say).
  bool AskRunningCopy(int timeout_ms = 1000);
  qint64 running_pid() const { return running_pid_; }
  // Starts listening. A socket left behind by a copy that ended without cleaning up is
  // removed first. False when listening fails (the program then runs without it).
  bool Listen();
  const QString& name() const { return name_; }
  // Where the socket lies: in the user's private runtime folder when there is one.
  const QString& socket_path() const { return socket_path_; }

 signals:
  // Another copy asked this one to come forward.
  void bringForward();

 private:
  QString name_;
  QString socket_path_;
  QLocalServer* server_ = nullptr;
  qint64 running_pid_ = 0;
};

}  // namespace versara::shell
