/*
 * Reads the whole source into memory, expands it when it bears the SZDD signature, and then writes
 * either the expansion or the unchanged bytes to the destination. The source is finished with
 * before the destination is opened, so a source that cannot be read leaves the destination
 * untouched. After a failed expansion the destination is still opened, but nothing is written to
 * it and it is then removed.
 */
#include "install/szdd_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace versara::install {
namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

bool ReadAll(int fd, std::vector<uint8_t>& data) {
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.insert(data.end(), buffer, buffer + n);
  }
}

// write may take fewer bytes than asked, so data and count move on by n until nothing is left;
// empty content succeeds without a call.
bool WriteAll(int fd, const uint8_t* data, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, data, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    count -= size_t(n);
  }
  return true;
}

}  // namespace

ExpandFileResult ExpandFile(const std::filesystem::path& source,
                            const std::filesystem::path& destination,
                            const ExpandFileOptions& options, std::string& detail) {
  std::vector<uint8_t> data;
  {
    Descriptor in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0 || !ReadAll(in.fd, data)) {
      // The reason is taken inside this block, before the descriptor's close can change errno.
      detail = std::strerror(errno);
      return ExpandFileResult::kSourceOpenFailed;
    }
  }
  std::vector<uint8_t> expanded;
  // These start on the source itself, with kNotSzdd as the status of a plain copy; only an SZDD
  // source redirects them to the expansion.
  const uint8_t* bytes = data.data();
  size_t count = data.size();
  SzddStatus status = SzddStatus::kNotSzdd;
  if (HasSzddSignature(data)) {
    status = ExpandSzdd(data, expanded);
    bytes = expanded.data();
    count = expanded.size();
  }

  int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
  if (options.exclusive) flags |= O_EXCL | O_NOFOLLOW;
  Descriptor out{::open(destination.c_str(), flags, 0666)};
  if (out.fd < 0) {
    detail = std::strerror(errno);
    return ExpandFileResult::kDestinationOpenFailed;
  }
  bool written = false;
  if (status == SzddStatus::kExpanded || status == SzddStatus::kNotSzdd) {
    written = WriteAll(out.fd, bytes, count);
    if (!written) detail = std::strerror(errno);
    if (written && ::close(out.fd) != 0) {
      written = false;
      detail = std::strerror(errno);
    }
    out.fd = -1;
  } else {
    detail = SzddStatusText(status);
  }
  if (!written) {
    std::error_code ignored;
    std::filesystem::remove(destination, ignored);
    return ExpandFileResult::kCopyFailed;
  }
  return ExpandFileResult::kDone;
}

}  // namespace versara::install
