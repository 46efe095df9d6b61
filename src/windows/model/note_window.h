// The model of a note window (kind 4): one entry of a note module, a verse note of a note
// set, a topic or a lexicon definition, shown line by line; stepping to the next or previous
// entry; following the links written in its text; and the topic stack that Esc and Left
// walk back. What the window opens elsewhere (other windows, the editor) it asks for through
// `open`, which the view connects to the openers.
#pragma once

#include <functional>
#include <string>

#include "store/refs/verse_entry.h"
#include "windows/model/study_window.h"
#include "windows/model/window_keys.h"
#include "windows/model/window_services.h"

namespace versara {

inline constexpr int kShownNoteLines = 1500;  // lines of one entry that are shown
inline constexpr int kNoteStepLimit = 500;    // entries searched for Next and Previous
inline constexpr size_t kNoteCaptionCapacity = 80;

// Something a note window asks to be opened.
struct NoteRequest {
  enum class Kind {
    kNote,       // OpenNoteWindow(language, type, module, item)
    kImage,      // OpenImageWindow(language, module, item)
    kPassage,    // OpenPassageWindow(item, version) with the flags
    kVerseList,  // OpenCrossReferenceWindow on `verses`, its verse `item`
    kEditor,     // OpenEditorWindow(type, module, NoteChar, NoteLine, no file, item)
  };
  Kind kind = Kind::kNote;
  std::string language;
  ContentType type = ContentType::kNote;
  int module = 0;
  int item = 0;
  int version = 0;
  VerseList verses;
};

class NoteWindow {
 public:
  NoteWindow(StudyWindow& window, WindowServices& services);
  NoteWindow(const NoteWindow&) = delete;
  NoteWindow& operator=(const NoteWindow&) = delete;

  // The content steps of InitialiseWindow: ShowNote, then the creating and initialising
  // flags end.
  void Start(bool restoring);
  // Unless restoring, the topic stack is emptied; the entry is shown with the caret at
  // paragraph NoteLine.
  void ShowNote(bool restoring);
  // Builds the document of the current entry with the caret at paragraph `paragraph`
  // (1 when the paragraph is not in the document).
  void ShowEntry(int paragraph = 1);
  // Next (forward) or previous entry; nothing with Shift, Ctrl or Alt held, nor when no entry
  // lies within 500 steps. A topic window pushes its entry before it goes forward and pops
  // its stack to go back.
  void NoteStep(bool forward, Modifiers mods = {});
  // Esc with entries on the stack: back to the entry on top, for every kind of entry (a
  // lexicon pane of the three-pane layout pushes what it showed before).
  void GoBack();
  // The current entry onto the topic stack with the caret.
  void PushTopic();
  // Another entry shown in this window: the current one is pushed first (the three-pane
  // layout's reuse, links to topics), the new one shown from its first paragraph.
  void TakeEntry(const std::string& language, ContentType type, int module, int item);
  // The double click: false when the text at the caret is no link (the passage windows'
  // double click then runs).
  bool FollowLink();
  // Verse notes follow the verse another window moved to.
  void FollowVerse(int v);
  // NoteNmbr = item, rebuilt with the caret where it was.
  void RefreshWindow(int item);
  void ToggleWordWrap();
  // Left and Right; true when the key was the window's.
  bool HandleKey(Key key, Modifiers mods);
  // A click: NoteLine and NoteChar from the caret (the control's visible offset).
  void Click(int caret);
  // The context-menu commands of note windows that are the model's.
  void UserNote();
  void EditNote();
  void Context();

  const std::string& caption() const { return caption_; }
  int line_count() const { return line_count_; }
  // The entry had more lines than are shown.
  bool cut() const { return cut_; }
  StudyWindow& window() { return window_; }
  // The short name of the window's module.
  std::string ModuleName() const;

  // Asked to open something elsewhere.
  std::function<void(const NoteRequest&)> open;
  // Whether the module of a type may be edited (the editor answers); without it every
  // module may.
  std::function<bool(ContentType type, int module)> may_edit;

 private:
  void SelectVersion();
  std::string Title() const;
  bool TranslatesLines() const;
  void LoadLines();
  void MarkCut();
  void PlaceCaretAt(int offset);
  void Request(NoteRequest request);
  void ShowHere(const std::string& language, int type, int module, int item, int caret);

  StudyWindow& window_;
  WindowServices& services_;
  std::string caption_;
  int line_count_ = 0;
  bool cut_ = false;
};

// The window title of an entry: the verse's reference for verse notes, otherwise the item
// number ("0" in front for Hebrew entries), then " (" module ")"; at most 80 characters.
std::string NoteTitle(References& refs, ContentType type, int item, const std::string& module);

}  // namespace versara
