/*
 * Carries a note or text file between the store's 8-bit files and the UTF-8 lines that a view
 * edits. Start settles the working file's name in the window state, reads the lines and keeps a
 * copy in saved_lines_; Modified compares the view's lines with that copy. Save goes the other
 * way: it converts all lines before it writes the file, then imports it for an entry, and takes
 * the new copy last, so a failure on the way leaves the text marked as changed. Link checks
 * convert their text to the same 8-bit form before parsing it.
 */
#include "windows/model/editor_window.h"

#include <unistd.h>

#include <filesystem>

#include "platform/atomic_file_writer.h"
#include "store/config/startup.h"
#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "store/refs/verse_entry.h"
#include "store/versions/char_tables.h"
#include "store/versions/display_unicode.h"
#include "windows/model/topic_stack.h"

namespace versara {

namespace {

constexpr char kConfigurationName[] = "bible.win";
// The working file of a configuration being checked, beside Bible.Win.
constexpr char kCheckFolder[] = "bible.chk";

// A substring test on the lower-cased path: "C:\BIBLE.WIN" matches, and so does a longer name that
// contains it.
bool IsConfiguration(std::string_view dos) {
  return text::Lower(dos).find(kConfigurationName) != std::string::npos;
}

// The trailing backslash is kept so that a file name can be appended directly: "C:\A\B.TXT" gives
// "C:\A\", and a name without a backslash gives an empty string.
std::string Folder(std::string_view dos) {
  const size_t slash = dos.rfind('\\');
  return slash == std::string_view::npos ? std::string() : std::string(dos.substr(0, slash + 1));
}

// A file or folder without any write permission is read-only also for a user whom the
// system would let write (root).
bool Writable(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::perms mode = std::filesystem::status(path, ec).permissions();
  if (ec) return false;
  using std::filesystem::perms;
  const perms write = perms::owner_write | perms::group_write | perms::others_write;
  // The mode bits tell whether anybody may write, access whether this process may; both must hold.
  // Mode 0555 masked with the three write bits leaves none, so it is refused whatever access
  // answers.
  return (mode & write) != perms::none && ::access(path.c_str(), W_OK) == 0;
}

}  // namespace

std::string FileLineToText(std::string_view bytes) {
  std::string display(bytes);
  // The cast to uint8_t matters where char is signed: byte 0x82 would otherwise index the table
  // with a negative number.
  for (char& c : display) c = char(DosToWindows()[uint8_t(c)]);
  return DisplayToUtf8(display, DisplayFont::kWindows);
}

// On failure `bytes` may hold the characters converted before the bad one, so callers must go by
// the result. `problem` is written only on failure.
bool TextLineToFile(std::string_view utf8, int limit, std::string& bytes, std::string& problem) {
  std::u32string line = DecodeUtf8(utf8);
  while (!line.empty() && line.back() == U' ') line.pop_back();
  bytes.clear();
  // Measured after the trailing blanks are gone and in code points: 254 letters followed by three
  // blanks pass a limit of 254.
  if (int(line.size()) > limit) {
    problem = "more than " + std::to_string(limit) + " characters";
    return false;
  }
  for (char32_t c : line) {
    uint8_t display = 0;
    if (c < 0x20 || c == 0x7F) {
      problem = "a control character";
      return false;
    }
    // The character goes through the display code to the file byte. The check below then maps that
    // byte back, so a table entry that merely approximates the character is refused; a display
    // code still 0 is refused too.
    const uint8_t file =
        UnicodeToDisplay(c, DisplayFont::kWindows, display) ? WindowsToDos()[display] : 0;
    // A character the file's code page cannot give back is never stored in its place.
    if (display == 0 || DosToWindows()[file] != display) {
      problem = "\"";
      AppendUtf8(problem, c);
      problem += "\" cannot be stored";
      return false;
    }
    bytes.push_back(char(file));
  }
  return true;
}

// An entry without a file location, or whose folder has no host path, counts as not editable.
bool ModuleMayBeEdited(Store& store, ContentType type, int module, int item) {
  const int kind = TypeNumber(type);
  const ResourceLocation location = store.resources.ResourceFile(kind, module, item);
  if (location.path.empty()) return false;
  std::optional<std::filesystem::path> folder = store.host.ToHost(Folder(location.path));
  if (!folder) return false;
  // The climb ends at the root at the latest, where parent_path returns the path itself. If only
  // /a of /a/b/c exists, /a is the folder tested.
  std::error_code ec;
  // A folder the entry's range needs may not exist yet: its parent is written then.
  while (!std::filesystem::exists(*folder, ec) && folder->has_parent_path() &&
         folder->parent_path() != *folder)
    *folder = folder->parent_path();
  return Writable(*folder);
}

EditorWindow::EditorWindow(StudyWindow& window, WindowServices& services)
    : window_(window), services_(services) {}

std::string EditorWindow::Title() const {
  const WindowState& s = window_.state;
  if (!is_entry()) return "(" + s.FileName + ")";
  return NoteTitle(services_.store.refs, window_.content_type(), s.NoteNmbr,
                   services_.settings.modules.ShortName(window_.content_type(), s.NotePtr));
}

// Lines are appended to what `lines` already holds. False means the file is missing or did not
// open; Start ignores that, so a missing text file begins as an empty text.
bool EditorWindow::ReadFileLines(const std::string& dos, EditorLines& lines, bool delete_after) {
  IoLib& io = services_.store.io;
  IoFile* file = nullptr;
  if (!io.FileExists(dos) || !io.VBOpen(dos, io_kind::kTextRead, file)) return false;
  std::string line;
  while (io.VBGetLine(file, line)) lines.push_back(FileLineToText(line));
  // The file is closed before the delete below, so it is not removed while still open here.
  io.VBClose(file);
  if (delete_after) io.DeleteFile(dos);
  return true;
}

// FileName must be set before Title is called, because the title of a text file is made from it.
// When the size check fails, `lines` is left empty and the caption and saved_lines_ stay as they
// were.
bool EditorWindow::Start(EditorLines& lines) {
  Store& store = services_.store;
  WindowState& s = window_.state;
  lines.clear();
  if (is_entry()) {
    const int kind = s.NoteType;
    s.FileName = store.resources.WorkingFilePath(kind, s.NotePtr, s.NoteNmbr);
    read_only_ = !ModuleMayBeEdited(store, window_.content_type(), s.NotePtr, s.NoteNmbr);
    // An entry that does not exist yet starts empty.
    if (store.resources.ExportEntry(kind, s.NotePtr, s.NoteNmbr, false) == export_result::kDone)
      ReadFileLines(s.FileName, lines, true);
  } else {
    if (s.FileName.empty()) s.FileName = store.config.hd_path + kDefaultTextFile;
    // Checked before anything is read; a file of exactly kEditorFileLimit bytes still opens.
    if (store.io.FileSizeOf(s.FileName) > kEditorFileLimit) {
      ShowNumberedMessage(store.messages, store.ui, editor_message::kTooLarge, s.FileName);
      return false;
    }
    ReadFileLines(s.FileName, lines, false);
    read_only_ = (store.io.FileAttributes(s.FileName) & attr::kReadOnly) != 0;
    // Host permissions are tested just for an existing file, so a name still to be created is not
    // made read-only by this step.
    if (!read_only_ && store.io.FileExists(s.FileName)) {
      const std::optional<std::filesystem::path> host = store.host.ToHost(s.FileName);
      read_only_ = !host || !Writable(*host);
    }
  }
  // With NotePtr 1 the message is left out, but read_only_ still holds.
  if (read_only_ && s.NotePtr != 1)
    ShowNumberedMessage(store.messages, store.ui, editor_message::kReadOnly, s.FileName);
  caption_ = store.messages.GetMessage(message_number::kEditorMenu) + " " + Title();
  // The text has at least one line from here on. This comes before the copy, so the added line is
  // not seen as a change.
  if (lines.empty()) lines.emplace_back();
  saved_lines_ = lines;
  modified_ = false;
  return true;
}

// Neither FileName nor saved_lines_ is touched, so text inserted into the window's own lines is
// still noticed by Modified.
bool EditorWindow::LoadLines(ContentType type, int module, int item, const std::string& file,
                             EditorLines& lines) {
  Store& store = services_.store;
  if (type == ContentType::kTextFile) {
    if (store.io.FileSizeOf(file) > kEditorFileLimit) {
      ShowNumberedMessage(store.messages, store.ui, editor_message::kTooLarge, file);
      return false;
    }
    return ReadFileLines(file, lines, false);
  }
  const int kind = TypeNumber(type);
  if (store.resources.ExportEntry(kind, module, item, false) != export_result::kDone) return false;
  return ReadFileLines(store.resources.WorkingFilePath(kind, module, item), lines, true);
}

// Setting modified_ makes Modified answer true even if the lines equal the last saved ones, so
// closing asks again after a failed save. The constant false lets Save return this call directly.
bool EditorWindow::Refuse(const std::string& detail) {
  Store& store = services_.store;
  ShowNumberedMessage(store.messages, store.ui, editor_message::kNotSaved, detail);
  modified_ = true;
  return false;
}

// Expects lines already in the code page. The last line gets its CR LF too.
bool EditorWindow::WriteFile(const std::string& dos, const std::vector<std::string>& bytes) {
  const std::optional<std::filesystem::path> host = services_.store.host.ToHost(dos);
  if (!host) return false;
  AtomicFileWriter out(*host);
  for (const std::string& line : bytes) out.Write(line + "\r\n");
  return out.Commit().ok();
}

bool EditorWindow::CheckConfiguration(const std::vector<std::string>& bytes, std::string& problem) {
  Store& store = services_.store;
  // The new file is read as start-up reads Bible.Win, from a folder of its own, into a
  // configuration of its own: the running one is not touched.
  const std::string folder = store.config.hd_path + kCheckFolder + "\\";
  store.io.MakeDirectory(folder);
  const std::string candidate = folder + "Bible.Win";
  bool ok = WriteFile(candidate, bytes);
  if (!ok) problem = candidate + " cannot be written";
  if (ok) {
    // Startup is handed copies of both objects, so whatever the parse sets is dropped at the end
    // of this block.
    Configuration scratch = store.config;
    BibleCtl bible_ctl = store.bible_ctl;
    Startup startup(store.io, scratch, bible_ctl);
    startup.InitEngine();
    // Set after InitEngine, which works on the same scratch object, so that the parse starts with
    // the check folder as user directory.
    scratch.user_directory = folder;
    ok = startup.ParseConfigFile("") == 0;
    if (!ok) problem = startup.parse_problem;
  }
  // Runs after success and failure alike. The file goes first because remove takes a directory
  // only when it is empty; an error there does not change the result.
  store.io.DeleteFile(candidate);
  if (const std::optional<std::filesystem::path> host = store.host.ToHost(folder)) {
    std::error_code ec;
    std::filesystem::remove(*host, ec);
  }
  return ok;
}

bool EditorWindow::Save(EditorLines& lines, bool import, const std::string& file) {
  Store& store = services_.store;
  const WindowState& s = window_.state;
  const std::string target = file.empty() ? s.FileName : file;
  while (!lines.empty() && text::Trim(lines.back()).empty()) lines.pop_back();
  // Every line is converted first: a line that cannot be stored refuses the save whole.
  const int limit = is_entry() ? kEntryLineLimit : kEditorLineLimit;
  std::vector<std::string> bytes(lines.size());
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string problem;
    if (!TextLineToFile(lines[n], limit, bytes[n], problem))
      return Refuse(target + " (line " + std::to_string(n + 1) + ": " + problem + ")");
  }
  // Without `import` a file of this name is written unchecked and without a backup. The check
  // comes before the backup, so a rejected text does not replace the older Bible.Bak.
  const bool configuration = !is_entry() && import && IsConfiguration(target);
  if (configuration) {
    std::string problem;
    if (!CheckConfiguration(bytes, problem)) return Refuse(target + " (" + problem + ")");
    // The previous file is kept.
    if (store.io.FileExists(target))
      store.io.CopyFileKeepDate(target, Folder(target) + kConfigurationBackup);
  }
  if (!WriteFile(target, bytes)) return Refuse(target);
  // Text written to some other file is not imported. The working file is deleted before the result
  // is examined, so it does not stay behind after a failed import.
  if (import && is_entry() && target == s.FileName) {
    const int result = store.resources.ImportEntry(s.NoteType, s.NotePtr, s.NoteNmbr, false);
    store.io.DeleteFile(target);
    if (result != import_result::kDone) return Refuse(s.FileName);
  }
  // Reached only after the write, and the import where there is one, succeeded. The callbacks
  // below run last and so find the new state in place.
  saved_lines_ = lines;
  if (saved_lines_.empty()) saved_lines_.emplace_back();
  modified_ = false;
  saved_ = true;
  if (configuration && configuration_saved) configuration_saved();
  if (import && is_entry() && refresh_others) refresh_others();
  return true;
}

// Blank lines at the end are ignored: {"a", "", " "} equals {"a"}. A blank added at the end of a
// line with text does count as a change.
bool EditorWindow::Modified(const EditorLines& lines) const {
  if (modified_) return true;
  // Trailing empty lines are no change.
  auto significant = [](const EditorLines& l) {
    size_t n = l.size();
    while (n > 0 && text::Trim(l[n - 1]).empty()) --n;
    return n;
  };
  const size_t a = significant(lines), b = significant(saved_lines_);
  // The counts are compared first, which keeps std::equal from reading past the end of
  // saved_lines_.
  return a != b || !std::equal(lines.begin(), lines.begin() + long(a), saved_lines_.begin());
}

void EditorWindow::MarkUnchanged(const EditorLines& lines) {
  saved_lines_ = lines;
  modified_ = false;
}

namespace {

// Any answer other than OK counts as a refusal.
bool AskOkCancel(Store& store, int message) {
  const NumberedMessage box = store.messages.ComposeNumberedMessage(message, "");
  return store.ui.ShowMessageBox(box.body, box::kOkCancel | box::kIconQuestion, box.title) ==
         box::kAnswerOk;
}

}  // namespace

// Refusing the question or failing to save keeps the window open. A read-only text closes without
// a question, its changes dropped.
bool EditorWindow::ExitCheck(EditorLines& lines) {
  if (Modified(lines) && !read_only_) {
    if (!AskOkCancel(services_.store, editor_message::kUnsaved)) return false;
    if (!Save(lines, true)) return false;
  }
  return true;
}

// OK here means closing without saving, whereas the same message in ExitCheck leads to a save.
bool EditorWindow::Cancel(const EditorLines& lines) {
  if (!Modified(lines) || read_only_) return true;
  return AskOkCancel(services_.store, editor_message::kUnsaved);
}

// CheckMarkup may rewrite `lines`, turning quoted links into "#" links, so the caller has to show
// them again even when no problem is returned.
std::optional<MarkupProblem> EditorWindow::Check(EditorLines& lines) {
  Store& store = services_.store;
  const WindowState& s = window_.state;
  const std::optional<MarkupProblem> problem =
      CheckMarkup(lines, [&](std::string_view link, std::string& detail) {
        std::string bytes, why;
        // A link with a character the code page lacks cannot name a target, so it is reported as
        // bad without being parsed.
        if (!TextLineToFile(link, kEditorLineLimit, bytes, why)) {
          detail = std::string(link);
          return false;
        }
        RangeList list;
        const int result = store.links.ParseLink(LinkParser::CleanLinkText(bytes), list, s.NoteType,
                                                 s.NoteNmbr, s.NotePtr);
        detail = std::string(link);
        return result == link_result::kTarget;
      });
  if (problem) ShowNumberedMessage(store.messages, store.ui, problem->message, problem->detail);
  return problem;
}

std::optional<NoteRequest> EditorWindow::LinkOnLine(const std::string& line) {
  Store& store = services_.store;
  const WindowState& s = window_.state;
  std::string bytes, why;
  // The limit is 16 * 255 = 4080 characters because the whole line is converted, not just a link;
  // a longer or unstorable line gives nullopt without a message.
  if (!TextLineToFile(line, kEditorLineLimit * 16, bytes, why)) return std::nullopt;
  const std::string link = LinkParser::CleanLinkText(bytes);
  if (link.empty()) return std::nullopt;
  RangeList list;
  const int result = store.links.ParseLink(link, list, s.NoteType, s.NoteNmbr, s.NotePtr);
  if (result != link_result::kTarget) {
    // A double click on ordinary text stays silent; only a line with "#" is taken as a failed
    // link.
    if (line.find('#') != std::string::npos)
      ShowNumberedMessage(store.messages, store.ui, kCheckBadLink, link);
    return std::nullopt;
  }
  NoteRequest request;
  request.language = list.language;
  request.module = list.sub_index;
  request.item = list.number;
  request.version = services_.settings.default_version();
  switch (list.kind) {
    case link_kind::kVerse:
      request.kind = NoteRequest::Kind::kPassage;
      break;
    case link_kind::kVerseList:
      request.kind = NoteRequest::Kind::kVerseList;
      request.type = ContentType::kCrossReference;
      ExpandRangeList(request.verses, list);
      // The cross-reference window opens on the current verse list.
      store.lists.current_verse_list = request.verses;
      // Overrides the item taken from the link: the number of the edited note, or 0 when the
      // edited entry is of another type.
      request.item = s.NoteType == TypeNumber(ContentType::kNote) ? s.NoteNmbr : 0;
      break;
    case resource_kind::kImage:
      request.kind = NoteRequest::Kind::kImage;
      if (request.module == kEmptyTopicModule) request.module = 0;
      break;
    default:
      request.kind = NoteRequest::Kind::kNote;
      request.type = ContentTypeOf(list.kind);
      // A link without a module of its own stays in the edited module if the type is the same:
      // from module 3 it gives 3, and for another type 0.
      if (request.module == kEmptyTopicModule)
        request.module = request.type == window_.content_type() ? s.NotePtr : 0;
      break;
  }
  return request;
}

}  // namespace versara
