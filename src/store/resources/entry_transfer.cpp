// An entry out to its working text file and back into its resource file.
#include "store/core/text.h"
#include "store/resources/resource_store.h"

namespace versara {

namespace {

// A stored line holds at most this many characters; a working line needs one more for the
// leading space.
constexpr size_t kStoredLineMax = 255;

bool HasTextBesidesSpaces(std::string_view line, size_t from) {
  return line.find_first_not_of(' ', from) != std::string_view::npos;
}

// A line that does not begin with a space ends the text of the entry before it (it is the
// next entry's header, or a stray line that is kept as it stands).
bool EndsEntry(std::string_view line) {
  return !line.empty() && line[0] != ' ';
}

// Reads the next line of the resource file: 1 a line, 0 the end, -1 a line that cannot be
// read whole (a read error or a line longer than a stored line may be).
int NextResourceLine(IoLib& io, IoFile* in, std::string& line) {
  line.clear();
  if (in == nullptr) return 0;
  if (!io.VBGetLine(in, line)) return IoLib::LastResult(in) != 0 ? -1 : 0;
  return io.LineWasCut(in) ? -1 : 1;
}

}  // namespace

int ResourceStore::ExportEntry(int kind, int sub, int number, bool append) {
  using namespace export_result;
  if (!ResourceValid(kind, sub, number)) return kInvalid;
  const std::string working = WorkingFilePath(kind, sub, number);
  if (working.empty()) return kInvalid;
  // The stored text goes out as it stands, so that an export and an import give it back.
  EntryReader reader(io_, io_.ui());
  if (!OpenReader(reader, kind, sub, number, false)) return kNoEntry;
  IoFile* out = nullptr;
  if (!io_.VBOpen(working, append ? io_kind::kTextAppend : io_kind::kTextWrite, out))
    return kNoWorkingFile;
  bool ok = true;
  std::string line;
  for (int n = 1; ok && reader.Line(n, line); ++n) ok = file_ops.put_line(out, line.substr(1));
  reader.Close();
  ok = io_.VBClose(out) == 0 && ok;
  return ok ? kDone : kWriteFailed;
}

int ResourceStore::WriteWorkingLines(IoFile* work, IoFile* out, bool& has_text) {
  std::string line;
  while (io_.VBGetLine(work, line)) {
    // A line the stored form cannot hold whole is refused rather than cut.
    if (io_.LineWasCut(work) || line.size() >= kStoredLineMax) return import_result::kLineFailed;
    const bool blank = !HasTextBesidesSpaces(line, 0);
    if (!blank) has_text = true;
    if (!file_ops.put_line(out, blank ? std::string() : " " + line))
      return import_result::kLineFailed;
  }
  return IoLib::LastResult(work) != 0 ? import_result::kLineFailed : 0;
}

bool ResourceStore::RecoverInterruptedReplace(const std::string& path) {
  const std::string backup = path + ".%%%";
  if (!io_.FileExists(backup)) return true;
  // Stopped between its two renames: the ".%%%" file is the resource file.
  if (!io_.FileExists(path)) return file_ops.rename(backup, path);
  // Stopped before deleting the old file: the resource file is the newer one.
  return io_.DeleteFile(backup);
}

int ResourceStore::ReplaceResourceFile(const std::string& path, const std::string& temporary) {
  const std::string backup = path + ".%%%";
  const bool moved = file_ops.rename(path, backup);
  if (!moved && io_.FileExists(path)) {
    io_.DeleteFile(temporary);
    return import_result::kNotReplaced;
  }
  if (file_ops.rename(temporary, path)) {
    if (moved) io_.DeleteFile(backup);
    return import_result::kDone;
  }
  // The old file goes back; should that fail too, the next import finds it as ".%%%".
  if (moved) file_ops.rename(backup, path);
  io_.DeleteFile(temporary);
  return import_result::kNotReplaced;
}

int ResourceStore::ImportEntry(int kind, int sub, int number, bool append) {
  using namespace import_result;
  if (!ResourceValid(kind, sub, number)) return kInvalid;
  const ResourceLocation location = ResourceFile(kind, sub, number);
  const std::string working = WorkingFilePath(kind, sub, number);
  if (location.path.empty() || working.empty()) return kInvalid;
  const bool notes = kind == resource_kind::kNotes;
  const std::string& path = location.path;

  IoFile* work = nullptr;
  if (!io_.VBOpen(working, io_kind::kTextRead, work)) return kDone;
  if (reader_.is_open() && text::Lower(reader_.path()) == text::Lower(path)) CloseEntry();
  if (!RecoverInterruptedReplace(path)) {
    io_.VBClose(work);
    return kNotReplaced;
  }
  // A new range of numbers may need its folder.
  const size_t folder_end = path.rfind('\\');
  if (folder_end != std::string::npos && !io_.host().IsDirectory(path.substr(0, folder_end)))
    io_.MakeDirectory(path.substr(0, folder_end));

  // A resource file that is there but cannot be read must not be taken for an empty one.
  IoFile* in = nullptr;
  if (io_.FileExists(path) && !io_.VBOpen(path, io_kind::kTextRead, in)) {
    io_.VBClose(work);
    return kCopyFailed;
  }
  const std::string temporary = path + ".$$$";
  IoFile* out = nullptr;
  if (!io_.VBOpen(temporary, io_kind::kTextWrite, out)) {
    io_.VBClose(in);
    io_.VBClose(work);
    return kNoTemporary;
  }

  const std::string header = notes ? location.key + "-" + location.note_ref : location.key;
  bool has_text = false;
  bool written = false;
  int result = kDone;
  std::string line;
  int got = NextResourceLine(io_, in, line);
  // Writes the entry: its header, then (append) its old text lines, then the working lines.
  // The old lines are read from the resource file, which is left at the next header.
  auto write_entry = [&](bool replacing) {
    if (!file_ops.put_line(out, header)) return kHeaderFailed;
    if (replacing) {
      while ((got = NextResourceLine(io_, in, line)) == 1 && !EndsEntry(line)) {
        if (!append) continue;
        if (HasTextBesidesSpaces(line, 1)) has_text = true;
        if (!file_ops.put_line(out, line)) return kCopyFailed;
      }
      if (got < 0) return kCopyFailed;
    }
    written = true;
    return WriteWorkingLines(work, out, has_text);
  };

  while (result == kDone && got >= 0) {
    if (got == 0) {
      if (!written) result = write_entry(false);
      break;
    }
    if (written) {
      // Everything after the entry is copied as it stands.
      result = file_ops.put_line(out, line) ? kDone : kCopyFailed;
      got = NextResourceLine(io_, in, line);
      continue;
    }
    const std::string line_key = line.substr(0, 5);
    if (line_key < location.key) {
      // An earlier entry: its header and text lines up to the next header.
      if (!file_ops.put_line(out, line)) result = kCopyFailed;
      while (result == kDone && (got = NextResourceLine(io_, in, line)) == 1 && !EndsEntry(line)) {
        if (!file_ops.put_line(out, line)) result = kCopyFailed;
      }
      continue;
    }
    result = write_entry(line_key == location.key);
  }
  if (result == kDone && got < 0) result = kCopyFailed;
  io_.VBClose(in);
  io_.VBClose(work);
  if (io_.VBClose(out) != 0 && result == kDone) result = kCopyFailed;
  if (result != kDone) {
    io_.DeleteFile(temporary);
    return result;
  }

  result = ReplaceResourceFile(path, temporary);
  if (result != kDone) return result;
  if (notes && !maps_.SetBit(NoteMapPath(sub), location.entry, has_text)) return kMapFailed;
  io_.DeleteFile(working);
  return kDone;
}

}  // namespace versara
