// The reading side of Bible.Win: NextConfigWord, the keyword interpreter, and the steps that
// complete the configuration model after the last word.
#include <algorithm>

#include "store/config/startup.h"
#include "store/core/text.h"
#include "store/core/verse_limits.h"

namespace versara {

namespace {

enum Keyword {
  kDirectory,
  k2Directory,
  kDp,
  kUser,
  kNotes,
  k2Notes,
  kLexicon,
  k2Lexicon,
  kTopics,
  k2Topics,
  kImage,
  k2Image,
};

// In matching order: a word selects the first keyword that begins with it.
constexpr std::string_view kKeywords[] = {"directory", "2directory", "dp",      "user",
                                          "notes",     "2notes",     "lexicon", "2lexicon",
                                          "topics",    "2topics",    "image",   "2image"};

constexpr int kMaxExtraNoteSets = 23;
constexpr int kMaxExtraTopics = 3;
constexpr int kNoteMapSize = kCanonMapBytes;

int MatchKeyword(std::string_view word) {
  if (word.empty()) return -1;
  for (int i = 0; i < int(std::size(kKeywords)); ++i)
    if (text::StartsWith(kKeywords[i], word)) return i;
  return -1;
}

// NextConfigWord: the words of the command, then the words of UserDirectory + "Bible.Win"
// (the user directory as it is when the command's words run out), every word lower case.
class ConfigWords {
 public:
  ConfigWords(IoLib& io, const Configuration& config, std::string_view command)
      : io_(io), config_(config), line_(command) {}
  ConfigWords(const ConfigWords&) = delete;
  ConfigWords& operator=(const ConfigWords&) = delete;

  bool Next(std::string& word) {
    for (;;) {
      if (Startup::NextWord(line_, pos_, word, true)) {
        word = text::Lower(word);
        return true;
      }
      if (!NextLine()) return false;
    }
  }

  // Whether Bible.Win was looked for and could not be opened.
  bool file_missing() const { return open_failed_; }
  std::string path() const { return config_.user_directory + "Bible.Win"; }

 private:
  bool NextLine() {
    if (!opened_) {
      opened_ = true;
      open_failed_ = !io_.ReadTextLines(path(), lines_);
    }
    if (next_line_ >= lines_.size()) return false;
    // Replaced when reached: "?" takes the drive of the first directory named by then.
    line_ = Replaced(lines_[next_line_++]);
    pos_ = 0;
    return true;
  }

  // "?" stands for the drive of the first directory, "*" and "[" begin comments, "=" and ","
  // separate like blanks, and "/" may be written for a backslash.
  std::string Replaced(std::string_view raw) const {
    const std::string& first = config_.directory_list[0];
    const char drive = first.empty() ? '?' : first[0];
    std::string s(raw);
    for (char& c : s) {
      switch (c) {
        case '?':
          c = drive;
          break;
        case '*':
        case '[':
          c = ';';
          break;
        case '=':
        case ',':
          c = ' ';
          break;
        case '/':
          c = '\\';
          break;
        default:
          break;
      }
    }
    return s;
  }

  IoLib& io_;
  const Configuration& config_;
  std::string line_;
  size_t pos_ = 0;
  bool opened_ = false;
  bool open_failed_ = false;
  std::vector<std::string> lines_;  // of Bible.Win
  size_t next_line_ = 0;
};

class Interpreter {
 public:
  Interpreter(IoLib& io, Configuration& config, std::string& problem)
      : io_(io), c_(config), problem_(problem) {}

  // Applies one keyword with its value; false when the value cannot be taken.
  bool Apply(int keyword, std::string_view word, std::string_view value) {
    if (keyword == kDirectory || keyword == k2Directory) return AddDirectory(word, value);
    if (!Fits(word, value)) return false;
    auto& dirs = c_.resource_dirs;
    auto& kinds = c_.resource_kinds;
    const std::string v(value);
    switch (keyword) {
      case kDp:
        c_.dp_directory = text::WithBackslash(v);
        break;
      case kUser:
        c_.user_directory = c_.base_directory = text::WithBackslash(v);
        dirs[1].directory = c_.user_directory + "2greek";
        dirs[3].directory = c_.user_directory + "2hebrew";
        dirs[5].directory = c_.user_directory + "2topics";
        dirs[kNoteSetSlot].directory = c_.user_directory + "notes";
        user_seen_ = true;
        break;
      case kNotes:
        dirs[kNoteSetSlot].directory = v;
        break;
      case k2Notes: {
        int& extra = kinds[resource_kind::kNotes].extra;
        // A note set is only taken when its map exists.
        if (extra < kMaxExtraNoteSets && io_.FileExists(v + ".map"))
          dirs[kNoteSetSlot + 1 + extra++].directory = v;
        break;
      }
      case kLexicon:
        dirs[0].directory = text::WithBackslash(v) + "greek";
        dirs[2].directory = text::WithBackslash(v) + "hebrew";
        break;
      case k2Lexicon:
        dirs[1].directory = text::WithBackslash(v) + "2greek";
        dirs[3].directory = text::WithBackslash(v) + "2hebrew";
        break;
      case kTopics:
        dirs[4].directory = v;
        break;
      case k2Topics: {
        int& extra = kinds[resource_kind::kTopics].extra;
        if (extra < kMaxExtraTopics) dirs[4 + ++extra].directory = v;
        break;
      }
      case kImage:
        dirs[8].directory = v;
        break;
      case k2Image:
        dirs[9].directory = v;
        break;
      default:
        break;
    }
    return true;
  }

 private:
  // A value cut to 64 characters would name another folder: it is refused instead.
  bool Fits(std::string_view word, std::string_view value) {
    if (value.size() <= kMaxPath) return true;
    problem_ = "the value of '" + std::string(word) +
               "' is longer than 64 characters: " + std::string(value);
    return false;
  }

  bool AddDirectory(std::string_view word, std::string_view value) {
    // The names follow a "|", or a "~" that is not part of a short folder name.
    size_t bar = value.find('|');
    if (bar == std::string_view::npos) {
      size_t tilde = value.rfind('~');
      if (tilde != std::string_view::npos && value.find('\\', tilde) == std::string_view::npos)
        bar = tilde;
    }
    std::string_view path = value.substr(0, bar);
    std::string_view names =
        bar == std::string_view::npos ? std::string_view() : value.substr(bar + 1);
    if (!Fits(word, path)) return false;
    if (path.empty() || c_.last_directory + 1 >= kMaxDirectories) return true;  // ignored

    if (!first_directory_seen_) {
      first_directory_seen_ = true;
      size_t slash = path.rfind('\\');
      if (!user_seen_ && slash != std::string_view::npos)
        c_.base_directory = c_.user_directory = std::string(path.substr(0, slash)) + "\\";
    }
    const std::string directory = text::WithBackslash(path);
    for (int i = 0; i <= c_.last_directory; ++i)
      if (c_.directory_list[i] == directory) return true;  // named before: names ignored
    const int slot = ++c_.last_directory;
    c_.directory_list[slot] = directory;

    std::string list = text::Upper(names.substr(0, kMaxVersionName));
    std::replace(list.begin(), list.end(), '_', ' ');
    std::replace(list.begin(), list.end(), '-', ' ');
    std::string name;
    size_t pos = 0;
    for (int k = 0; k < 3; ++k)
      c_.name_lists[k][slot] = Startup::NextWord(list, pos, name, false) ? name : std::string();
    return true;
  }

  IoLib& io_;
  Configuration& c_;
  std::string& problem_;
  bool user_seen_ = false;
  bool first_directory_seen_ = false;
};

}  // namespace

int Startup::ReadNoteSetRadix(IoLib& io, std::string_view base) {
  const std::string map = std::string(base) + ".map";
  // The code is the word after the map; a map without it (no bytes there) has none, and one
  // with a single byte there reads as 0.
  uint8_t word[2] = {0, 0};
  const int count = io.ReadAt(map, kNoteMapSize, word, 2);
  if (count < 0) return 0;
  const int code = count == 0 ? 50 : count == 2 ? word[0] | (word[1] << 8) : 0;
  switch (code) {
    case 18:
      return 12;
    case 37:
      return 25;
    case 80:
      return 50;
    default:
      return code;
  }
}

int Startup::ParseConfigFile(std::string_view command) {
  parse_problem.clear();
  ConfigWords words(io_, config_, command);
  Interpreter interpreter(io_, config_, parse_problem);
  std::string word, value;
  while (words.Next(word)) {
    const int keyword = MatchKeyword(word);
    if (keyword < 0) {
      parse_problem = "'" + word + "' is no keyword of Bible.Win";
      return 100;
    }
    if (!words.Next(value)) {
      parse_problem = "the keyword '" + word + "' has no value";
      return 100;
    }
    if (!interpreter.Apply(keyword, word, value)) return 100;
  }
  if (config_.last_directory < 0) {
    if (!words.file_missing())
      parse_problem = "no version directory in " + words.path();
    else if (io_.FileExists(words.path()))
      parse_problem = words.path() + " cannot be opened";
    else
      parse_problem = "there is no " + words.path();
    return 100;
  }
  FinishModel();
  return 0;
}

void Startup::FinishModel() {
  Configuration& c = config_;
  auto& dirs = c.resource_dirs;
  ResourceKind& notes = c.resource_kinds[resource_kind::kNotes];
  notes.extra = std::min(notes.extra, kMaxExtraNoteSets);

  for (ResourceSlot& slot : dirs) {
    if (slot.directory.empty()) break;
    if (slot.directory.find_first_of("\\:") == std::string::npos)
      slot.directory = text::Lower(c.base_directory + slot.directory);
  }

  for (ResourceSlot& slot : dirs) slot = {slot.directory, 50, 3000};
  for (int s : {8, 9}) dirs[s] = {dirs[s].directory, 1, 200};  // pictures
  for (ResourceSlot& slot : dirs) {
    if (slot.directory.find("\\3topics") != std::string::npos) slot.files_per_subdirectory = 12;
    if (slot.directory.find("\\4topics") != std::string::npos) slot = {slot.directory, 4, 1000};
  }
  c.tsk_note_set = 0;
  bool tsk_found = false;
  for (int i = 0; i <= notes.extra; ++i) {
    ResourceSlot& slot = dirs[kNoteSetSlot + i];
    // A set whose map gives no usable radix keeps 50: entries per file divide note numbers.
    int radix = slot.directory.empty() ? 0 : ReadNoteSetRadix(io_, slot.directory);
    if (radix > 0) slot.files_per_subdirectory = radix;
    if (!tsk_found && slot.directory.find("\\tsk") != std::string::npos) {
      c.tsk_note_set = i;
      tsk_found = true;
    }
  }

  c.version_names.clear();
  for (int d = 0; d <= c.last_directory; ++d) {
    for (int k = 0; k < 3; ++k) {
      const std::string& name = c.name_lists[k][d];
      if (name.empty()) break;
      if (c.FindVersionName(name) >= 0) continue;
      if (int(c.version_names.size()) == kMaxVersionNames) return;
      c.version_names.push_back({name, d, 1 << k});
    }
  }
}

}  // namespace versara
