// TExport2ClipBoard: Verses to Clipboard (File menu). A reference box with the history of
// the references typed before, Copy as RTF and Copy my verse list; the context menu chooses
// the version. OK puts the verses on the clipboard.
#pragma once

#include <QDialog>
#include <functional>

#include "windows/model/verse_export_dialog.h"

class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;

namespace versara {
class Clipboard;
}

namespace versara::shell {

inline constexpr int kExportClipboardHelp = 246;

class TExport2ClipBoard : public QDialog {
  Q_OBJECT

 public:
  TExport2ClipBoard(QWidget* parent, WindowServices& services, Clipboard& clipboard,
                    const DocumentFonts& printer_fonts, std::function<void(int)> help);

  QComboBox& reference() { return *reference_; }  // VerseReference
  QCheckBox& rtf_mode() { return *rtf_mode_; }    // CopyRTFMode
  QCheckBox& user_list() { return *user_list_; }  // CopyUserVerseList
  QMenu& version_menu() { return *versions_; }
  QPushButton& ok_button() { return *ok_; }
  VerseExportDialog& model() { return model_; }

  void CmdOkClick();
  // A version of the context menu (an installed version's index).
  void ChooseVersion(int version);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void FillVersionMenu();

  WindowServices& services_;
  Clipboard& clipboard_;
  std::function<void(int)> help_;
  VerseExportDialog model_;
  QComboBox* reference_ = nullptr;
  QCheckBox* rtf_mode_ = nullptr;
  QCheckBox* user_list_ = nullptr;
  QMenu* versions_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_button_ = nullptr;
};

}  // namespace versara::shell
