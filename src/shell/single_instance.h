// One running copy per user: the first copy listens on a local socket named after the
// program's registered message ("Versara for Windows") and the user; a second copy finds it
// there, asks it to come forward and ends.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace versara::shell {

inline constexpr char kRegisteredMessage[] = "Versara for Windows";

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // "Versara for Windows " + the user's name (characters a socket name cannot hold become
  // "_").
  static QString ServerName();

  explicit SingleInstance(QString name = ServerName(), QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when a running copy answered on the socket; it has been asked to come forward.
  bool AskRunningCopy(int timeout_ms = 1000);
  // Starts listening. A socket left behind by a copy that ended without cleaning up is
  // removed first. False when listening fails (the program then runs without it).
  bool Listen();
  const QString& name() const { return name_; }

 signals:
  // Another copy asked this one to come forward.
  void bringForward();

 private:
  QString name_;
  QLocalServer* server_ = nullptr;
};

}  // namespace versara::shell
