// Typed file handles on the open-file list: opening, closing, and the line and block
// operations. The file utilities are in file_utils.cpp.
#include "store/io/iolib.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "store/core/fatal_error.h"
#include "store/core/text.h"

namespace versara {

namespace {

constexpr size_t kTextBufferSize = 4096;
constexpr size_t kMaxLine = 255;
constexpr uint32_t kMaxBlock = 65535;

// I/O results, numbered as the DOS run-time library numbers them.
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kReadFault = 100;
constexpr int kWriteFault = 101;
constexpr int kNotOpenForInput = 104;
constexpr int kNotOpenForOutput = 105;
constexpr int kDeviceWriteFault = 160;

int ResultOf(int err, int fallback) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
      return kAccessDenied;
    default:
      return fallback;
  }
}

bool IsDirectoryFd(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

struct IoFile {
  IoFile* next = nullptr;
  std::FILE* text = nullptr;  // text kinds, buffered through `buffer`
  int fd = -1;                // binary kinds, unbuffered
  bool printer = false;       // kind 1 "PRN": the job collects in `printed`
  std::string printed;
  int last_result = 0;
  bool is_text = true;
  bool readable = false;  // text kinds: opened for reading
  std::string name;
  int carry = -1;         // a byte VBGetLine read ahead and gave back
  bool line_cut = false;  // the last line read was longer than 255 characters
  char buffer[kTextBufferSize];
};

namespace {

int OpenText(IoFile& f, const std::filesystem::path& host, int kind) {
  const char* mode = kind == io_kind::kTextRead ? "rb" : kind == io_kind::kTextWrite ? "wb" : "ab";
  f.readable = kind == io_kind::kTextRead;
  errno = 0;
  f.text = std::fopen(host.c_str(), mode);
  if (!f.text) return ResultOf(errno, kAccessDenied);
  if (IsDirectoryFd(fileno(f.text))) {
    std::fclose(f.text);
    f.text = nullptr;
    return kAccessDenied;
  }
  std::setvbuf(f.text, f.buffer, _IOFBF, sizeof f.buffer);
  return 0;
}

int OpenBinary(IoFile& f, const std::filesystem::path& host, int kind) {
  int flags = kind == io_kind::kBinaryRead     ? O_RDONLY
              : kind == io_kind::kBinaryCreate ? O_RDWR | O_CREAT | O_TRUNC
                                               : O_RDWR;
  errno = 0;
  f.fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
  if (f.fd < 0) return ResultOf(errno, kAccessDenied);
  if (IsDirectoryFd(f.fd)) {
    ::close(f.fd);
    f.fd = -1;
    return kAccessDenied;
  }
  return 0;
}

}  // namespace

IoLib::IoLib(HostFiles& host, UiServices& ui, PrintSpool& spool)
    : host_(host), ui_(ui), spool_(spool) {}

IoLib::~IoLib() {
  CloseAllFiles();
}

int IoLib::LastResult(const IoFile* file) {
  return file ? file->last_result : 0;
}

std::string_view IoLib::Name(const IoFile* file) {
  return file ? std::string_view(file->name) : std::string_view();
}

bool IoLib::VBOpen(std::string_view name, int kind, IoFile*& file) {
  file = nullptr;
  pending_result_ = 0;
  std::unique_ptr<IoFile> f(new (std::nothrow) IoFile);
  if (!f) return false;
  f->name = ShortLowerPath(name);
  std::memset(f->buffer, 127, sizeof f->buffer);

  const bool valid = kind == io_kind::kTextRead || kind == io_kind::kTextWrite ||
                     kind == io_kind::kBinaryRead || kind == io_kind::kBinaryCreate ||
                     kind == io_kind::kBinaryUpdate || kind == io_kind::kTextAppend;
  if (!valid) FatalError(ui_, "Invalid I/O Type " + text::Cut(f->name, 81));

  // The file is opened under the name as given, not the stored (lower-case, cut) one: the
  // caller's spelling names a new file, and a cut name could be a different file. Sharing
  // modes are left to the host, which has none.
  f->is_text =
      kind == io_kind::kTextRead || kind == io_kind::kTextWrite || kind == io_kind::kTextAppend;
  int result = 0;
  if (kind == io_kind::kTextWrite && text::IEquals(name, "PRN")) {
    // Plain text goes to the spool as it stands: the printer font of the display settings
    // has no meaning for a text job, so it is not applied here.
    f->printer = true;
  } else if (auto host = host_.ToHost(name); !host) {
    result = kPathNotFound;
  } else if (f->is_text) {
    result = OpenText(*f, *host, kind);
  } else {
    result = OpenBinary(*f, *host, kind);
  }

  f->last_result = result;
  if (result != 0) {
    pending_result_ = result;
    last_failed_file_ = std::string(name);
    return false;
  }
  last_failed_file_.clear();
  file = f.release();
  closed_names_.erase(file);
  file->next = head_;
  head_ = file;
  return true;
}

int IoLib::ReadAt(std::string_view name, int64_t offset, void* buffer, int count) {
  pending_result_ = 0;
  int result = kPathNotFound;
  ssize_t got = -1;
  if (auto host = host_.ToHost(name)) {
    errno = 0;
    const int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
    result = fd < 0 ? ResultOf(errno, kAccessDenied) : 0;
    if (fd >= 0) {
      do {
        got = ::pread(fd, buffer, size_t(std::max(count, 0)), off_t(offset));
      } while (got < 0 && errno == EINTR);
      // A folder opens for reading but cannot be read; VBOpen refuses it. Another failed
      // read gives no bytes, as VBGetBlock does.
      if (got < 0 && errno == EISDIR) result = kAccessDenied;
      got = std::max<ssize_t>(got, 0);
      ::close(fd);
    }
  }
  if (result != 0) {
    pending_result_ = result;
    last_failed_file_ = std::string(name);
    return -1;
  }
  last_failed_file_.clear();
  return int(got);
}

int IoLib::CloseStreams(IoFile* f) {
  int result = 0;
  if (f->printer) {
    if (!spool_.Submit(f->printed)) result = kDeviceWriteFault;
  } else if (f->is_text) {
    if (f->text && std::fclose(f->text) != 0) result = kWriteFault;
    f->text = nullptr;
  } else {
    if (f->fd >= 0 && ::close(f->fd) != 0) result = kWriteFault;
    f->fd = -1;
  }
  return result;
}

int IoLib::VBClose(IoFile*& file) {
  if (!file) {
    int r = pending_result_;
    pending_result_ = 0;
    return r;
  }
  // The handle is looked for on the list before it is touched: one that is not there may
  // point to freed memory.
  IoFile** link = &head_;
  while (*link && *link != file) link = &(*link)->next;
  if (!*link) {
    if (maintenance_mode) {
      auto known = closed_names_.find(file);
      std::string name = known != closed_names_.end() ? known->second : std::string();
      file = nullptr;
      FatalError(ui_, "Invalid FP Pointer in VBClose " + name);
    }
    file = nullptr;
    return 0;
  }
  *link = file->next;
  int result = CloseStreams(file);
  if (result != 0) last_failed_file_ = file->name;
  closed_names_[file] = file->name;
  delete file;
  file = nullptr;
  pending_result_ = 0;
  return result;
}

void IoLib::CloseAllFiles() {
  while (head_) {
    IoFile* f = head_;
    VBClose(f);
  }
}

int IoLib::OpenFileCount() const {
  int n = 0;
  for (IoFile* f = head_; f; f = f->next) ++n;
  return n;
}

void IoLib::CheckKind(const IoFile* file, bool text, int operation) {
  if (file->is_text != text)
    FatalError(ui_, "IoLib-1 Mixed fileType <" + file->name + "> " + std::to_string(operation));
}

void IoLib::IoFatal(int code, bool ok) {
  if (ok) return;
  std::string message = "Fatal Error No. " + std::to_string(code);
  if (!last_failed_file_.empty()) message += " (" + last_failed_file_ + ")";
  FatalError(ui_, message);
}

namespace {

int NextByte(IoFile* f) {
  if (f->carry >= 0) {
    int c = f->carry;
    f->carry = -1;
    return c;
  }
  // The files are used by the one thread of the program: no stream locking per byte.
  return getc_unlocked(f->text);
}

// After a line has filled its 255 characters the rest of it, up to and including its line
// end, is skipped. Returns whether anything but the line end was skipped.
bool SkipRestOfLine(IoFile* f) {
  bool skipped = false;
  for (int c = NextByte(f); c != EOF && c != '\n'; c = NextByte(f)) {
    if (c == '\r') {
      int d = NextByte(f);
      if (d == '\n' || d == EOF) break;
      c = d;
    }
    skipped = true;
  }
  return skipped;
}

}  // namespace

// A line longer than 255 characters is cut: its first 255 characters come back and the rest
// of that line is skipped; LineWasCut tells the caller, which may warn about it.
bool IoLib::VBGetLine(IoFile* file, std::string& line) {
  line.clear();
  if (!file) return false;
  CheckKind(file, true, 1);
  pending_result_ = 0;
  if (!file->readable) {
    file->last_result = kNotOpenForInput;
    return false;
  }
  file->last_result = 0;
  file->line_cut = false;
  int c = NextByte(file);
  if (c == EOF) {
    if (std::ferror(file->text)) file->last_result = kReadFault;
    return false;
  }
  for (; c != EOF && c != '\n'; c = NextByte(file)) {
    if (c == '\r') {
      int d = NextByte(file);
      if (d == '\n') break;
      if (d != EOF) file->carry = d;  // a lone CR is part of the line
    }
    line.push_back(char(c));
    if (line.size() == kMaxLine) {
      file->line_cut = SkipRestOfLine(file);
      break;
    }
  }
  if (std::ferror(file->text)) {
    file->last_result = kReadFault;
    return false;
  }
  return true;
}

bool IoLib::LineWasCut(IoFile* file) const {
  return file != nullptr && file->line_cut;
}

namespace {

int64_t Nanoseconds(const timespec& t) {
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         Nanoseconds(a.st_mtim) == Nanoseconds(b.st_mtim) &&
         Nanoseconds(a.st_ctim) == Nanoseconds(b.st_ctim);
}

// Whether a file of this status may be kept: one changed shortly before it is read could
// change again within the same tick of the file clock, unseen.
bool SettledAt(const struct stat& st, const timespec& now, std::chrono::nanoseconds settle) {
  const int64_t changed = std::max(Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim));
  return Nanoseconds(now) - changed >= settle.count();
}

}  // namespace

bool IoLib::ReadTextLines(std::string_view name, std::vector<std::string>& lines) {
  lines.clear();
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  struct stat st;
  bool found = false;
  const auto host = host_.Locate(name, st, found);
  const bool regular = host && found && S_ISREG(st.st_mode);
  if (regular && text_snapshot_ && text_snapshot_->host == host->native() &&
      SameFile(text_snapshot_->status, st)) {
    // As a successful VBOpen leaves them.
    pending_result_ = 0;
    last_failed_file_.clear();
    lines = text_snapshot_->lines;
    return true;
  }
  IoFile* file = nullptr;
  if (!VBOpen(name, io_kind::kTextRead, file)) return false;
  ++text_file_reads_;
  std::string line;
  while (VBGetLine(file, line)) lines.push_back(line);
  VBClose(file);
  if (regular && SettledAt(st, now, text_settle_time))
    text_snapshot_ = TextSnapshot{host->native(), st, lines};
  else
    text_snapshot_.reset();
  return true;
}

bool IoLib::VBPutLine(IoFile* file, std::string_view line) {
  if (!file) return true;
  CheckKind(file, true, 2);
  pending_result_ = 0;
  const bool form_feed = line == "\f";
  if (file->printer) {
    file->printed.append(line);
    if (!form_feed) file->printed.append("\r\n");
    file->last_result = 0;
    return true;
  }
  if (file->readable) {
    file->last_result = kNotOpenForOutput;
    return false;
  }
  bool ok = std::fwrite(line.data(), 1, line.size(), file->text) == line.size();
  if (form_feed)
    ok = ok && std::fflush(file->text) == 0;
  else
    ok = ok && std::fwrite("\r\n", 1, 2, file->text) == 2;
  file->last_result = ok ? 0 : kWriteFault;
  if (!ok) last_failed_file_ = file->name;
  return ok;
}

bool IoLib::VBGetBlock(IoFile* file, void* buffer, int& count) {
  if (!file) {
    count = 0;
    return false;
  }
  CheckKind(file, false, 3);
  pending_result_ = 0;
  file->last_result = 0;
  if (count <= 0) {
    count = 0;
    return true;
  }
  auto* out = static_cast<uint8_t*>(buffer);
  int got = 0;
  while (got < count) {
    ssize_t n = ::read(file->fd, out + got, size_t(count - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      file->last_result = ResultOf(err, err == EBADF ? kNotOpenForInput : kReadFault);
      count = 0;
      return false;
    }
    if (n == 0) break;
    got += int(n);
  }
  count = got;
  return got > 0;
}

uint16_t IoLib::VBGetWord(IoFile* file) {
  if (!file) return 0;
  CheckKind(file, false, 4);
  uint8_t b[2];
  int count = 2;
  // Checked again by VBGetBlock, which would report it as a block read.
  if (!VBGetBlock(file, b, count) || count != 2) return 0;
  return uint16_t(b[0] | (b[1] << 8));
}

bool IoLib::VBPutBlock(IoFile* file, const void* buffer, uint32_t count) {
  if (!file) return true;
  CheckKind(file, false, 5);
  pending_result_ = 0;
  if (count > kMaxBlock) {
    // The count is a 16-bit quantity; a larger one is refused rather than wrapped around.
    file->last_result = kWriteFault;
    return false;
  }
  const auto* in = static_cast<const uint8_t*>(buffer);
  uint32_t put = 0;
  while (put < count) {
    ssize_t n = ::write(file->fd, in + put, count - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      file->last_result = n < 0 && errno == EBADF ? kNotOpenForOutput : kWriteFault;
      last_failed_file_ = file->name;
      return false;
    }
    put += uint32_t(n);
  }
  file->last_result = 0;
  return true;
}

bool IoLib::VBPutWord(IoFile* file, uint16_t value) {
  if (!file) return true;
  CheckKind(file, false, 6);
  uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
  return VBPutBlock(file, b, 2);
}

bool IoLib::VBSeek(IoFile* file, int64_t offset) {
  if (!file) return false;
  CheckKind(file, false, 7);
  pending_result_ = 0;
  bool ok = offset >= 0 && ::lseek(file->fd, off_t(offset), SEEK_SET) == off_t(offset);
  file->last_result = ok ? 0 : kReadFault;
  return ok;
}

int64_t IoLib::VBTell(IoFile* file) {
  if (!file) return -1;
  CheckKind(file, false, 8);
  off_t at = ::lseek(file->fd, 0, SEEK_CUR);
  return at < 0 ? -1 : int64_t(at);
}

}  // namespace versara
