/*
 * Lets an import into an entry file be completed after an interruption. WriteRecord leaves a
 * record beside the file with the size and checksum of the new content and the steps still to do;
 * Finish sets the map bit, deletes the working file and removes the record. Recover judges from
 * the files on disk how far an earlier run got, and completes or drops it under the file lock. The
 * record has to be written before the entry file is replaced, because recovery takes a file that
 * does not match its record for the old one.
 */
#include "store/resources/entry_file_update.h"

#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/file_lock.h"
#include "store/core/text.h"

namespace versara {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kChecksumPrime = 1099511628211ULL;
constexpr size_t kWriteBlock = 65536;
constexpr std::string_view kBackupSuffix = ".%%%";
constexpr std::string_view kRecordSuffix = ".import";
constexpr std::string_view kRecordTag = "versara-import 1";
constexpr std::string_view kRecordEnd = "end";

std::optional<std::string> ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // An empty file sets the failure state of bytes, not of in, so it comes back as an empty string
  // and not as nullopt.
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

std::optional<PendingImport> ParseRecord(const std::string& text) {
  std::istringstream in(text);
  std::string tag, sizes, entry, map, working, identity, end;
  // Same line order as in WriteRecord. The end line shows that the record is whole; one that
  // breaks off earlier counts as none.
  if (!std::getline(in, tag) || tag != kRecordTag || !std::getline(in, sizes) ||
      !std::getline(in, entry) || !std::getline(in, map) || !std::getline(in, working) ||
      !std::getline(in, identity) || !std::getline(in, end) || end != kRecordEnd)
    return std::nullopt;
  PendingImport p;
  int bit = 0;
  long long device = 0, inode = 0;
  std::istringstream s(sizes), e(entry), i(identity);
  // std::hex stays in force on its stream, so the decimal size is read before it and the other
  // numbers come from streams of their own.
  if (!(s >> p.size >> std::hex >> p.checksum) || !(e >> p.entry >> bit) ||
      !(i >> device >> inode >> p.working_identity.size >> p.working_identity.modified_ns))
    return std::nullopt;
  p.bit = bit != 0;
  p.map = map;
  p.working = working;
  p.working_identity.device = dev_t(device);
  p.working_identity.inode = ino_t(inode);
  return p;
}

}  // namespace

// The running value is passed in and returned, so bytes fed in pieces give the same sum as in one
// go; PutLine relies on this.
uint64_t ChecksumOf(std::string_view bytes, uint64_t checksum) {
  for (unsigned char c : bytes) checksum = (checksum ^ c) * kChecksumPrime;
  return checksum;
}

std::optional<FileIdentity> IdentityOf(const fs::path& file) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino, int64_t(st.st_size),
                      int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool EntryFileWriter::PutLine(std::string_view line) {
  const size_t from = buffer_.size();
  buffer_.append(line).append("\r\n");
  // Only the bytes from this offset on are new; earlier lines in the buffer are already counted in
  // size_ and checksum_.
  const std::string_view added = std::string_view(buffer_).substr(from);
  size_ += added.size();
  checksum_ = ChecksumOf(added, checksum_);
  return buffer_.size() < kWriteBlock ? ok() : Flush();
}

bool EntryFileWriter::Flush() {
  const bool written = writer_.Write(buffer_);
  buffer_.clear();
  return written;
}

FileStatus EntryFileWriter::Commit() {
  // The last lines may still be in the buffer and would otherwise be missing from the file.
  Flush();
  return writer_.Commit();
}

fs::path EntryFileUpdate::RecordPath(const fs::path& entry_file) {
  // Lower case gives one record name whichever way the caller writes the file: "NOTES.DAT" has
  // ".notes.dat.import".
  return entry_file.parent_path() /
         ("." + text::Lower(entry_file.filename().string()) + std::string(kRecordSuffix));
}

bool EntryFileUpdate::WriteRecord(const fs::path& entry_file, const PendingImport& p) {
  std::ostringstream out;
  out << kRecordTag << "\n"
      << p.size << " " << std::hex << p.checksum << std::dec << "\n"
      << p.entry << " " << (p.bit ? 1 : 0) << "\n"
      << p.map << "\n"
      << p.working << "\n"
      << (long long)p.working_identity.device << " " << (long long)p.working_identity.inode << " "
      << p.working_identity.size << " " << p.working_identity.modified_ns << "\n"
      << kRecordEnd << "\n";
  return WriteFileReplacing(RecordPath(entry_file), out.str()).ok();
}

void EntryFileUpdate::RemoveRecord(const fs::path& entry_file) {
  const fs::path record = RecordPath(entry_file);
  std::error_code ec;
  fs::remove(record, ec);
  AtomicFileWriter::RemoveLeftovers(record);
}

bool EntryFileUpdate::Finish(const fs::path& entry_file, const PendingImport& p) {
  // An empty map path means that there is no bit to set, which counts as done.
  const bool mapped = p.map.empty() || maps_.SetBit(p.map, p.entry, p.bit);
  // A map that is there but cannot be written now (a full disk) is tried again by the next
  // reader or importer; the record stays for it. A map that is gone has no bit to set.
  if (!mapped && io_.FileExists(p.map)) return false;
  if (mapped) {
    // A working file written again since the import read it holds text not yet imported.
    const std::optional<fs::path> working = io_.host().ToHost(p.working);
    if (working && IdentityOf(*working) == p.working_identity) io_.DeleteFile(p.working);
  }
  RemoveRecord(entry_file);
  // False here means that the map is gone: the working file was kept, though the record is
  // removed.
  return mapped;
}

void EntryFileUpdate::RecoverRecord(const fs::path& entry_file) {
  const std::optional<std::string> record = ReadWhole(RecordPath(entry_file));
  const std::optional<PendingImport> pending = record ? ParseRecord(*record) : std::nullopt;
  const std::optional<std::string> content = ReadWhole(entry_file);
  // The file matches its record only when the new content is in place. A missing or incomplete
  // record takes the other branch.
  if (pending && content && content->size() == pending->size &&
      ChecksumOf(*content) == pending->checksum) {
    Finish(entry_file, *pending);
  } else {
    // The rename never happened: the old file stands and the working file is kept.
    RemoveRecord(entry_file);
  }
}

bool EntryFileUpdate::Recover(std::string_view path) {
  const std::optional<fs::path> host = io_.host().ToHost(path);
  if (!host) return true;
  const std::string backup = std::string(path) + std::string(kBackupSuffix);
  std::error_code ec;
  // With neither trace on disk there is nothing to recover, and the lock is not taken.
  if (!io_.FileExists(backup) && !fs::exists(RecordPath(*host), ec)) return true;
  FileLock lock(*host);
  if (!lock.held()) return false;
  bool ok = true;
  // Asked again under the lock, since another process may have finished the recovery in the
  // meantime.
  if (io_.FileExists(backup)) {
    // Stopped between its two renames, the ".%%%" file is the entry file; stopped after
    // them, it is the old one.
    ok = io_.FileExists(path) ? io_.DeleteFile(backup) : io_.RenameFile(backup, path);
  }
  // Comes after the backup step, which may first have to put back the entry file that the record
  // is compared with.
  if (fs::exists(RecordPath(*host), ec)) RecoverRecord(*host);
  return ok;
}

void EntryFileUpdate::RecoverFolder(std::string_view folder) {
  const std::optional<fs::path> host = io_.host().ToHost(folder);
  if (!host) return;
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(*host, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = text::Lower(it->path().filename().string());
    if (name.size() > kBackupSuffix.size() && name.ends_with(kBackupSuffix)) {
      names.insert(name.substr(0, name.size() - kBackupSuffix.size()));
    } else if (name.size() > 1 + kRecordSuffix.size() && name[0] == '.' &&
               name.ends_with(kRecordSuffix)) {
      // "notes.dat.%%%" and ".notes.dat.import" both give "notes.dat", and the set keeps it once.
      names.insert(name.substr(1, name.size() - 1 - kRecordSuffix.size()));
    }
  }
  // Done after the scan, because recovery renames and deletes files in the folder being listed.
  for (const std::string& name : names) Recover(text::WithBackslash(folder) + name);
}

std::string EntryFileUpdate::ReadablePath(std::string_view path) {
  const std::string backup = std::string(path) + std::string(kBackupSuffix);
  // Between the two renames only the backup exists, so readers are sent to it; if neither file
  // exists, the original path is returned.
  if (io_.FileExists(path) || !io_.FileExists(backup)) return std::string(path);
  return backup;
}

}  // namespace versara
