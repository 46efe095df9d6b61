// TVL: the verse-list file dialog (File > Import > Verse List and File > Export > Verse
// List). The file is named in VL_Status (a name in the dialog's folder, or a full path) or
// picked with the file chooser; VL_Append or VL_Replace says whether the list is appended
// to what is there or replaces it. OK imports into the shared lists or exports the current
// list; a file that cannot be read or written is told in a message.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "windows/model/verse_list_transfer.h"
#include "windows/model/window_services.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace versara::shell {

class TVL : public QDialog {
  Q_OBJECT

 public:
  TVL(QWidget* parent, Store& store, VerseListDirection direction);

  VerseListDirection direction() const { return direction_; }
  QLineEdit& status() { return *status_; }  // VL_Status: the file name
  QRadioButton& append_button() { return *append_; }
  QRadioButton& replace_button() { return *replace_; }
  QPushButton& browse_button() { return *browse_; }
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  QPushButton& help_button() { return *help_button_; }
  VerseListTransfer& transfer() { return transfer_; }

  // The folder a bare name in VL_Status lies in (the process's current folder at first).
  QString folder;
  // What the export writes besides the list: the search text and the printer line size.
  std::string search_text;
  int line_size = kDefaultPrinterLineSize;
  // The file chooser: given the dialog, returns the file picked (empty: none). By default
  // Qt's file dialog, native where the desktop has one.
  std::function<QString(TVL&)> choose_file;
  std::function<void(int context)> on_help;

  // The file OK works on: the picked file, else VL_Status in the folder.
  QString Target() const;
  void Browse();
  void CmdOkClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  static QString ChooseWithQt(TVL& dialog);

  Store& store_;
  VerseListDirection direction_;
  VerseListTransfer transfer_;
  QString picked_;
  QLabel* prompt_ = nullptr;
  QLineEdit* status_ = nullptr;
  QPushButton* browse_ = nullptr;
  QGroupBox* action_ = nullptr;
  QRadioButton* append_ = nullptr;
  QRadioButton* replace_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_button_ = nullptr;
};

}  // namespace versara::shell
