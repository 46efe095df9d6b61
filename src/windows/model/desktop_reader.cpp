/*
 * Reads the text of a desktop file into a DesktopData, on top of the start values its caller hands
 * in. LineSource cuts the bytes into lines and Reader sends each to a block marker, the keyboard
 * history, a key with a value or a fixed whole line. Window lines gather in one reused block that
 * is appended to the windows at its end marker. Several lines have their meaning only by position
 * or by what came before them, so line counters and the order of the file matter. The first
 * problem stops the reading and is reported with its line number.
 */
#include "windows/model/desktop_reader.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "windows/model/desktop_references.h"

namespace versara {
namespace {

constexpr int kKeyEntries = kHistories * kHistoryDepth;

std::string Cut(std::string_view value, size_t capacity) {
  return std::string(value.substr(0, capacity));
}

// The lines of the file: split at LF, a CR before it dropped, each cut at 255 characters.
class LineSource {
 public:
  // Lines are views into the given bytes, which must stay alive while they are used.
  explicit LineSource(std::string_view bytes) : rest_(bytes) {}
  std::optional<std::string_view> Next() {
    // A final LF therefore yields no extra empty line, while a blank line inside the text is
    // returned as an empty view.
    if (rest_.empty()) return std::nullopt;
    const size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number_;
    return line.substr(0, kDesktopLineCapacity);
  }
  int number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

class Reader {
 public:
  Reader(const DesktopNames& names, DesktopData start, bool merge) : names_(names), merge_(merge) {
    result_.data = std::move(start);
    DesktopData& d = result_.data;
    if (!merge) d.windows.clear();
    // These fields start afresh even in a merge, because the file names only a set flag or appends
    // to a list; what start held would otherwise survive or be added to. Fields not reset here
    // keep their start value until a line changes them.
    d.MdiSyncFlg = false;
    d.TileMode = 0;
    d.user_verses.clear();
    d.Versions = ModuleSelection();
    // Module 0 fills the first slot when the file has no line for this selection; the first such
    // line overwrites it.
    d.Versions.entries[0] = 0;
    d.Notes = ModuleSelection();
    d.Notes.entries[0] = 0;
    // A file without a VsrVersion line counts as format 699, which makes WindowKey treat its
    // windows as old ones.
    d.VsrVersion = kDesktopFormatWithoutVersion;
  }

  DesktopReadResult Run(std::string_view bytes) {
    LineSource lines(bytes);
    while (const auto line = lines.Next()) {
      if (!Handle(*line, lines)) {
        result_.line = lines.number();
        // The result is moved out, so a Reader serves for one run. On a failure it still carries
        // the data read up to that line.
        return std::move(result_);
      }
    }
    if (in_block_) {
      Fail(DesktopProblem::kCut, "The desktop ends inside a window block");
      result_.line = lines.number();
    }
    return std::move(result_);
  }

 private:
  bool Fail(DesktopProblem problem, std::string message) {
    result_.problem = problem;
    result_.message = std::move(message);
    return false;
  }

  bool Handle(std::string_view line, LineSource& lines) {
    if (line.empty()) return true;
    if (line == "[MdiChild Form]") return StartBlock();
    if (line == "[MdiChild End]") return EndBlock();
    if (line == "[KeyBoard Stack]") return ReadHistory(lines);
    // Other bracketed lines are passed over, so an unknown section heading does not refuse the
    // file.
    if (line.front() == '[') return true;
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      // The key keeps its "=", as the comparisons below expect. One longer than 64 characters is
      // cut before its "=" and so matches none of them.
      const std::string_view key = line.substr(0, std::min(equals + 1, kDesktopKeyCapacity));
      const std::optional<bool> known = Key(key, line.substr(equals + 1));
      if (!known) return false;  // a value that could not be read
      if (*known) return true;
    }
    // Reached by lines such as "WordWrap=F", whose key is unknown to Key because the whole line is
    // compared. "WordWrap=T" is in no table and ends as an invalid keyword.
    if (FixedLine(line)) return true;
    const std::string_view key =
        equals == std::string_view::npos ? line : line.substr(0, equals + 1);
    return Fail(DesktopProblem::kInvalidKeyword,
                "Invalid KeyWord=\"" + std::string(key) + "\"**\"" + std::string(line) + "\"");
  }

  bool StartBlock() {
    in_block_ = true;
    // Only the fields set here are cleared. The others, such as FormId, VersionId or the frame,
    // keep the value of the previous block when the new one has no line for them.
    WindowState& s = block_.state;
    for (TopicEntry& t : s.topic_stack) t = TopicEntry{"", 2, 0, 0, 0};
    topic_groups_.fill(0);
    s.NoteLang.clear();
    verse_values_.clear();
    s.SearchPtr = 0;
    s.XrefVerseNo = 0;
    s.StrongsFlg = s.VariantsFlg = s.FootNotesFlg = 0;
    s.DebugFlg = 0;
    s.ChildWordWrap = 1;
    return true;
  }

  // Counts are cut to the entries present and to a verse list's capacity, so the list
  // held always agrees with its counts.
  void TakeSegment(size_t& at, std::vector<int16_t>& list) {
    if (at >= verse_values_.size()) return;
    // The count is taken before the entries left are measured. With the values 3, 5, 6 two entries
    // remain, so the count becomes 2 and the list gets 2, 5, 6 (if neither is a stored version
    // switch). A negative count gives an empty segment.
    int64_t count = std::max<int32_t>(verse_values_[at++], 0);
    count = std::min<int64_t>(
        {count, int64_t(verse_values_.size() - at), int64_t(kStoredVerseListCapacity)});
    list.push_back(int16_t(count));
    for (int64_t i = 0; i < count; ++i) list.push_back(HeldVerseEntry(verse_values_[at++]));
  }

  bool EndBlock() {
    // An end marker without a start opens a block here, which also drops any VL values gathered
    // before it.
    if (!in_block_) StartBlock();
    WindowState& s = block_.state;
    s.verse_list.clear();
    size_t at = 0;
    TakeSegment(at, s.verse_list);
    // Form 7 holds two segments one behind the other, each led by its own count; for other forms
    // values after the first segment are left out.
    if (s.FormId == 7) TakeSegment(at, s.verse_list);
    result_.data.windows.push_back(block_);
    in_block_ = false;
    return true;
  }

  bool ReadHistory(LineSource& lines) {
    // The line after the heading is consumed unread. Running out of lines ends the history without
    // a problem.
    if (!lines.Next()) return true;
    for (int n = 0; n < kKeyEntries; ++n) {
      const auto line = lines.Next();
      constexpr std::string_view kPrefix = "KeyEntry=";
      // The line that ends the history early is consumed too and does not reach Handle.
      if (!line || line->substr(0, kPrefix.size()) != kPrefix) return true;
      // Entries are stored across the histories: the first kHistories lines are entry 0 of each
      // history, the next ones entry 1.
      result_.data.history.set_entry(n % kHistories, n / kHistories,
                                     Cut(line->substr(kPrefix.size()), kHistoryEntryCapacity));
    }
    return true;
  }

  // Reads a number into a field of type T; a value outside T's range leaves the field.
  template <typename T>
  bool Number(std::string_view value, T& field) {
    const auto number = ParseDesktopInteger(value);
    if (!number)
      return Fail(DesktopProblem::kNotANumber, "Not a number: \"" + std::string(value) + "\"");
    // An out-of-range value still returns true, so callers that go on to check the field see its
    // old value. For a uint16_t field 70000 changes nothing and the reading continues.
    if (*number >= std::numeric_limits<T>::min() && *number <= std::numeric_limits<T>::max())
      field = T(*number);
    return true;
  }
  bool Colour(std::string_view value, int32_t& field, int32_t last) {
    // Reading into a copy keeps the old colour when the number is outside 0 to last, as 16 is for
    // the text colour.
    int32_t number = field;
    if (!Number(value, number)) return false;
    if (number >= 0 && number <= last) field = number;
    return true;
  }
  static void Module(int32_t reference, uint8_t& field) {
    // An empty reference, -1, is held as 255 in the byte; other values that do not fit leave the
    // field as it was.
    if (reference == -1) field = 255;
    if (reference >= 0 && reference <= 255) field = uint8_t(reference);
  }
  void Selection(ModuleSelection& selection, int& lines, int32_t kind, std::string_view value) {
    if (lines < kSelectionSlots)
      selection.entries[size_t(lines)] = ReadModuleReference(names_, kind, value);
    // Lines past the last slot are counted but not stored.
    ++lines;
  }
  TopicEntry* Topic(int field) {
    // Each topic field counts its own lines, and the count picks the entry: the first line of a
    // field goes to index 11, the second to 10. Lines of one topic meet in the same entry only
    // while no field is left out.
    const int group = ++topic_groups_[size_t(field)];
    return group > kTopicStackDepth ? nullptr : &block_.state.topic_stack[size_t(12 - group)];
  }

  // Nothing when the value could not be read, false when the key is no key.
  std::optional<bool> Key(std::string_view key, std::string_view value) {
    // The three return only whether they know the key. A bad value is reported through
    // result_.problem, which is why it is checked before their answer is used.
    const bool read = GlobalKey(key, value) || FontKey(key, value) || WindowKey(key, value);
    if (result_.problem != DesktopProblem::kNone) return std::nullopt;
    return read;
  }

  bool GlobalKey(std::string_view key, std::string_view v) {
    DesktopData& d = result_.data;
    if (key == "RunNumber=") {  // not applied, and never a reason to refuse the file
      result_.run_number = ParseDesktopInteger(v).value_or(0);
      return true;
    }
    if (key == "DeskTop=") {
      // A merge keeps the title of the desktop it adds to, and its three paths further down.
      if (!merge_) d.DeskTop = Cut(v, kDesktopTitleCapacity);
    } else if (key == "VsrVersion=") {
      // Format 703 itself is accepted; 704 stops the reading. The line must precede the windows,
      // since FormId is read according to it.
      if (Number(v, d.VsrVersion) && d.VsrVersion > kDesktopFormatVersion)
        Fail(DesktopProblem::kNewerFormat,
             "The desktop is of a newer format (" + std::to_string(d.VsrVersion) + ")");
    } else if (key == "MdiTop=" || key == "MdiLeft=") {
      int32_t& field = key == "MdiTop=" ? d.MdiTop : d.MdiLeft;
      if (Number(v, field) && field < 0) field = 0;
    } else if (key == "MdiWidth=") {
      Number(v, d.MdiWidth);
    } else if (key == "MdiHeight=") {
      Number(v, d.MdiHeight);
    } else if (key == "EditorTop=" || key == "EditorLeft=") {
      int32_t& field = key == "EditorTop=" ? d.EditorTop : d.EditorLeft;
      if (Number(v, field) && field < 1) field = 1;
    } else if (key == "EditorWidth=") {
      Number(v, d.EditorWidth);
    } else if (key == "EditorHeight=") {
      Number(v, d.EditorHeight);
    } else if (key == "VsrStyleHeight=") {
      Number(v, d.VsrStyleHeight);
    } else if (key == "VsrStyleWidth=") {
      Number(v, d.VsrStyleWidth);
    } else if (key == "ScreenHeight=") {
      Number(v, d.ScreenHeight);
    } else if (key == "ScreenWidth=") {
      Number(v, d.ScreenWidth);
    } else if (key == "UL=") {
      int16_t verse = 0;
      if (Number(v, verse) && int(d.user_verses.size()) < kStoredVerseListCapacity)
        d.user_verses.push_back(verse);
    } else if (key == "FunctionKey=") {
      const auto command = ReadFunctionKey(names_, v);
      // The counter moves on even when the command is not recognised, so the lines that follow
      // still reach their own function keys.
      if (function_key_lines_ < kFunctionKeys && command)
        d.function_keys[size_t(function_key_lines_)] = *command;
      ++function_key_lines_;
    } else if (key == "DefaultVersion=") {
      const int32_t version = ReadModuleReference(names_, 5, v);
      const int count = names_.modules.of(ContentType::kVersion).count();
      // A module number that is empty or beyond the installed versions falls back to version 0.
      d.DefaultVersion = version < 0 || version >= count ? 0 : version;
    } else if (key == "SourcePath=" || key == "DestinationPath=" || key == "WorkingPath=") {
      std::string& field = key == "SourcePath="        ? d.SourcePath
                           : key == "DestinationPath=" ? d.DestinationPath
                                                       : d.WorkingPath;
      if (!merge_) field = Cut(v, kDesktopPathCapacity);
    } else if (key == "DefaultRange=") {
      d.DefaultRange = Cut(v, kDefaultRangeCapacity);
    } else if (key == "TextColour=") {
      Colour(v, d.TextColour, 15);
    } else if (key == "BackgroundColour=") {
      Colour(v, d.BackgroundColour, 36);
    } else if (key == "HighlightColour=") {
      Colour(v, d.HighlightColour, 15);
    } else if (key == "Printer=") {
      d.Printer = Cut(v, kPrinterNameCapacity);
    } else if (key == "PrinterPageSize=") {
      Number(v, d.PrinterPageSize);
    } else if (key == "PrinterLineSize=") {
      Number(v, d.PrinterLineSize);
    } else if (key == "PrinterTopMargin=") {
      Number(v, d.PrinterTopMargin);
    } else if (key == "PrinterLeftMargin=") {
      Number(v, d.PrinterLeftMargin);
    } else if (key == "Versions=") {
      Selection(d.Versions, version_lines_, 5, v);
    } else if (key == "DefaultNotes=") {
      // The position of the line is also the module kind its reference is looked up in: the first
      // line is kind 0, the fifth kind 4.
      if (default_note_lines_ < kDefaultNoteKinds)
        d.DefaultNotes[size_t(default_note_lines_)] =
            ReadModuleReference(names_, default_note_lines_, v);
      ++default_note_lines_;
    } else if (key == "Notes=") {
      Selection(d.Notes, note_lines_, 4, v);
    } else {
      return false;
    }
    return true;
  }

  // One key may set several fonts: the file's order of font keys undoes these copies.
  bool FontKey(std::string_view key, std::string_view v) {
    DesktopFonts& f = result_.data.fonts;
    if (key == "FontName=") {
      // The name brings back size 10 and no style, so size and style lines take effect only after
      // it.
      f.display = {Cut(v, kDesktopFontNameCapacity), 10, 0};
      f.printer = f.display;
      f.editor.size = f.display.size;
      f.fixed_display.style = f.fixed_printer.style = 0;
      f.fixed_printer.size = f.printer.size;
    } else if (key == "FixedFontName=") {
      // This name also goes to the printer and the editor; their own name lines must come later to
      // differ.
      f.fixed_display.name = f.fixed_printer.name = f.editor.name =
          Cut(v, kDesktopFontNameCapacity);
    } else if (key == "FontSize=") {
      int32_t size = f.display.size;
      // With FontSize=12 and then PrinterFontSize=10 the display fonts stay at 12 and both printer
      // fonts end at 10. In the reverse order all four would be 12.
      if (Number(v, size))
        f.display.size = f.fixed_display.size = f.printer.size = f.fixed_printer.size = size;
    } else if (key == "FixedFontSize=") {
      Number(v, f.fixed_display.size);
    } else if (key == "PrinterFontName=") {
      f.printer.name = Cut(v, kDesktopFontNameCapacity);
    } else if (key == "PrinterFontSize=") {
      int32_t size = f.printer.size;
      if (Number(v, size)) f.printer.size = f.fixed_printer.size = size;
    } else if (key == "PrinterFixedFontName=") {
      f.fixed_printer.name = Cut(v, kDesktopFontNameCapacity);
    } else if (key == "EditorFontName=") {
      f.editor.name = Cut(v, kDesktopFontNameCapacity);
    } else if (key == "EditorFontSize=") {
      Number(v, f.editor.size);
    } else {
      return false;
    }
    return true;
  }

  bool WindowKey(std::string_view key, std::string_view v) {
    WindowState& s = block_.state;
    if (key == "FormId=") {
      // In formats before 700 a form 7 becomes 6, and EndBlock then takes a single verse segment
      // for it.
      if (Number(v, s.FormId) && s.FormId == 7 && result_.data.VsrVersion < 700) s.FormId = 6;
    } else if (key == "HelpId=") {
      Number(v, s.HelpId);
    } else if (key == "NoteLang=") {
      s.NoteLang = Cut(v, kLanguageCapacity);
    } else if (key == "NoteType=") {
      Number(v, s.NoteType);
    } else if (key == "NotePtr=") {
      // The reference is looked up in the kind held in NoteType, so the NoteType line has to come
      // before this one.
      Module(ReadModuleReference(names_, s.NoteType, v), s.NotePtr);
    } else if (key == "NoteNmbr=") {
      Number(v, s.NoteNmbr);
    } else if (key == "NoteLine=") {
      Number(v, s.NoteLine);
    } else if (key == "NoteChar=") {
      Number(v, s.NoteChar);
    } else if (key == "NoteStack=") {
      Number(v, s.NoteStack);
    } else if (key == "VersionId=") {
      s.VersionId = ReadModuleReference(names_, 5, v);
    } else if (key == "FileName=") {
      s.FileName = Cut(v, kFileNameCapacity);
    } else if (key == "VertPosn=") {
      Number(v, s.VertPosn);
    } else if (key == "Top=") {
      Number(v, block_.Top);
    } else if (key == "Left=") {
      Number(v, block_.Left);
    } else if (key == "Height=") {
      Number(v, block_.Height);
    } else if (key == "Width=") {
      Number(v, block_.Width);
    } else if (key == "SearchPtr=") {
      Number(v, s.SearchPtr);
    } else if (key == "SearchText=") {
      s.SearchText = Cut(v, kStoredSearchTextCapacity);
    } else if (key == "XrefVerseNo=") {
      Number(v, s.XrefVerseNo);
    } else if (key == "VL=") {
      int32_t value = 0;
      // The bound leaves room for two full segments, 2 * (31102 + 1) = 62206 values; lines beyond
      // it are ignored rather than refused.
      if (Number(v, value) && int(verse_values_.size()) <= 2 * (kStoredVerseListCapacity + 1))
        verse_values_.push_back(value);
    } else if (key == "TopicLang=") {
      if (TopicEntry* t = Topic(0)) t->TopicLang = Cut(v, kLanguageCapacity);
    } else if (key == "TopicType=") {
      int32_t type = 0;
      if (Number(v, type))
        if (TopicEntry* t = Topic(1)) t->TopicType = type;
    } else if (key == "TopicPtr=") {
      if (TopicEntry* t = Topic(2)) {
        // The type applies only if a TopicType line for this topic has been read, which the two
        // counters show; otherwise the reference is looked up in kind 2.
        const int32_t kind = topic_groups_[2] <= topic_groups_[1] ? t->TopicType : 2;
        Module(ReadModuleReference(names_, kind, v), t->TopicPtr);
      }
    } else if (key == "TopicNmbr=") {
      int16_t number = 0;
      // A number out of range leaves 0 here and still uses up its turn, so later TopicNmbr lines
      // keep to their entries.
      if (Number(v, number))
        if (TopicEntry* t = Topic(3)) t->TopicNmbr = number;
    } else if (key == "TopicLine=") {
      uint16_t line = 0;
      if (Number(v, line))
        if (TopicEntry* t = Topic(4)) t->TopicLine = line;
    } else {
      return false;
    }
    return true;
  }

  bool FixedLine(std::string_view line) {
    DesktopData& d = result_.data;
    WindowState& s = block_.state;
    // The place in the table gives TileMode, 1 to 5. The spellings must stay as they are,
    // including the fourth with "Window=", because whole lines are compared.
    static constexpr std::string_view kTiles[] = {"Windows=Cascade", "Windows=Horizontal",
                                                  "Windows=Vertical", "Window=VerticalHorizontal",
                                                  "Windows=VsrStyle"};
    for (int mode = 1; mode <= 5; ++mode)
      if (line == kTiles[mode - 1]) return d.TileMode = mode, true;
    static constexpr std::string_view kStyles[] = {"Bold=T", "Italic=T", "Underline=T",
                                                   "StrikeOut=T"};
    for (int bit = 0; bit < 4; ++bit) {
      const std::string_view style = kStyles[bit];
      if (line == std::string("Font").append(style)) {
        // The four styles are in the order of the desktop_style bits, so bit 2 sets 4, underline.
        d.fonts.display.style |= 1 << bit;
        d.fonts.fixed_display.style = d.fonts.display.style;
        // The printer style is overwritten, not added to, so PrinterFont lines belong after the
        // Font ones. FontBold=T and then PrinterFontUnderline=T give display 1 and printer 1 | 4 =
        // 5.
        d.fonts.printer.style = d.fonts.fixed_printer.style = d.fonts.display.style;
        return true;
      }
      if (line == std::string("PrinterFont").append(style)) {
        d.fonts.printer.style |= 1 << bit;
        d.fonts.fixed_printer.style = d.fonts.printer.style;
        return true;
      }
      if (line == std::string("EditorFont").append(style))
        return d.fonts.editor.style |= 1 << bit, true;
    }
    struct Fixed {
      std::string_view line;
      bool* global;
      uint8_t* window;
      bool value;
    };
    // Each row sets one of the two pointers and carries the value its line stands for. Without the
    // line the field keeps what it had, from the start data or from StartBlock.
    const Fixed fixed[] = {
        {"MdiSyncFlg=T", &d.MdiSyncFlg, nullptr, true},
        {"WordWrap=F", &d.WordWrap, nullptr, false},
        {"ShowHints=F", &d.ShowHints, nullptr, false},
        {"ShowToolBar=F", &d.ShowToolBar, nullptr, false},
        {"NewWindowFlg=T", &d.NewWindowFlg, nullptr, true},
        {"IconToolBar=T", &d.IconToolBar, nullptr, true},
        {"DefaultStrongs=T", &d.DefaultStrongs, nullptr, true},
        {"DefaultFootNotes=T", &d.DefaultFootNotes, nullptr, true},
        {"DefaultVariants=T", &d.DefaultVariants, nullptr, true},
        {"StrongsFlg=T", nullptr, &s.StrongsFlg, true},
        {"VariantsFlg=T", nullptr, &s.VariantsFlg, true},
        {"FootNotesFlg=T", nullptr, &s.FootNotesFlg, true},
        {"ChildWordWrap=F", nullptr, &s.ChildWordWrap, false},
        {"DebugFlg=T", nullptr, &s.DebugFlg, true},
    };
    for (const Fixed& f : fixed) {
      if (line != f.line) continue;
      if (f.global) *f.global = f.value;
      if (f.window) *f.window = f.value;
      return true;
    }
    return false;
  }

  const DesktopNames& names_;
  const bool merge_;
  DesktopReadResult result_;
  DesktopWindow block_;
  bool in_block_ = false;
  // Raw VL values of the current block; they are split into segments only at its end, when FormId
  // is known.
  std::vector<int32_t> verse_values_;
  std::array<int, 5> topic_groups_{};
  // Lines seen so far of keys whose place in the file is their index.
  int function_key_lines_ = 0, default_note_lines_ = 0, version_lines_ = 0, note_lines_ = 0;
};

}  // namespace

DesktopReadResult ReadDesktop(std::string_view bytes, const DesktopNames& names, DesktopData start,
                              bool merge) {
  return Reader(names, std::move(start), merge).Run(bytes);
}

}  // namespace versara
