/*
 * Checks how the server name is formed and how a second start reaches the first over that name.
 * The naming test only compares strings and needs no listener. The handover test plays both copies
 * inside one process, with the listening one on a second thread whose event loop has to run from
 * the call of Listen until the listener is deleted.
 */
#include "shell/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <filesystem>

#include "testing/temp_dir.h"
#include "windows/rtfview/gui_test_app.h"

namespace versara::shell {
namespace {

QString Path(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

TEST(SingleInstance, OneCopyPerUserDisplayAndLibrary) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "lib");
  std::filesystem::create_directories(dir.path() / "other lib");
  std::filesystem::create_symlink(dir.path() / "lib", dir.path() / "link");
  const QString lib = Path(dir.path() / "lib");
  const QString name = SingleInstance::ServerName("gui-b", ":72", lib);

  // The same library however it is spelt, and the same X display on another screen.
  for (const QString& same :
       {lib + "/", Path(dir.path() / "other lib" / ".." / "lib"), Path(dir.path() / "link")})
    EXPECT_EQ(SingleInstance::ServerName("gui-b", ":72", same), name) << same.toStdString();
  EXPECT_EQ(SingleInstance::ServerName("gui-b", ":72.0", lib), name);

  // Another user, display or library is another copy.
  for (const QString& other :
       {SingleInstance::ServerName("gui-a", ":72", lib),
        SingleInstance::ServerName("gui-b", ":73", lib),
        SingleInstance::ServerName("gui-b", "wayland-0", lib),
        SingleInstance::ServerName("gui-b", ":72", Path(dir.path() / "other lib")),
        SingleInstance::ServerName("gui-b", ":72", Path(dir.path() / "missing"))})
    EXPECT_NE(other, name) << other.toStdString();

  // Whatever the names hold, the socket name stays a short plain file name.
  const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9 ._-]{1,100}$"));
  // Separators and ".." inside the names, 300 characters in each part, and three empty parts must
  // all give 1 to 100 characters with no slash or colon.
  for (const QString& n :
       {name, SingleInstance::ServerName("a/../../b c", "host/x:10.0", Path(dir.path() / "lib")),
        SingleInstance::ServerName(QString(300, 'u'), QString(300, ':'), QString(300, '/')),
        SingleInstance::ServerName("", "", "")})
    EXPECT_TRUE(plain.match(n).hasMatch()) << n.toStdString();
}

TEST(SingleInstance, ASecondStartHandsOverAndLearnsWhichCopyRuns) {
  testing::GuiTestApp();
  testing::TempDir dir;
  const QString name = SingleInstance::ServerName("handover-test", ":99", Path(dir.path()));
  // Nobody listens yet.
  SingleInstance second(name);
  EXPECT_FALSE(second.AskRunningCopy(200));

  // The running copy serves on its own thread so that this one can wait for its answer.
  QThread thread;
  // Created without a parent, because Qt does not move an object that has one to another thread.
  auto* first = new SingleInstance(name);
  first->moveToThread(&thread);
  // The spy is attached before anyone can ask, so no signal is missed.
  QSignalSpy forward(first, &SingleInstance::bringForward);
  thread.start();
  bool listening = false;
  // Listen runs on the listener's own thread. The blocking call also keeps the captured local
  // valid and its result ready for the check below.
  QMetaObject::invokeMethod(
      first, [first, &listening] { listening = first->Listen(); }, Qt::BlockingQueuedConnection);
  ASSERT_TRUE(listening);

  ASSERT_TRUE(second.AskRunningCopy(2000));
  // Both copies live in this test process, so the answer must be its own process number.
  EXPECT_EQ(second.running_pid(), QCoreApplication::applicationPid());
  // The folder is passed with a trailing "/" but expected in its canonical form.
  EXPECT_EQ(HandoverNotice("handover-test", ":99", Path(dir.path()) + "/", second.running_pid()),
            QStringLiteral("Versara is already running for user handover-test on display :99 "
                           "with the library %1 (process %2); that copy has been brought forward.")
                .arg(QFileInfo(Path(dir.path())).canonicalFilePath())
                .arg(second.running_pid()));
  // The signal may come before or after the answer; wait alone would miss one already counted.
  EXPECT_TRUE(forward.count() == 1 || forward.wait(2000));

  // Closing the server removes its socket.
  QMetaObject::invokeMethod(
      first, [first] { delete first; }, Qt::BlockingQueuedConnection);
  // Stopped only after the delete, since a blocking call needs a running event loop at the other
  // end.
  thread.quit();
  thread.wait();
}

}  // namespace
}  // namespace versara::shell
