// The one-line input dialog ("Enter Data", TDialogBox): a verse to go to, a verse whose note
// to open, a Strong's number, a topic number, the default search range, or the editor's
// search and replacement texts, chosen by the message number the caller passes. It keeps a
// typing history per purpose and offers the modules of its purpose in a context menu.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "windows/model/window_services.h"

namespace versara {

inline constexpr size_t kDialogTextCapacity = 80;

enum class DialogMenu { kNone, kVersions, kNoteSets, kLexicons, kTopics };

// One purpose of the dialog, by its message number; the history code is message + 1.
struct DialogMode {
  int message = 0;
  int help = 0;
  bool open_new_window_shown = false;
  DialogMenu menu = DialogMenu::kNone;
  int failure_message = 0;  // the box shown when the text cannot be read
};
// Null for a message number that is no mode of the dialog.
const DialogMode* FindDialogMode(int message);

struct DialogCaptions {
  std::string caption, prompt, ok, cancel, help, open_new_window;
};

struct DialogMenuEntry {
  std::string caption;
  int module = 0;                            // module number of its kind
  ContentType kind = ContentType::kVersion;  // for lexicons: kGreek or kHebrew
};

// What OK asks the caller to do.
struct DialogAction {
  enum class Kind {
    kNone,
    kSearchRangeSet,     // the default range changed (status line)
    kShowPassage,        // reuse->RefreshWindow(item), or OpenPassageWindow(item, version)
    kShowEntry,          // reuse->RefreshWindow(item), or OpenNoteWindow("", type, module, item)
    kEditorSearchText,   // the owner editor's search text
    kEditorReplaceText,  // the owner editor's replacement text
  };
  Kind kind = Kind::kNone;
  int version = 0;
  ContentType content_type = ContentType::kGreek;
  int module = 0;
  int item = 0;
  std::string text;
  // The active window that takes the item (it already holds the chosen module), or null
  // when a new window opens.
  StudyWindow* reuse = nullptr;
};

struct DialogResult {
  bool close = false;  // false: the dialog stays open with the text (after a failure box)
  DialogAction action;
};

class InputDialog {
 public:
  // The set-up for message `message` (one of FindDialogMode's): captions, the Open New
  // Window choice, the chosen modules from the defaults, the recall positions reset.
  InputDialog(int message, WindowServices& services);

  const DialogMode& mode() const { return mode_; }
  int history_code() const { return mode_.message + 1; }
  const DialogCaptions& captions() const { return captions_; }
  // The entries DLText lists: the mode's history, newest first.
  std::vector<std::string> HistoryEntries() const;
  // Up or Down: the next older history entry replaces the text unless it is empty.
  void RecallKey();

  // The context menu of the mode and the choice of one of its entries.
  std::vector<DialogMenuEntry> ContextMenu() const;
  void ChooseMenuEntry(const DialogMenuEntry& entry);

  DialogResult Ok();

  std::string text;  // at most 80 characters
  bool open_new_window = false;
  int version = 0;
  int note_set = 0;
  int greek = 0;
  int hebrew = 0;
  int topic = 0;
  int first = 0;  // the parsed item(s)
  int last = 0;
  // Told when the main window's status line should be refreshed.
  std::function<void()> refresh_status;

 private:
  bool Fail();
  StudyWindow* ReusableWindow(WindowKind kind, ContentType content_type) const;
  bool ParseDefinition(const std::string& typed, ContentType& type, int& number) const;
  bool ParseTopic(const std::string& typed, int& module, int& number) const;
  DialogResult ShowEntry(ContentType type, int module, int item);

  WindowServices& services_;
  DialogMode mode_;
  DialogCaptions captions_;
};

}  // namespace versara
