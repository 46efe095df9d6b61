/*
 * Opens an entry through one shared path, OpenReader, and hands out its lines as stored, converted
 * by the replacement rows, or reflowed. OpenEntry keeps the entry in reader_ and its identity in
 * the open_ fields, which the line readers consult to decide how to treat the text. EntryLines
 * takes the same path with a reader of its own. HasNote needs no entry file and asks the note maps
 * instead.
 */
#include "store/resources/resource_store.h"

#include "store/core/text.h"

namespace versara {

namespace {

// Marks a "]" that must pass through the replacement rows untouched; ConvertNoteLine first clears
// this character from its input, so at the end each marker still there can be turned back into
// "]".
constexpr char kProtectedBracket = char(255);
constexpr std::string_view kRwpFolder = "\\rwp";

}  // namespace

ResourceStore::ResourceStore(IoLib& io, Configuration& config, VersionRegistry& versions,
                             References& refs, Replacements& replacements)
    : io_(io),
      config_(config),
      versions_(versions),
      refs_(refs),
      replacements_(replacements),
      reader_(io, io.ui()),
      maps_(io) {
  // This default writes through the store's own io_, so it is usable only while the store lives;
  // the other two work on the writer they are given.
  file_ops.put_line = [this](IoFile* file, std::string_view line) {
    return io_.VBPutLine(file, line);
  };
  file_ops.store_line = [](EntryFileWriter& out, std::string_view line) {
    return out.PutLine(line);
  };
  file_ops.commit = [](EntryFileWriter& out) { return out.Commit(); };
}

bool ResourceStore::OpenReader(EntryReader& reader, int kind, int sub, int number,
                               bool backslash_rule) {
  if (!EntryAllowed(kind, sub, number)) return false;
  const ResourceLocation location = ResourceFile(kind, sub, number);
  if (location.path.empty()) return false;
  EntryReaderOptions options;
  options.report_format = config_.maintenance_mode;
  if (backslash_rule && kind == resource_kind::kNotes) {
    const std::string& d = config_.resource_dirs[size_t(kNoteSetSlot + sub)].directory;
    options.rwp_backslashes = text::Lower(d).find(kRwpFolder) != std::string::npos;
  }
  // What an interrupted writer left is mended first, so that no entry goes missing.
  update_.Recover(location.path);
  return reader.Open(update_.ReadablePath(location.path), location.key, options);
}

bool ResourceStore::OpenEntry(int kind, int sub, int number) {
  // Closing first means a failed open leaves no entry open, with open_kind_ at -1, rather than the
  // previous one.
  CloseEntry();
  if (!OpenReader(reader_, kind, sub, number, true)) return false;
  open_kind_ = kind;
  open_sub_ = sub;
  open_number_ = number;
  return true;
}

void ResourceStore::CloseEntry() {
  reader_.Close();
  open_kind_ = -1;
}

bool ResourceStore::ReadEntryLine(int n, bool raw, std::string& line) {
  line.clear();
  if (!reader_.is_open()) return false;
  std::string stored;
  if (!reader_.Line(n, stored)) return false;
  const bool introduction = open_kind_ == resource_kind::kNotes && open_number_ == 0;
  line = raw || introduction ? stored : ConvertNoteLine("||" + stored + "||");
  return true;
}

bool ResourceStore::ReadNoteLine(int n, std::string& line) {
  line.clear();
  if (open_kind_ < 0) return false;
  if (n == 1) reflow_.Reset(IsPreformatted(open_kind_, open_sub_, open_number_));
  std::string raw;
  const bool have = reader_.Line(n, raw);
  // Past the last line the reflow gets a null pointer, its signal to close a paragraph still open.
  return reflow_.Next(
      have ? &raw : nullptr, [this](std::string_view text) { return ConvertNoteLine(text); }, line);
}

std::string ResourceStore::ConvertNoteLine(std::string_view line) {
  std::string s(line);
  int open = 0;
  for (char& c : s) {
    if (c == kProtectedBracket) {
      c = ' ';
    } else if (c == '[') {
      ++open;
    } else if (c == ']') {
      --open;
      if (open != 0) {
        c = kProtectedBracket;  // no "[" to close: text, not markup
        // Back to 0, so that in "a] [b]" the stray bracket, which took the count to -1, does not
        // make the second "]" look unbalanced too.
        open = 0;
      }
    }
  }
  replacements_.ApplyMarkup(s, kNoteLineLimit, versions_.record().code_page);
  for (char& c : s) {
    if (c == kProtectedBracket) c = ']';
  }
  return s;
}

bool ResourceStore::HasNote(int set, int v) {
  if (!refs_.IsValidVerse(v)) return false;
  // Maps are indexed by note number, not verse number: Matthew comes first there.
  return maps_.Bit(NoteMapPath(set), NoteNumber(v));
}

bool ResourceStore::EntryLines(int kind, int sub, int number, std::vector<std::string>& lines) {
  lines.clear();
  EntryReader reader(io_, io_.ui());
  if (!OpenReader(reader, kind, sub, number, true)) return false;
  std::string line;
  for (int n = 1; reader.Line(n, line); ++n) lines.push_back(line);
  return true;
}

}  // namespace versara
