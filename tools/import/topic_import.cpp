/*
 * Turns a topical export into numbered entries in two passes. The first gives each usable key its
 * number and records its name; the second converts the markup, so a reference can lead to a topic
 * that comes later in the export. The same second pass sorts the topics by the first letter of
 * their index word, and from these lists the letter topics and the list of letters are made. The
 * entries are collected in one writer, whose Write comes last, and what could not be used is noted
 * in the report along the way.
 */
#include "import/topic_import.h"

#include <filesystem>
#include <map>

#include "import/export_file.h"
#include "import/lexicon_entry_files.h"
#include "import/lexicon_lines.h"
#include "import/lexicon_script.h"
#include "import/lexicon_source.h"
#include "import/topic_entry.h"
#include "import/utf8.h"

namespace versara::import {

namespace {

constexpr size_t kHeaderLimit = 60;
constexpr int kLetters = 26;

// Changes ASCII letters only; the bytes of other UTF-8 letters stay as they are, so those still
// differ by case.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

std::string Trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "";
  const size_t last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

// The names of the topics, and the number a reference to a name leads to: the topic of
// that name, else of the name as singular or plural, else the first topic whose name
// begins with it followed by a blank, a comma or a bracket ("ABSTINENCE" finds
// "ABSTINENCE, TOTAL").
class TopicNames {
 public:
  void Add(const std::string& name, int number) { names_.emplace(Upper(name), number); }

  // Tries whole names in all forms before any beginnings: "LOVES" is looked up as LOVES, LOVE and
  // LOVESS, and only then as the start of a longer name.
  int Find(std::string_view wanted) const {
    const std::string name = Upper(Trimmed(wanted));
    if (name.empty()) return 0;
    std::vector<std::string> tries = {name};
    // A lone "S" is not shortened, as the empty name left over would be the beginning of every
    // name.
    if (name.size() > 1 && name.back() == 'S') tries.push_back(name.substr(0, name.size() - 1));
    tries.push_back(name + "S");
    for (const std::string& t : tries)
      if (auto it = names_.find(t); it != names_.end()) return it->second;
    int best = 0;
    for (const std::string& t : tries) {
      // Names with the same beginning stand together in the sorted map, so the walk starts at the
      // first and stops at the first that differs. The map is in order of name, not of number,
      // hence the search for the lowest number. "GOD" does not match "GODLINESS", because an "L"
      // follows it.
      for (auto it = names_.lower_bound(t); it != names_.end() && it->first.rfind(t, 0) == 0;
           ++it) {
        const char after = it->first.size() > t.size() ? it->first[t.size()] : '\0';
        if ((after == ' ' || after == ',' || after == '(') && (best == 0 || it->second < best))
          best = it->second;
      }
      if (best) return best;
    }
    return 0;
  }

 private:
  std::multimap<std::string, int> names_;  // the first topic of a name comes first
};

// Code page text of a plain line.
std::string Plain(const ScriptRuns& runs, std::string_view utf8, DosText& dos) {
  return runs.Encode(DecodeUtf8(utf8), dos, {false, false});
}

std::vector<std::string> IntroductionLines(const ImportSource& source, const ScriptRuns& runs,
                                           DosText& dos) {
  EntryLines lines;
  // The name of the source serves as title when there is no module or its Description is empty.
  const std::string title = source.module && !source.module->Field("Description").empty()
                                ? source.module->Field("Description")
                                : source.name;
  lines.Add(Plain(runs, title, dos));
  if (source.module) {
    const std::string about = source.module->Field("About");
    if (!about.empty()) {
      lines.BlankLine();
      lines.Add(Plain(runs, about, dos));
    }
  }
  lines.BlankLine();
  lines.Add("Index of the topics by letter: ");
  lines.AddUnit("\\\\" + std::to_string(kLetterIndexTopic) + "\\\\");
  return lines.Finish();
}

}  // namespace

std::string IndexWord(std::string_view name) {
  const std::string trimmed = Trimmed(name);
  // A name without any of these marks is taken whole, since substr accepts npos as a length. One
  // that begins with such a mark gives an empty word, and ImportTopics then leaves it out of the
  // index.
  std::string word = trimmed.substr(0, trimmed.find_first_of(" ,;:(["));
  const auto keep = [](char c) {
    // Bytes from 0x80 up count as part of the word, so letters outside ASCII are not cut from its
    // ends. An apostrophe is trimmed only at an end: "LORD'S" keeps its own.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  size_t first = 0;
  while (first < word.size() && !keep(word[first])) ++first;
  size_t last = word.size();
  while (last > first && !keep(word[last - 1])) --last;
  return word.substr(first, last - first);
}

void TopicFileNumbers(std::string_view directory_name, int& per_file, int& per_folder) {
  std::string lower(directory_name);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  per_file = 50;
  per_folder = 3000;
  // Only the beginning of the name has to match, and the folder size stays 3000 here.
  if (lower.rfind("3topics", 0) == 0) per_file = 12;
  if (lower.rfind("4topics", 0) == 0) {
    per_file = 4;
    per_folder = 1000;
  }
}

int ImportTopics(const TopicImportOptions& options, ImportReport& report, DosText& dos,
                 std::string& error) {
  ImportSource source;
  if (!ReadImportSource(options.source, source, error)) return 1;

  // The markup is a view, so the text it points into must stay in memory until the last topic is
  // converted.
  struct Topic {
    std::string name;  // UTF-8, as the export keys it
    std::string_view markup;
    int number = 0;
  };
  std::vector<Topic> topics;
  TopicNames names;
  for (const ExportEntry& entry : ReadExportEntries(source.content)) {
    // One entry that is too long ends the whole import, before anything is given to the writer.
    if (error = EntryTooLong(source.name, entry.key, entry.text.size()); !error.empty()) return 1;
    const std::string name = Trimmed(entry.key);
    if (name.empty() || name[0] == '[') {
      report.LeaveOut("keys that name no topic", std::string(entry.key));
      continue;
    }
    // Counted from the topics kept, so a key that is left out makes no gap in the numbers.
    const int number = int(topics.size()) + 1;
    // Numbers from 22974 up belong to the letter index. The name of a topic beyond the limit is
    // not recorded either, so references to it stay text.
    if (number > kLastTopicNumber) {
      report.LeaveOut("topics beyond the last topic number", name);
      continue;
    }
    topics.push_back({name, entry.text, number});
    names.Add(name, number);
  }
  if (topics.empty()) {
    error = source.name + " holds no topics";
    return 1;
  }

  ResourceFolder folder;
  folder.directory = options.out;
  folder.letter = 't';
  TopicFileNumbers(std::filesystem::path(options.out).filename().string(), folder.per_file,
                   folder.per_folder);
  EntryFileWriter writer(folder);
  const ScriptRuns runs;
  writer.Add(0, "", IntroductionLines(source, runs, dos));

  // The names are held by reference and must be complete before the first Convert.
  TopicConverter converter([&names](std::string_view name) { return names.Find(name); }, runs, dos,
                           report);
  DosText scratch;  // headers and index lines repeat the names: counted once, in the topics
  std::vector<std::vector<std::string>> letters(kLetters);
  for (const Topic& topic : topics) {
    const std::string name = Plain(runs, topic.name, scratch);
    writer.Add(topic.number, " " + name.substr(0, kHeaderLimit),
               converter.Convert(topic.name, topic.markup));
    // Taken from the converted name, not the UTF-8 one, as the word is stored in the index line.
    const std::string word = IndexWord(name);
    const char first = word.empty() ? '\0' : word[0];
    const int letter = first >= 'a' && first <= 'z'   ? first - 'a'
                       : first >= 'A' && first <= 'Z' ? first - 'A'
                                                      : -1;
    // Such a topic is stored all the same and can still be reached by links; it only has no line
    // in a letter's list.
    if (letter < 0) {
      report.LeaveOut("topics not in the index (no letter)", topic.name);
      continue;
    }
    std::string line = " " + word + " \\\\" + std::to_string(topic.number) + "\\\\";
    if (name != word) line += " " + name;
    letters[size_t(letter)].push_back(line.substr(0, kEntryLineLimit));
  }

  std::vector<std::string> letter_index = {" Topics by letter"};
  for (int l = 0; l < kLetters; ++l) {
    // A letter without topics gets neither a topic of its own nor a line in the list of letters;
    // its number stays unused.
    if (letters[size_t(l)].empty()) continue;
    const char upper = char('A' + l);
    std::vector<std::string> lines = {" Topics beginning with " + std::string(1, upper)};
    lines.insert(lines.end(), letters[size_t(l)].begin(), letters[size_t(l)].end());
    // The number follows from the letter alone: L is 11, which gives 22985 whatever letters are
    // missing.
    const int number = kFirstLetterTopic + l;
    writer.Add(number, " " + std::string(1, upper), std::move(lines));
    letter_index.push_back(" " + std::string(1, upper) + " \\\\" + std::to_string(number) + "\\\\");
  }
  writer.Add(kLetterIndexTopic, " index", std::move(letter_index));

  if (!writer.Write(error)) return 1;
  // Counts the introduction and the index topics too, not just the topics of the export.
  report.entries = long(writer.size());
  report.files = long(writer.files_written());
  return 0;
}

}  // namespace versara::import
