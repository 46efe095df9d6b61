/*
 * Finds the desktop files of a folder and reads only the head of each to decide which one to open.
 * ChooseStartupDesktop walks the sorted list from ListDesktopFiles, drops unnumbered names, and
 * passes the rest through ReadHead and ReadDesktopHead. NewDesktopFileName uses the same list to
 * see which numbers are taken. Names and titles are compared in lower case. A folder that cannot
 * be opened gives an empty list, and a file that cannot be opened is passed over.
 */
#include "windows/model/desktop_choice.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>

#include "store/core/text.h"
#include "windows/model/desktop_format.h"
#include "windows/model/desktop_references.h"

namespace versara {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDesktopPrefix = "desktop.";
constexpr size_t kTitleColumn = 8;  // line 2 after "DeskTop="
// Enough of a file for its first three lines.
constexpr std::streamsize kHeadBytes = 3 * (kDesktopLineCapacity + 2);

// Takes one line off the front of rest. Without a line feed the whole remainder is the line and
// rest becomes empty, so further calls give empty lines. The cut to capacity comes after rest has
// moved on, so the tail of a long line is never read as the next one.
std::string_view NextLine(std::string_view& rest) {
  const size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line.substr(0, kDesktopLineCapacity);
}

// A missing equals sign and an unreadable number both give 0; as a format, that makes the start-up
// choice pass the file over.
int32_t NumberAfterEquals(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return 0;
  return ParseDesktopInteger(line.substr(equals + 1)).value_or(0);
}

std::optional<std::string> ReadHead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(size_t(kHeadBytes), '\0');
  in.read(bytes.data(), kHeadBytes);
  // A file shorter than the buffer ends the read early but keeps its bytes; this drops the unused
  // zeros after them.
  bytes.resize(size_t(in.gcount()));
  return bytes;
}

}  // namespace

DesktopHead ReadDesktopHead(std::string_view bytes) {
  DesktopHead head;
  // Every NextLine call consumes its line from bytes, so the three reads must stay in file order.
  head.run_number = NumberAfterEquals(NextLine(bytes));
  const std::string_view title = NextLine(bytes);
  if (title.size() > kTitleColumn) head.title = std::string(title.substr(kTitleColumn));
  head.format = NumberAfterEquals(NextLine(bytes));
  return head;
}

std::vector<DesktopFileEntry> ListDesktopFiles(const fs::path& folder) {
  std::vector<DesktopFileEntry> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = text::Lower(entry.path().filename().string());
    if (name.compare(0, kDesktopPrefix.size(), kDesktopPrefix) != 0) continue;
    // A directory with a matching name is left out.
    if (!entry.is_regular_file(error)) continue;
    files.push_back({name, entry.path()});
  }
  // Directory order is unspecified; sorting makes the choice between equal run numbers repeatable.
  std::sort(files.begin(), files.end(),
            [](const DesktopFileEntry& a, const DesktopFileEntry& b) { return a.name < b.name; });
  return files;
}

bool NumberedDesktopName(std::string_view name) {
  // "desktop.007" has 8 + 3 characters. The length test also keeps end() - 3 within the name; the
  // prefix itself is not checked, as listed names already have it.
  if (name.size() != kDesktopPrefix.size() + 3) return false;
  return std::all_of(name.end() - 3, name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

StartupDesktop ChooseStartupDesktop(const fs::path& folder, std::string_view requested_title) {
  StartupDesktop choice;
  const std::string requested = text::Lower(text::Cut(requested_title, kDesktopTitleCapacity));
  // Starting below zero lets a file with run number 0 be chosen.
  int64_t greatest = -1;
  for (const DesktopFileEntry& file : ListDesktopFiles(folder)) {
    if (!NumberedDesktopName(file.name)) continue;
    const std::optional<std::string> bytes = ReadHead(file.path);
    if (!bytes) continue;
    const DesktopHead head = ReadDesktopHead(*bytes);
    if (head.format < kDesktopFormatVersion) continue;
    // With no title requested, an untitled desktop must not count as a match.
    if (!requested.empty() && text::Lower(head.title) == requested) {
      choice.file = file;
      choice.run_number = head.run_number;
      return choice;
    }
    // Strictly greater, so among equal run numbers the first name in order stays.
    if (head.run_number > greatest) {
      greatest = head.run_number;
      choice.file = file;
      choice.run_number = head.run_number;
    }
  }
  return choice;
}

std::optional<std::string> NewDesktopFileName(const fs::path& folder) {
  std::set<std::string> taken;
  for (const DesktopFileEntry& file : ListDesktopFiles(folder)) taken.insert(file.name);
  for (int i = kFirstUserDesktop; i <= kLastUserDesktop; ++i) {
    char number[4];
    std::snprintf(number, sizeof number, "%03d", i);
    const std::string name = std::string("Desktop.") + number;
    // The set holds lower-case names, so the capitalised candidate is lowered for the lookup only.
    // With 001 and 003 taken, 002 is returned.
    if (!taken.count(text::Lower(name))) return name;
  }
  return std::nullopt;
}

}  // namespace versara
