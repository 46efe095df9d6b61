// TDeskTops: the desktop list of the Desktop menu (Load, Merge, Delete, Save). It lists the
// desktops of the home folder by title with the current one selected; OK hands the chosen
// entry to the main window (Load, Merge, Save) or deletes it (Delete, which stays open while
// entries remain). In Load mode the dialog is modeless and closes when it loses the
// activation.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "store/messages/message_catalog.h"
#include "windows/model/desktop_list.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace versara::shell {

class TDeskTops : public QDialog {
  Q_OBJECT

 public:
  TDeskTops(QWidget* parent, MessageCatalog& messages, DesktopListMode mode,
            const std::filesystem::path& folder, const std::string& current_title);

  DesktopList& model() { return model_; }
  QListWidget& list() { return *list_; }  // DeskTopList
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  QPushButton& help_button() { return *help_button_; }

  // Load, Merge and Save: the entry OK chose, once the dialog has closed; on_chosen is
  // called with it as well (the modeless Load list has no caller waiting).
  const std::optional<DesktopListItem>& chosen() const { return chosen_; }
  std::function<void(const DesktopListItem& item)> on_chosen;
  // Delete: the entry whose file OK deleted.
  std::function<void(const DesktopListItem& item)> on_deleted;
  std::function<void(int context)> on_help;

  void CmdOKClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FillList();

  DesktopList model_;
  std::optional<DesktopListItem> chosen_;
  QListWidget* list_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_button_ = nullptr;
};

// TNewDeskTop: Create New Desktop. A name typed into DeskTopName; OK with a name other than
// spaces hands the trimmed title to the main window and closes. Enter and Escape both click
// OK, F1 clicks Help.
class TNewDeskTop : public QDialog {
  Q_OBJECT

 public:
  TNewDeskTop(QWidget* parent, MessageCatalog& messages);

  QLineEdit& name() { return *name_; }  // DeskTopName
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  QPushButton& help_button() { return *help_button_; }

  std::function<void(const std::string& title)> on_create;
  std::function<void(int context)> on_help;

  void CmdOKClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* label_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_button_ = nullptr;
};

}  // namespace versara::shell
