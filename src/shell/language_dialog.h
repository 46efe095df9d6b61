// TLanguage ("Langue | Taal | Tongue | Sprache"): the choice of the program's language among
// the entries of Install.Msg whose files are present, and ChooseLanguage, which reads the
// table, asks only when there is more than one language and applies the choice.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "store/messages/install_messages.h"

class QListWidget;
class QPushButton;

namespace versara {
class Store;
}

namespace versara::shell {

inline constexpr char kLanguageCaption[] = "Langue | Taal | Tongue | Sprache";

class LanguageDialog : public QDialog {
  Q_OBJECT

 public:
  LanguageDialog(QWidget* parent, const LanguageTable& table, int selected);

  int selected() const;
  QListWidget& languages() { return *languages_; }
  QPushButton& command1() { return *ok_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QListWidget* languages_ = nullptr;
  QPushButton* ok_ = nullptr;
};

struct LanguageChoice {
  bool chosen = false;  // false: Install.Msg offers no language
  LanguageEntry entry;
  // During installation: the 19 lines after the chosen entry.
  std::array<std::string, kInstallMessageCount> installation_messages;
};

// Shows the dialog; the default runs it modally. Tests answer it themselves.
using LanguageDialogRunner = std::function<void(LanguageDialog&)>;

// ChooseLanguage: Install.Msg from the source folder, else the home folder (missing: fatal
// "Installation Error, Missing File ..."); the entries whose files are present; the dialog
// (scaled by the dialog scale factor, which it measures when still unknown) only when more
// than one is offered. The choice becomes the configuration's language settings.
LanguageChoice ChooseLanguage(Store& store, int& dialog_scale, QWidget* parent, bool installing,
                              const LanguageDialogRunner& run = {});

}  // namespace versara::shell
