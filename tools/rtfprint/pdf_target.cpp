/*
 * Keeps a print job's output apart from its target until the job has succeeded. Prepare chooses
 * the path to write, the caller fills it, and Commit checks and renames it. The flag temporary_
 * links the steps: while it is set, the destructor deletes the file at path_, so only a successful
 * rename may clear it.
 */
#include "pdf_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace rtfprint {

namespace {

std::string Reason() {
  return std::strerror(errno);
}

// The mode a new file gets from the umask, or the mode of the file it replaces.
mode_t ModeFor(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  // The umask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A PDF file ends with its end-of-file marker, maybe followed by a line end.
bool EndsLikeAPdf(int fd) {
  char tail[16] = {};
  const off_t size = ::lseek(fd, 0, SEEK_END);
  // Shorter than the marker itself; a failed lseek, -1, ends here too.
  if (size < 5) return false;
  const off_t from = size > off_t(sizeof tail) ? size - off_t(sizeof tail) : 0;
  const ssize_t n = ::pread(fd, tail, size_t(size - from), from);
  if (n <= 0) return false;
  std::string_view text(tail, size_t(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return text.ends_with("%%EOF");
}

}  // namespace

PdfTarget::~PdfTarget() {
  if (temporary_) ::unlink(path_.c_str());
}

std::optional<std::string> PdfTarget::Prepare() {
  namespace fs = std::filesystem;
  std::error_code error;
  // Does not follow links, so a link counts as not regular.
  const fs::file_status status = fs::symlink_status(target_, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    if (fs::is_directory(status)) return "cannot write " + target_ + ": it is a folder";
    path_ = target_;
    return std::nullopt;
  }
  const fs::path target(target_);
  // Made in the target's own folder, because rename cannot cross file systems.
  std::string pattern =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return "cannot write " + target_ + ": " + Reason();
  ::fchmod(fd, ModeFor(target_));
  ::close(fd);
  path_ = pattern;
  temporary_ = true;
  return std::nullopt;
}

std::optional<std::string> PdfTarget::Commit() {
  if (!temporary_) return std::nullopt;
  const int fd = ::open(path_.c_str(), O_RDONLY);
  if (fd < 0) return "cannot write " + target_ + ": " + Reason();
  std::optional<std::string> failure;
  if (!EndsLikeAPdf(fd)) {
    failure = "cannot write " + target_ + ": the file was not written completely (disk full?)";
  } else if (::fsync(fd) != 0) {
    failure = "cannot write " + target_ + ": " + Reason();
  }
  ::close(fd);
  if (failure) return failure;
  if (::rename(path_.c_str(), target_.c_str()) != 0)
    return "cannot write " + target_ + ": " + Reason();
  temporary_ = false;
  return std::nullopt;
}

}  // namespace rtfprint
