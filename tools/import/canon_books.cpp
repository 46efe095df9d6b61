/*
 * Turns book names and canon indexes into each other. An index is a row of kBooks counted from 0;
 * the same number picks a book's slot in kBuiltInAbbreviations and is what the alias list stores,
 * so all three must keep one order. A lookup by name first brings the name into a compared form,
 * then searches the names and OSIS ids of the table, and the aliases last. The compared forms of
 * the table are built on the first lookup that gets past the empty-name test and stay unchanged
 * after that.
 */
#include "import/canon_books.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "store/versions/version_record.h"

namespace versara::import {

namespace {

// The position of a row is the book's canon index (Genesis 0, Matthew 39, Revelation 65), so
// moving a row would break the aliases and kFirstNewTestamentBook.
constexpr std::array<CanonBook, kCanonBooks> kBooks = {{
    {"Genesis", "Gen"},
    {"Exodus", "Exod"},
    {"Leviticus", "Lev"},
    {"Numbers", "Num"},
    {"Deuteronomy", "Deut"},
    {"Joshua", "Josh"},
    {"Judges", "Judg"},
    {"Ruth", "Ruth"},
    {"1Samuel", "1Sam"},
    {"2Samuel", "2Sam"},
    {"1Kings", "1Kgs"},
    {"2Kings", "2Kgs"},
    {"1Chronicles", "1Chr"},
    {"2Chronicles", "2Chr"},
    {"Ezra", "Ezra"},
    {"Nehemiah", "Neh"},
    {"Esther", "Esth"},
    {"Job", "Job"},
    {"Psalms", "Ps"},
    {"Proverbs", "Prov"},
    {"Ecclesiastes", "Eccl"},
    {"Song%of%Solomon", "Song"},
    {"Isaiah", "Isa"},
    {"Jeremiah", "Jer"},
    {"Lamentations", "Lam"},
    {"Ezekiel", "Ezek"},
    {"Daniel", "Dan"},
    {"Hosea", "Hos"},
    {"Joel", "Joel"},
    {"Amos", "Amos"},
    {"Obadiah", "Obad"},
    {"Jonah", "Jonah"},
    {"Micah", "Mic"},
    {"Nahum", "Nah"},
    {"Habakkuk", "Hab"},
    {"Zephaniah", "Zeph"},
    {"Haggai", "Hag"},
    {"Zechariah", "Zech"},
    {"Malachi", "Mal"},
    {"Matthew", "Matt"},
    {"Mark", "Mark"},
    {"Luke", "Luke"},
    {"John", "John"},
    {"Acts", "Acts"},
    {"Romans", "Rom"},
    {"1Corinthians", "1Cor"},
    {"2Corinthians", "2Cor"},
    {"Galatians", "Gal"},
    {"Ephesians", "Eph"},
    {"Philippians", "Phil"},
    {"Colossians", "Col"},
    {"1Thessalonians", "1Thess"},
    {"2Thessalonians", "2Thess"},
    {"1Timothy", "1Tim"},
    {"2Timothy", "2Tim"},
    {"Titus", "Titus"},
    {"Philemon", "Phlm"},
    {"Hebrews", "Heb"},
    {"James", "Jas"},
    {"1Peter", "1Pet"},
    {"2Peter", "2Pet"},
    {"1John", "1John"},
    {"2John", "2John"},
    {"3John", "3John"},
    {"Jude", "Jude"},
    {"Revelation", "Rev"},
}};

struct Alias {
  const char* name;  // in the compared form (see Compared)
  int book;
};

// The names must already stand in the compared form, because FindCanonBook compares them as they
// are: "Song of Songs" becomes "songofsongs" and gives 21, the row of Song%of%Solomon.
constexpr Alias kAliases[] = {
    {"psalm", 18},      {"songofsongs", 21},      {"canticles", 21},
    {"songofsong", 21}, {"revelationofjohn", 65}, {"apocalypse", 65},
    {"qoheleth", 20},
};

// Lower case without blanks, "%" and "."; a leading Roman numeral I, II or III followed by
// a blank becomes its digit ("III John" -> "3john").
std::string Compared(std::string_view name) {
  std::string lower;
  for (char c : name) lower.push_back((c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c);
  size_t start = lower.find_first_not_of(" \t");
  if (start == std::string::npos) return "";
  lower.erase(0, start);
  // This must run before the blanks are dropped: the blank after the numeral is what keeps
  // "Isaiah" from turning into "1saiah".
  for (const auto& [roman, digit] : {std::pair{"iii ", '3'}, {"ii ", '2'}, {"i ", '1'}}) {
    if (lower.rfind(roman, 0) == 0) {
      lower = std::string(1, digit) + lower.substr(std::string_view(roman).size());
      break;
    }
  }
  std::string out;
  for (char c : lower)
    if (c != ' ' && c != '\t' && c != '%' && c != '.') out.push_back(c);
  return out;
}

}  // namespace

// at() throws std::out_of_range for an index outside the table, also for a negative one, which
// becomes a huge size_t; CanonAbbreviation answers such an index with an empty string.
const CanonBook& CanonBookAt(int index) {
  return kBooks.at(size_t(index));
}

std::string CanonAbbreviation(int index) {
  if (index < 0 || index >= kCanonBooks) return "";
  // The abbreviations stand in slots of four characters filled up with blanks, so book 8 starts at
  // character 32.
  std::string abbreviation(kBuiltInAbbreviations + 4 * index, 4);
  while (!abbreviation.empty() && abbreviation.back() == ' ') abbreviation.pop_back();
  return abbreviation;
}

int FindCanonBook(std::string_view name) {
  const std::string wanted = Compared(name);
  // A name made only of blanks, "%" and "." ends up empty here and counts as no book.
  if (wanted.empty()) return -1;
  // The compared forms of the books' names, made once (every reference of an import asks).
  static const std::vector<std::pair<std::string, std::string>> compared = [] {
    std::vector<std::pair<std::string, std::string>> forms;
    for (const CanonBook& book : kBooks)
      forms.emplace_back(Compared(book.input_name), Compared(book.osis));
    return forms;
  }();
  for (int i = 0; i < kCanonBooks; ++i) {
    if (wanted == compared[size_t(i)].first || wanted == compared[size_t(i)].second) return i;
  }
  for (const Alias& alias : kAliases)
    if (wanted == alias.name) return alias.book;
  return -1;
}

}  // namespace versara::import
