// The help viewer: a window over a help file that shows the topic of a help context or the
// file's contents page, with links between topics, and that quits when the program ends.
#pragma once

#include <QString>
#include <QWidget>

#include "shell/help_file.h"

class QListWidget;
class QTextBrowser;
class QLabel;

namespace versara::shell {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Reads a help file (host path). False when it cannot be read; the window then says so.
  bool Load(const QString& host_path);
  bool loaded() const { return loaded_; }
  const QString& file() const { return file_; }
  const HelpFile& help() const { return help_; }

  // The topic of a context; a context the file has no topic for gets a page saying so.
  void ShowTopic(int context);
  // The contents page: every topic of the file, in file order.
  void ShowContents();
  // The help viewer is told to quit: the window closes.
  void Quit();

  // The context on show (-1 for the contents page).
  int shown_context() const { return shown_context_; }
  QTextBrowser& text() { return *text_; }
  QListWidget& contents() { return *contents_; }

 private:
  void Present();
  QString TopicHtml(const HelpTopic& topic) const;
  QString LinkHtml(int context) const;

  HelpFile help_;
  QString file_;
  bool loaded_ = false;
  int shown_context_ = -1;
  QListWidget* contents_ = nullptr;
  QTextBrowser* text_ = nullptr;
};

}  // namespace versara::shell
