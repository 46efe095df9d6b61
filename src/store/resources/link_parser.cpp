/*
 * Turns the text of a link into a RangeList that says where it leads. ParseLink cleans the text,
 * fills the list with the caller's kind, number and module as defaults, and lets ReadLinkWords
 * replace them from the words. Mostly the last word decides: a number, a reference or a topic
 * word. For a list of references ReadLinkWords answers kReadAsList, and ParseLink hands the
 * cleaned text to References. The list is overwritten even when no link is found, so the result
 * has to be checked before its fields are used.
 */
#include "store/resources/link_parser.h"

#include "store/core/text.h"
#include "store/messages/message_numbers.h"
#include "store/refs/ref_words.h"

namespace versara {

namespace {

// ReadLinkWords: r = 2 reads the text as a list of references.
constexpr int kReadAsList = 2;
constexpr int kNoModule = 255;
constexpr int kPictureKind = resource_kind::kImage;
constexpr int kHebrewFrom = 6000;
constexpr size_t kMaxNumberDigits = 9;  // more digits are above every entry number anyway

// Kind of each ResourceDirs slot below the note sets.
constexpr int kSlotKinds[kNoteSetSlot] = {0, 0, 1, 1, 2, 2, 2, 2, 3, 3};

std::string LastFolderName(std::string_view directory) {
  std::string d(directory);
  while (!d.empty() && d.back() == '\\') d.pop_back();
  const size_t at = d.rfind('\\');
  return text::Lower(at == std::string::npos ? d : d.substr(at + 1));
}

// A word as the topic index compares it: lower case, a final "s" dropped; index words also
// lose their hyphens.
std::string TopicWord(std::string_view word, bool index_word) {
  std::string w = text::Lower(word);
  if (index_word) std::erase(w, '-');
  // Both sides lose the "s", so "Abrahams" finds the index word "Abra-hams": each becomes
  // "abraham". A lone "s" becomes empty, which TopicByWord refuses.
  if (!w.empty() && w.back() == 's') w.pop_back();
  return w;
}

std::string FirstWord(std::string_view line) {
  return refs::NthWord(line, 0);
}

}  // namespace

LinkParser::LinkParser(ResourceStore& resources, References& refs, Configuration& config,
                       MessageCatalog& messages)
    : resources_(resources), refs_(refs), config_(config), messages_(messages) {}

std::string LinkParser::CleanLinkText(std::string_view text) {
  std::string s = text::Cut(text, kLinkTextLimit);
  for (char& c : s) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  // A star without a partner removes everything after it: "x *one* y *two" ends as "x  y".
  for (size_t star = s.find('*'); star != std::string::npos; star = s.find('*')) {
    const size_t end = s.find('*', star + 1);
    s.erase(star, end == std::string::npos ? std::string::npos : end - star + 1);
  }
  // Each mark toggles between dropping and keeping, so an unclosed mark keeps the rest of the
  // text. Dropped characters become spaces, which keeps two marked parts apart as separate words.
  if (s.find("\\\\") != std::string::npos) {
    std::string kept;
    bool inside = false;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\\') {
        kept += "  ";
        inside = !inside;
        ++i;
      } else {
        kept += inside ? s[i] : ' ';
      }
    }
    s = kept;
  }
  if (const size_t hash = s.find('#'); hash != std::string::npos) {
    const size_t slash = s.find('/');
    // The front is cut off first, so that a "\" or "|" standing before the reference does not end
    // it: "cf. \Ref text #5; 7" gives "#5; 7".
    s.erase(0, slash != std::string::npos && slash < hash ? slash : hash);
    s = s.substr(0, s.find('\\'));
    s = s.substr(0, s.find('|'));
  }
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  s = s.substr(first, s.find_last_not_of(' ') - first + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

bool LinkParser::ModuleByName(std::string_view name, RangeList& list) const {
  const std::string wanted = text::Lower(name);
  if (wanted.empty()) return false;
  for (int slot = 0; slot < kResourceSlots; ++slot) {
    const int kind = slot >= kNoteSetSlot ? resource_kind::kNotes : kSlotKinds[slot];
    const ResourceKind& k = config_.resource_kinds[size_t(kind)];
    // The sub-index is the slot's distance from the first slot of its kind; k.extra is the highest
    // one in use.
    const int sub = slot - k.base;
    // Only the directories the configuration uses.
    if (sub < 0 || sub > k.extra) continue;
    const std::string& directory = config_.resource_dirs[size_t(slot)].directory;
    if (directory.empty() || LastFolderName(directory) != wanted) continue;
    list.kind = kind;
    list.sub_index = uint8_t(sub);
    return true;
  }
  return false;
}

bool LinkParser::TopicByWord(std::string_view word, RangeList& list) {
  const std::string wanted = TopicWord(word, false);
  if (wanted.empty()) return false;
  const char letter = wanted[0];

  std::vector<std::string> lines;
  // Two lookups: the letter index gives the topic listing the words of that letter, and that topic
  // gives the word's own number.
  if (!resources_.EntryLines(resource_kind::kTopics, 0, kLetterIndexTopic, lines)) return false;
  long index_topic = -1;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string first = FirstWord(lines[i]);
    if (first.empty()) continue;
    const char c = text::AnsiLower(first[0]);
    // The index is in letter order, so a later letter means the wanted one is absent: "Cain" stops
    // at D when the lines go from B to D.
    if (static_cast<unsigned char>(c) > static_cast<unsigned char>(letter)) return false;
    if (c != letter) continue;
    if (!text::ParseInt(CleanLinkText(lines[i]), index_topic)) return false;
    break;
  }
  if (index_topic < 0 || index_topic > kTopicLast) return false;

  if (!resources_.EntryLines(resource_kind::kTopics, 0, int(index_topic), lines)) return false;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string first = FirstWord(lines[i]);
    if (first.empty() || TopicWord(first, true) != wanted) continue;
    long topic = 0;
    // A matching line without a usable number does not end the search; a later line may still name
    // the topic.
    if (!text::ParseInt(FirstWord(CleanLinkText(lines[i])), topic) || topic < 1 ||
        topic > kTopicLast)
      continue;
    list.kind = resource_kind::kTopics;
    list.sub_index = 0;
    list.number = int16_t(topic);
    return true;
  }
  return false;
}

int LinkParser::ReadLinkWords(const std::string& text, RangeList& list) {
  const std::vector<std::string> words = refs::SplitWords(text);
  if (words.empty()) return link_result::kNoLink;
  std::string first = text::Cut(words[0], kLinkWordLimit);
  // The language is taken off before the lookup, or "see_ger" would not be found as the link word
  // "see".
  if (const size_t mark = first.find('_'); mark != std::string::npos) {
    const std::string language = first.substr(mark + 1, 3);
    if (!language.empty()) list.language = language;
    first.erase(mark);
  }
  int m = messages_.LookupInMessage(first, message_number::kLinkWords);
  if (m < 0) m = -1;
  if (m == link_word::kReferences) return kReadAsList;
  if (m == link_word::kCurrent) return link_result::kTarget;
  if (text.find('#') != std::string::npos && m != link_word::kNamesKind) return kReadAsList;

  int k = list.kind;
  if (m == link_word::kNamesKind) {
    const std::string second = words.size() > 1 ? text::Cut(words[1], kLinkWordLimit) : "";
    const int named = messages_.LookupInMessage(second, message_number::kLinkKinds);
    if (named < 0) {
      // A word that names no kind is tried as a folder name, so "see 2topics 55" leads to topic 55
      // of sub-index 1. If that fails too, the caller's kind stays.
      ModuleByName(second, list);
      k = list.kind;
    } else {
      k = named;
      if (list.sub_index == kNoModule) list.sub_index = 0;
    }
  }

  const std::string last = text::Cut(words.back(), kLinkWordLimit);
  if (refs::IsAllDigits(last)) {
    // This also keeps std::stol from throwing on an overlong number.
    if (last.size() > kMaxNumberDigits) return link_result::kNoLink;
    const long a = std::stol(last);
    long number = a;
    int sub = list.sub_index;
    // The first of six digits is the module counted from 1: 215000 is number 15000 in sub-index 1.
    // Seven digits do the same for pictures: 2001234 is picture 1234 in sub-index 1.
    if (a >= 100000 && a < 1000000) {
      sub = int(a / 100000) - 1;
      number = a % 100000;
    } else if (a >= 1000000 && a < 2999999) {
      sub = int(a / 1000000) - 1;
      number = a % 1000000;
      k = kPictureKind;
    }
    // Checked once the module digit is off, and before the narrowing to int16_t: 150023 leaves
    // 50023, which is refused.
    if (number > kTopicLast) return link_result::kNoLink;
    if (k == resource_kind::kGreek && (last[0] == '0' || number >= kHebrewFrom))
      k = resource_kind::kHebrew;
    if (k == resource_kind::kNotes) k = resource_kind::kTopics;
    list.kind = k;
    list.number = int16_t(number);
    list.sub_index = uint8_t(sub);
    return link_result::kTarget;
  }
  if (k != resource_kind::kGreek) {
    // Outside the Greek lexicon a bare word such as "Ge.1.1" is no link; it needs a link word
    // before it.
    if (m == -1) return link_result::kNoLink;
    if (k != link_kind::kVerse) k = resource_kind::kNotes;
    if (refs_.ParseRefWord(last) != 0) return link_result::kNoLink;
    list.kind = k;
    list.number = int16_t(refs_.current_ref.verse);
    return link_result::kTarget;
  }
  return TopicByWord(last, list) ? link_result::kTarget : link_result::kNoLink;
}

int LinkParser::ParseLink(std::string_view text, RangeList& list, int kind, int number, int sub,
                          std::vector<std::string>* skipped) {
  list_parsed_ = false;
  const std::string cleaned = CleanLinkText(text);
  list.language = text::Cut(config_.language, 3);
  list.kind = kind;
  list.number = int16_t(number);
  list.sub_index = uint8_t(sub);
  list.entries.clear();
  const int r = ReadLinkWords(cleaned, list);
  if (r != kReadAsList) return r;
  // Sets the verse that completes abbreviated references: from Matthew 1:1, "#5; 7" means verses 5
  // and 7 of that chapter. It must come before the parse.
  refs_.VerseToRef(number >= 1 ? number : 1, 1);
  list_parsed_ = true;
  const int result =
      skipped ? refs_.ParseRefLine(cleaned, list, *skipped) : refs_.ParseRefList(cleaned, list);
  list.kind = link_kind::kVerseList;
  return result;
}

}  // namespace versara
