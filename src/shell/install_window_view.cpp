/*
 * Runs the installation wizard behind a small window of its own. RunInstallerWindow shows
 * TInstall, whose first show event queues RunInstaller; that hands the wizard a QtInstallerUi,
 * through which it asks its questions and reports progress. The dialogs are created per question,
 * while the copy window lives in copy_ from CopyBegun until CopyEnded, ShowReadMe or Close. When
 * the wizard returns, the window closes itself and the waiting loop ends.
 */
#include "shell/install_window_view.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "shell/dialog_conventions.h"
#include "shell/install_copy_view.h"
#include "shell/install_directory_view.h"
#include "shell/install_readme_view.h"
#include "shell/language_dialog.h"
#include "store/store.h"

namespace versara::shell {

namespace {

inline constexpr char kInstallCaption[] = "Versara Install";

// The wizard's dialogs as windows over TInstall.
class QtInstallerUi : public install::InstallerUi {
 public:
  explicit QtInstallerUi(QWidget* owner) : owner_(owner) {}

  std::optional<LanguageEntry> ChooseLanguage(const LanguageTable& table, int selected) override {
    LanguageDialog dialog(owner_, table, selected);
    dialog.exec();
    // The result of exec() is not looked at, so closing the dialog also takes the current row.
    // With no current row (-1) the preselected index is used, which must therefore be valid in
    // table.offered.
    const int chosen = dialog.selected() >= 0 ? dialog.selected() : selected;
    return table.offered[size_t(chosen)];
  }
  std::optional<std::string> AskDirectory(const install::InstallMessages& messages,
                                          const std::string& folder) override {
    TSetupDirectory dialog(messages, QString::fromStdString(folder));
    // Cancel is reported as nullopt, which keeps it apart from an accepted but empty folder name.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.edit1().text().toStdString();
  }
  void CopyBegun(const install::InstallMessages& messages) override {
    copy_ = std::make_unique<TSetUpFileCopy>(messages);
    copy_->show();
    // The wizard holds the thread while it works, so events are run here to let the new window
    // paint.
    QApplication::processEvents();
  }
  void CopyProgress(int gauge, std::string_view from, std::string_view to) override {
    if (copy_)
      copy_->Progress(gauge, QString::fromStdString(std::string(from)),
                      QString::fromStdString(std::string(to)));
  }
  bool CopyCancelled() override {
    // A click on Cancel is delivered only when events run, so they are run before the flag is
    // read.
    QApplication::processEvents();
    return copy_ && copy_->cancel_pressed();
  }
  bool CopyEnded() override {
    // Without a copy window there is nothing to cancel, which counts as ended. Otherwise the
    // answer is fetched before reset() destroys the window.
    if (!copy_) return true;
    const bool ended = copy_->Ended(2000);
    copy_.reset();
    return ended;
  }
  void ShowReadMe(const install::InstallMessages& messages,
                  const std::vector<std::string>& lines) override {
    copy_.reset();
    TSetupReadMe dialog(messages, lines);
    dialog.exec();
  }
  std::string MissingVolume(std::string_view expected) override {
    // A cancelled file dialog gives an empty string.
    const QString file = QFileDialog::getOpenFileName(
        owner_, QString::fromStdString("Next volume: " + std::string(expected)));
    return file.toStdString();
  }
  void Close() { copy_.reset(); }

 private:
  QWidget* owner_;
  std::unique_ptr<TSetUpFileCopy> copy_;
};

}  // namespace

TInstall::TInstall(Store& store, std::filesystem::path program)
    : store_(store), program_(std::move(program)) {
  setObjectName(QStringLiteral("TInstall"));
  setWindowTitle(QString::fromLatin1(kInstallCaption));
  auto* layout = new QVBoxLayout(this);
  auto* panel = new QLabel(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(panel);
  resize(360, 120);
}

bool TInstall::RunInstaller() {
  QtInstallerUi ui(this);
  install::Installer installer(store_, ui, {program_, {}, {}});
  installer_ = installer.RunInstaller();
  // Finished asks for more than installation mode: the wizard must also have a non-empty hd() and
  // no failure text.
  finished_ = installer_ && !installer.hd().empty() && installer.failure().empty();
  // Removes a copy window that is still open when the wizard stops early.
  ui.Close();
  return installer_;
}

void TInstall::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events can come more than once, but the wizard must start once.
  if (started_) return;
  started_ = true;
  // The zero timer lets the show event return first, so the wizard and its nested dialogs start
  // from the event loop and not inside the event handler.
  QTimer::singleShot(0, this, [this] {
    RunInstaller();
    QApplication::processEvents();
    close();
  });
}

bool RunInstallerWindow(Store& store, const std::filesystem::path& program) {
  const std::string& source = store.config.source_directory;
  // The name is appended as it stands, so source_directory must end in its own separator.
  if (source.empty() || !store.io.FileExists(source + "setup.exe")) return false;
  TInstall window(store, program);
  CentreDialog(window, nullptr, 4);
  // The wizard runs on the window's first show and closes it; the loop ends with it.
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!window.isVisible()) loop.quit();
  });
  window.show();
  // The poll starts after show(); every 50 ms it looks whether the window has gone, and quits the
  // loop then.
  poll.start(50);
  loop.exec();
  return true;
}

}  // namespace versara::shell
