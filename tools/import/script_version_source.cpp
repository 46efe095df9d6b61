#include "import/script_version_source.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <system_error>

#include "import/bible_writer.h"
#include "import/canon_books.h"
#include "import/lexicon_decompose.h"
#include "import/source_files.h"
#include "import/word_rules.h"
#include "store/versions/display_unicode.h"
#include "store/versions/unicode_text.h"

namespace versara::import {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kCountsPerLine = 20;
constexpr int kGreekCodePage = 4;
constexpr int kHebrewCodePage = 5;
constexpr int kLargestStrongs = 8853;  // the largest number a token may carry
// The Strong's base of a version whose word tokens do not fit below the default base: the
// highest base that leaves room for every number (token codes are 16-bit there).
constexpr long kHighStrongsBase = 65535 - kLargestStrongs;
// The token codes below 256 are not word tokens, and the estimate may fall short a little.
constexpr long kTokenMargin = 256 + 512;

// Fonts.Map classes (fourth field).
constexpr int kClassUpper = 995;
constexpr int kClassLower = 996;
constexpr int kClassOther = 998;

bool IsDigits(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

DisplayFont FontOf(Script script) {
  return script == Script::kGreek ? DisplayFont::kGreek : DisplayFont::kHebrew;
}

// What the builder takes apart inside a word: the apostrophe is a word of its own there and
// the search reads it as a blank. Such a code is written with another code the run shows as
// the same character (the Greek grave also as "`"), when there is one.
uint8_t BuilderSafeCode(const ScriptRuns& runs, Script script, uint8_t code) {
  if (code != '\'') return code;
  const char32_t shown = DisplayCodePoint(runs.DisplayCode(script, code), FontOf(script));
  for (int f = 33; f < 127; ++f) {
    if (f == '\'' || f == '"' || f == '\\' || f == '|' || f == '{' || f == '}' || f == '-' ||
        (f >= '0' && f <= '9'))
      continue;
    if (DisplayCodePoint(runs.DisplayCode(script, uint8_t(f)), FontOf(script)) == shown)
      return uint8_t(f);
  }
  return code;
}

// Canonical singletons the source may use for the Greek punctuation the font holds.
char32_t GreekPunctuation(char32_t c) {
  if (c == 0x037E) return ';';
  if (c == 0x0387) return 0x00B7;
  return c;
}

// The file code of one decomposed code point, false when it is left out.
bool CodeOf(const ScriptRuns& runs, const ScriptVersion& version, char32_t c, uint8_t& code) {
  if (version.dropped_marks.find(c) != std::u32string::npos) return false;
  if (version.script == Script::kGreek) c = GreekPunctuation(c);
  if (!runs.FileCode(version.script, c, code)) return false;
  code = BuilderSafeCode(runs, version.script, code);
  return true;
}

// The decomposed text in canonical order (the marks of a letter sorted by their combining
// class), so that a word has one spelling in the files whatever order its source used.
std::u32string CanonicalParts(std::u32string_view text) {
  std::u32string parts = DecomposeText(text);
  auto ccc = [](char32_t c) { return utf8proc_get_property(utf8proc_int32_t(c))->combining_class; };
  size_t start = 0;
  while (start < parts.size()) {
    size_t end = start + 1;
    while (end < parts.size() && ccc(parts[end]) != 0) ++end;
    std::stable_sort(parts.begin() + std::ptrdiff_t(start) + 1, parts.begin() + std::ptrdiff_t(end),
                     [&](char32_t a, char32_t b) { return ccc(a) < ccc(b); });
    start = end;
  }
  return parts;
}

// One word's file codes. A Hebrew word is written as the reverse-text renderer turns it
// into its display form: letter by letter, each letter after its points (reversed).
std::string WordCodes(const ScriptRuns& runs, const ScriptVersion& version,
                      std::u32string_view text, DosText& left_out, long& left_out_count) {
  std::string out;
  std::string cluster;
  auto flush = [&] {
    std::reverse(cluster.begin(), cluster.end());
    out += cluster;
    cluster.clear();
  };
  for (char32_t c : CanonicalParts(text)) {
    uint8_t code = 0;
    if (!CodeOf(runs, version, c, code)) {
      left_out.Count(c, "");
      ++left_out_count;
      continue;
    }
    if (version.script == Script::kGreek) {
      out.push_back(char(code));
      continue;
    }
    if (!ScriptRuns::IsCombiningMark(c)) flush();
    cluster.push_back(char(code));
  }
  flush();
  return out;
}

bool IsLetterCode(const ScriptRuns& runs, Script script, char c) {
  const char32_t shown =
      DisplayCodePoint(runs.DisplayCode(script, static_cast<uint8_t>(c)), FontOf(script));
  return script == Script::kGreek ? ScriptRuns::IsGreekLetter(shown)
                                  : ScriptRuns::IsHebrewLetter(shown);
}

bool HasLetter(const ScriptRuns& runs, Script script, const std::string& codes) {
  for (char c : codes)
    if (IsLetterCode(runs, script, c)) return true;
  return false;
}

// A word without a letter (punctuation whose word was left out) goes with the word before.
void AddWord(const ScriptRuns& runs, Script script, std::string codes, std::string& last,
             std::vector<std::string>& words) {
  if (codes.empty()) return;
  if (!HasLetter(runs, script, codes) && !last.empty()) {
    last += codes;
    return;
  }
  if (!HasLetter(runs, script, codes)) return;  // nothing to cling to: left out
  if (!last.empty()) words.push_back(last);
  last = std::move(codes);
}

}  // namespace

std::vector<std::string> ScriptVerseWords(const ScriptRuns& runs, const ScriptVersion& version,
                                          const ScriptVerse& verse, bool strongs, DosText& left_out,
                                          long& left_out_count) {
  // Groups of words joined by maqafs, each with its Strong's numbers.
  struct Group {
    std::string codes;
    std::vector<int> strongs;
  };
  std::vector<Group> groups;
  bool joined = false;
  for (const ScriptWord& word : verse) {
    const std::string codes = WordCodes(runs, version, word.text, left_out, left_out_count);
    if (!joined || groups.empty()) groups.emplace_back();
    groups.back().codes += codes;
    if (strongs)
      groups.back().strongs.insert(groups.back().strongs.end(), word.strongs.begin(),
                                   word.strongs.end());
    joined = word.joins_next;
  }

  std::vector<std::string> out;
  std::string last;
  auto number = [&](int s) {
    if (!last.empty()) out.push_back(last);
    last.clear();
    out.push_back(std::to_string(s));
  };
  if (version.script == Script::kGreek) {
    for (Group& g : groups) {
      AddWord(runs, version.script, std::move(g.codes), last, out);
      for (int s : g.strongs) number(s);
    }
  } else {
    // Display order: the last word first, its numbers before it (the line is read from the
    // right).
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
      for (auto s = g->strongs.rbegin(); s != g->strongs.rend(); ++s) number(*s);
      AddWord(runs, version.script, std::move(g->codes), last, out);
    }
  }
  if (!last.empty()) out.push_back(last);
  return out;
}

std::string ScriptVerseExpected(const ScriptRuns& runs, const ScriptVersion& version,
                                const ScriptVerse& verse) {
  std::string text;
  bool glued = true;  // nothing before the first word
  for (const ScriptWord& word : verse) {
    std::u32string kept;
    for (char32_t c : DecomposeText(word.text)) {
      uint8_t code = 0;
      if (CodeOf(runs, version, c, code)) kept.push_back(c);
    }
    bool letter = false;
    for (char32_t c : kept)
      letter = letter || ScriptRuns::IsGreekLetter(c) || ScriptRuns::IsHebrewLetter(c);
    if (kept.empty() || (!letter && text.empty())) {
      glued = glued || word.joins_next;
      continue;
    }
    if (!glued && letter) text += ' ';
    text += EncodeUtf8(kept);
    glued = word.joins_next;
  }
  return ComposeUtf8(text);
}

std::string ScriptFontsMap(const ScriptRuns& runs, Script script) {
  // The file codes of the script's letters, marks and punctuation.
  std::array<int, 256> display{};  // 0: not a file code
  std::array<int, 256> cls{};
  auto add = [&](char32_t c) {
    uint8_t code = 0;
    if (!runs.FileCode(script, c, code)) return;
    code = BuilderSafeCode(runs, script, code);
    if (display[code] != 0) return;
    display[code] = runs.DisplayCode(script, code);
    const bool letter =
        script == Script::kGreek ? ScriptRuns::IsGreekLetter(c) : ScriptRuns::IsHebrewLetter(c);
    if (letter || ScriptRuns::IsCombiningMark(c)) {
      const bool capital = script == Script::kGreek && c >= 0x0391 && c <= 0x03A9;
      cls[code] = capital ? kClassUpper : kClassLower;
    } else {
      cls[code] = kClassOther;
    }
  };
  const char32_t first = script == Script::kGreek ? 0x0300 : 0x0591;
  const char32_t last = script == Script::kGreek ? 0x03FF : 0x05F4;
  for (char32_t c = first; c <= last; ++c) add(c);
  for (char32_t c : std::u32string(U",.;[]-\u00B7")) add(c);

  auto field = [](int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%03d", n);
    return std::string(buffer);
  };
  std::string map = std::string("* Fonts.Map of a ") +
                    (script == Script::kGreek ? "Greek" : "Hebrew") +
                    " version: file code, display code, class or capital partner" + kLineEnd;
  auto line = [&](int code, int shown, int fourth) {
    map += "000 " + field(code) + " " + field(shown) + " " + field(fourth) + kLineEnd;
  };
  // The Latin letters pair as capital and small letter, so that references ("Ge", "Joh")
  // are read through the version's tables; the letters the script does not use come first,
  // so that the display-to-file entries of the script's own codes win.
  for (int pass = 0; pass < 2; ++pass) {
    const bool used_pass = pass == 1;
    for (int c = 'a'; c <= 'z'; ++c)
      if ((display[c] != 0) == used_pass) line(c, used_pass ? display[c] : c, c - 'a' + 'A');
    for (int c = 'A'; c <= 'Z'; ++c) {
      if ((display[c] != 0) != used_pass) continue;
      line(c, used_pass ? display[c] : c, used_pass ? cls[c] : kClassUpper);
    }
  }
  for (int c = 0; c < 256; ++c) {
    const bool latin = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (display[c] != 0 && !latin) line(c, display[c], cls[c]);
  }
  return map;
}

namespace {

// Roughly the tokens the builder makes of the file words: the pieces between hyphens, and
// the punctuation before and after them.
void CountTokens(const ScriptRuns& runs, Script script, const std::string& word,
                 std::set<std::string>& tokens) {
  size_t start = 0;
  while (start <= word.size()) {
    size_t end = word.find('-', start);
    if (end == std::string::npos) end = word.size();
    const std::string piece = word.substr(start, end - start);
    size_t b = 0, e = piece.size();
    auto punct = [&](char c) {
      return !IsLetterCode(runs, script, c) &&
             !ScriptRuns::IsCombiningMark(
                 DisplayCodePoint(runs.DisplayCode(script, uint8_t(c)), FontOf(script)));
    };
    while (b < e && punct(piece[b])) ++b;
    while (e > b && punct(piece[e - 1])) --e;
    if (b > 0) tokens.insert(" -" + piece.substr(0, b));
    if (e < piece.size()) tokens.insert("  " + piece.substr(e));
    if (e > b) tokens.insert(piece.substr(b, e - b));
    start = end + 1;
  }
}

std::string Header(const ScriptVersion& version, const WrittenScript& written, bool strongs,
                   int first_nt_verse) {
  std::string header = "books " + std::to_string(written.books) + " verses " +
                       std::to_string(written.verses) + " nt_verse " +
                       std::to_string(first_nt_verse) + " chapters " +
                       std::to_string(written.chapters);
  const long tokens = written.distinct_tokens + kTokenMargin;
  if (strongs) {
    // The base is a signed 16-bit header number; above 32767 it is written less 65536 and
    // makes the version huge.
    header += tokens < kDefaultStrongsBase ? " strongs 0"
                                           : " strongs " + std::to_string(kHighStrongsBase - 65536);
  } else if (tokens >= kLargestTokenCode) {
    header += " huge";
  }
  if (version.script == Script::kHebrew) header += " reverse";
  header += " case codepage " +
            std::to_string(version.script == Script::kGreek ? kGreekCodePage : kHebrewCodePage);
  return header;
}

}  // namespace

bool WriteScriptSource(const fs::path& folder, const ScriptVersion& version,
                       const fs::path& expected, WrittenScript& written, std::string& error) {
  written = WrittenScript();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    error = "cannot create the folder " + folder.string();
    return false;
  }
  const ScriptRuns runs;

  // Words of every verse, with and without Strong's numbers, and the token estimate.
  std::set<std::string> tokens;
  std::vector<std::string> book_files;
  std::string book_lines;
  std::string expected_text;
  bool strongs = version.strongs;
  for (int attempt = 0; attempt < 2; ++attempt) {
    written = WrittenScript();
    tokens.clear();
    book_files.clear();
    book_lines.clear();
    expected_text.clear();
    for (const ScriptBook& book : version.books) {
      if (book.chapters.empty()) continue;
      ++written.books;
      const std::string abbreviation = CanonAbbreviation(book.canon);
      std::string content, counts;
      int book_verses = 0;
      for (size_t c = 0; c < book.chapters.size(); ++c) {
        const auto& chapter = book.chapters[c];
        const size_t verses = std::max<size_t>(chapter.size(), 1);
        book_verses += int(verses);
        counts += std::to_string(verses);
        counts += (c + 1) % kCountsPerLine == 0 || c + 1 == book.chapters.size() ? kLineEnd : " ";
        for (size_t v = 0; v < verses; ++v) {
          static const ScriptVerse kNone;
          const ScriptVerse& verse = v < chapter.size() ? chapter[v] : kNone;
          const std::vector<std::string> words = ScriptVerseWords(
              runs, version, verse, strongs, written.left_out, written.left_out_count);
          if (words.empty()) ++written.empty_verses;
          for (const std::string& w : words) {
            if (IsDigits(w)) {
              ++written.strongs;
            } else {
              ++written.words;
              CountTokens(runs, version.script, w, tokens);
            }
          }
          const std::string marker = std::to_string(c + 1) + ":" + std::to_string(v + 1);
          for (const std::string& l : WordRules::Lines(marker, words)) content += l + kLineEnd;
          if (!expected.empty()) {
            const std::string shown = ScriptVerseExpected(runs, version, verse);
            expected_text +=
                abbreviation + " " + marker + (shown.empty() ? "" : " ") + shown + "\n";
          }
        }
      }
      written.chapters += int(book.chapters.size());
      written.verses += book_verses;
      book_lines += std::string(CanonBookAt(book.canon).input_name) + " " + abbreviation + " " +
                    std::to_string(book.chapters.size()) + " " + std::to_string(book_verses) +
                    kLineEnd + counts;
      book_files.push_back(std::move(content));
    }
    written.distinct_tokens = long(tokens.size());
    // Strong's numbers need token codes above every word token.
    if (!strongs || written.distinct_tokens + kTokenMargin < kHighStrongsBase) break;
    strongs = false;
    written.strongs_dropped = true;
  }
  if (written.books == 0) {
    error = "the source holds no verse";
    return false;
  }
  if (written.verses > kMaxVersionVerses || written.chapters > 1189) {
    error = "the source has " + std::to_string(written.verses) + " verses in " +
            std::to_string(written.chapters) + " chapters; a version holds at most " +
            std::to_string(kMaxVersionVerses) + " verses in 1189 chapters";
    return false;
  }
  // Every Strong's number of a Hebrew version is shown as a Hebrew one: its verses all lie
  // before the first New Testament verse. A Greek version's verses all lie after it.
  const int first_nt_verse = version.script == Script::kGreek ? 1 : written.verses + 1;
  written.header = Header(version, written, strongs, first_nt_verse);
  if (!WriteSourceFile(folder / "Version.Inp", written.header + kLineEnd + book_lines, error))
    return false;
  size_t file = 0;
  for (const ScriptBook& book : version.books) {
    if (book.chapters.empty()) continue;
    if (!WriteSourceFile(folder / CanonAbbreviation(book.canon), book_files[file++], error))
      return false;
  }
  if (!WriteSourceFile(folder / "Fonts.Map", ScriptFontsMap(runs, version.script), error) ||
      !WriteSourceFile(folder / "Copyrite.Dat", WrappedTextFile(version.copyright_lines), error) ||
      !WriteSourceFile(folder / "ID.Dat", WrappedTextFile({version.name}), error))
    return false;
  if (!expected.empty() && !WriteSourceFile(expected, expected_text, error)) return false;
  return true;
}

}  // namespace versara::import
