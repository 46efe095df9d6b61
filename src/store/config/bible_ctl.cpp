#include "store/config/bible_ctl.h"

#include <iterator>
#include <list>
#include <map>

#include "platform/atomic_file_writer.h"
#include "store/config/startup.h"
#include "store/core/text.h"

namespace versara {

namespace {

constexpr size_t kKeyLength = 8;
constexpr size_t kFontLength = 32;
constexpr std::string_view kMinimumRevision = "703";

// 'd' for a version line, 'n' for a note line ("d=" or "n=" at the second character),
// 0 for any other line.
char LineKind(std::string_view line) {
  if (line.size() < 3 || line[2] != '=') return 0;
  char c = text::AsciiLower(line[1]);
  return c == 'd' || c == 'n' ? c : 0;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The three characters from pos on, after any spaces there; empty when there are none.
std::string CodeAfter(std::string_view line, size_t pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  if (pos >= line.size()) return std::string();
  return std::string(TrimRight(line.substr(pos, 3)));
}

std::string BibleWinName(std::string_view directory) {
  return text::WithBackslash(directory) + "Bible.Win";
}

// The host file of a DOS name; sets *error when no drive holds it.
std::optional<std::filesystem::path> HostFile(IoLib& io, std::string_view name,
                                              std::string* error) {
  std::optional<std::filesystem::path> host = io.host().ToHost(name);
  if (!host && error) *error = "no drive holds " + std::string(name);
  return host;
}

}  // namespace

BibleCtl::BibleCtl(IoLib& io) : io_(io) {
  ResetFields();
}

void BibleCtl::ResetFields() {
  cd_path.clear();
  hd_path.clear();
  revision.clear();
  language = "***";
  dialog_font_ = default_dialog_font;
  second_font_ = default_second_font;
  translate_ = true;
}

void BibleCtl::Clear() {
  lines.clear();
  ResetFields();
  last_version_name_.clear();
}

bool BibleCtl::ReadLines(IoLib& io, std::string_view name, std::vector<std::string>& out) {
  return io.ReadTextLines(name, out);
}

bool BibleCtl::WriteLines(IoLib& io, std::string_view name, const std::vector<std::string>& in,
                          std::string* error) {
  // The bytes VBPutLine would write: CR LF after each line, none after a form feed.
  std::string bytes;
  for (const std::string& line : in) {
    bytes += line;
    if (line != "\f") bytes += "\r\n";
  }
  const std::optional<std::filesystem::path> host = HostFile(io, name, error);
  if (!host) return false;
  FileLock lock(*host);
  FileStatus status = lock.held() ? WriteFileReplacing(*host, bytes) : lock.status();
  if (!status.ok() && error) *error = status.message;
  return status.ok();
}

bool BibleCtl::ReviseLines(IoLib& io, std::string_view name, std::vector<std::string> lines,
                           const LineEdit& edit) {
  if (!edit(lines)) return false;
  const std::optional<std::filesystem::path> host = HostFile(io, name, nullptr);
  if (!host) return false;
  FileLock lock(*host);
  // Another process may have changed the file since the caller read it: the edit is made
  // again on the lines as they are now.
  if (!lock.held() || !ReadLines(io, name, lines) || !edit(lines)) return false;
  return WriteLines(io, name, lines);
}

std::vector<std::string> BibleCtl::OrderedLines(const std::vector<std::string>& in) {
  // The keyed lines of each kind stand sorted and with distinct keys at every step of the
  // one-by-one insertion, so the first line of a key not less than a new key is found in an
  // ordered index instead of by walking the lines.
  using Position = std::list<std::string>::iterator;
  std::list<std::string> out;
  std::map<std::string, Position> version_keys, note_keys;
  for (const std::string& line : in) {
    const std::string key = LineKey(line);
    if (key.empty()) {
      out.push_back(line);
      continue;
    }
    auto& index = LineKind(line) == 'd' ? version_keys : note_keys;
    auto next = index.lower_bound(key);
    if (next != index.end() && next->first == key) {
      *next->second = line;
    } else if (next != index.end()) {
      index.emplace_hint(next, key, out.insert(next->second, line));
    } else {
      out.push_back(line);
      index.emplace_hint(next, key, std::prev(out.end()));
    }
  }
  return std::vector<std::string>(std::make_move_iterator(out.begin()),
                                  std::make_move_iterator(out.end()));
}

std::string BibleCtl::LineKey(std::string_view line) {
  char kind = LineKind(line);
  if (kind == 0) return std::string();
  size_t cut = line.rfind(kind == 'd' ? '|' : '\\');
  // Without names (or a folder) the line has no key: it is kept as it is, in its place.
  if (cut == std::string_view::npos) return std::string();
  std::string_view key = line.substr(cut + 1);
  // The closing quote and whatever follows it (a comment) are not part of the key.
  key = key.substr(0, key.find('"'));
  return text::Lower(key.substr(0, kKeyLength));
}

void BibleCtl::InsertLine(std::string_view line) {
  const char kind = LineKind(line);
  const std::string key = LineKey(line);
  if (!key.empty()) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (LineKind(lines[i]) != kind) continue;
      std::string other = LineKey(lines[i]);
      if (other.empty()) continue;
      if (other == key) {
        lines[i] = std::string(line);
        return;
      }
      if (other > key) {
        lines.insert(lines.begin() + std::ptrdiff_t(i), std::string(line));
        return;
      }
    }
  }
  lines.emplace_back(line);
}

void BibleCtl::Load(std::string_view directory) {
  Clear();
  discard_reason.clear();
  const std::string name = BibleWinName(directory);
  std::vector<std::string> read;
  ReadLines(io_, name, read);
  lines = OrderedLines(read);

  for (const std::string& line : lines) {
    if (text::StartsWith(line, "; CDPATH ")) cd_path = std::string(TrimRight(line.substr(9)));
    if (text::StartsWith(line, "; HDPATH "))
      hd_path = io_.ShortLowerPath(TrimRight(std::string_view(line).substr(9)));
    if (size_t pos = line.find("VsrVersion="); pos != std::string::npos)
      revision = line.substr(pos + 11, 3);
    if (size_t pos = line.find("LANGUAGE"); pos != std::string::npos) {
      language = CodeAfter(line, pos + 8);
      std::string font = Startup::NthWord(line, 4);
      if (!font.empty()) dialog_font_ = text::Cut(font, kFontLength);
      font = Startup::NthWord(line, 5);
      if (!font.empty()) second_font_ = text::Cut(font, kFontLength);
      translate_ = text::IEquals(Startup::NthWord(line, 6), "TranslateDosToWindows");
    }
  }

  if (!language.empty() && revision >= kMinimumRevision) return;
  if (!lines.empty()) {
    discard_reason = language.empty() ? name + " names no language"
                     : revision.empty()
                         ? name + " has no configuration revision (VsrVersion)"
                         : name + " has configuration revision " + revision + ", older than 703";
  }
  Clear();
  if (allow_delete) io_.DeleteFile(name);
}

bool BibleCtl::Save(std::string_view directory) {
  save_error.clear();
  return WriteLines(io_, BibleWinName(directory), lines, &save_error);
}

bool BibleCtl::Update(std::string_view directory, const std::function<bool(BibleCtl&)>& change) {
  save_error.clear();
  if (!HostFile(io_, BibleWinName(directory), &save_error)) return false;
  FileLock lock = Lock(directory);
  if (!lock.held()) {
    save_error = lock.status().message;
    return false;
  }
  Load(directory);
  return change(*this) && Save(directory);
}

FileLock BibleCtl::Lock(std::string_view directory) {
  // A name no drive holds gets a lock that fails (it names no file).
  return FileLock(io_.host().ToHost(BibleWinName(directory)).value_or(std::filesystem::path()));
}

std::string BibleCtl::DirectoryLine(int n) {
  last_version_name_.clear();
  if (n < 0) return std::string();
  int count = 0;
  for (const std::string& line : lines) {
    if (LineKind(line) != 'd') continue;
    if (count++ != n) continue;
    std::string_view value = std::string_view(line).substr(3);
    if (size_t bar = value.rfind('|'); bar != std::string_view::npos) value = value.substr(0, bar);
    last_version_name_ = text::Cut(text::Upper(LineKey(line)), kMaxVersionName);
    return Startup::NthWord(value, 1);
  }
  return std::string();
}

}  // namespace versara
