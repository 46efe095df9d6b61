/*
 * Builds the text of one verse, character by character, in out_. Text first takes out debris and
 * replaces markup characters, then sends blanks to Space and the rest to Put. Strong's numbers,
 * footnotes and the closing variant bar are held back until a later character or blank shows where
 * the word ends, and the Flush methods then write them. Text, numbers and notes all count against
 * one length limit. Finish comes last: it writes what still waits and moves the debris out.
 */
#include "import/verse_text.h"

#include <string>

#include "import/utf8.h"

namespace versara::import {

namespace {

bool IsSpaceCharacter(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsControl(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

bool IsApostrophe(char32_t c) {
  return c == '\'' || c == 0x2019 || c == 0x2BC;
}

// Punctuation that opens: it belongs to the word after it.
bool IsOpening(char32_t c) {
  return std::u32string_view(U"([{<\u00BF\u00A1\u00AB\u201C\u2018\u201E\u201A\u2039").find(c) !=
         std::u32string_view::npos;
}

// Punctuation that closes: it belongs to the word before it.
bool IsClosing(char32_t c) {
  return std::u32string_view(U".,;:!?)]}>\"'\u00BB\u201D\u2019\u203A\u2026").find(c) !=
         std::u32string_view::npos;
}

}  // namespace

bool IsWordCharacter(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  // The code points left out in these ranges are signs among the letters: 0xD7 and 0xF7 are the
  // times and division signs, 0x37E and 0x387 are Greek punctuation.
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  if (c >= 0x300 && c <= 0x36F) return true;
  if (c >= 0x370 && c <= 0x3FF) return c != 0x37E && c != 0x387;
  if (c >= 0x400 && c <= 0x52F) return true;
  if (c >= 0x591 && c <= 0x5F4) return c != 0x5BE && c != 0x5C0 && c != 0x5C3 && c != 0x5C6;
  if (c >= 0x1E00 && c <= 0x1FFF) return true;
  return c >= 0x3040 && c != 0xFEFF && !(c >= 0xFF00 && c <= 0xFF0F);
}

std::u32string TakeOutDebris(std::u32string_view text, bool word_start,
                             std::vector<std::u32string>& found) {
  auto alnum = [](char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  };
  if (text.find(U'_') == std::u32string_view::npos) return std::u32string(text);
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // In "_emphasis_" the first underscore is copied, and the letters after it do not start a
    // word, so they are copied one at a time.
    const bool starts = i == 0 ? word_start : text[i - 1] != '_' && !IsWordCharacter(text[i - 1]);
    if (!starts || !alnum(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    // The run: pieces of letters and digits, each underscore between two or at the end.
    size_t end = i, last_underscore = std::u32string_view::npos;
    // Two underscores in a row make the run ordinary text: "a__b" is kept whole.
    bool identifier = true;
    for (; end < text.size() && (alnum(text[end]) || text[end] == '_'); ++end) {
      if (text[end] != '_') continue;
      if (text[end - 1] == '_') identifier = false;
      last_underscore = end;
    }
    if (identifier && last_underscore != std::u32string_view::npos &&
        (end == text.size() || !IsWordCharacter(text[end]))) {
      // For "filter_string_trimmed" the entry is "filter_string_"; `i` then stands on "trimmed",
      // which the append below copies as text.
      found.emplace_back(text.substr(i, last_underscore + 1 - i));
      i = last_underscore + 1;
    }
    out.append(text.substr(i, end - i));
    i = end;
  }
  return out;
}

void AppendSourceText(std::u32string& out, std::u32string_view text, bool upper, DosText& dos) {
  for (char32_t c : text) {
    if (IsSpaceCharacter(c) || IsControl(c)) {
      // A leading blank is kept even when `out` is empty, because Text must learn that the word
      // before has ended; Footnote trims it.
      if (out.empty() || out.back() != ' ') out.push_back(' ');
      continue;
    }
    char32_t replacement = 0;
    switch (c) {
      case '{':
      case '[':
      case '<':
        replacement = '(';
        break;
      case '}':
      case ']':
      case '>':
        replacement = ')';
        break;
      case '|':
      case '\\':
        replacement = '/';
        break;
      case '#':
        replacement = '?';
        break;
      default:
        break;
    }
    if (replacement != 0) {
      dos.Count(c, std::string(1, char(replacement)));
      out.push_back(replacement);
    } else {
      out.push_back(upper ? UpperCase(c) : c);
    }
  }
}

bool VerseText::Full(size_t count) {
  taken_ += count;
  // taken_ only grows, so once the limit is passed every later piece is refused too. The piece
  // that crosses it is dropped whole.
  if (taken_ > kMaxVerseCharacters) too_long_ = true;
  return too_long_;
}

void VerseText::Text(std::u32string_view text) {
  if (Full(text.size())) return;
  // Declared outside the block because `text` is pointed at it and used until the end of the
  // method.
  std::u32string kept;
  if (text.find(U'_') != std::u32string_view::npos) {
    // need_space_ means that Put will write a blank before the next character, so a word starts
    // here whatever out_ ends with.
    const bool word_start =
        out_.empty() || need_space_ || !(IsWordCharacter(out_.back()) || out_.back() == '_');
    kept = TakeOutDebris(text, word_start, debris_);
    text = kept;
  }
  size_t start = 0;
  for (;;) {
    size_t end = text.find(char32_t(0xB6), start);  // pilcrow
    if (end == std::u32string_view::npos) end = text.size();
    std::u32string mapped;
    AppendSourceText(mapped, text.substr(start, end - start), upper_ > 0, dos_);
    for (char32_t c : mapped) c == ' ' ? Space() : Put(c);
    if (end == text.size()) break;
    ParagraphMark();
    start = end + 1;
  }
}

void VerseText::Space() {
  FlushStrongs();
  FlushNotes();
  FlushBar();
  // Cleared after the flushes, since FlushNotes and FlushBar set need_space_ and the blank written
  // below already meets it.
  need_space_ = false;
  space_before_word_ = false;
  AppendSpace();
}

void VerseText::BeginAdded() {
  // Going through Put settles waiting numbers and notes first. Brackets in the source text have
  // become parentheses, so these are the only square ones.
  Put('[');
}
void VerseText::EndAdded() {
  Put(']');
}

void VerseText::StrongsNumbers(const std::vector<int>& numbers) {
  if (numbers.empty() || Full(numbers.size() * 6)) return;
  // Notes that came earlier are written first, just as Footnote writes waiting numbers first. At
  // most one of the two queues is therefore filled at any time, and the order of arrival is kept.
  FlushNotes();
  pending_strongs_.insert(pending_strongs_.end(), numbers.begin(), numbers.end());
}

void VerseText::Footnote(std::u32string_view note) {
  // The 3 covers the blank and the two braces that FlushNotes adds.
  if (Full(note.size() + 3)) return;
  const std::u32string kept = TakeOutDebris(note, true, debris_);
  std::u32string text;
  AppendSourceText(text, kept, false, dos_);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const size_t start = text.find_first_not_of(U' ');
  if (start == std::u32string::npos) return;
  FlushStrongs();
  pending_notes_.push_back(text.substr(start));
}

void VerseText::LeftOutNote() {
  FlushStrongs();  // the word the numbers tag ends here
  space_before_word_ = true;
}

void VerseText::VariantBar() {
  Space();
  // The third bar is not written yet: Put must first see whether punctuation follows.
  if (bars_ == 2) {
    closing_bar_ = true;
    bars_ = 0;
    return;
  }
  // Space has just left a blank at the end, so this is the index right after the main reading: "|
  // finished " has 11 characters, which gives 10.
  if (bars_ == 1) main_reading_end_ = out_.empty() ? 0 : out_.size() - 1;
  ++bars_;
  Append('|');
  AppendSpace();
}

void VerseText::FlushBar() {
  if (!closing_bar_) return;
  closing_bar_ = false;
  FlushStrongs();
  FlushNotes();
  AppendSpace();
  Append('|');
  // Set for the character after the bar, which would otherwise stick to it.
  need_space_ = true;
}

void VerseText::ParagraphMark() {
  if (!has_words_) {
    paragraph_ = true;
  } else {
    mid_paragraph_ = true;
    // Finish looks from here on for word characters; a later mark replaces this position.
    mid_paragraph_at_ = out_.size();
  }
}

void VerseText::Put(char32_t c) {
  if (closing_bar_) {
    if (IsClosing(c) && main_reading_end_ <= out_.size()) {
      // Trailing blanks of the variant reading go before the punctuation is added.
      while (!out_.empty() && out_.back() == ' ') out_.pop_back();
      // With "| finished | ended" and a comma, the comma goes in at index 10 and again at the end:
      // "| finished, | ended,". The index then moves on, so a second mark lands behind the first.
      out_.insert(out_.begin() + std::ptrdiff_t(main_reading_end_), c);
      ++main_reading_end_;
      out_.push_back(c);
      return;
    }
    FlushBar();
  }
  if (!pending_strongs_.empty()) {
    // The word is still going on, as with "'s" after "LORD", so the numbers keep waiting.
    if (IsWordCharacter(c) || IsApostrophe(c)) {
      Append(c);
      return;
    }
    FlushStrongs();
    // An opening mark belongs to the next word and must not touch the number just written.
    if (IsOpening(c)) AppendSpace();
  }
  if (!pending_notes_.empty()) {
    if (IsClosing(c)) {
      Append(c);
      return;
    }
    FlushNotes();
  }
  if (need_space_) {
    AppendSpace();
    need_space_ = false;
  }
  // Closing punctuation leaves the flag set, so the blank comes before the next word: "word,
  // next".
  if (space_before_word_ && !IsClosing(c)) {
    AppendSpace();
    space_before_word_ = false;
  }
  // A closing double quote glued to the next word, or an opening one glued to the word
  // before, has lost its blank.
  if (!out_.empty()) {
    const char32_t last = out_.back();
    // An opening quote right after another opening mark, as in a parenthesis, gets no blank.
    if ((IsWordCharacter(c) && (last == 0x201D || last == 0xBB)) ||
        ((c == 0x201C || c == 0x2018 || c == 0xAB) && last != ' ' && !IsOpening(last)))
      AppendSpace();
  }
  Append(c);
}

void VerseText::Append(char32_t c) {
  out_.push_back(c);
  // Numbers and notes are written to out_ directly and do not pass here, so a note before the
  // first word does not keep a paragraph mark from counting as the start of the verse.
  if (IsWordCharacter(c)) has_words_ = true;
}

void VerseText::AppendSpace() {
  // Never leads the text or doubles a blank, so callers need not check first.
  if (!out_.empty() && out_.back() != ' ') out_.push_back(' ');
}

void VerseText::FlushStrongs() {
  for (int n : pending_strongs_) {
    // Every number gets its own blank and mark, so several numbers on one word stay apart.
    AppendSpace();
    out_.push_back(kStrongsMark);
    for (char c : std::to_string(n)) out_.push_back(char32_t(c));
  }
  pending_strongs_.clear();
}

void VerseText::FlushNotes() {
  for (const std::u32string& note : pending_notes_) {
    AppendSpace();
    out_.push_back('{');
    out_ += note;
    out_.push_back('}');
    need_space_ = true;
  }
  pending_notes_.clear();
}

VerseText::Result VerseText::Finish() {
  FlushStrongs();
  FlushNotes();
  FlushBar();
  Result result;
  result.debris = std::move(debris_);
  result.too_long = too_long_;
  result.paragraph = paragraph_;
  // A mark that came after the first words either starts a paragraph within this verse or, with no
  // word characters behind it, belongs to the next verse.
  if (mid_paragraph_) {
    bool words_follow = false;
    for (size_t i = mid_paragraph_at_; i < out_.size() && !words_follow; ++i)
      words_follow = IsWordCharacter(out_[i]);
    (words_follow ? result.paragraph : result.paragraph_after) = true;
  }
  while (!out_.empty() && out_.back() == ' ') out_.pop_back();
  const size_t start = out_.find_first_not_of(U' ');
  result.text = start == std::u32string::npos ? std::u32string() : out_.substr(start);
  return result;
}

}  // namespace versara::import
