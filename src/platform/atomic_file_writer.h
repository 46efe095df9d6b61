// Replacing a file so that it is never seen half written: the new content goes into a
// temporary file beside the target, is flushed to the disk and then renamed over the
// target in one step. Until that rename the old file stays as it was; after it the new one
// is complete. A process killed at any moment leaves one or the other (and at most a
// hidden temporary file, which the next writer holding the target's FileLock removes).
//
// Contract:
// - The temporary file is "." + target name + "." + a unique part + ".tmp" in the target's
//   folder (the same file system, so the rename is atomic; the leading dot keeps it out of
//   the store's listings). It is created with O_EXCL, so two writers never share one.
// - The new file gets the permission bits of the file it replaces (new files: 0666 less the
//   umask). A symbolic link at the target is replaced, not followed.
// - On any failure (cannot create, short write, full disk, failed flush, failed rename) the
//   temporary file is removed, the target is untouched, and the status names the step, the
//   file and the cause. Once the rename is done the write has succeeded; the flush of the
//   folder that follows is done as well as the file system allows and not reported.
// - Writers of the same target in several processes must hold its FileLock from reading
//   the old content to Commit, or one of two updates is lost (the last rename wins).
//
// Error convention of this layer: no exceptions; a FileStatus with the errno of the step
// that failed and a message for the user.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace versara {

struct FileStatus {
  int error = 0;        // errno of the step that failed; 0 on success
  std::string message;  // e.g. "cannot write /h/.Bible.Win.1f-2.tmp: No space left on device"
  bool ok() const { return error == 0; }
};

class AtomicFileWriter {
 public:
  // Creates the temporary file beside target; status() tells whether that worked.
  explicit AtomicFileWriter(std::filesystem::path target);
  // Without a successful Commit the temporary file is removed and the target left alone.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Appends bytes to the new content. After a failure the writer keeps its first error and
  // writes nothing more. Returns status().ok().
  bool Write(std::string_view bytes);
  // Flushes the new content, renames it over the target and flushes the folder. Returns
  // the first error of the whole write, or success. A second Commit does nothing.
  FileStatus Commit();

  const FileStatus& status() const { return status_; }
  const std::filesystem::path& target() const { return target_; }

  // Removes the temporary files that killed writers of target left beside it. Only safe
  // while the target's FileLock is held (FileLock calls it when it takes the lock).
  static void RemoveLeftovers(const std::filesystem::path& target);

 private:
  void Fail(int error, std::string_view step, const std::filesystem::path& file);
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool committed_ = false;
  FileStatus status_;
};

// The whole content in one call: AtomicFileWriter, Write, Commit.
FileStatus WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes);

}  // namespace versara
