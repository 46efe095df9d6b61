// An entry out to its working text file and back into its resource file.
#include <filesystem>
#include <optional>

#include "platform/file_lock.h"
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

int ResourceStore::WriteWorkingLines(IoFile* work, EntryFileWriter& out, bool& has_text) {
  std::string line;
  while (io_.VBGetLine(work, line)) {
    // A line the stored form cannot hold whole is refused rather than cut.
    if (io_.LineWasCut(work) || line.size() >= kStoredLineMax) return import_result::kLineFailed;
    const bool blank = !HasTextBesidesSpaces(line, 0);
    if (!blank) has_text = true;
    if (!file_ops.store_line(out, blank ? std::string() : " " + line))
      return import_result::kLineFailed;
  }
  return IoLib::LastResult(work) != 0 ? import_result::kLineFailed : 0;
}

// The resource file (in, null when there is none) with the entry's new text in key order.
int ResourceStore::MergeEntry(IoFile* in, IoFile* work, EntryFileWriter& out,
                              const ResourceLocation& location, bool notes, bool append,
                              bool& has_text) {
  using namespace import_result;
  auto put = [&](std::string_view line) { return file_ops.store_line(out, line); };
  const std::string header = notes ? location.key + "-" + location.note_ref : location.key;
  bool written = false;
  int result = kDone;
  std::string line;
  int got = NextResourceLine(io_, in, line);
  // Writes the entry: its header, then (append) its old text lines, then the working lines.
  // The old lines are read from the resource file, which is left at the next header.
  auto write_entry = [&](bool replacing) {
    if (!put(header)) return kHeaderFailed;
    if (replacing) {
      while ((got = NextResourceLine(io_, in, line)) == 1 && !EndsEntry(line)) {
        if (!append) continue;
        if (HasTextBesidesSpaces(line, 1)) has_text = true;
        if (!put(line)) return kCopyFailed;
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
      result = put(line) ? kDone : kCopyFailed;
      got = NextResourceLine(io_, in, line);
      continue;
    }
    const std::string line_key = line.substr(0, 5);
    if (line_key < location.key) {
      // An earlier entry: its header and text lines up to the next header.
      if (!put(line)) result = kCopyFailed;
      while (result == kDone && (got = NextResourceLine(io_, in, line)) == 1 && !EndsEntry(line)) {
        if (!put(line)) result = kCopyFailed;
      }
      continue;
    }
    result = write_entry(line_key == location.key);
  }
  if (result == kDone && got < 0) result = kCopyFailed;
  if (result == kDone && !out.Flush()) result = kCopyFailed;
  return result;
}

int ResourceStore::ImportEntry(int kind, int sub, int number, bool append) {
  using namespace import_result;
  if (!ResourceValid(kind, sub, number)) return kInvalid;
  const ResourceLocation location = ResourceFile(kind, sub, number);
  const std::string working = WorkingFilePath(kind, sub, number);
  if (location.path.empty() || working.empty()) return kInvalid;
  const bool notes = kind == resource_kind::kNotes;
  const std::string& path = location.path;
  const std::optional<std::filesystem::path> host = io_.host().ToHost(path);
  const std::optional<std::filesystem::path> working_host = io_.host().ToHost(working);
  if (!host || !working_host) return kNoTemporary;
  if (!io_.FileExists(working)) return kDone;

  // A new range of numbers may need its folder, which holds the file's lock.
  const size_t folder_end = path.rfind('\\');
  if (folder_end != std::string::npos && !io_.host().IsDirectory(path.substr(0, folder_end)))
    io_.MakeDirectory(path.substr(0, folder_end));
  // From reading the resource file to replacing it, no other importer may write it.
  FileLock lock(*host);
  if (!lock.held()) return kNoTemporary;
  if (reader_.is_open() && text::Lower(reader_.path()).starts_with(text::Lower(path))) CloseEntry();
  if (!update_.Recover(path)) return kNotReplaced;
  // An import before this one whose map bit could not be set yet still cannot set it.
  std::error_code ec;
  if (std::filesystem::exists(EntryFileUpdate::RecordPath(*host), ec)) return kMapFailed;

  // Read under the lock: a working file an importer before this one took is gone.
  const std::optional<FileIdentity> identity = IdentityOf(*working_host);
  IoFile* work = nullptr;
  if (!identity || !io_.VBOpen(working, io_kind::kTextRead, work)) return kDone;
  // A resource file that is there but cannot be read must not be taken for an empty one.
  IoFile* in = nullptr;
  if (io_.FileExists(path) && !io_.VBOpen(path, io_kind::kTextRead, in)) {
    io_.VBClose(work);
    return kCopyFailed;
  }
  EntryFileWriter out(*host);
  if (!out.ok()) {
    io_.VBClose(in);
    io_.VBClose(work);
    return kNoTemporary;
  }
  bool has_text = false;
  const int result = MergeEntry(in, work, out, location, notes, append, has_text);
  io_.VBClose(in);
  io_.VBClose(work);
  if (result != kDone) return result;

  PendingImport pending;
  pending.size = out.size();
  pending.checksum = out.checksum();
  if (notes) pending.map = NoteMapPath(sub);
  pending.entry = location.entry;
  pending.bit = has_text;
  pending.working = working;
  // A working file that changed while it was read is kept: it may hold more than was read.
  if (IdentityOf(*working_host) == identity) pending.working_identity = *identity;
  if (!update_.WriteRecord(*host, pending)) return kNoTemporary;
  if (!file_ops.commit(out).ok()) {
    EntryFileUpdate::RemoveRecord(*host);
    return kNotReplaced;
  }
  return update_.Finish(*host, pending) ? kDone : kMapFailed;
}

}  // namespace versara
