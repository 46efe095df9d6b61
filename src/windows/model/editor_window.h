// The model of a note editor window (kind 9): the entry or text file it edits, its working
// file, saving (the working file written and imported into the entry), the exit check, the
// read-only rule and the links of its lines. The text itself is the view's (lines of UTF-8
// that the model is handed); the model converts it to and from the 8-bit code page the files
// hold.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "windows/model/editor_markup.h"
#include "windows/model/editor_text.h"
#include "windows/model/note_window.h"
#include "windows/model/study_window.h"
#include "windows/model/window_services.h"

namespace versara {

inline constexpr int kEditorHelp = 39;
inline constexpr int64_t kEditorFileLimit = 30720;  // bytes a text file may have
inline constexpr int kEditorLineLimit = 255;        // characters of a text-file line
inline constexpr int kEntryLineLimit = 254;         // of an entry line (stored with a space)
inline constexpr char kDefaultTextFile[] = "TextFile.Dat";
inline constexpr char kConfigurationBackup[] = "Bible.Bak";

// Messages of the editor.
namespace editor_message {
inline constexpr int kUnsaved = 311;
inline constexpr int kClear = 316;
inline constexpr int kNotSaved = 950;  // [the file]
inline constexpr int kReadOnly = 964;  // [the file]
inline constexpr int kTooLarge = 967;  // [the file]
inline constexpr int kCount = 997;     // [the count]
}  // namespace editor_message

// Lines of a file in the 8-bit code page (CR LF, CR or LF between them) as UTF-8, and back.
// A line that cannot be stored gives its reason: a character the code page lacks or a
// control character, or more than `limit` characters (after the trailing blanks are cut).
std::string FileLineToText(std::string_view bytes);
bool TextLineToFile(std::string_view utf8, int limit, std::string& bytes, std::string& problem);

// Whether entry `item` of the module may be written: the folder of its file (or, when that
// folder is still to be made, the first folder of its path that exists) is writable.
bool ModuleMayBeEdited(Store& store, ContentType type, int module, int item);

class EditorWindow {
 public:
  EditorWindow(StudyWindow& window, WindowServices& services);

  // StartEditor's model part: the entry exported to its working file (or the text file)
  // read into `lines`, the working file deleted, the title and caption, the read-only rule.
  // False when a text file is too large (message 967 shown).
  bool Start(EditorLines& lines);
  // LoadIntoEditor: the lines of an entry (type 0, 1, 2, 4) or of a text file (type 8,
  // `file`); false when there is nothing to insert.
  bool LoadLines(ContentType type, int module, int item, const std::string& file,
                 EditorLines& lines);
  // SaveEditor: `lines` written to `file` (the working file when empty) and, with import,
  // imported into the entry (a text file named Bible.Win is checked as a configuration and
  // the previous file kept as Bible.Bak). Trailing empty lines are removed from `lines`.
  // False, after message 950 naming the file (and the line at fault), when nothing was
  // stored: the entry and the file are as they were.
  bool Save(EditorLines& lines, bool import, const std::string& file = {});
  // EditorExitCheck: whether the window may close; a changed text is asked about
  // (message 311) and saved on OK. `refresh` runs when the entry was ever saved.
  bool ExitCheck(EditorLines& lines);
  // Cancel: a changed text asks message 311; true when the window is to close unsaved.
  bool Cancel(const EditorLines& lines);
  // Whether the text differs from what was last loaded or saved.
  bool Modified(const EditorLines& lines) const;
  void MarkModified() { modified_ = true; }
  // The text as it is now counts as unchanged (after Clear).
  void MarkUnchanged(const EditorLines& lines);

  // The link on a line (double click), relative to the edited entry; nullopt when the line
  // holds none (message 947 was shown when it had "#").
  std::optional<NoteRequest> LinkOnLine(const std::string& line);
  // Check with the link parser of the store; shows the problem's message. True when all
  // lines pass.
  std::optional<MarkupProblem> Check(EditorLines& lines);

  bool is_entry() const { return window_.content_type() != ContentType::kTextFile; }
  bool read_only() const { return read_only_; }
  bool saved() const { return saved_; }
  const std::string& caption() const { return caption_; }
  // The file written on save (DOS path).
  const std::string& file_name() const { return window_.state.FileName; }
  StudyWindow& window() { return window_; }

  std::string search_text;
  std::string replacement_text;
  int shift_first = 0;
  int shift_last = 0;

  // After a save of an entry: the windows that show it are rebuilt.
  std::function<void()> refresh_others;
  // After a save of Bible.Win: the program reads its configuration again.
  std::function<void()> configuration_saved;

 private:
  bool ReadFileLines(const std::string& dos, EditorLines& lines, bool delete_after);
  bool WriteFile(const std::string& dos, const std::vector<std::string>& bytes);
  bool CheckConfiguration(const std::vector<std::string>& bytes, std::string& problem);
  bool Refuse(const std::string& detail);
  std::string Title() const;

  StudyWindow& window_;
  WindowServices& services_;
  EditorLines saved_lines_;
  std::string caption_;
  bool modified_ = false;
  bool saved_ = false;
  bool read_only_ = false;
};

}  // namespace versara
