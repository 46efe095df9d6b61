/*
 * Turns a Bible text, from a file or an installed SWORD module, into a builder source folder and
 * describes the outcome in report lines. ImportBible loads the whole source into memory, picks the
 * export or the document path by how the content starts, and lets an OsisWalker feed one
 * BibleCollector. That collector is the state the steps share: it must be filled and checked for
 * refused verses before WriteBibleSource gets it. The counts are copied into the result only after
 * the folder is written, and ReportLines formats them from there.
 */
#include "import/bible_import.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "import/export_file.h"
#include "import/osis_walker.h"
#include "import/sword_module.h"
#include "import/utf8.h"

namespace versara::import {

namespace fs = std::filesystem;

namespace {

// 2^30 bytes, one gibibyte. The size is tested before the buffer is allocated, so a huge file
// costs no memory.
constexpr uintmax_t kLargestSource = uintmax_t(1) << 30;

// Reads in one call into a string already of the file's size. If the file shrinks after the size
// was taken, the read comes up short and counts as a failure. An empty file succeeds with empty
// content.
bool ReadWholeFile(const fs::path& path, std::string& content, std::string& error) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kLargestSource) {
    error = ec ? "cannot read " + path.string() : path.string() + " is too large";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  content.assign(size_t(size), '\0');
  if (!in || !in.read(content.data(), std::streamsize(size))) {
    error = "cannot read " + path.string();
    return false;
  }
  return true;
}

// Each entry is a key line and a fragment of markup. A fragment is walked only between a Begin
// call and End, so its text belongs to one verse or heading. Finish comes once, after the last
// entry.
void WalkExport(std::string_view content, BibleCollector& collector, OsisWalker& walker) {
  for (const ExportEntry& entry : ReadExportEntries(content)) {
    // Tested before the key is parsed, so an oversized entry never reaches the walker. It is
    // recorded under its key as the source spells it, and ImportBible later fails because of it.
    if (entry.text.size() > kMaxVerseMarkup) {
      collector.RefuseEntry(entry.key, entry.text.size());
      continue;
    }
    std::string book;
    int chapter = 0, verse = 0;
    if (!ParseVerseKey(entry.key, book, chapter, verse)) {
      // "[ Module Heading ]", "[ Testament 1 Heading ]": not verses; any other key names none.
      if (entry.key.substr(0, 1) == "[") {
        collector.End();
      } else {
        collector.NoVerse(std::string(entry.key));
      }
      continue;
    }
    // A book outside the canon is counted by its verses only; its introductions, with chapter or
    // verse 0, pass without a count.
    const int index = FindCanonBook(book);
    if (index < 0) {
      if (chapter > 0 && verse > 0) collector.OtherBookVerse(book);
      continue;
    }
    // Number 0 marks text that stands before the verses: "Genesis 0:0" goes to the collector as a
    // heading of Genesis, "Genesis 1:1" as a verse.
    if (chapter == 0 || verse == 0) {
      collector.BeginHeading(index);
    } else {
      collector.BeginVerse(index, chapter, verse);
    }
    walker.WalkFragment(entry.text);
    collector.End();
  }
  collector.Finish();
}

// Gives the first character that is not blank, after an optional UTF-8 byte order mark, or an
// empty string when there is none. ImportBible needs just this to tell a document, which starts
// with "<", from other text.
std::string StartsText(std::string_view content) {
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  const size_t start = content.find_first_not_of(" \t\r\n");
  return start == std::string_view::npos ? "" : std::string(content.substr(start, 1));
}

// Builds the paragraphs for Copyrite.Dat. `source` is used only when there is no module; otherwise
// the module's own fields supply the text, and a field that is empty leaves no line.
std::vector<std::string> CopyrightParagraphs(const std::string& name,
                                             const std::optional<SwordModule>& module,
                                             const std::string& source) {
  std::vector<std::string> lines;
  if (!module) {
    lines.push_back(name);
    lines.push_back("Imported from " + source + ".");
    lines.push_back("The source states no copyright or licence.");
    return lines;
  }
  const std::string description = module->Field("Description");
  lines.push_back(description.empty() ? name : description + " (" + name + ")");
  std::string origin = "From the SWORD module " + module->name;
  if (const std::string version = module->Field("Version"); !version.empty())
    origin += ", version " + version;
  if (const std::string date = module->Field("SwordVersionDate"); !date.empty())
    origin += " of " + date;
  lines.push_back(origin + ".");
  struct Labelled {
    const char* key;
    const char* label;
  };
  // The order here is the order of the paragraphs. An empty label lets the notes stand as the
  // module words them.
  static constexpr Labelled kFields[] = {
      {"Copyright", "Copyright: "},
      {"CopyrightHolder", "Copyright holder: "},
      {"CopyrightDate", "Copyright date: "},
      {"CopyrightNotes", ""},
      {"CopyrightContactName", "Contact: "},
      {"CopyrightContactAddress", "Contact address: "},
      {"CopyrightContactEmail", "Contact e-mail: "},
      {"DistributionLicense", "Licence: "},
      {"DistributionNotes", ""},
      {"TextSource", "Text source: "},
  };
  bool any = false;
  for (const Labelled& field : kFields) {
    const std::string value = module->Field(field.key);
    if (value.empty()) continue;
    lines.push_back(field.label + value);
    any = true;
  }
  if (!any) lines.push_back("The module states no copyright or licence.");
  return lines;
}

std::string Printable(char32_t c) {
  if (c < 0x20) return "U+" + std::to_string(unsigned(c));
  return EncodeUtf8(std::u32string(1, c));
}

}  // namespace

int ImportBible(const BibleImportOptions& options, BibleImportResult& result, std::string& error) {
  // A result used for an earlier import must not carry its counts over. After a failure it may
  // hold the source and name but no tally.
  result = BibleImportResult();
  std::string content;
  std::optional<SwordModule> module;
  std::string encoding = "UTF-8";
  std::error_code ec;
  const fs::path path(options.source);
  if (options.source.empty()) {
    error = "no source given";
    return 1;
  }
  // A path comes before a module name: a file called like an installed module is the one read.
  // Something that exists but is no regular file, such as a folder, is refused and not looked up
  // as a module.
  if (fs::is_regular_file(path, ec)) {
    if (!ReadWholeFile(path, content, error)) return 1;
    result.source = path.string();
  } else if (fs::exists(path, ec)) {
    error = options.source + " is not a file";
    return 1;
  } else if ((module = FindSwordModule(options.source))) {
    // Exports under the name the lookup returned, which need not be spelled as the user typed it.
    if (!ExportSwordModule(module->name, content, error)) return 1;
    result.source = "SWORD module " + module->name;
    std::string declared = module->Field("Encoding");
    // Any declared encoding other than the two spellings of UTF-8 is passed to the walker as
    // ISO-8859-1. A module that declares none keeps the UTF-8 set above.
    if (!declared.empty() && declared != "UTF-8" && declared != "UTF8") encoding = "ISO-8859-1";
  } else {
    error = "no file or installed SWORD module named " + options.source;
    return 1;
  }

  BibleCollector collector(options.strongs);
  OsisWalker walker(collector, encoding);
  // The export test comes first; only content that fails it is tried as a document. WalkExport
  // reports problems through the collector, while WalkDocument can fail outright, for instance on
  // XML that is not well-formed.
  if (LooksLikeExport(content)) {
    WalkExport(content, collector, walker);
  } else if (StartsText(content) == "<") {
    if (!walker.WalkDocument(content, error)) {
      error = result.source + ": " + error;
      return 1;
    }
  } else {
    error = result.source + " is neither a mod2imp export nor an OSIS document";
    return 1;
  }

  // Stops before anything is written, so an existing folder stays as it was. The message names at
  // most five verses: with 7 refused it lists 5 and ends "; and 2 more".
  if (const std::vector<std::string>& refused = collector.tally().too_long; !refused.empty()) {
    error = result.source + ": too long for a verse of a module (at most " +
            std::to_string(kMaxVerseWords) + " words):";
    for (size_t i = 0; i < refused.size() && i < 5; ++i) error += (i ? "; " : " ") + refused[i];
    if (refused.size() > 5) error += "; and " + std::to_string(refused.size() - 5) + " more";
    return 1;
  }

  // The first name that is not empty wins: the option, the module's abbreviation, the module's
  // name, then the file name without its extension, so "web.osis" gives "web".
  result.name = options.name;
  if (result.name.empty() && module) result.name = module->Field("Abbreviation");
  if (result.name.empty() && module) result.name = module->name;
  if (result.name.empty()) result.name = path.stem().string();
  BibleTexts texts;
  texts.name = result.name;
  texts.source = module ? module->name + " " + module->Field("Version") : path.filename().string();
  texts.copyright_lines = CopyrightParagraphs(result.name, module, path.filename().string());
  if (!collector.tally().other_books.empty())
    texts.copyright_lines.push_back(
        "Only the books of the common canon were imported; the others were left out.");
  if (!WriteBibleSource(options.out, collector, texts, result.written, error)) {
    error = result.source + ": " + error;
    return 1;
  }
  // Taken after the write, which has the collector as const and so leaves these counts unchanged.
  result.tally = collector.tally();
  result.replacements = collector.dos().replacements();
  result.replaced = collector.dos().replaced();
  return 0;
}

// The first five lines are in every report, in this order; from the sixth on, lines depend on what
// the import met, so their positions shift.
std::vector<std::string> BibleImportResult::ReportLines() const {
  const WrittenBible& w = written;
  const ImportTally& t = tally;
  std::vector<std::string> lines;
  lines.push_back("imported " + name + " from " + source);
  lines.push_back("books " + std::to_string(w.books) + ", chapters " + std::to_string(w.chapters) +
                  ", verses " + std::to_string(w.verses) + " (" + std::to_string(w.empty_verses) +
                  " without text)");
  lines.push_back("Strong's numbers " + std::to_string(t.strongs_written) + ", footnotes " +
                  std::to_string(t.notes) + ", variants " + std::to_string(t.variants));
  lines.push_back("paragraph starts " + std::to_string(w.paragraphs) +
                  (w.paragraph_map ? ", paragrap.map written"
                                   : ", no paragrap.map (the version does not have " +
                                         std::to_string(kCanonVerses) + " verses)"));
  std::string replaced = "characters replaced " + std::to_string(this->replaced);
  // The map yields its characters in code point order and the sort is stable, so equal counts stay
  // in that order and the report is the same on every run. Only the eight most frequent are
  // listed; ", ..." stands for the rest.
  std::vector<std::pair<char32_t, Replacement>> sorted(replacements.begin(), replacements.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second.count > b.second.count; });
  for (size_t i = 0; i < sorted.size() && i < 8; ++i) {
    replaced += i == 0 ? ": " : ", ";
    replaced += Printable(sorted[i].first) + " as \"" + sorted[i].second.text + "\" " +
                std::to_string(sorted[i].second.count);
  }
  if (sorted.size() > 8) replaced += ", ...";
  lines.push_back(replaced);
  if (!w.font_map_characters.empty()) {
    std::string extras = "Fonts.Map written for the characters DOS 437 lacks:";
    for (const auto& [c, count] : w.font_map_characters)
      extras += " " + Printable(c) + " " + std::to_string(count);
    lines.push_back(extras);
  }
  lines.push_back("words split " + std::to_string(w.words.split_words) + ", punctuation attached " +
                  std::to_string(w.words.attached) + ", numbers marked " +
                  std::to_string(w.words.marked_numbers) + ", stray USFM codes " +
                  std::to_string(t.usfm_codes));
  lines.push_back(
      "left out: headings " + std::to_string(t.headings) + ", cross references " +
      std::to_string(t.cross_references) + ", Strong's numbers " +
      std::to_string(t.strongs_left_out) + ", repeated verses merged " +
      std::to_string(t.duplicate_verses) +
      (t.markup_remarks ? ", markup remarks " + std::to_string(t.markup_remarks) : std::string()));
  if (t.no_verse.count)
    lines.push_back("left out: " + t.no_verse.Line("verse references that name no verse"));
  if (t.debris.count) lines.push_back("left out: " + t.debris.Line("debris"));
  if (!t.other_books.empty()) {
    // Sums the verses while listing the books, so the total can stand in front of the names: "1
    // books outside the canon, 2 verses: Tobit (2)".
    long verses = 0;
    std::string names;
    for (const auto& [book, count] : t.other_books) {
      verses += count;
      names += (names.empty() ? "" : ", ") + book + " (" + std::to_string(count) + ")";
    }
    lines.push_back("left out: " + std::to_string(t.other_books.size()) +
                    " books outside the canon, " + std::to_string(verses) + " verses: " + names);
  }
  if (w.huge)
    lines.push_back("the text has about " + std::to_string(w.distinct_tokens) +
                    " different words: written as a huge version");
  return lines;
}

}  // namespace versara::import
