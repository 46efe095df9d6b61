// TCreateNotes: the Make New Note Set dialog. A name typed into Status and a radix (notes
// per entry file: 50, 25, 12 or 5) make a new note set of the user's (OK); Rebuild map
// rewrites the map of an existing set from its entry files. A set that cannot be made is
// told in a message of the catalogue and leaves nothing behind.
#pragma once

#include <QDialog>

#include "windows/model/note_set_creation.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace versara::shell {

inline constexpr int kMakeNoteSetHelp = 47;

class TCreateNotes : public QDialog {
  Q_OBJECT

 public:
  TCreateNotes(QWidget* parent, WindowServices& services);

  QLineEdit& status() { return *status_; }           // the name box
  QRadioButton& radix(int n) { return *radix_[n]; }  // Radix50, Radix25, Radix12, Radix5
  QPushButton& ok_button() { return *ok_; }
  QPushButton& rebuild_button() { return *rebuild_; }
  QPushButton& cancel_button() { return *cancel_; }
  QPushButton& help_button() { return *help_button_; }
  NoteSetMaker& maker() { return maker_; }
  // The last set OK made (outcome kMade), or what stopped it.
  const NoteSetCreation& created() const { return created_; }
  std::function<void(int context)> on_help;

  // The radix code of the checked button: 80, 37, 18 or 5 (80 when none is checked).
  int GetUserRadix() const;
  void CmdOKClick();
  void CmdRebuildClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Report(const NoteSetCreation& created);

  WindowServices& services_;
  NoteSetMaker maker_;
  NoteSetCreation created_;
  QLabel* label_ = nullptr;
  QLineEdit* status_ = nullptr;
  QLabel* radix_label_ = nullptr;
  QRadioButton* radix_[4] = {};
  QPushButton* ok_ = nullptr;
  QPushButton* rebuild_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_button_ = nullptr;
};

}  // namespace versara::shell
