/*
 * Gathers memory, disk and open file figures into text lines and shows them in a read-only view.
 * The memory figures and the open descriptors are read from Linux's /proc, the free space from
 * HostFiles. SystemResourceLines does the collecting and needs no dialog; TSystemResources
 * receives finished lines, so what it shows is a snapshot that does not refresh.
 */
#include "shell/diagnostics_resources.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "platform/host_files.h"
#include "store/config/configuration.h"

namespace versara::shell {

namespace {

constexpr int64_t kKiB = 1024;

QString Size(int64_t bytes) {
  // A negative count stands for a size that could not be found.
  if (bytes < 0) return "unknown";
  // The C locale keeps the number format independent of the user's settings. The traditional
  // format divides by 1024, so 1536 bytes read "1.5 kB".
  return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// A "Name:   123 kB" value of a /proc file, in bytes.
std::optional<int64_t> ProcValue(const char* file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // The colon belongs to the comparison, so that a name does not match a longer one that begins
    // with it.
    if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
    std::istringstream value(line.substr(name.size() + 1));
    int64_t kib = 0;
    // Reading stops at the blank before the unit: 123 kB gives 123 * 1024 = 125952. A matching
    // line without a number is passed over and the search goes on. A file that cannot be opened
    // yields no lines and so no value.
    if (value >> kib) return kib * kKiB;
  }
  return std::nullopt;
}

QString ProcLine(const char* label, const char* file, const char* name) {
  const std::optional<int64_t> value = ProcValue(file, name);
  return QString("%1: %2").arg(label, value ? Size(*value) : "unknown");
}

// Maps a configured folder to its host path, or to nothing when none is configured or the mapping
// fails. Symbolic links are resolved because the descriptor links in /proc name resolved paths,
// and the two are compared part by part in Inside.
std::optional<std::filesystem::path> Folder(const HostFiles& host, const std::string& dos) {
  if (dos.empty()) return std::nullopt;
  std::optional<std::filesystem::path> path = host.ToHost(dos);
  std::error_code ec;
  if (path) path = std::filesystem::weakly_canonical(*path, ec);
  return path;
}

// Compares whole path components rather than characters, so /data/lib2/x is not taken to be inside
// /data/lib. A path equal to the folder itself counts as inside.
bool Inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  auto f = file.begin();
  for (auto part = folder.begin(); part != folder.end(); ++part, ++f) {
    if (part->empty()) continue;  // the trailing separator
    if (f == file.end() || *f != *part) return false;
  }
  return true;
}

}  // namespace

QStringList SystemResourceLines(const HostFiles& host, const Configuration& config) {
  QStringList lines;
  lines << ProcLine("Memory installed", "/proc/meminfo", "MemTotal")
        << ProcLine("Memory available", "/proc/meminfo", "MemAvailable")
        << ProcLine("Memory used by the program", "/proc/self/status", "VmRSS");
  const std::optional<std::filesystem::path> home = Folder(host, config.hd_path);
  const std::optional<std::filesystem::path> cd = Folder(host, config.cd_path);
  // Tells two cases apart: "none" for a folder that is not configured, and "not reachable" for one
  // whose name has no host path.
  auto space = [&](const char* label, const std::string& dos,
                   const std::optional<std::filesystem::path>& path) {
    if (dos.empty()) {
      lines << QString("%1: none").arg(label);
      return;
    }
    lines << QString("%1: %2 (%3), %4 free")
                 .arg(label, QString::fromStdString(dos),
                      path ? QString::fromStdString(path->string()) : QString("not reachable"),
                      Size(host.FreeSpace(dos)));
  };
  space("Home folder", config.hd_path, home);
  space("CD folder", config.cd_path, cd);

  // Every open descriptor of the process; those in the library are listed by name.
  std::set<std::string> library_files;
  // The count includes the descriptor that the directory iterator itself holds while it reads the
  // list.
  int descriptors = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    ++descriptors;
    const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), ec);
    // Sockets, pipes and the like have targets such as "pipe:[123]", which are not absolute paths.
    // They are counted above but never listed.
    if (ec || !target.is_absolute()) continue;
    if ((home && Inside(target, *home)) || (cd && Inside(target, *cd)))
      library_files.insert(target.string());
  }
  lines << QString("Open files and handles of the program: %1").arg(descriptors);
  // The set keeps one entry per path, so a file opened twice adds two descriptors but one module
  // file, and the names come out sorted.
  lines << QString("Open module files: %1").arg(library_files.size());
  for (const std::string& file : library_files) lines << "    " + QString::fromStdString(file);
  return lines;
}

TSystemResources::TSystemResources(QWidget* parent, const QString& title,
                                   std::function<void(int)> help, QStringList lines)
    : DiagnosticDialog(parent, title, kSystemResourcesHelp, std::move(help)) {
  setObjectName("TSystemResources");
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("ResourceText");
  text_->setReadOnly(true);
  // Long paths stay on one line and are reached by scrolling, which keeps one fact a line.
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setPlainText(lines.join('\n'));
  body().addWidget(text_, 1);
  resize(560, 360);
}

QString TSystemResources::text() const {
  return text_->toPlainText();
}

}  // namespace versara::shell
