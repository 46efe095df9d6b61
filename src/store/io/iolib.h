// General files of the store: typed handles on one open-file list, line and block
// operations that report success as a flag, and the file utilities.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "platform/ui_services.h"

namespace versara {

// File kinds of VBOpen.
namespace io_kind {
inline constexpr int kTextRead = 0;
inline constexpr int kTextWrite = 1;  // "PRN" prints
inline constexpr int kBinaryRead = 4;
inline constexpr int kBinaryCreate = 5;
inline constexpr int kBinaryUpdate = 6;
inline constexpr int kTextAppend = 8;
}  // namespace io_kind

struct IoFile;  // one open general file; defined in iolib.cpp

class IoLib {
 public:
  IoLib(HostFiles& host, UiServices& ui, PrintSpool& spool);
  ~IoLib();  // closes what is still open
  IoLib(const IoLib&) = delete;
  IoLib& operator=(const IoLib&) = delete;

  // In maintenance mode closing a file that is not on the open-file list is fatal.
  bool maintenance_mode = false;

  bool VBOpen(std::string_view name, int kind, IoFile*& file);
  // The result of the close; for a null handle, the result a failed VBOpen left pending
  // (given once).
  int VBClose(IoFile*& file);
  void CloseAllFiles();
  // Up to 255 characters of one line (CR LF or LF ends it); the rest of a longer line is
  // skipped, and LineWasCut then says so.
  bool VBGetLine(IoFile* file, std::string& line);
  bool LineWasCut(IoFile* file) const;
  // Every line of a text file as VBGetLine gives them; false when VBOpen cannot open it.
  // The lines of the last file read this way are kept with the file's identity, size and
  // times: reading it again while it is unchanged costs one status call. A file changed
  // within text_settle_time before it was read is read afresh each time (file times are
  // coarse: a change in the same tick would go unseen).
  bool ReadTextLines(std::string_view name, std::vector<std::string>& lines);
  std::chrono::nanoseconds text_settle_time = std::chrono::seconds(2);
  // How many times ReadTextLines read a file rather than its kept lines, for tests.
  int text_file_reads() const { return text_file_reads_; }
  bool VBPutLine(IoFile* file, std::string_view line);
  bool VBGetBlock(IoFile* file, void* buffer, int& count);
  uint16_t VBGetWord(IoFile* file);
  bool VBPutBlock(IoFile* file, const void* buffer, uint32_t count);  // count <= 65535
  bool VBPutWord(IoFile* file, uint16_t value);
  // Binary files only: absolute position, and the current one (-1 on error). Their kind
  // checks report operations 7 (seek) and 8 (tell).
  bool VBSeek(IoFile* file, int64_t offset);
  int64_t VBTell(IoFile* file);
  // When ok is false: FatalError "Fatal Error No. " + code, followed by the name of the
  // last file whose opening or writing failed, in parentheses, when there is one.
  void IoFatal(int code, bool ok);
  // The file a failure of an operation outside this layer concerns, for IoFatal to name.
  void NoteFailedFile(std::string_view name) { last_failed_file_ = std::string(name); }
  const std::string& LastFailedFile() const { return last_failed_file_; }
  int OpenFileCount() const;
  // The I/O result of the last operation on a file (0 = success), and its stored name.
  static int LastResult(const IoFile* file);
  static std::string_view Name(const IoFile* file);

  // Utilities.
  // Up to count bytes of an existing file from offset on, as a binary VBOpen, VBSeek,
  // VBGetBlock and VBClose would give them, in three system calls: the number read (0 past
  // the end, or when the read fails), or -1 (with the result VBOpen would leave) when the
  // file cannot be opened.
  int ReadAt(std::string_view name, int64_t offset, void* buffer, int count);
  int64_t FileSizeOf(std::string_view name);
  bool FileExists(std::string_view name);
  bool CopyFileKeepDate(std::string_view source, std::string_view target);
  // With replace, an existing target is deleted first.
  bool RenameFile(std::string_view source, std::string_view target, bool replace = false);
  bool DeleteFile(std::string_view name);
  void DeleteFiles(std::string_view pattern);
  unsigned FileAttributes(std::string_view name);
  bool MakeDirectory(std::string_view path);
  std::string ShortLowerPath(std::string_view path);
  std::string WindowsDirectory();
  std::string SystemDirectory();
  // The next name of the process-wide listing; `first` starts a new listing of the pattern.
  std::string ListFiles(std::string_view pattern, unsigned attributes, bool first);
  std::optional<int64_t> FileDate(std::string_view name);
  bool SetFileDate(std::string_view name, int64_t date);
  static std::unique_ptr<uint8_t[]> GetMemOrNull(size_t size);

  HostFiles& host() { return host_; }
  UiServices& ui() { return ui_; }

 private:
  HostFiles& host_;
  UiServices& ui_;
  PrintSpool& spool_;
  IoFile* head_ = nullptr;
  int pending_result_ = 0;
  std::string last_failed_file_;      // cleared by a successful VBOpen
  std::vector<std::string> listing_;  // the rest of the listing, in reverse order
  struct TextSnapshot {
    std::string host;
    struct stat status {};
    std::vector<std::string> lines;
  };
  std::optional<TextSnapshot> text_snapshot_;  // of ReadTextLines
  int text_file_reads_ = 0;
  // Names of closed entries by address, so that closing a stale handle can be reported by
  // name without touching freed memory.
  std::unordered_map<const IoFile*, std::string> closed_names_;

  void CheckKind(const IoFile* file, bool text, int operation);
  int CloseStreams(IoFile* file);
};

}  // namespace versara
