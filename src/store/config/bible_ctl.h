// TBibleCtl: Bible.Win as a list of lines, for the installer and reconfiguration, with the
// facts its special lines record.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_lock.h"
#include "store/io/iolib.h"

namespace versara {

class BibleCtl {
 public:
  explicit BibleCtl(IoLib& io);

  // Reads directory + "Bible.Win" line by line through InsertLine and takes the CD and home
  // paths, the revision, the language and the fonts from its special lines. A file without
  // a language or with a revision below "703" is discarded: the lines are cleared, the
  // fields reset and, when allow_delete is on, the file deleted (discard_reason says why).
  void Load(std::string_view directory);
  // Replaces directory + "Bible.Win" by the lines (CR LF after each), under the file's
  // lock, in one rename (see WriteLines). For a change to the file as it is now, use Update:
  // Save writes what this object holds, whatever another process wrote since it was read.
  bool Save(std::string_view directory);
  // A read-modify-write of directory + "Bible.Win" that never loses another process's
  // change: under the file's lock, Load, then `change`; when it returns true, Save. The
  // lock is held from the reading to the replacement. Returns whether the file was saved
  // (false when change declined, with an empty save_error, or when the save failed).
  bool Update(std::string_view directory, const std::function<bool(BibleCtl&)>& change);
  // The lock that serialises the writers of directory + "Bible.Win", for a change of
  // several steps (Update and Save inside it share it rather than wait for it).
  FileLock Lock(std::string_view directory);
  // Version lines ("d=" at the second character) and note lines ("n=") are kept in order of
  // their keys: an equal key replaces the line, otherwise the line goes before the first
  // greater key of its kind. All other lines are appended.
  void InsertLine(std::string_view line);
  // Clears the lines and resets every field to its state before a Load.
  void Clear();

  const std::string& DialogFont() const { return dialog_font_; }
  const std::string& SecondFont() const { return second_font_; }
  bool TranslateDosToWindows() const { return translate_; }
  // The path of the n-th version line (0-based), and remembers the line's key in upper case
  // as LastVersionName. Empty (and an empty name) when there is no such line.
  std::string DirectoryLine(int n);
  const std::string& LastVersionName() const { return last_version_name_; }

  // The lines of a text file as the line reader gives them (at most 255 characters each).
  // False when the file cannot be opened.
  static bool ReadLines(IoLib& io, std::string_view name, std::vector<std::string>& lines);
  // Replaces a text file by lines (CR LF after each) without ever leaving it half written:
  // the lines go into a temporary file beside it, which is flushed and renamed over it, all
  // under the file's lock. On failure the old file is untouched and, when error is given,
  // *error says why. Returns success.
  static bool WriteLines(IoLib& io, std::string_view name, const std::vector<std::string>& lines,
                         std::string* error = nullptr);
  // A change of a text file's lines that keeps other processes' changes: edit gets the lines
  // and returns whether it changed them. It is first given `lines`, the caller's reading of
  // the file; only when that shows a change is due is the lock taken, the file read again
  // and edited afresh, and replaced (so a process that only reads leaves no lock file).
  // Returns whether the file was rewritten.
  using LineEdit = std::function<bool(std::vector<std::string>&)>;
  static bool ReviseLines(IoLib& io, std::string_view name, std::vector<std::string> lines,
                          const LineEdit& edit);
  // The lines in the order InsertLine, given them one by one, puts them in: version and note
  // lines sorted by key within their kind, a later line of an equal key replacing the
  // earlier one in its place. Takes time in proportion to n log n, where the one-by-one
  // insertion takes n squared.
  static std::vector<std::string> OrderedLines(const std::vector<std::string>& lines);
  // The ordering key of a version or note line: the text after its last "|" (note lines:
  // its last backslash) up to a quote, lower case, at most 8 characters. Empty for other
  // lines and for lines without that separator, which InsertLine appends like other lines.
  static std::string LineKey(std::string_view line);

  std::vector<std::string> lines;
  std::string cd_path;
  std::string hd_path;
  std::string revision;
  std::string language = "***";
  // Fonts used when the file does not name them (the current display settings).
  std::string default_dialog_font = "MS Sans Serif";
  std::string default_second_font = "Courier";

  // Whether Load may delete a discarded file. The command-line tool turns it off.
  bool allow_delete = true;
  // Why the last Load discarded the file; empty when it did not.
  std::string discard_reason;
  // Why the last Save or Update did not write the file; empty when it did (or when the
  // change of an Update declined).
  std::string save_error;

 private:
  void ResetFields();

  IoLib& io_;
  std::string dialog_font_;
  std::string second_font_;
  bool translate_ = true;
  std::string last_version_name_;
};

}  // namespace versara
