#include "builder/source_rules.h"

#include "store/config/startup.h"
#include "store/core/text.h"

namespace versara {

namespace {

constexpr char kQuoteGuard = '\x01';  // stands for a double quote while a line is split

// Punctuation that closes a word. A dash before it ends the word ("forty-".): set off, it
// would become a joint that glues the next word to the punctuation.
bool IsClosing(char c) {
  return std::string_view(".,;:!?\"')]}>").find(c) != std::string_view::npos;
}
constexpr uint8_t kDosHorizontalLine = 0xC4;

}  // namespace

SourceRules::SourceRules(const VersionRecord& record, const CharTables& tables)
    : tables_(tables),
      code_page_(record.code_page),
      notes_mode_((record.flags & version_flag::kNotesModule) != 0),
      has_strongs_(record.HasStrongs()),
      case_sensitive_(record.IsCaseSensitive()),
      first_nt_verse_(record.first_nt_verse),
      number_of_verses_(record.number_of_verses) {}

bool SourceRules::IsPunctuation(char c) const {
  uint8_t k = tables_.cls[uint8_t(c)];
  return k != char_class::kUpper && k != char_class::kLower && k != char_class::kDigit;
}
bool SourceRules::IsSmallLetter(char c) const {
  return tables_.cls[uint8_t(c)] == char_class::kLower;
}
bool SourceRules::IsCapitalLetter(char c) const {
  return tables_.cls[uint8_t(c)] == char_class::kUpper;
}
bool SourceRules::IsDigit(char c) const {
  return tables_.cls[uint8_t(c)] == char_class::kDigit;
}

bool SourceRules::IsAllDigits(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  return true;
}

bool SourceRules::IsChapterVerseMarker(std::string_view word) {
  if (word.size() < 3 || word.front() == ':' || word.back() == ':') return false;
  bool colon = false;
  for (char c : word) {
    if (c == ':')
      colon = true;
    else if (c < '0' || c > '9')
      return false;
  }
  return colon;
}

int SourceRules::StrongsValue(std::string_view word) {
  if (!IsAllDigits(word)) return -1;
  int value = 0;
  for (char c : word) {
    value = value * 10 + (c - '0');
    if (value > kMaxSourceStrongs) return -1;
  }
  return value;
}

std::string SourceRules::StrongsToken(std::string_view digits) {
  std::string token(digits);
  if (token.size() < 4) token.insert(0, 4 - token.size(), '0');
  return token;
}

int SourceRules::NoteNumberToVerse(int n, int first_nt_verse, int number_of_verses) {
  if (number_of_verses < 1 || n < 1 || n > number_of_verses) return 0;
  if (first_nt_verse < 1 || first_nt_verse > number_of_verses + 1) return 0;
  int nt_verses = number_of_verses - first_nt_verse + 1;
  return n <= nt_verses ? n + first_nt_verse - 1 : n - nt_verses;
}

VerseMarker SourceRules::FindVerseMarker(std::string_view line, std::string_view abbreviation,
                                         References& refs) const {
  VerseMarker m;
  if (notes_mode_) {
    if (line.size() < 5 || line[1] == ' ') return m;
    m.found = true;
    m.marker = Startup::NthWord(line, 1);
    std::string digits(line.substr(0, 5));
    long n = 0;
    if (text::ParseInt(digits, n) && n >= 1 && n <= 99999)
      m.verse = NoteNumberToVerse(int(n), first_nt_verse_, number_of_verses_);
    m.reference = m.verse > 0 ? refs.VerseToRef(m.verse, 0) : digits;
    if (m.reference.empty()) {
      m.verse = 0;
      m.reference = digits;
    }
    return m;
  }
  std::string first = Startup::NthWord(line, 1);
  if (!IsChapterVerseMarker(first)) return m;
  m.found = true;
  m.marker = first;
  m.reference = std::string(abbreviation) + " " + first;
  m.verse = refs.ParseRef(m.reference);
  if (m.verse < 0) m.verse = 0;
  return m;
}

// From the first character on, each character c is looked at with its predecessor p in the
// input: an apostrophe between letters or digits becomes a word of its own; a single dash
// after a letter is set off by a blank (a pair only when punctuation follows it, a single
// one not when closing punctuation follows it); a letter
// or digit after such a dash or apostrophe is set off by a blank. Finally "}]" gets a blank
// between the brackets.
//
// An apostrophe that stays where it is (one that opens a word, as in 'tis or a quotation in
// single quotes) keeps the word after it: split off, it would become a punctuation token
// that clings to the word before it, and the text would show as "them'tis".
std::string SourceRules::NormaliseLine(std::string_view line) const {
  std::string in(line);
  for (char& c : in)
    if (uint8_t(c) == kDosHorizontalLine) c = '-';
  if (in.empty()) return in;
  const size_t n = in.size();
  auto at = [&](size_t i) { return i < n ? in[i] : ' '; };
  std::string out;
  out.reserve(n + n / 4 + 4);
  out += in[0];
  bool apostrophe_kept = in[0] == '\'';
  for (size_t i = 1; i < n; ++i) {
    const char c = in[i];
    const char p = in[i - 1];
    const bool after_kept_apostrophe = p == '\'' && apostrophe_kept;
    apostrophe_kept = false;
    if (c == '\'') {
      if (!IsPunctuation(p) && !IsPunctuation(at(i + 1))) {
        out += " ' ";
      } else {
        out += c;
        apostrophe_kept = true;
      }
    } else if (c == '-') {
      if (p == '-' || p == ' ' || IsClosing(at(i + 1)))
        out += c;
      else if (at(i + 1) != '-')
        out += " -";
      else if (IsPunctuation(at(i + 2)))
        out += c;
      else
        out += " -";
    } else if ((p == '-' || p == '\'') && !after_kept_apostrophe) {
      if (!IsPunctuation(c)) out += ' ';
      out += c;
    } else {
      out += c;
    }
  }
  for (size_t k = out.find("}]"); k != std::string::npos; k = out.find("}]", k + 2))
    out.insert(k + 1, 1, ' ');
  return out;
}

SplitWord SourceRules::SplitPunctuation(std::string_view word) const {
  SplitWord s;
  if (CodePageOf(code_page_) == CodePage::kNone || word.empty()) {
    s.word.assign(word);
    return s;
  }
  size_t first = 0;
  while (first < word.size() && IsPunctuation(word[first])) ++first;
  if (first == word.size()) {
    const char opener = footnote_opener();
    const char closer = footnote_closer();
    if (word.front() != opener) {
      s.suffix = " +" + std::string(word);
    } else if (word.back() != closer || word.size() == 1) {
      s.prefix = " +" + std::string(word);
    } else {
      s.prefix = " +" + std::string(word.substr(0, word.size() - 1));
      s.suffix = std::string("  ") + closer;
    }
    return s;
  }
  size_t last = word.size();
  while (last > first && IsPunctuation(word[last - 1])) --last;
  if (first > 0) s.prefix = " -" + std::string(word.substr(0, first));
  if (last < word.size()) s.suffix = "  " + std::string(word.substr(last));
  s.word.assign(word.substr(first, last - first));
  return s;
}

bool SourceRules::FindJoint(std::string_view word, size_t& begin, size_t& end) const {
  const CodePage page = CodePageOf(code_page_);
  if (page == CodePage::kNone || page == CodePage::kGreek || page == CodePage::kHebrew)
    return false;
  if (notes_mode_ && IsChapterVerseMarker(word)) return false;
  for (size_t i = 1; i + 1 < word.size(); ++i) {
    if (!IsPunctuation(word[i])) continue;
    size_t j = i;
    bool markup = false;
    while (j < word.size() && IsPunctuation(word[j])) {
      const char c = word[j++];
      markup |= c == footnote_opener() || c == footnote_closer() || c == variant_bar();
    }
    if (j == word.size()) return false;  // SplitPunctuation leaves no trailing run
    if (!markup) {
      begin = i;
      end = j;
      return true;
    }
    i = j;
  }
  return false;
}

std::string SourceRules::FoldCase(std::string_view word) const {
  std::string folded(word);
  if (case_sensitive_ || CodePageOf(code_page_) == CodePage::kNone || folded.empty()) return folded;
  for (char& c : folded) c = char(tables_.lower[uint8_t(c)]);
  folded[0] = char(tables_.upper[uint8_t(folded[0])]);
  return folded;
}

SourceWords::SourceWords(const SourceRules& rules, std::string_view line, bool skip_first_word,
                         int& exemption)
    : rules_(rules), line_(rules.NormaliseLine(line)), exemption_(exemption) {
  for (char& c : line_)
    if (c == '"') c = kQuoteGuard;
  if (skip_first_word) {
    std::string first;
    Startup::NextWord(line_, pos_, first, false);
  }
}

bool SourceWords::Next(SourceWord& out) {
  bool part = false;  // the word being returned is a later part of a split word
  if (!rest_word_.empty()) {
    out.prefix.clear();
    out.word = std::move(rest_word_);
    out.suffix = std::move(rest_suffix_);
    out.text = std::move(rest_text_);
    rest_word_.clear();
    part = true;
  } else {
    std::string text;
    if (!Startup::NextWord(line_, pos_, text, false) || text.empty()) {
      pos_ = line_.size();
      return false;
    }
    for (char& c : text)
      if (c == kQuoteGuard) c = '"';
    SplitWord split = rules_.SplitPunctuation(text);
    out.prefix = std::move(split.prefix);
    out.word = std::move(split.word);
    out.suffix = std::move(split.suffix);
    out.text = std::move(text);
    if (out.prefix == " -(" && SourceRules::IsAllDigits(out.word)) exemption_ = 3;
    out.strongs = rules_.has_strongs() && exemption_ == 0 && SourceRules::IsAllDigits(out.word);
    if (exemption_ > 0) --exemption_;
  }
  out.joint = false;
  size_t begin = 0, end = 0;
  if (rules_.FindJoint(out.word, begin, end)) {
    rest_word_ = out.word.substr(end);
    rest_suffix_ = std::move(out.suffix);
    rest_text_ = out.text;
    out.suffix = " +" + out.word.substr(begin, end - begin);
    out.word.erase(begin);
    out.joint = true;
    part = true;
  }
  // A part of a word is never a Strong's number: a number is a word of digits only.
  if (part) out.strongs = false;
  return true;
}

std::string SourceBookName(const VersionRecord& record, int i) {
  if (i < 0 || i >= kMaxBooks) return std::string();
  std::string name = record.book_abbrevs[size_t(i)];
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  return name;
}

namespace sort_work {

std::string FileName(std::string_view working_folder, int n) {
  return std::string(working_folder) + "SortWork." + std::to_string(n);
}

int FileFor(size_t token_length) {
  return token_length >= 1 && token_length <= 10 ? int(token_length) : kFiles;
}

int RecordSize(int n) {
  return n >= 1 && n <= 10 ? n + 6 : int(kLongToken) + 6;
}

std::string Record(char type, std::string_view token, int verse, bool flag) {
  std::string r(1, type);
  if (FileFor(token.size()) == kFiles) {
    std::string t(token.substr(0, kLongToken));
    t.resize(kLongToken, ' ');
    r += t;
  } else {
    r += token;
  }
  // The verse as four upper-case hex digits ("%04X" of its low 16 bits).
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const unsigned low = unsigned(verse) & 0xFFFFu;
  for (int shift = 12; shift >= 0; shift -= 4) r += kDigits[(low >> shift) & 0xFu];
  r += flag ? kFlagSet : kFlagClear;
  return r;
}

}  // namespace sort_work

}  // namespace versara
