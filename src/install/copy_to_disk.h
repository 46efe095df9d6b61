// Copying modules from the CD folder to the hard-disk folder, so that the program works
// without the CD: the lexicons, the topic sets, the picture set, one note set or one Bible
// version. A dry run first checks that the files fit on the disk; then the files are copied
// with their dates, and the module's line in Bible.Win is rewritten to name the disk copy
// (marked " ; Moved to Hard Disk"). A copy that fails or is cancelled half-way removes what
// it copied and leaves Bible.Win as it was, so the configuration never names an incomplete
// copy and the disk keeps no orphan half-copy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/store.h"

namespace versara::install {

// The numbered messages of the copy.
namespace copy_message {
inline constexpr int kDialog = 460;      // caption and control texts
inline constexpr int kCopyFailed = 461;  // [source file]
inline constexpr int kNoNoteSet = 956;
inline constexpr int kNoteSetFailed = 957;
inline constexpr int kNoVersion = 958;
inline constexpr int kVersionFailed = 959;
inline constexpr int kNoLexicons = 960;
inline constexpr int kHebrewFailed = 961;
inline constexpr int kNoTopics = 962;
inline constexpr int kTopicsFailed = 963;
inline constexpr int kNoMap = 983;  // [map file]
inline constexpr int kNoPictures = 984;
inline constexpr int kPicturesFailed = 985;
inline constexpr int kNoRoom = 992;
}  // namespace copy_message

inline constexpr char kMovedComment[] = " ; Moved to Hard Disk";
inline constexpr int kMaxCdEntries = 101;

struct CdVersion {
  std::string folder;   // lower case, the version's folder on the CD
  std::string display;  // the names part, or the folder (at most 16 characters)
};

// What the CD folder offers, from the lines of Bible.Win that name it.
struct CdOffer {
  bool lexicons = false;
  bool topics = false;
  bool pictures = false;
  std::vector<std::string> note_sets;  // names, lower case
  std::vector<CdVersion> versions;
  bool Empty() const {
    return !lexicons && !topics && !pictures && note_sets.empty() && versions.empty();
  }
};

// A configuration line found by keyword and name: among lines (lower case, cut before ";"
// and "["), the first that contains the keyword and whose value (the first word after the
// keyword, without its quotes) followed by "|" contains "\" + name + "|"; with an empty
// name, the first line with the keyword.
struct ConfigLine {
  bool found = false;
  std::string value;  // lower case
  size_t index = 0;   // in lines
};
ConfigLine FindConfigLine(const std::vector<std::string>& lines, std::string_view keyword,
                          std::string_view name);

struct CopyOutcome {
  bool copied = false;  // every file copied and Bible.Win rewritten
  bool cancelled = false;
  int files = 0;         // files copied (and kept)
  std::string failure;   // why not, when it was not cancelled
  std::string new_line;  // the line that now names the disk copy
};

class CopyToDisk {
 public:
  explicit CopyToDisk(Store& store);

  // Reads HD's Bible.Win: the modules configured on the CD folder. Empty without a CD.
  CdOffer Offer();

  // Bytes free on the disk of a DOS folder (-1 unknown); the host's by default.
  std::function<int64_t(std::string_view folder)> free_space;
  // During the dry run: the bytes that would be left.
  std::function<void(int64_t bytes)> dry_run_left;
  // Before each copied file: the free bytes of the disk, and the target folder + "\" + name.
  std::function<void(int64_t free_bytes, std::string_view target)> file_begun;
  // After each file and dry-run step: processes pending input; true stops the copy.
  std::function<bool()> yield;

  CopyOutcome CopyLexicons();
  CopyOutcome CopyTopics();  // "topics", then "3topics" and "4topics" where configured
  CopyOutcome CopyPictures();
  CopyOutcome CopyNoteSet(std::string_view name);
  CopyOutcome CopyVersion(std::string_view folder);

 private:
  struct Copied;
  bool DryRun(const std::vector<std::string>& folders, CopyOutcome& outcome);
  bool CopyFolders(const std::string& source, const std::vector<std::string>& folders,
                   Copied& copied, CopyOutcome& outcome);
  bool CopyOneFile(const std::string& from, const std::string& to, Copied& copied,
                   CopyOutcome& outcome);
  bool CopyNumbered(const std::string& source, int last, int step, std::string_view name,
                    Copied& copied, CopyOutcome& outcome);
  bool ReplaceLine(std::string_view keyword, std::string_view name, std::string line,
                   CopyOutcome& outcome);
  void RollBack(Copied& copied, CopyOutcome& outcome);
  bool Fail(CopyOutcome& outcome, int message, std::string_view extra, std::string why);
  std::vector<std::string> Lines();

  Store& store_;
  bool cancel_ = false;
};

}  // namespace versara::install
