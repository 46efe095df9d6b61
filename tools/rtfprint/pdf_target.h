// The PDF file of a print job is written beside its target under a temporary name and moved
// over the target only when it is complete and on disk, so that a failed or interrupted job
// (a full disk, a kill) leaves the earlier file as it was. A target that exists and is not a
// regular file (a device, a pipe, a link) is written directly.
#pragma once

#include <optional>
#include <string>

namespace rtfprint {

class PdfTarget {
 public:
  explicit PdfTarget(std::string target) : target_(std::move(target)) {}
  ~PdfTarget();
  PdfTarget(const PdfTarget&) = delete;
  PdfTarget& operator=(const PdfTarget&) = delete;

  // Makes the file to write; an error message when it cannot be made.
  std::optional<std::string> Prepare();
  // The file to write the PDF into.
  const std::string& path() const { return path_; }
  // Checks that the file written is a whole PDF, flushes it and moves it over the target;
  // an error message when any of it fails (the temporary file is then removed).
  std::optional<std::string> Commit();

 private:
  std::string target_;
  std::string path_;
  bool temporary_ = false;
};

}  // namespace rtfprint
