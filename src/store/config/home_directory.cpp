// The home directory and the CD, and the repair of Bible.Win when either has a new drive
// letter.
#include <algorithm>

#include "store/config/startup.h"
#include "store/core/fatal_error.h"
#include "store/core/text.h"

namespace versara {

namespace {

// Drives tried for the CD, in order; a and b are floppies and never tried.
constexpr std::string_view kCdLetters = "cdefghijklmnoprstuvwxzyq";

bool IsLetter(char c) {
  c = text::AsciiLower(c);
  return c >= 'a' && c <= 'z';
}

// Position of needle in haystack regardless of ASCII letter case, or npos.
size_t FindNoCase(std::string_view haystack, std::string_view needle) {
  if (needle.empty() || needle.size() > haystack.size()) return std::string_view::npos;
  for (size_t i = 0; i + needle.size() <= haystack.size(); ++i)
    if (text::IEquals(haystack.substr(i, needle.size()), needle)) return i;
  return std::string_view::npos;
}

// The path recorded in a "; CDPATH " or "; HDPATH " line, as a directory.
std::string RecordedPath(std::string_view line) {
  return text::WithBackslash(text::Lower(text::Trim(line.substr(9))));
}

}  // namespace

bool Startup::RepairDriveLetters(std::vector<std::string>& lines, std::string_view path) {
  if (path.size() < 3 || path[1] != ':' || !IsLetter(path[0])) return false;
  const char letter = text::AsciiLower(path[0]);
  // The directory itself counts as well as the paths below it ("l=" names the home without
  // its backslash); "d:\bibles" is not below "d:\bible\" and is left alone.
  std::string_view tail = path.substr(1);
  if (tail.size() > 2 && tail.back() == '\\') tail.remove_suffix(1);
  const bool whole_drive = tail.back() == '\\';
  auto ends_path = [&](std::string_view line, size_t end) {
    return whole_drive || end == line.size() ||
           std::string_view("\\\" |~;\t").find(line[end]) != std::string_view::npos;
  };
  bool changed = false;
  for (std::string& line : lines) {
    size_t pos = std::string::npos;
    for (size_t from = 0; from < line.size();) {
      size_t at = FindNoCase(std::string_view(line).substr(from), tail);
      if (at == std::string_view::npos) break;
      at += from;
      if (ends_path(line, at + tail.size())) {
        pos = at;
        break;
      }
      from = at + 1;
    }
    if (pos == std::string::npos || pos == 0) continue;
    char& before = line[pos - 1];
    // Only a drive letter is replaced: a quote or a blank before the colon stays.
    if (!IsLetter(before) || text::AsciiLower(before) == letter) continue;
    before = letter;
    changed = true;
  }
  return changed;
}

void Startup::FindHomeDirectory() {
  std::string home = io_.host().CurrentDirectory();
  config_.cd_path.clear();
  if (home.size() >= 2 && home[1] == ':' && IsLetter(home[0])) {
    std::string guess = std::string(1, text::AsciiLower(home[0])) + ":\\vsr\\";
    if (io_.FileExists(guess + std::string(kCdMarkerFile))) config_.cd_path = guess;
  }

  if (config_.maintenance_mode) {
    if (config_.windows_directory.empty()) ReadSystemDirectories();
    IoFile* file = nullptr;
    io_.IoFatal(100,
                io_.VBOpen(config_.windows_directory + "bibledel.ini", io_kind::kTextRead, file));
    std::string line;
    bool ok = io_.VBGetLine(file, line);
    io_.VBClose(file);
    io_.IoFatal(101, ok);
    home = text::Trim(line);
  }

  home = text::WithBackslash(text::Lower(home));
  // Cut to fit, the path would name another folder.
  if (home.size() > kMaxPath)
    FatalError(io_.ui(), "FindHomeDirectory - home directory longer than 64 characters: " + home);
  // The engine is started with the home as a quoted word, which a quote would end early.
  if (home.find('"') != std::string::npos)
    FatalError(io_.ui(), "FindHomeDirectory - home directory name holds a double quote: " + home);
  home = io_.ShortLowerPath(home);
  config_.hd_path = home;
  if (home.empty()) return;
  std::string current = home;
  if (current.size() > 3) current.pop_back();  // a root stays "x:\"
  io_.host().SetCurrentDirectory(current);

  // A Bible.Win that records another home (the disk has a new letter, or the folder moved)
  // gets the new home in its HDPATH line and the new drive letter in the paths below it.
  const std::string bible_win = home + "Bible.Win";
  std::vector<std::string> lines;
  if (!io_.FileExists(bible_win) || !BibleCtl::ReadLines(io_, bible_win, lines)) return;
  for (const std::string& line : lines) {
    if (text::StartsWith(line, "; CDPATH ")) config_.cd_path = RecordedPath(line);
    if (text::StartsWith(line, "; HDPATH ")) break;
  }
  BibleCtl::ReviseLines(io_, bible_win, std::move(lines), [&](std::vector<std::string>& now) {
    auto recorded = std::find_if(now.begin(), now.end(), [](const std::string& line) {
      return text::StartsWith(line, "; HDPATH ");
    });
    if (recorded == now.end() || io_.FileExists(RecordedPath(*recorded) + "Bible.Win"))
      return false;
    *recorded = "; HDPATH " + home;
    return RepairDriveLetters(now, home);
  });
}

void Startup::ScanForCd() {
  std::string letters(kCdLetters);
  if (!config_.cd_path.empty() && IsLetter(config_.cd_path[0]))
    letters.insert(letters.begin(), text::AsciiLower(config_.cd_path[0]));
  config_.cd_has_size_file = false;
  for (char letter : letters) {
    std::string candidate = std::string(1, letter) + ":\\vsr\\";
    if (io_.FileExists(candidate + std::string(kCdMarkerFile))) {
      config_.cd_path = candidate;
      config_.cd_has_size_file = io_.FileExists(candidate + "_cdsize.bat");
      break;
    }
    config_.cd_path.clear();
  }
  if (!config_.cd_has_size_file) return;

  // Such a CD has a fixed layout: a CD line naming a folder without the marker is set to
  // the CD found, and the paths below it get its drive letter.
  const std::string bible_win = config_.hd_path + "Bible.Win";
  std::vector<std::string> lines;
  if (!BibleCtl::ReadLines(io_, bible_win, lines)) return;
  BibleCtl::ReviseLines(io_, bible_win, std::move(lines), [&](std::vector<std::string>& now) {
    auto recorded = std::find_if(now.begin(), now.end(), [](const std::string& line) {
      return text::StartsWith(line, "; CDPATH ");
    });
    if (recorded == now.end() ||
        io_.FileExists(RecordedPath(*recorded) + std::string(kCdMarkerFile)))
      return false;
    *recorded = "; CDPATH " + config_.cd_path;
    return RepairDriveLetters(now, config_.cd_path);
  });
}

}  // namespace versara
