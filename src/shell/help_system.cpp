/*
 * Chooses the help file or manual to show and passes it to one help window. Show and ShowContents
 * work out the path on each call and load it before asking for a page, so a change of language or
 * home folder takes effect the next time help is opened. An empty path is passed on too, and the
 * window then shows that the file cannot be read.
 */
#include "shell/help_system.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>

#include "shell/help_window.h"
#include "store/messages/startup_messages.h"
#include "store/store.h"

#ifndef VERSARA_DATA_DIR
// Left empty when the build sets no folder; without the environment variable there is then no
// shipped file to fall back on.
#define VERSARA_DATA_DIR ""
#endif

namespace versara::shell {

HelpSystem::HelpSystem(Store& store) : store_(store) {}
// Defined here because unique_ptr needs the complete HelpWindow to delete it, and the header only
// declares that class.
HelpSystem::~HelpSystem() = default;

QString HelpSystem::DataFolder() {
  // A variable that is set but empty counts as not set.
  if (const char* folder = std::getenv("VERSARA_DATA_DIR"); folder != nullptr && *folder != '\0')
    return QString::fromLocal8Bit(folder);
  return QString::fromUtf8(VERSARA_DATA_DIR);
}

QString HelpSystem::HostPath(const std::string& dos) const {
  if (dos.empty() || !store_.io.FileExists(dos)) return {};
  std::optional<std::filesystem::path> host = store_.host.ToHost(dos);
  return host ? QString::fromStdString(host->string()) : QString();
}

QString HelpSystem::HelpFilePath() const {
  const Configuration& config = store_.config;
  if (!config.hd_path.empty()) {
    QString own = HostPath(HelpFileName(store_.io, config.hd_path, config.language));
    if (!own.isEmpty()) return own;
  }
  const QString data = DataFolder();
  if (data.isEmpty()) return {};
  const QFileInfo shipped(QDir(data), QStringLiteral("Help.Eng"));
  return shipped.isFile() ? shipped.absoluteFilePath() : QString();
}

QString HelpSystem::ManualPath() const {
  const Configuration& config = store_.config;
  if (config.hd_path.empty()) return {};
  return HostPath(ManualFileName(store_.io, config.hd_path, config.language));
}

HelpWindow& HelpSystem::window() {
  if (window_ == nullptr) window_ = std::make_unique<HelpWindow>();
  return *window_;
}

void HelpSystem::Show(int context) {
  if (context == 0) {
    const QString manual = ManualPath();
    window().Load(manual.isEmpty() ? HelpFilePath() : manual);
    window().ShowContents();
    return;
  }
  window().Load(HelpFilePath());
  window().ShowTopic(context);
}

void HelpSystem::ShowContents() {
  window().Load(HelpFilePath());
  window().ShowContents();
}

void HelpSystem::Quit() {
  // Does not go through window(), which would create a window just to close it.
  if (window_ != nullptr) window_->Quit();
}

}  // namespace versara::shell
