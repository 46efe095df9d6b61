#include "import/word_rules.h"

#include "import/dos_text.h"
#include "import/western_font_map.h"
#include "store/versions/char_tables.h"

namespace versara::import {

namespace {

constexpr char kMark = char(kStrongsMark);

// Opening punctuation of code page 0: brackets, the inverted question and exclamation
// marks and the left guillemet. Quotes and apostrophes open only in front of a word.
bool IsOpeningByte(char c) {
  return std::string_view("([{\xA8\xAE").find(c) != std::string_view::npos ||
         uint8_t(c) == InvertedExclamationByte();
}

bool IsQuote(char c) {
  return c == '"' || c == '\'';
}

// Punctuation inside a word that the builder does not take as a joint of its parts: brackets,
// quotes, dashes and apostrophes (the last two the builder splits at by its own rules).
bool KeepsApart(char c) {
  return std::string_view("()[]{}<>\"'-\xA8\xAE\xAF").find(c) != std::string_view::npos ||
         uint8_t(c) == InvertedExclamationByte();
}

bool HasBrace(const std::string& s) {
  return s.find('{') != std::string::npos || s.find('}') != std::string::npos;
}

}  // namespace

WordRules::WordRules(bool strongs_version) : strongs_(strongs_version) {
  // The classes of the widened code page: the built-in ones, and letters on the extra bytes.
  classes_ = WesternTables().cls;
}

bool WordRules::IsPunctuation(char c) const {
  return classes_[static_cast<unsigned char>(c)] == char_class::kOther;
}

bool WordRules::IsDigit(char c) const {
  return classes_[static_cast<unsigned char>(c)] == char_class::kDigit;
}

bool WordRules::LooksLikeVerseMarker(std::string_view word) {
  const size_t colon = word.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == word.size()) return false;
  for (char c : word)
    if (c != ':' && (c < '0' || c > '9')) return false;
  return true;
}

bool WordRules::IsPunctuationWord(const Word& word) const {
  if (word.strongs || word.text.empty() || word.text == "|" || HasBrace(word.text)) return false;
  bool dashes_and_apostrophes = true;
  for (char c : word.text) {
    if (!IsPunctuation(c)) return false;
    if (c != '-' && c != '\'') dashes_and_apostrophes = false;
  }
  // The builder takes a word of hyphens or apostrophes as the joint of its neighbours.
  return !dashes_and_apostrophes;
}

void WordRules::SplitInner(const std::string& text, std::vector<Word>& out,
                           WordTally& tally) const {
  std::string rest = text;
  for (;;) {
    size_t begin = 0;
    while (begin < rest.size() && IsPunctuation(rest[begin])) ++begin;
    size_t end = rest.size();
    while (end > begin && IsPunctuation(rest[end - 1])) --end;
    size_t cut = std::string::npos;
    for (size_t i = begin; i < end && cut == std::string::npos;) {
      if (!IsPunctuation(rest[i])) {
        ++i;
        continue;
      }
      size_t run_end = i;
      bool joint = true;  // the builder joins the parts around the run as the text has them
      bool dashes_and_apostrophes = true;
      while (run_end < end && IsPunctuation(rest[run_end])) {
        if (rest[run_end] != '-' && rest[run_end] != '\'') dashes_and_apostrophes = false;
        if (KeepsApart(rest[run_end])) joint = false;
        ++run_end;
      }
      const bool splits = !joint && !dashes_and_apostrophes;
      if (splits) {
        // The opening end of the run begins the second part.
        cut = run_end;
        while (cut > i && (IsOpeningByte(rest[cut - 1]) || IsQuote(rest[cut - 1]))) --cut;
      }
      i = run_end;
    }
    if (cut == std::string::npos || cut == 0 || cut >= rest.size()) {
      out.push_back({rest, false});
      return;
    }
    ++tally.split_words;
    out.push_back({rest.substr(0, cut), false});
    rest.erase(0, cut);
  }
}

void WordRules::AttachPunctuation(std::vector<Word>& words, WordTally& tally) const {
  auto can_take = [&](size_t j) {
    return !words[j].strongs && words[j].text != "|" && words[j].text.back() != '}';
  };
  for (size_t i = 0; i < words.size();) {
    if (!IsPunctuationWord(words[i])) {
      ++i;
      continue;
    }
    const bool can_next = i + 1 < words.size() && !words[i + 1].strongs &&
                          words[i + 1].text != "|" && words[i + 1].text[0] != '{';
    const bool can_prev = i > 0 && words[i - 1].text != "|" && words[i - 1].text.back() != '}';
    // Behind a footnote, closing punctuation belongs to the word before the footnote.
    size_t before_note = words.size();
    if (i > 0 && words[i - 1].text.back() == '}') {
      size_t j = i - 1;
      while (j > 0 && words[j].text.find('{') == std::string::npos) --j;
      if (j > 0 && words[j].text.find('{') != std::string::npos && can_take(j - 1))
        before_note = j - 1;
    }
    const char first = words[i].text[0];
    const bool opening = IsOpeningByte(first) || (IsQuote(first) && can_next);
    if (opening && can_next) {
      words[i + 1].text.insert(0, words[i].text);
    } else if (can_prev) {
      words[i - 1].text += words[i].text;
    } else if (!opening && before_note < words.size()) {
      words[before_note].text += words[i].text;
    } else if (can_next) {
      words[i + 1].text.insert(0, words[i].text);
    } else {
      ++i;
      continue;
    }
    ++tally.attached;
    words.erase(words.begin() + std::ptrdiff_t(i));
    if (i > 0 && !opening) --i;  // the grown word may now be followed by more punctuation
  }
}

void WordRules::SplitLong(std::vector<Word>& words, WordTally& tally) const {
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].strongs) continue;
    const std::string& text = words[i].text;
    size_t run = 0;
    for (size_t k = 0; k < text.size(); ++k) {
      run = IsPunctuation(text[k]) ? 0 : run + 1;
      if (run > kLongestToken) {
        ++tally.split_words;
        Word rest{text.substr(k), false};
        words[i].text.erase(k);
        words.insert(words.begin() + std::ptrdiff_t(i) + 1, rest);
        break;
      }
    }
  }
}

void WordRules::MarkNumbers(std::vector<Word>& words, WordTally& tally) const {
  for (Word& word : words) {
    if (word.strongs) continue;
    std::string& text = word.text;
    for (size_t k = 0; k < text.size();) {
      if (IsPunctuation(text[k])) {
        ++k;
        continue;
      }
      size_t end = k;
      bool digits = true;
      while (end < text.size() && !IsPunctuation(text[end])) digits &= IsDigit(text[end++]);
      if (digits) {
        text.insert(k, 1, '#');
        ++tally.marked_numbers;
        ++end;
      }
      k = end;
    }
  }
}

std::vector<std::string> WordRules::Words(std::string_view text, WordTally& tally) const {
  std::vector<Word> words;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    if (raw.empty()) continue;
    if (raw[0] == kMark) {
      // The number, with what the text glued to it split off as from any word.
      const size_t first = words.size();
      if (raw.size() > 1) SplitInner(std::string(raw.substr(1)), words, tally);
      if (words.size() > first) words[first].strongs = true;
      continue;
    }
    SplitInner(std::string(raw), words, tally);
  }
  AttachPunctuation(words, tally);
  SplitLong(words, tally);
  if (strongs_) MarkNumbers(words, tally);
  std::vector<std::string> out;
  out.reserve(words.size());
  for (Word& word : words) out.push_back(std::move(word.text));
  return out;
}

std::vector<std::string> WordRules::Lines(std::string_view marker,
                                          const std::vector<std::string>& words, size_t width) {
  std::vector<std::string> lines;
  std::string line(marker);
  size_t line_words = 0;  // words on the line (not the marker)
  for (const std::string& word : words) {
    const bool fits = line.size() + 1 + word.size() <= width;
    if (!fits && line_words > 0) {
      if (!LooksLikeVerseMarker(word)) {
        lines.push_back(line);
        line = word;
        line_words = 1;
        continue;
      }
      // A continuation line may not begin with chapter:verse ("3:00"): the word before it
      // goes to the next line with it, where there is one to spare.
      const size_t last = line.rfind(' ');
      const std::string before = line.substr(last + 1);
      if (line_words > 1 && !LooksLikeVerseMarker(before)) {
        line.erase(last);
        lines.push_back(line);
        line = before + ' ' + word;
        line_words = 2;
        continue;
      }
    }
    if (!line.empty()) line += ' ';
    line += word;
    ++line_words;
  }
  lines.push_back(line);
  return lines;
}

}  // namespace versara::import
