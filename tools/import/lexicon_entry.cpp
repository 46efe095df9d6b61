#include "import/lexicon_entry.h"

#include <libxml/tree.h>

#include <algorithm>
#include <array>

#include "import/encoded_lines.h"
#include "import/lexicon_xml.h"
#include "import/topic_refs.h"
#include "import/utf8.h"

namespace versara::import {

namespace {

constexpr int kGreekLast = 5999;
constexpr int kHebrewLast = 8853;
constexpr size_t kNumberDigits = 5;
constexpr size_t kHeaderLimit = 60;

// Words after which a number standing alone is a Strong's number ("from 2596 and 5368").
constexpr std::array<std::u32string_view, 20> kNumberLeads = {
    U"from", U"of",      U"and",  U"or",      U"as", U"than", U"like", U"with", U"see",  U"cf",
    U"comp", U"compare", U"also", U"whereas", U"to", U"by",   U"in",   U"but",  U"same", U"under"};

bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsWordChar(char32_t c) {
  return IsDigit(c) || ScriptRuns::IsLatinLetter(c);
}
bool IsBlank(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::u32string Lower(std::u32string_view s) {
  std::u32string out(s);
  for (char32_t& c : out)
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
  return out;
}

// Words that make the number before them a count ("24 hours").
constexpr std::array<std::u32string_view, 9> kCountWords = {
    U"hours", U"days", U"weeks", U"months", U"years", U"times", U"men", U"hundred", U"thousand"};

bool BeforeCountWord(std::u32string_view text, size_t to) {
  size_t next = to;
  while (next < text.size() && IsBlank(text[next])) ++next;
  size_t end = next;
  while (end < text.size() && IsAsciiLetter(text[end])) ++end;
  const std::u32string word = Lower(text.substr(next, end - next));
  for (std::u32string_view count : kCountWords)
    if (word == count) return true;
  return false;
}

// Whether a capital follows after blanks: the number belongs to a name ("1 Cor").
bool BeforeName(std::u32string_view text, size_t to) {
  size_t next = to;
  while (next < text.size() && IsBlank(text[next])) ++next;
  return next > to && next < text.size() && text[next] >= 'A' && text[next] <= 'Z';
}

// Whether a number standing alone at text[from, to) reads as a Strong's number: the word
// before it is one of kNumberLeads, or it follows "(" and a word follows it; and neither a
// verse (":" or "." and a digit) nor a book name (a capital) follows.
bool StandsAsNumber(std::u32string_view text, size_t from, size_t to) {
  if (to < text.size() && (text[to] == ':' || text[to] == '.') && to + 1 < text.size() &&
      IsDigit(text[to + 1]))
    return false;
  if (BeforeName(text, to) || BeforeCountWord(text, to)) return false;
  size_t next = to;
  while (next < text.size() && IsBlank(text[next])) ++next;

  size_t end = from;
  while (end > 0 && IsBlank(text[end - 1])) --end;
  if (end == 0) return false;
  // "(3563 implied)": after "(" only when a word follows ("(1,2)" is a note mark).
  if (text[end - 1] == '(')
    return next > to && next < text.size() && text[next] >= 'a' && text[next] <= 'z';
  size_t start = end;
  while (start > 0 && IsAsciiLetter(text[start - 1])) --start;
  if (start == end) return false;
  const std::u32string word = Lower(text.substr(start, end - start));
  for (std::u32string_view lead : kNumberLeads)
    if (word == lead) return true;
  return false;
}

// Control characters as blanks; the backslash and "|", which would begin markup in the
// store's text, as "/" (counted).
std::u32string SafeText(std::u32string_view text, DosText& dos) {
  std::u32string out(text);
  for (char32_t& c : out) {
    if (c < 0x20 || c == 0x7F) {
      c = ' ';
    } else if (c == '\\' || c == '|') {
      dos.Count(c, "/");
      c = '/';
    }
  }
  return out;
}

}  // namespace

bool IsLexiconNumber(Script script, int number) {
  if (script == Script::kGreek)
    return number >= 1 && number <= kGreekLast && number != 2717 &&
           !(number >= 3203 && number <= 3302);
  return number >= 1 && number <= kHebrewLast;
}

std::vector<NumberLink> FindNumberLinks(std::u32string_view text, Script own) {
  std::vector<NumberLink> links;
  size_t i = 0;
  while (i < text.size()) {
    if (!IsDigit(text[i]) || (i > 0 && IsDigit(text[i - 1]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsDigit(text[end])) ++end;
    const bool whole = end - i <= kNumberDigits && (end == text.size() || !IsWordChar(text[end]));
    NumberLink link;
    link.to = end;
    bool found = false;
    if (whole && i > 0 && (text[i - 1] == 'G' || text[i - 1] == 'H') &&
        (i == 1 || !IsWordChar(text[i - 2])) && !BeforeName(text, end)) {
      link.from = i - 1;
      link.target = text[i - 1] == 'G' ? Script::kGreek : Script::kHebrew;
      found = true;
    } else if (whole && (i == 0 || !IsWordChar(text[i - 1])) && StandsAsNumber(text, i, end)) {
      link.from = i;
      link.target = own;
      found = true;
    }
    if (found) {
      link.number = 0;
      for (size_t k = i; k < end; ++k) link.number = link.number * 10 + int(text[k] - '0');
      links.push_back(link);
    }
    i = end;
  }
  return links;
}

LexiconConverter::LexiconConverter(Script language, const ScriptRuns& runs, DosText& dos,
                                   ImportReport& report)
    : language_(language), runs_(runs), dos_(dos), report_(report) {}

std::string LexiconConverter::LinkText(Script target, int number) const {
  if (!IsLexiconNumber(target, number)) return "";
  if (language_ == Script::kGreek)
    return target == Script::kGreek ? "\\\\" + std::to_string(number) + "\\\\"
                                    : "\\\\0" + std::to_string(number) + "\\\\";
  // A Hebrew window reads every number as Hebrew; a Greek entry cannot be named from it
  // without the link words of a message file.
  return target == Script::kHebrew ? "\\\\" + std::to_string(number) + "\\\\" : "";
}

LexiconEntry LexiconConverter::Convert(int number, std::string_view markup) {
  number_ = number;
  lines_ = EntryLines();
  breaks_ = 0;
  transliteration_.clear();
  XmlFragment fragment(markup);
  if (fragment.root()) Children(fragment.root());

  LexiconEntry entry;
  entry.lines = lines_.Finish();
  if (!transliteration_.empty()) {
    DosText scratch;  // the header repeats the text: its replacements are counted there
    std::string header =
        runs_.Encode(SafeText(DecodeUtf8(transliteration_), scratch), scratch, {false, false});
    for (char& c : header)
      if (c == '\\') c = '/';
    const size_t first = header.find_first_not_of(' ');
    if (first != std::string::npos) entry.header_rest = " " + header.substr(first, kHeaderLimit);
  }
  return entry;
}

void LexiconConverter::Children(_xmlNode* node) {
  for (xmlNode* child = node->children; child; child = child->next) Walk(child);
}

void LexiconConverter::Walk(_xmlNode* node) {
  if (IsText(node)) {
    Text(TextOf(node));
    return;
  }
  if (node->type != XML_ELEMENT_NODE) return;
  const std::string name = ElementName(node);
  if (name == "lb") {
    if (breaks_ == 0) {
      lines_.EndLine();
    } else if (breaks_ == 1) {
      lines_.BlankLine();
    }
    ++breaks_;
  } else if (name == "orth") {
    Orth(node);
  } else if (name == "ref") {
    Reference(node);
  } else {
    Children(node);
  }
}

void LexiconConverter::Orth(_xmlNode* node) {
  const std::string type = Attribute(node, "type");
  if (type == "writing") return;  // the same word in beta code
  if (type == "trans") {
    if (transliteration_.empty()) transliteration_ = NodeText(node);
    Children(node);
    return;
  }
  // The headword, or several forms of it set apart by wide gaps; a raised note mark after a
  // form is left out.
  std::string words;
  for (xmlNode* child = node->children; child; child = child->next)
    if (IsText(child)) words += std::string(TextOf(child));
  const std::u32string text = SafeText(DecodeUtf8(words), dos_);
  std::vector<std::u32string> forms;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t end = i;
    while (end < text.size() &&
           !(IsBlank(text[end]) && end + 1 < text.size() && IsBlank(text[end + 1])))
      ++end;
    size_t last = end;
    while (last > i && IsBlank(text[last - 1])) --last;
    if (last > i) forms.push_back(text.substr(i, last - i));
    i = end;
  }
  // The Hebrew exports list the forms right to left, the reverse of their
  // transliterations: they are written in the order of the transliterations.
  if (language_ == Script::kHebrew) std::reverse(forms.begin(), forms.end());
  for (size_t f = 0; f < forms.size(); ++f) {
    if (f > 0) lines_.Add(", ");
    Encoded(forms[f]);
  }
  breaks_ = 0;
}

void LexiconConverter::Reference(_xmlNode* node) {
  const std::string shown = NodeText(node);
  if (const std::string osis = Attribute(node, "osisRef"); !osis.empty()) {
    VerseRef ref;
    if (ParseOsisRef(osis, ref)) {
      RefListWriter list;
      list.Add(ref);
      lines_.AddUnit("\\\\#" + list.Text() + "\\\\");
      ++report_.links;
      ++report_.verses;
    } else {
      report_.LeaveOut("verse references left as text", osis);
      Encoded(SafeText(DecodeUtf8(shown), dos_));
    }
    breaks_ = 0;
    return;
  }
  const std::u32string text = DecodeUtf8(shown);
  Script target = language_;
  int number = 0;
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == 'G' || text[i] == 'H')) {
    target = text[i] == 'G' ? Script::kGreek : Script::kHebrew;
    ++i;
  } else {
    const std::string where = Attribute(node, "target");
    if (where.rfind("StrongsGreek:", 0) == 0) target = Script::kGreek;
    if (where.rfind("StrongsHebrew:", 0) == 0) target = Script::kHebrew;
  }
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]) && digits < kNumberDigits; ++i, ++digits)
    number = number * 10 + int(text[i] - '0');
  Link(digits > 0 ? target : language_, digits > 0 ? number : -1, shown);
  breaks_ = 0;
}

void LexiconConverter::Link(Script target, int number, std::string_view shown) {
  const std::string link = number > 0 ? LinkText(target, number) : "";
  if (link.empty()) {
    report_.LeaveOut("references left as text",
                     std::string(shown) + " in " + std::to_string(number_));
    Encoded(SafeText(DecodeUtf8(shown), dos_));
    return;
  }
  lines_.AddUnit(link);
  ++report_.links;
}

void LexiconConverter::Text(std::string_view utf8) {
  const std::u32string text = SafeText(DecodeUtf8(utf8), dos_);
  if (text.find_first_not_of(U" \t\r\n") != std::u32string::npos) breaks_ = 0;
  size_t at = 0;
  for (const NumberLink& link : FindNumberLinks(text, language_)) {
    // A number standing alone that names no entry is only a number.
    const bool lettered = !IsDigit(text[link.from]);
    if (!lettered && !IsLexiconNumber(link.target, link.number)) continue;
    Encoded(text.substr(at, link.from - at));
    const std::u32string shown = text.substr(link.from, link.to - link.from);
    Link(link.target, link.number, EncodeUtf8(shown));
    at = link.to;
  }
  Encoded(text.substr(at));
}

void LexiconConverter::Encoded(std::u32string_view text) {
  // Runs are units; everything else may break at its blanks.
  AddEncodedText(lines_, runs_.Encode(text, dos_));
}

}  // namespace versara::import
