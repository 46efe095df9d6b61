/*
 * Reads a folder of OSIS files, one book each, into the Old Testament books of a script version.
 * ReadHebrewOt goes through the files in name order and hands each to ReadHebrewBook, which
 * follows the XML events with a current verse and a current word and puts text where these point.
 * A file that fails costs only its own book and a problem line, while the counts in the shared
 * report run on across the files. The licence lines are gathered last.
 */
#include "import/hebrew_ot_reader.h"

#include <algorithm>
#include <system_error>

#include "import/canon_books.h"
#include "import/script_xml_stream.h"
#include "import/source_files.h"
#include "store/versions/display_unicode.h"

namespace versara::import {

namespace fs = std::filesystem;

namespace {

constexpr char32_t kMaqaf = 0x05BE;
// A number above this is not taken as a Strong's number, so a lemma part such as "9001" yields
// nothing.
constexpr int kLargestHebrewStrongs = 8674;

// The cantillation marks (U+0591..U+05AF) and the meteg, which the text leaves out whatever
// the font holds: accents, not letters or vowels. The meteg is dropped with them because the
// pointed word forms with it outnumber the token codes that Strong's numbers leave free.
std::u32string HebrewDroppedMarks() {
  // The range gives 31 marks; the meteg lies outside it and makes 32.
  std::u32string marks;
  for (char32_t c = 0x0591; c <= 0x05AF; ++c) marks.push_back(c);
  marks.push_back(0x05BD);
  return marks;
}

// "Gen.1.2" as chapter 1, verse 2.
bool ChapterVerse(const std::string& id, int& chapter, int& verse) {
  // The book name before the first dot is not looked at, since the book is known from the <div>
  // around the verse.
  const size_t a = id.find('.');
  const size_t b = a == std::string::npos ? a : id.find('.', a + 1);
  if (b == std::string::npos) return false;
  try {
    chapter = std::stoi(id.substr(a + 1, b - a - 1));
    verse = std::stoi(id.substr(b + 1));
  } catch (...) {
    return false;
  }
  return chapter > 0 && verse > 0 && chapter < 1000 && verse < 1000;
}

}  // namespace

// Each part between slashes gives at most one number, read from its leading digits: in "b/7225"
// the first part has none and the second gives 7225. An empty lemma is one empty part and gives an
// empty list.
std::vector<int> HebrewLemmaNumbers(const std::string& lemma) {
  std::vector<int> numbers;
  size_t start = 0;
  while (start <= lemma.size()) {
    size_t end = lemma.find('/', start);
    if (end == std::string::npos) end = lemma.size();
    size_t i = start;
    while (i < end && lemma[i] == ' ') ++i;
    long n = 0;
    size_t digits = 0;
    // Six digits at most keep n below a million, so it cannot overflow.
    while (i < end && lemma[i] >= '0' && lemma[i] <= '9' && digits < 6) {
      n = n * 10 + (lemma[i++] - '0');
      ++digits;
    }
    if (digits > 0 && n >= 1 && n <= kLargestHebrewStrongs) numbers.push_back(int(n));
    start = end + 1;
  }
  return numbers;
}

// The book is filled as the events arrive, so after a false return it may be partly read, and the
// counts already added to the report stay.
bool ReadHebrewBook(const std::string& source, bool from_memory, ScriptBook& book,
                    HebrewOtReport& report, std::vector<std::string>& header_lines,
                    std::string& problem) {
  XmlStream xml(source, from_memory);
  if (!xml.opened()) {
    problem = "cannot be opened";
    return false;
  }
  book = ScriptBook();
  ScriptVerse* verse = nullptr;
  ScriptWord* word = nullptr;  // the word being read (inside <w>)
  int note_depth = 0;
  std::string seg;                  // type of the <seg> outside a word being read
  std::string work_title, element;  // the OSIS header's <work> being read
  bool root_seen = false;
  while (xml.Next()) {
    if (!root_seen && xml.node() == XmlStream::Node::kStart) {
      root_seen = true;
      if (xml.name() != "osis") {
        // ReadHebrewOt compares this exact wording to recognise the verse map, so both places must
        // change together.
        problem = "is not an OSIS book";
        return false;
      }
    }
    // This comes before the switch so that words inside a note never reach the verse. The depth
    // pairs nested notes with their ends, and only the outermost note is counted.
    if (note_depth > 0) {
      if (xml.IsStart("note") && !xml.IsEmptyElement()) ++note_depth;
      if (xml.IsEnd("note")) --note_depth;
      continue;
    }
    switch (xml.node()) {
      case XmlStream::Node::kStart: {
        const std::string_view name = xml.name();
        if (name == "note") {
          ++report.notes;
          if (!xml.IsEmptyElement()) note_depth = 1;
        } else if (name == "div" && xml.Attribute("type") == "book") {
          // The canon number is set here before any verse is accepted, and the range check is what
          // lets the caller use it as an index.
          book.canon = FindCanonBook(xml.Attribute("osisID"));
          if (book.canon < 0 || book.canon >= kFirstNewTestamentBook) {
            problem = "names the book '" + xml.Attribute("osisID") + "', not one of the 39";
            return false;
          }
        } else if (name == "verse" && book.canon >= 0) {
          int c = 0, v = 0;
          if (!ChapterVerse(xml.Attribute("osisID"), c, v)) {
            problem = "has the verse '" + xml.Attribute("osisID") + "' at line " +
                      std::to_string(xml.line());
            return false;
          }
          if (book.chapters.size() < size_t(c)) book.chapters.resize(size_t(c));
          auto& chapter = book.chapters[size_t(c - 1)];
          if (chapter.size() < size_t(v)) chapter.resize(size_t(v));
          verse = &chapter[size_t(v - 1)];
          // A verse that appears twice keeps only its later words.
          verse->clear();
        } else if (name == "w" && verse != nullptr) {
          verse->emplace_back();
          word = &verse->back();
          ++report.words;
          word->strongs = HebrewLemmaNumbers(xml.Attribute("lemma"));
          if (word->strongs.empty()) {
            ++report.unnumbered[xml.Attribute("lemma")];
          } else {
            ++report.numbered_words;
          }
        } else if (name == "seg" && word == nullptr) {
          // Only a <seg> outside a word is noted; one inside a word is part of it, and its text
          // goes to the word.
          seg = xml.Attribute("type");
          if (seg == "x-maqqef" && verse != nullptr && !verse->empty()) {
            verse->back().joins_next = true;
            // The maqaf is added from the type of the element, so the text branch below skips
            // x-maqqef and the sign is not doubled.
            verse->back().text.push_back(kMaqaf);
          }
          if (seg == "x-pe" || seg == "x-samekh") ++report.section_marks;
        } else if (name == "work") {
          work_title.clear();
        }
        element = std::string(name);
        break;
      }
      case XmlStream::Node::kEnd:
        if (xml.name() == "w" && word != nullptr) {
          word = nullptr;
        } else if (xml.name() == "verse") {
          verse = nullptr;
        } else if (xml.name() == "seg") {
          seg.clear();
        }
        element.clear();
        break;
      case XmlStream::Node::kText:
        if (word != nullptr) {
          // The slashes separate the parts of a word in the source and are not part of its
          // spelling.
          for (char32_t c : DecodeUtf8(xml.text()))
            if (c != '/' && c != ' ' && c != '\n' && c != '\t') word->text.push_back(c);
        } else if (!seg.empty() && seg != "x-maqqef" && seg != "x-pe" && seg != "x-samekh" &&
                   verse != nullptr && !verse->empty()) {
          // Sof pasuq, paseq and the like stand after the word before them.
          for (char32_t c : DecodeUtf8(xml.text()))
            if (c != ' ' && c != '\n') verse->back().text.push_back(c);
        } else if (verse == nullptr && book.canon < 0) {
          // Only text before the book's <div> gets here. The first title of a <work> is kept, and
          // its rights become a line such as "Title: rights"; rights with no title before them are
          // dropped.
          const std::string text(xml.text());
          if (element == "title" && work_title.empty()) work_title = text;
          if (element == "rights" && !work_title.empty()) {
            header_lines.push_back(work_title + ": " + text);
          }
        }
        break;
      case XmlStream::Node::kOther:
        break;
    }
  }
  if (xml.failed()) {
    problem = "is not well-formed XML (near line " + std::to_string(xml.line()) + ")";
    return false;
  }
  if (book.canon < 0) {
    problem = "holds no book";
    return false;
  }
  return true;
}

bool ReadHebrewOt(const fs::path& folder, ScriptVersion& version, HebrewOtReport& report,
                  std::string& error) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".xml") files.push_back(entry.path());
  if (ec) {
    error = "cannot read the folder " + folder.string();
    return false;
  }
  // The sorted order makes the result repeatable: the header lines come from the first book that
  // has any, and of two files for one book the later replaces the earlier.
  std::sort(files.begin(), files.end());
  version.script = Script::kHebrew;
  version.strongs = true;
  version.dropped_marks = HebrewDroppedMarks();
  std::vector<ScriptBook> books(kFirstNewTestamentBook);
  std::vector<std::string> header_lines;
  for (const fs::path& file : files) {
    ScriptBook book;
    std::string problem;
    std::vector<std::string> lines;
    if (!ReadHebrewBook(file.string(), false, book, report, lines, problem)) {
      // The package's verse map is not a book.
      if (problem != "is not an OSIS book" || file.filename() != "VerseMap.xml")
        report.problems.push_back(file.filename().string() + " " + problem);
      continue;
    }
    if (header_lines.empty()) header_lines = lines;
    ++report.book_files;
    books[size_t(book.canon)] = std::move(book);
  }
  if (report.book_files == 0) {
    error = "no book file could be read in " + folder.string();
    return false;
  }
  // Books that were not read are added too, empty but with their number, so a position in the list
  // equals the canon number if the version came in without books.
  for (int b = 0; b < kFirstNewTestamentBook; ++b) {
    books[size_t(b)].canon = b;
    version.books.push_back(std::move(books[size_t(b)]));
  }
  // The package's description of the files, then the works of the OSIS header.
  version.copyright_lines =
      NonEmptyLines(folder.parent_path() / (folder.filename().string() + ".txt"));
  // The lines above come from a text file beside the folder, so texts/wlc gives texts/wlc.txt.
  version.copyright_lines.insert(version.copyright_lines.end(), header_lines.begin(),
                                 header_lines.end());
  return true;
}

}  // namespace versara::import
