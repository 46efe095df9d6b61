/*
 * Writes the collected verses as the folder of text files from which the builder makes a version.
 * WriteBibleSource turns the verses into words once, and that table fixes the number of verses for
 * the header, the chapter counts, the book files and the paragraph map, so they agree. Limits are
 * checked before the first file is written; a write that fails later leaves the earlier files in
 * place. The two optional maps are written or deleted on each successful run, so none survives
 * from an earlier import.
 */
#include "import/bible_writer.h"

#include <fstream>
#include <set>
#include <system_error>

#include "import/source_files.h"
#include "import/utf8.h"
#include "import/western_font_map.h"
#include "store/render/paragraph_map.h"

namespace versara::import {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kCountsPerLine = 20;
// The token codes below 256 are not word tokens, and the estimate of the tokens may fall
// short by some hundreds.
constexpr long kTokenMargin = 256 + 512;
constexpr size_t kTextWidth = 78;  // lines of Copyrite.Dat and ID.Dat

bool IsPunctuationByte(char c) {
  // The cast matters: where char is signed, bytes from 0x80 up would index before the table.
  return WesternTables().cls[static_cast<unsigned char>(c)] == char_class::kOther;
}

// Roughly the tokens the builder makes of a word: the pieces between hyphens and
// apostrophes, case-folded, and the punctuation before and after them.
void CountTokens(const std::string& word, std::set<std::string>& tokens) {
  // "God's," gives the pieces "God" and "s,", hence the tokens "god", "s" and a closing comma. A
  // piece of punctuation alone counts once, as leading.
  size_t start = 0;
  // "<=" lets an empty last piece through, as after a trailing hyphen; it adds no token, and start
  // then passes the end.
  while (start <= word.size()) {
    size_t end = word.find_first_of("-'", start);
    if (end == std::string::npos) end = word.size();
    const std::string piece = word.substr(start, end - start);
    size_t b = 0, e = piece.size();
    while (b < e && IsPunctuationByte(piece[b])) ++b;
    while (e > b && IsPunctuationByte(piece[e - 1])) --e;
    // The different prefixes keep the same mark before and after a word apart as two tokens, and
    // both apart from words.
    if (b > 0) tokens.insert(" -" + piece.substr(0, b));
    if (e < piece.size()) tokens.insert("  " + piece.substr(e));
    std::string core = piece.substr(b, e - b);
    // Folds A to Z only; accented capitals stay tokens of their own.
    for (char& c : core)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (!core.empty()) tokens.insert(core);
    start = end + 1;
  }
}

// A chapter the source skips gets one verse without text, so that every chapter can be
// named by its first verse.
size_t VersesOf(const std::vector<SourceVerse>& chapter) {
  return chapter.empty() ? 1 : chapter.size();
}

// Companion of VersesOf: the one verse counted for an empty chapter has no element, so an empty
// verse stands in. It is static because a reference to it is returned.
const SourceVerse& VerseAt(const std::vector<SourceVerse>& chapter, size_t v) {
  static const SourceVerse kAbsent;
  return v < chapter.size() ? chapter[v] : kAbsent;
}

}  // namespace

// The order of the parts is fixed. Three books with notes and variants give "books 3 verses 12
// nt_verse 10 chapters 6 footnotes variants".
std::string VersionHeader(int books, int verses, int first_nt_verse, int chapters, bool strongs,
                          bool footnotes, bool variants, bool huge) {
  std::string header = "books " + std::to_string(books) + " verses " + std::to_string(verses) +
                       " nt_verse " + std::to_string(first_nt_verse) + " chapters " +
                       std::to_string(chapters);
  if (huge) header += " huge";
  if (strongs) {
    // The base is a signed 16-bit header number: 40000 is written as 40000 - 65536.
    header += huge ? " strongs " + std::to_string(kHugeStrongsBase - 65536) : " strongs 0";
  }
  if (footnotes) header += " footnotes";
  if (variants) header += " variants";
  return header;
}

// Element 0 of `paragraph_starts` is a filler, so that a verse number is its own index; the vector
// must never be empty. Bits follow CanonOrder, New Testament first, from the highest bit of a byte
// down: bit 9 is 0x40 in the second byte.
std::string ParagraphMapBytes(const std::vector<bool>& paragraph_starts, int first_nt_verse) {
  std::string map(kParagraphMapBytes, '\0');
  const int verses = int(paragraph_starts.size()) - 1;
  for (int v = 1; v <= verses; ++v) {
    if (!paragraph_starts[size_t(v)]) continue;
    const int bit = CanonOrder(v, first_nt_verse, verses) - 1;
    // Verses beyond the fixed size of the map are dropped, not written past its end.
    if (bit < 0 || size_t(bit / 8) >= map.size()) continue;
    map[size_t(bit / 8)] = char(uint8_t(map[size_t(bit / 8)]) | (0x80 >> (bit % 8)));
  }
  return map;
}

// Converts before measuring, so the width counts DOS bytes and not UTF-8 bytes. The converter is
// local, which keeps replacements made here out of the counts the import reports.
std::vector<std::string> WrapText(const std::string& utf8, size_t width) {
  DosText dos;
  const std::string text = dos.Convert(DecodeUtf8(utf8));
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    // The 1 is the space between words: at width 78, a line of 70 still takes a word of 7 but not
    // one of 8.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    // A word wider than the line gets a line to itself, cut at 255 bytes.
    line += word.substr(0, 255);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

namespace {

using VerseWords = std::vector<std::string>;
using BookWords = std::vector<std::vector<VerseWords>>;  // [chapter][verse]

// The words of every verse of the canon books, through the word rules.
std::vector<BookWords> WordsOfBooks(const std::array<SourceBook, kCanonBooks>& books,
                                    const WordRules& rules, WordTally& tally) {
  std::vector<BookWords> words(kCanonBooks);
  for (size_t b = 0; b < books.size(); ++b) {
    words[b].resize(books[b].chapters.size());
    for (size_t c = 0; c < books[b].chapters.size(); ++c) {
      const std::vector<SourceVerse>& chapter = books[b].chapters[c];
      // Sized by VersesOf, while the loop below runs over the real verses: a skipped chapter keeps
      // one empty list of words.
      words[b][c].resize(VersesOf(chapter));
      for (size_t v = 0; v < chapter.size(); ++v)
        words[b][c][v] = rules.Words(chapter[v].text, tally);
    }
  }
  return words;
}

std::string BookFile(const BookWords& book) {
  std::string content;
  for (size_t c = 0; c < book.size(); ++c) {
    for (size_t v = 0; v < book[c].size(); ++v) {
      const std::string marker = std::to_string(c + 1) + ":" + std::to_string(v + 1);
      for (const std::string& line : WordRules::Lines(marker, book[c][v]))
        content += line + kLineEnd;
    }
  }
  return content;
}

// The record's limits: 1189 chapter counts, 594 when a chapter has 228 verses or more,
// and the verses a version may have.
bool FitsTheRecord(const std::array<SourceBook, kCanonBooks>& books, const WrittenBible& written,
                   std::string& error) {
  // A single chapter of 228 verses lowers the limit for the whole version, so a full canon of 1189
  // chapters would then be refused.
  bool wide = false;
  for (const SourceBook& book : books)
    for (const std::vector<SourceVerse>& chapter : book.chapters) wide |= chapter.size() >= 228;
  const int most_chapters = wide ? 594 : 1189;
  if (written.chapters > most_chapters) {
    error = "the source has " + std::to_string(written.chapters) + " chapters; a version holds " +
            std::to_string(most_chapters) + (wide ? " when a chapter has 228 verses or more" : "");
    return false;
  }
  if (written.verses > kMaxVersionVerses) {
    error = "the source has " + std::to_string(written.verses) +
            " verses; a version holds at most " + std::to_string(kMaxVersionVerses);
    return false;
  }
  return true;
}

}  // namespace

bool WriteBibleSource(const fs::path& folder, const BibleCollector& bible, const BibleTexts& texts,
                      WrittenBible& written, std::string& error) {
  written = WrittenBible();
  const auto& books = bible.books();
  const ImportTally& tally = bible.tally();
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Asks whether the folder is there now, which also covers one that existed before.
  if (!fs::is_directory(folder, ec)) {
    error = "cannot create the folder " + folder.string();
    return false;
  }
  // Digits of the text are marked only when the version gets Strong's numbers.
  const bool strongs = tally.strongs_written > 0;
  // Must follow the reset of `written`, since it adds the word counts to it.
  const std::vector<BookWords> words = WordsOfBooks(books, WordRules(strongs), written.words);

  // Verse numbers, book by book, and what the header needs.
  int first_nt_verse = 0;
  std::vector<bool> paragraph_starts(1, false);  // by verse number, from 1
  std::set<std::string> tokens;
  std::string book_lines;
  for (size_t b = 0; b < books.size(); ++b) {
    const SourceBook& book = books[b];
    if (!book.present()) continue;
    // Taken at the first New Testament book present, while written.verses still counts only the
    // books before it: after 9 verses it becomes 10.
    if (int(b) >= kFirstNewTestamentBook && first_nt_verse == 0)
      first_nt_verse = written.verses + 1;
    ++written.books;
    int book_verses = 0;
    std::string counts;
    for (size_t c = 0; c < book.chapters.size(); ++c) {
      // Counts from the word table, not from the chapter, so the verse standing in for a skipped
      // chapter has a number too.
      const size_t verses = words[b][c].size();
      book_verses += int(verses);
      counts += std::to_string(verses);
      // Breaks the line after 20 counts and after the last. A book of exactly 20 chapters meets
      // both conditions and still gets one line end.
      counts += (c + 1) % kCountsPerLine == 0 || c + 1 == book.chapters.size() ? kLineEnd : " ";
      for (size_t v = 0; v < verses; ++v) {
        const SourceVerse& verse = VerseAt(book.chapters[c], v);
        // One element for every verse number, including verses the source lacks; leaving one out
        // would shift the paragraph bits of all that follow.
        paragraph_starts.push_back(verse.present && verse.paragraph);
        if (verse.present && verse.paragraph) ++written.paragraphs;
        // Counts verses absent from the source together with those whose text yields no words.
        if (!verse.present || words[b][c][v].empty()) ++written.empty_verses;
        for (const std::string& word : words[b][c][v]) CountTokens(word, tokens);
      }
    }
    written.chapters += int(book.chapters.size());
    written.verses += book_verses;
    book_lines += std::string(CanonBookAt(int(b)).input_name) + " " + CanonAbbreviation(int(b)) +
                  " " + std::to_string(book.chapters.size()) + " " + std::to_string(book_verses) +
                  kLineEnd + counts;
  }
  // Comes before any file is written, though the folder itself has been created by now.
  if (written.books == 0) {
    error = "the source holds no verse of the 66 books of the canon";
    return false;
  }
  if (!FitsTheRecord(books, written, error)) return false;
  // Without New Testament books the number is one past the last verse, so all verses lie before
  // it.
  if (first_nt_verse == 0) first_nt_verse = written.verses + 1;

  written.distinct_tokens = long(tokens.size());
  // With Strong's numbers the word tokens have to stay below the base where those numbers begin.
  // The margin is 768, so the version becomes huge once the distinct tokens reach the limit less
  // 768.
  const long limit = strongs ? kDefaultStrongsBase : kLargestTokenCode;
  written.huge = written.distinct_tokens + kTokenMargin >= limit;
  written.header = VersionHeader(written.books, written.verses, first_nt_verse, written.chapters,
                                 strongs, tally.notes > 0, tally.variants > 0, written.huge);
  if (!WriteSourceFile(folder / "Version.Inp", written.header + kLineEnd + book_lines, error))
    return false;
  for (size_t b = 0; b < books.size(); ++b) {
    if (books[b].present() &&
        !WriteSourceFile(folder / CanonAbbreviation(int(b)), BookFile(words[b]), error))
      return false;
  }
  if (!WriteSourceFile(folder / "Copyrite.Dat", WrappedTextFile(texts.copyright_lines, kTextWidth),
                       error) ||
      !WriteSourceFile(folder / "ID.Dat", WrappedTextFile({texts.name, texts.source}, kTextWidth),
                       error))
    return false;
  // Compares only the total, since the map has one bit for each verse of the canon. Otherwise an
  // old map is deleted; the error code is ignored because usually there is none to delete.
  if (written.verses == kCanonVerses) {
    if (!WriteSourceFile(folder / "paragrap.map",
                         ParagraphMapBytes(paragraph_starts, first_nt_verse), error))
      return false;
    written.paragraph_map = true;
  } else {
    fs::remove(folder / "paragrap.map", ec);
  }
  // Letters that DOS 437 lacks stand on bytes that only the widened map shows.
  written.font_map_characters = bible.dos().extras_used();
  if (!written.font_map_characters.empty()) {
    if (!WriteSourceFile(folder / "Fonts.Map", WesternFontsMap(), error)) return false;
  } else {
    fs::remove(folder / "Fonts.Map", ec);
  }
  return true;
}

}  // namespace versara::import
