// TPreferences ("Preferences"): word wrap of note windows, hints, the function-key bar and
// whether its keys sit in one row. Enter and Escape both click OK (the changes are applied
// either way); Cancel closes without change; F1 clicks Help.
#pragma once

#include <QDialog>
#include <functional>

#include "windows/model/preferences_choice.h"

class QCheckBox;
class QPushButton;

namespace versara {
class MessageCatalog;
}

namespace versara::shell {

inline constexpr int kPreferencesMessage = 580;  // caption, then seven captions
inline constexpr int kPreferencesHelp = 243;

class TPreferences : public QDialog {
  Q_OBJECT

 public:
  // The one-row box can be changed only in module-author mode.
  TPreferences(QWidget* parent, MessageCatalog& messages, const PreferenceChoices& current,
               bool author_mode);

  // What OK decided (valid once the dialog was accepted).
  const PreferencesOutcome& outcome() const { return outcome_; }
  std::function<void(int)> on_help;

  QCheckBox& wrap_box() { return *wrap_; }
  QCheckBox& hints_box() { return *hints_; }
  QCheckBox& toolbar_box() { return *toolbar_; }
  QCheckBox& one_row_box() { return *one_row_; }
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }

  void CmdOKClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  PreferenceChoices before_;
  PreferencesOutcome outcome_;
  QCheckBox* wrap_ = nullptr;
  QCheckBox* hints_ = nullptr;
  QCheckBox* toolbar_ = nullptr;
  QCheckBox* one_row_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace versara::shell
