// One entry of a resource file read line by line: the file is searched for the entry's
// header line, and its text lines (each beginning with a space) follow until the next line
// that does not begin with a space.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui_services.h"
#include "store/io/iolib.h"

namespace versara {

inline constexpr std::string_view kInvalidNoteFormat = "Invalid Note Format";

struct EntryReaderOptions {
  // Report a line that ends the entry without beginning with a digit ("Invalid Note
  // Format"), as maintenance mode does.
  bool report_format = false;
  // Note sets below a "\rwp" folder: a backslash that does not begin one of the codes
  // "\^", "\~", "\@", "\%", "\\" and "\_" becomes "|".
  bool rwp_backslashes = false;
};

// Whether a line of a resource file is an entry's header: at least 5 characters, the first
// of which is not a space.
bool IsHeaderLine(std::string_view line);

class EntryReader {
 public:
  EntryReader(IoLib& io, UiServices& ui) : io_(io), ui_(ui) {}
  ~EntryReader() { Close(); }
  EntryReader(const EntryReader&) = delete;
  EntryReader& operator=(const EntryReader&) = delete;

  // Opens the file and positions it after the first line that begins with the 5-character
  // key and does not begin with a space. False (and closed) when there is no such line.
  bool Open(std::string_view path, std::string_view key, EntryReaderOptions options);
  // Text line n (from 1): an empty stored line comes back as one space. Reading goes
  // forward; an earlier n reopens the entry. False past the entry's last line.
  bool Line(int n, std::string& line);
  void Close();
  bool is_open() const { return file_ != nullptr; }

  const std::string& path() const { return path_; }

  // The rwp rule on one text line.
  static std::string ReplaceLoneBackslashes(std::string_view line);

 private:
  bool Seek();

  IoLib& io_;
  UiServices& ui_;
  IoFile* file_ = nullptr;
  std::string path_;
  std::string key_;
  EntryReaderOptions options_;
  int lines_read_ = 0;
  bool ended_ = false;
};

}  // namespace versara
