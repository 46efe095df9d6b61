// System Resources: the memory of the machine and of the program, the free space on the
// volumes of the home and CD folders, and the files of the library the program holds open.
#pragma once

#include <QStringList>

#include "shell/diagnostics_dialog.h"

class QPlainTextEdit;

namespace versara {
class HostFiles;
struct Configuration;
}  // namespace versara

namespace versara::shell {

inline constexpr int kSystemResourcesHelp = 1015;

// The report, one fact a line; open files of the home and CD folders are listed by name.
QStringList SystemResourceLines(const HostFiles& host, const Configuration& config);

class TSystemResources : public DiagnosticDialog {
  Q_OBJECT

 public:
  TSystemResources(QWidget* parent, const QString& title, std::function<void(int)> help,
                   QStringList lines);
  QString text() const;

 private:
  QPlainTextEdit* text_ = nullptr;
};

}  // namespace versara::shell
