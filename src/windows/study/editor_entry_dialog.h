// The dialogs that ask which entry or file a note editor edits: TEditor (a module of the
// type and the entry's key: a verse for notes, a number for topics and definitions) and
// TEditFile (a text file). OK checks the choice and reports what is wrong with the
// catalogue's messages; the dialog stays open then.
#pragma once

#include <QDialog>
#include <string>

#include "windows/model/window_kinds.h"
#include "windows/model/window_services.h"

class QComboBox;
class QLineEdit;

namespace versara {

struct EditorEntryChoice {
  ContentType type = ContentType::kNote;
  int module = 0;
  int item = 0;
  std::string file;  // type 8: DOS path
};

// Reads the key typed for an entry of `type` (kNote, kTopic, kGreek for definitions) in
// list position `position` (definitions: the Greek modules, then the Hebrew ones). False
// with the message to show when it does not read or the module may not be edited.
bool ReadEntryChoice(WindowServices& services, ContentType type, int position,
                     const std::string& key, EditorEntryChoice& choice, int& message);
// The text file of TEditFile's entry (empty: TextFile.Dat in the home folder; a host path
// beginning with "/" in its DOS form). False with message 967 when it is too large.
bool ReadFileChoice(WindowServices& services, const std::string& entry, EditorEntryChoice& choice,
                    int& message);

class EditorEntryDialog : public QDialog {
  Q_OBJECT

 public:
  // type: kNote, kTopic, kGreek (definitions) or kTextFile.
  EditorEntryDialog(QWidget* parent, WindowServices& services, ContentType type);

  const EditorEntryChoice& choice() const { return choice_; }
  QLineEdit& entry() { return *entry_; }
  QComboBox* modules() { return list_; }
  std::function<void(int context)> help;

 private:
  void Ok();

  WindowServices& services_;
  ContentType type_;
  int help_context_ = 0;
  QComboBox* list_ = nullptr;
  QLineEdit* entry_ = nullptr;
  EditorEntryChoice choice_;
};

}  // namespace versara
