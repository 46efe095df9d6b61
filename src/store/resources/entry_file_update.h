// Changing an entry file of a resource folder so that no reader finds it missing or half
// written, and so that an import stopped at any point is finished or undone by whoever opens
// the file next.
//
// The protocol, for writers that hold the entry file's FileLock:
// 1. Recover() first: what an interrupted writer left is dealt with.
// 2. The new content goes into an EntryFileWriter (an AtomicFileWriter beside the file).
// 3. A pending-import record is written beside the file: the size and checksum of the new
//    content, the note-map bit it implies, and the working file it came from with the
//    identity that file had when it was read.
// 4. Commit: one rename puts the new file in place (the old one stays until then).
// 5. Finish(): the map bit, the working file deleted (only when it is still the file that
//    was read), the record removed. (A map that cannot be written keeps the record, so that
//    the next Recover() sets the bit.)
// A kill before 4 leaves the old file and a record its content does not match: the record
// is dropped and the working file stays for another import. A kill after 4 leaves a record
// the file matches: the next Recover() does step 5.
//
// Other writers of these files replace them with two renames through path + ".%%%" (the old
// file moved aside); Recover() also mends what such a writer left when stopped between them.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/atomic_file_writer.h"
#include "store/io/iolib.h"
#include "store/resources/note_maps.h"

namespace versara {

// The file a process read, told apart from a file written there since.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t size = 0;
  int64_t modified_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file);

// FNV-1a over the bytes of a file: the checksum of a pending-import record.
inline constexpr uint64_t kChecksumStart = 14695981039346656037ULL;
uint64_t ChecksumOf(std::string_view bytes, uint64_t checksum = kChecksumStart);

// The new content of an entry file, written line by line (CR LF after each) through an
// AtomicFileWriter in blocks, with the size and checksum the pending-import record needs.
class EntryFileWriter {
 public:
  explicit EntryFileWriter(const std::filesystem::path& target) : writer_(target) {}
  bool ok() const { return writer_.status().ok(); }
  bool PutLine(std::string_view line);
  // Writes out what is buffered; false on a failed write.
  bool Flush();
  FileStatus Commit();
  uint64_t size() const { return size_; }
  uint64_t checksum() const { return checksum_; }

 private:
  AtomicFileWriter writer_;
  std::string buffer_;
  uint64_t size_ = 0;
  uint64_t checksum_ = kChecksumStart;
};

// What an import records before its rename.
struct PendingImport {
  uint64_t size = 0;
  uint64_t checksum = 0;
  std::string map;  // the note map (DOS path); empty for kinds without a map
  int entry = 0;
  bool bit = false;
  std::string working;  // DOS path
  FileIdentity working_identity;
};

class EntryFileUpdate {
 public:
  explicit EntryFileUpdate(IoLib& io, NoteMaps& maps) : io_(io), maps_(maps) {}

  // Mends what an interrupted writer left beside the entry file `path` (DOS): a ".%%%" file
  // (moved back when the file is missing, else deleted) and a pending-import record
  // (finished when the file holds the content it names, else dropped). Takes the file's
  // lock only when there is something to mend. False when something could not be mended.
  bool Recover(std::string_view path);
  // Recover() for every entry file of a folder (DOS, with trailing backslash) that has
  // something to mend.
  void RecoverFolder(std::string_view folder);
  // The file to read the entry file `path` from: path, or its ".%%%" file when only that is
  // there (a folder where it could not be moved back, such as a CD).
  std::string ReadablePath(std::string_view path);

  // Step 3: the record beside the entry file (host path). False when it cannot be written.
  bool WriteRecord(const std::filesystem::path& entry_file, const PendingImport& pending);
  // Step 5. Returns false when the note map cannot be updated; the working file is then
  // kept, and so is the record while the map exists, for the next Recover() to try again.
  bool Finish(const std::filesystem::path& entry_file, const PendingImport& pending);
  // Removes the record (after a failed commit), and the temporaries of killed record writes.
  static void RemoveRecord(const std::filesystem::path& entry_file);
  static std::filesystem::path RecordPath(const std::filesystem::path& entry_file);

 private:
  void RecoverRecord(const std::filesystem::path& entry_file);

  IoLib& io_;
  NoteMaps& maps_;
};

}  // namespace versara
