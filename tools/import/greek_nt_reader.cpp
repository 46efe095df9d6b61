/*
 * Builds the books of a script version from a stream of XML events and gives the words Strong's
 * numbers by way of their lemmas. The two smaller readers fill the maps this needs: one from a
 * dictionary form to its number, the other from a verse key to the lemmas in word order.
 * ReadGreekNt first collects the words, then joins both maps to them verse by verse, and takes the
 * numbers back when too few lemmas match. Dictionary forms and lemmas both pass through
 * ComposeUtf8, so the join compares like with like.
 */
#include "import/greek_nt_reader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "import/canon_books.h"
#include "import/script_xml_stream.h"
#include "store/versions/display_unicode.h"
#include "store/versions/unicode_text.h"

namespace versara::import {

namespace fs = std::filesystem;

namespace {

// Chapter and verse take three decimal digits each, so the key can be taken apart again while both
// stay below 1000: book 40, chapter 3, verse 16 gives 40003016.
long VerseKey(int canon, int chapter, int verse) {
  return long(canon) * 1000000 + long(chapter) * 1000 + verse;
}

// "Matthew 1:1" as the canon book, chapter and verse.
bool ParseVerseId(const std::string& id, int& canon, int& chapter, int& verse) {
  // The last blank splits the id, so a book name with its own blank stays whole: "1 John 4:8"
  // gives "1 John", 4 and 8.
  const size_t blank = id.rfind(' ');
  const size_t colon = id.rfind(':');
  if (blank == std::string::npos || colon == std::string::npos || colon < blank) return false;
  canon = FindCanonBook(id.substr(0, blank));
  try {
    chapter = std::stoi(id.substr(blank + 1, colon - blank - 1));
    verse = std::stoi(id.substr(colon + 1));
  } catch (...) {
    return false;
  }
  // The upper limits keep verse keys unambiguous and bound the vectors that are sized from these
  // numbers.
  return canon >= kFirstNewTestamentBook && chapter > 0 && verse > 0 && chapter < 1000 &&
         verse < 1000;
}

std::u32string WithoutBlanks(std::string_view utf8) {
  std::u32string out;
  for (char32_t c : DecodeUtf8(utf8))
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r') out.push_back(c);
  return out;
}

}  // namespace

// When two entries share a form, emplace keeps the first one read. A false return after an XML
// error can leave the entries read so far in the map.
bool ReadGreekStrongs(const fs::path& file, std::map<std::string, int>& numbers) {
  XmlStream xml(file.string());
  if (!xml.opened()) return false;
  int entry = 0;
  while (xml.Next()) {
    if (!xml.IsStart("entry") && !xml.IsStart("greek")) continue;
    if (xml.name() == "entry") {
      try {
        entry = std::stoi(xml.Attribute("strongs"));
      } catch (...) {
        // Zero fails the test below, so the forms of an entry without a readable number are passed
        // over.
        entry = 0;
      }
    } else if (entry > 0) {
      // The entry's own form comes first; the forms quoted in its definition follow.
      numbers.emplace(ComposeUtf8(xml.Attribute("unicode")), entry);
      entry = 0;
    }
  }
  return !xml.failed() && !numbers.empty();
}

bool ReadMorphLemmas(const fs::path& folder, std::map<long, std::vector<std::string>>& lemmas) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  if (ec || files.empty()) return false;
  // The order of the files does not matter as long as no verse is spread over two of them: within
  // a verse the lemmas follow the order of the lines.
  for (const fs::path& file : files) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string bcv, column, lemma;
      words >> bcv;
      // Each read overwrites the one before, which leaves the seventh field of the line, counting
      // the verse field, as the lemma.
      for (int k = 0; k < 6; ++k) words >> column;
      lemma = column;
      if (bcv.size() != 6 || lemma.empty()) continue;
      try {
        // Two digits each: "010203" is the first New Testament book, chapter 2, verse 3.
        const int book = std::stoi(bcv.substr(0, 2));
        const int chapter = std::stoi(bcv.substr(2, 2));
        const int verse = std::stoi(bcv.substr(4, 2));
        lemmas[VerseKey(kFirstNewTestamentBook + book - 1, chapter, verse)].push_back(
            ComposeUtf8(lemma));
      } catch (...) {
        continue;
      }
    }
  }
  return !lemmas.empty();
}

bool ReadGreekNt(const std::string& source, bool from_memory,
                 const std::map<std::string, int>& numbers,
                 const std::map<long, std::vector<std::string>>& lemmas, ScriptVersion& version,
                 GreekNtReport& report, std::string& error) {
  XmlStream xml(source, from_memory);
  if (!xml.opened()) {
    error = "cannot open " + source;
    return false;
  }
  version.script = Script::kGreek;
  version.strongs = !numbers.empty() && !lemmas.empty();
  report.strongs_source = version.strongs;
  std::vector<ScriptBook> books(kCanonBooks);
  ScriptVerse* verse = nullptr;
  // A prefix comes before its word, so its signs wait here until the next <w> takes them.
  std::u32string prefix;
  std::string element;    // the element whose text is read
  std::string paragraph;  // a <p> of the title or licence
  bool in_book = false, in_licence = false;
  // Keys and not pointers, because a later resize of a chapter or book can move the verses already
  // read.
  std::vector<long> verses;  // keys of the verses read, in order
  while (xml.Next()) {
    switch (xml.node()) {
      case XmlStream::Node::kStart:
        element = std::string(xml.name());
        if (element == "book") {
          in_book = true;
          verse = nullptr;
        } else if (element == "license" || (element == "title" && !in_book)) {
          in_licence = true;
        } else if (element == "p" && in_licence) {
          paragraph.clear();
        } else if (element == "verse-number") {
          int canon = 0, c = 0, v = 0;
          if (!ParseVerseId(xml.Attribute("id"), canon, c, v)) {
            report.problems.push_back("unreadable verse number '" + xml.Attribute("id") +
                                      "' at line " + std::to_string(xml.line()));
            verse = nullptr;
            // This leaves the switch, not the loop; with no current verse, the words up to the
            // next readable verse number are dropped.
            break;
          }
          ScriptBook& book = books[size_t(canon)];
          book.canon = canon;
          // The vectors only grow, so a number that the text skips stays behind as an empty verse
          // and the index remains number minus one.
          if (book.chapters.size() < size_t(c)) book.chapters.resize(size_t(c));
          auto& chapter = book.chapters[size_t(c - 1)];
          if (chapter.size() < size_t(v)) chapter.resize(size_t(v));
          verse = &chapter[size_t(v - 1)];
          verses.push_back(VerseKey(canon, c, v));
          ++report.verses;
        } else if (element == "w" && verse != nullptr) {
          verse->emplace_back();
          verse->back().text = prefix;
          prefix.clear();
          ++report.words;
        }
        break;
      case XmlStream::Node::kEnd:
        if (xml.name() == "book") in_book = false;
        if (xml.name() == "license" || (xml.name() == "title" && !in_book)) in_licence = false;
        if (xml.name() == "p" && in_licence && !paragraph.empty())
          version.copyright_lines.push_back(paragraph);
        // Text that follows a closing tag belongs to no element, so blanks between words are not
        // added to the last word.
        element.clear();
        break;
      case XmlStream::Node::kText:
        if (in_licence) {
          paragraph += std::string(xml.text());
        } else if (verse != nullptr && element == "w" && !verse->empty()) {
          verse->back().text += WithoutBlanks(xml.text());
        } else if (verse != nullptr && element == "suffix" && !verse->empty()) {
          verse->back().text += WithoutBlanks(xml.text());
        } else if (verse != nullptr && element == "prefix") {
          // The apparatus signs may carry a number ("⸀1"): a mark, not text.
          for (char32_t c : WithoutBlanks(xml.text())) {
            // "⸀1" before a word puts only the sign into its text and adds one to the count.
            if (c >= '0' && c <= '9') {
              ++report.apparatus_numbers;
            } else {
              prefix.push_back(c);
            }
          }
        }
        break;
      case XmlStream::Node::kOther:
        break;
    }
  }
  // An XML error is fatal only when no verse came before it; otherwise it becomes a problem line.
  if (xml.failed() && report.verses == 0) {
    error = source + " is not readable XML (near line " + std::to_string(xml.line()) + ")";
    return false;
  }
  if (xml.failed())
    report.problems.push_back("the XML ends in an error near line " + std::to_string(xml.line()) +
                              "; the verses before it are kept");
  if (report.verses == 0) {
    error = source + " holds no verse";
    return false;
  }

  // Strong's numbers: the lemmas of a verse, word by word.
  if (version.strongs) {
    // The key is taken apart into indexes: 40003016 is book 40, chapter index 2, verse index 15.
    for (long k : verses) {
      ScriptVerse* v =
          &books[size_t(k / 1000000)].chapters[size_t(k / 1000 % 1000 - 1)][size_t(k % 1000 - 1)];
      const auto found = lemmas.find(k);
      // The join goes purely by position, so one word too many or too few would shift the numbers
      // after it; such a verse gets none at all.
      if (found == lemmas.end() || found->second.size() != v->size()) {
        ++report.misaligned_verses;
        continue;
      }
      for (size_t i = 0; i < v->size(); ++i) {
        ++report.lemma_words;
        const auto number = numbers.find(found->second[i]);
        if (number == numbers.end()) {
          ++report.unmatched[found->second[i]];
          continue;
        }
        ++report.matched;
        (*v)[i].strongs.push_back(number->second);
      }
    }
    // Misaligned verses are not in lemma_words and so do not lower the rate. With 1000 lemmas, 950
    // matches keep the numbers and 949 remove them from the whole version; no lemmas at all count
    // as a rate of zero.
    const double rate = report.lemma_words == 0 ? 0 : double(report.matched) / report.lemma_words;
    if (rate < kStrongsMatchNeeded) {
      version.strongs = false;
      for (ScriptBook& book : books)
        for (auto& chapter : book.chapters)
          for (ScriptVerse& v : chapter)
            for (ScriptWord& w : v) w.strongs.clear();
    }
  }
  // Books without a chapter are left out, so a position in version.books is not a canon number.
  for (int b = kFirstNewTestamentBook; b < kCanonBooks; ++b)
    if (!books[size_t(b)].chapters.empty()) version.books.push_back(std::move(books[size_t(b)]));
  return true;
}

}  // namespace versara::import
