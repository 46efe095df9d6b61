// MakeVersion: Version.Inp (header line, then one group of lines per book) and the optional
// Hotokens.Dat into the 4204-byte Version.dat of the destination folder.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "builder/builder_run.h"
#include "builder/hot_token_codes.h"
#include "store/config/startup.h"
#include "store/core/text.h"
#include "store/core/verse_limits.h"
#include "store/versions/code_page.h"

namespace versara {

namespace {

constexpr int kChapterTableSize = kMaxChapterCounts;  // chapter counts kept while reading
constexpr int kWideChapterLimit = 228;                // a count from here on needs 16 bits
constexpr size_t kBookNameLength = 15;
constexpr size_t kHotWordLength = 9;

enum class Keyword {
  kBooks,
  kVerses,
  kNtVerse,
  kChapters,
  kOffset,
  kStrongs,
  kReverse,
  kHuge,
  kCase,
  kVersion,
  kEncode,
  kCodePage,
  kFootnotes,
  kVariants,
  kNotes
};

struct KeywordEntry {
  std::string_view word;
  Keyword keyword;
  bool number;
  long low;
  long high;
};

constexpr std::array<KeywordEntry, 15> kKeywords = {{
    {"books", Keyword::kBooks, true, -32768, 32767},
    {"verses", Keyword::kVerses, true, -32768, 32767},
    {"nt_verse", Keyword::kNtVerse, true, -32768, 32767},
    {"chapters", Keyword::kChapters, true, -32768, 32767},
    {"offset", Keyword::kOffset, true, 0, 65535},
    {"strongs", Keyword::kStrongs, true, -32768, 32767},
    {"reverse", Keyword::kReverse, false, 0, 0},
    {"huge", Keyword::kHuge, false, 0, 0},
    {"case", Keyword::kCase, false, 0, 0},
    {"version", Keyword::kVersion, true, 0, 255},
    {"encode", Keyword::kEncode, true, 0, 255},
    {"codepage", Keyword::kCodePage, true, 0, 255},
    {"footnotes", Keyword::kFootnotes, false, 0, 0},
    {"variants", Keyword::kVariants, false, 0, 0},
    {"notes", Keyword::kNotes, false, 0, 0},
}};

// A decimal number word; -1 (the "no value" mark) when it is missing or not a number.
long NumberOr(std::string_view word, long fallback = -1) {
  long value = 0;
  if (word.empty() || !text::ParseInt(word, value)) return fallback;
  return value;
}

// The lines of Version.Inp: whole book lines, and verse counts that run on over as many
// lines as they need.
class InputLines {
 public:
  InputLines(IoLib& io, IoFile* file) : io_(io), file_(file) {}

  // A whole line; the words of NextWord then start on the line after it.
  bool ReadLine(std::string& line) {
    bool ok = Fetch();
    line = line_;
    pos_ = line_.size();
    return ok;
  }
  // Whether the last line read was longer than a line may be (its rest is lost).
  bool cut() const { return cut_; }
  int number() const { return number_; }

  enum class Word { kFound, kEnd, kCut };
  // The next word of the current line, reading further lines when it runs out. A line that
  // lost its end would give wrong counts, so it ends the words as kCut.
  Word NextWord(std::string& word) {
    while (!Startup::NextWord(line_, pos_, word, false)) {
      if (!Fetch()) return Word::kEnd;
      if (cut_) return Word::kCut;
    }
    return Word::kFound;
  }

 private:
  bool Fetch() {
    pos_ = 0;
    bool ok = io_.VBGetLine(file_, line_);
    if (ok) ++number_;
    cut_ = ok && io_.LineWasCut(file_);
    if (!ok) line_.clear();
    return ok;
  }

  IoLib& io_;
  IoFile* file_;
  std::string line_;
  size_t pos_ = 0;
  int number_ = 0;
  bool cut_ = false;
};

// A fresh record as MakeVersion starts it: every byte zero, then the defaults of the header.
VersionRecord DefaultRecord() {
  std::array<uint8_t, kVersionRecordSize> zero{};
  VersionRecord r = VersionRecord::Parse(zero);
  r.version_code = 6;
  r.encoding_type = 4;
  r.code_page = StoredCodePage(CodePage::kWestern);
  r.flags = version_flag::kDefault;
  r.strongs_base = 0;
  r.number_of_verses = kCanonVerses;
  r.first_nt_verse = kCanonFirstNewTestament;
  r.number_of_books = kCanonBooks;
  r.number_of_chapters = kCanonChapters;
  r.encoding_offset = 5;
  r.wide_counts = false;
  r.chapter_counts.clear();
  // Unused abbreviation slots stay zero rather than blank.
  for (std::string& a : r.book_abbrevs) a.assign(4, '\0');
  return r;
}

bool LineTooLong(BuilderRun& run, const InputLines& lines, const std::string& input_path) {
  run.LogLine("MakeVersion - Line " + std::to_string(lines.number()) +
              " Longer Than 255 Characters in " + input_path);
  return false;
}

// Sets one header keyword (and its number, when it takes one) into the record.
void ApplyKeyword(Keyword keyword, long value, VersionRecord& r) {
  switch (keyword) {
    case Keyword::kBooks:
      r.number_of_books = int16_t(value);
      break;
    case Keyword::kVerses:
      r.number_of_verses = int16_t(value);
      break;
    case Keyword::kNtVerse:
      r.first_nt_verse = int16_t(value);
      break;
    case Keyword::kChapters:
      r.number_of_chapters = int16_t(value);
      break;
    case Keyword::kOffset:
      r.encoding_offset = uint16_t(value);
      break;
    case Keyword::kStrongs:
      r.strongs_base = value == 0 ? 23900 : uint16_t(value);
      r.flags |= version_flag::kStrongs;
      if (r.strongs_base > 32767) r.huge = 0xFF;
      break;
    case Keyword::kReverse:
      r.reverse_text = 0xFF;
      break;
    case Keyword::kHuge:
      r.huge = 0xFF;
      break;
    case Keyword::kCase:
      r.case_sensitive = 0xFF;
      break;
    case Keyword::kVersion:
      r.version_code = uint8_t(value);
      break;
    case Keyword::kEncode:
      r.encoding_type = uint8_t(value);
      break;
    case Keyword::kCodePage:
      r.code_page = uint8_t(value);
      if (CodePageOf(r.code_page) == CodePage::kWesternPilcrow) r.case_sensitive = 0xFF;
      break;
    case Keyword::kFootnotes:
      r.flags |= version_flag::kFootnotes;
      break;
    case Keyword::kVariants:
      r.flags |= version_flag::kVariants;
      break;
    case Keyword::kNotes:
      r.flags |= version_flag::kNotesModule;
      break;
  }
}

// The header line's keywords, each with its number where it takes one, into the record.
bool ParseHeader(BuilderRun& run, const std::string& header, VersionRecord& r) {
  for (int n = 1;; ++n) {
    std::string word = Startup::NthWord(header, n);
    if (word.empty()) return true;
    auto entry = std::find_if(kKeywords.begin(), kKeywords.end(),
                              [&](const KeywordEntry& k) { return k.word == word; });
    if (entry == kKeywords.end()) {
      run.LogLine("MakeVersion - Invalid Keyword " + word);
      return false;
    }
    long value = 0;
    if (entry->number) {
      value = NumberOr(Startup::NthWord(header, ++n));
      if (value == -1) {
        run.ShowStatus("MakeVersion - Invalid Number \"" + header + "\"");
        return false;
      }
      if (value < entry->low || value > entry->high) {
        run.LogLine("MakeVersion - Number Out of Range for " + word + " " + std::to_string(value) +
                    " (" + std::to_string(entry->low) + ".." + std::to_string(entry->high) + ")");
        return false;
      }
    }
    ApplyKeyword(entry->keyword, value, r);
  }
}

// Reads the header line of Version.Inp and applies it.
bool ReadHeader(BuilderRun& run, InputLines& lines, const std::string& input_path,
                VersionRecord& r) {
  std::string header;
  if (!lines.ReadLine(header)) {
    run.ShowStatus("MakeVersion - Unexpected End of File");
    return false;
  }
  if (lines.cut()) return LineTooLong(run, lines, input_path);
  header = Startup::TranslateChars(text::Lower(header), ",;:.", ' ');
  return ParseHeader(run, header, r);
}

void LogHeader(BuilderRun& run, const VersionRecord& r) {
  run.LogLine("Version Code       " + std::to_string(r.version_code));
  run.LogLine("Encoding Type      " + std::to_string(r.encoding_type));
  run.LogLine("Encoding Offset    " + std::to_string(r.encoding_offset));
  run.LogLine("Number of Verses   " + std::to_string(r.number_of_verses));
  run.LogLine("NT Verse No.       " + std::to_string(r.first_nt_verse));
  run.LogLine("Number of Books    " + std::to_string(r.number_of_books));
  run.LogLine("Number of Chapters " + std::to_string(r.number_of_chapters));
  if (r.IsReverse()) run.LogLine("Reverse Text");
  if (r.HasStrongs()) run.LogLine("Strongs Number Base " + std::to_string(r.strongs_base));
  if (r.IsHuge()) run.LogLine("Huge > 32K word Database");
  if (r.IsCaseSensitive()) run.LogLine("Case Sensitive Searches");
  if (CodePageOf(r.code_page) != CodePage::kWestern)
    run.LogLine("CodePage " + std::to_string(r.code_page));
}

// Hot words: codes from the encoding offset up to 127, never on a control code. A missing
// Hotokens.Dat leaves them blank.
bool ReadHotWords(BuilderRun& run, const std::string& hot_path, VersionRecord& r) {
  IoLib& io = run.store.io;
  r.hot_flags.fill(0);
  for (std::string& t : r.hot_texts) t.clear();
  r.FillHotTextPadding('~', 3, 127);
  IoFile* hot = nullptr;
  if (!io.FileExists(hot_path) || !io.VBOpen(hot_path, io_kind::kTextRead, hot)) return true;
  std::string line;
  for (int code = FirstHotCode(r); code <= kLastHotCode;) {
    if (!io.VBGetLine(hot, line)) {
      io.VBClose(hot);
      run.LogLine("MakeVersion - Hot Words - Unexpected End-Of-File");
      return false;
    }
    if (line.size() < 11 || line[10] != ' ') continue;
    r.hot_flags[size_t(code)] = line[0] == '*' ? 0xFF : 0;
    r.hot_texts[size_t(code)] = line.substr(1, kHotWordLength);
    ++code;
  }
  io.VBClose(hot);
  return true;
}

// Where the next book starts: its first verse and first chapter, both from 1.
struct BookStart {
  int verse = 1;
  int chapter = 1;
};

// The verse counts of one book's chapters, which run on over as many lines as they need,
// into counts from the book's first chapter; they must add up to the book's verses.
bool ReadChapterCounts(BuilderRun& run, InputLines& lines, const std::string& input_path,
                       const std::string& name, long chapters, long verses, int first_chapter,
                       std::vector<int>& counts) {
  long remaining = verses;
  for (long c = 0; c < chapters && remaining >= 0; ++c) {
    std::string word;
    const InputLines::Word got = lines.NextWord(word);
    if (got == InputLines::Word::kCut) return LineTooLong(run, lines, input_path);
    if (got == InputLines::Word::kEnd) {
      run.LogLine("MakeVersion - Unexpected End-of-File");
      return false;
    }
    const long count = NumberOr(word);
    if (count < 0 || count > 32767) {
      run.LogLine("MakeVersion - Invalid Verse Count \"" + word + "\" for Book " + name);
      return false;
    }
    counts[size_t(first_chapter - 1 + c)] = int(count);
    remaining -= count;
  }
  if (remaining != 0) {
    run.LogLine("Incorrect Verse Total for Book " + name);
    return false;
  }
  return true;
}

// One book: its line (name, abbreviation, chapters, verses), then its chapters' verse counts.
bool ReadBook(BuilderRun& run, InputLines& lines, const std::string& input_path, size_t i,
              BookStart& start, std::vector<int>& counts, VersionRecord& r) {
  r.first_verse[i] = int16_t(start.verse);
  r.first_chapter[i] = int16_t(start.chapter);
  std::string line;
  if (!lines.ReadLine(line)) {
    run.LogLine("MakeVersion - Unexpected End-of-File");
    return false;
  }
  std::string name = Startup::TranslateChars(Startup::NthWord(line, 1), "%", ' ');
  name = text::Cut(name, kBookNameLength);
  std::string abbrev = text::Cut(Startup::NthWord(line, 2), 4);
  abbrev.resize(4, ' ');
  r.book_names[i] = name;
  r.book_abbrevs[i] = abbrev;
  const long chapters = NumberOr(Startup::NthWord(line, 3));
  const long verses = NumberOr(Startup::NthWord(line, 4));
  if (chapters < 1 || verses < 0 || verses > 32767) {
    run.LogLine("MakeVersion - Invalid Book Line \"" + line + "\"");
    return false;
  }
  if (start.verse - 1 + verses > kMaxVersionVerses) {
    run.LogLine("MakeVersion - Too Many Verses at Book " + name + " (" +
                std::to_string(kMaxVersionVerses) + " at most)");
    return false;
  }
  if (start.chapter - 1 + chapters > kChapterTableSize) {
    run.LogLine("MakeVersion - Too Many Chapters at Book " + name + " (" +
                std::to_string(kChapterTableSize) + " at most)");
    return false;
  }
  if (!ReadChapterCounts(run, lines, input_path, name, chapters, verses, start.chapter, counts))
    return false;
  start.verse += int(verses);
  start.chapter += int(chapters);
  return true;
}

// Books: first verse and chapter of each, and the verse counts of their chapters. Gives the
// number of chapters read.
bool ReadBooks(BuilderRun& run, InputLines& lines, const std::string& input_path,
               std::vector<int>& counts, int& chapters_read, VersionRecord& r) {
  const int books = r.number_of_books;
  BookStart start;
  for (int i = 0; i < books; ++i)
    if (!ReadBook(run, lines, input_path, size_t(i), start, counts, r)) return false;
  r.first_verse[size_t(books)] = int16_t(start.verse);
  r.first_chapter[size_t(books)] = int16_t(start.chapter);
  run.LogLine("Books Loaded From " + r.book_names[0] + "  " + r.book_names[size_t(books) - 1]);
  chapters_read = start.chapter - 1;
  return true;
}

// Checks the chapter counts against the header and stores them in the byte or 16-bit form.
bool StoreChapterCounts(BuilderRun& run, std::vector<int> counts, int chapters_read,
                        VersionRecord& r) {
  if (chapters_read > r.number_of_chapters) {
    run.LogLine("MakeVersion - Number of Chapters " + std::to_string(r.number_of_chapters) +
                " below the " + std::to_string(chapters_read) + " Chapters of the Books");
    return false;
  }
  // A first count of 100 would store 0 at the head of the byte form, the mark of the
  // 16-bit form, so it takes the 16-bit form as well.
  r.wide_counts = counts[0] == 100 || std::any_of(counts.begin(), counts.end(),
                                                  [](int c) { return c >= kWideChapterLimit; });
  if (r.wide_counts) {
    if (chapters_read > kMaxWideChapterCounts) {
      run.LogLine("MakeVersion - Too Many Chapters " + std::to_string(chapters_read) + " (" +
                  std::to_string(kMaxWideChapterCounts) + " at most with " +
                  std::to_string(kWideChapterLimit) + " verses or more in a chapter)");
      return false;
    }
    counts.resize(kMaxWideChapterCounts);
  }
  long stored = 0;
  for (int c : counts) stored += c;
  if (stored != r.number_of_verses) {
    run.LogLine("MakeVersion- Incorrect Number of Verses");
    return false;
  }
  r.chapter_counts = std::move(counts);
  return true;
}

// Writes the record as the destination's Version.dat; the bytes written on success.
bool WriteVersionFile(BuilderRun& run, const VersionRecord& r,
                      std::array<uint8_t, kVersionRecordSize>& bytes) {
  IoLib& io = run.store.io;
  const std::string output_path = run.destination_folder + "Version.dat";
  IoFile* output = nullptr;
  if (!io.VBOpen(output_path, io_kind::kBinaryCreate, output)) {
    run.LogLine("MakeVersion - Open failed for " + output_path);
    return false;
  }
  bytes = r.Serialize();
  bool written = io.VBPutBlock(output, bytes.data(), uint32_t(bytes.size()));
  written = io.VBClose(output) == 0 && written;
  if (!written) {
    run.LogLine("MakeVersion - Write failed for " + output_path);
    return false;
  }
  return true;
}

}  // namespace

bool BuilderRun::MakeVersion() {
  LogLine("MakeVersion Starting");
  IoLib& io = store.io;
  io.DeleteFile(destination_folder + "Version.dat");
  VersionRecord r = DefaultRecord();

  const std::string input_path = source_folder + "Version.Inp";
  IoFile* input = nullptr;
  if (!io.VBOpen(input_path, io_kind::kTextRead, input)) {
    ShowStatus("MakeVersion - Open failed for " + input_path);
    return false;
  }
  // Version.Inp stays open after a failure until the run closes all files.
  InputLines lines(io, input);
  if (!ReadHeader(*this, lines, input_path, r)) return false;
  LogHeader(*this, r);

  const int books = r.number_of_books;
  if (books < 1 || books > kMaxBooks) {
    LogLine("MakeVersion - Number of Books " + std::to_string(books) + " outside 1.." +
            std::to_string(kMaxBooks));
    return false;
  }
  const std::string hot_path = working_folder + "Hotokens.Dat";
  if (!ReadHotWords(*this, hot_path, r)) return false;

  std::vector<int> counts(kChapterTableSize, 0);
  int chapters_read = 0;
  if (!ReadBooks(*this, lines, input_path, counts, chapters_read, r)) return false;
  if (!StoreChapterCounts(*this, std::move(counts), chapters_read, r)) return false;

  io.VBClose(input);
  if (books == kMaxBooks)
    for (int i = 0; i < kMaxBooks; ++i)
      r.book_abbrevs[size_t(i)].assign(kBuiltInAbbreviations + 4 * i, 4);

  std::array<uint8_t, kVersionRecordSize> bytes{};
  if (!WriteVersionFile(*this, r, bytes)) return false;
  record = VersionRecord::Parse(bytes);

  io.DeleteFile(hot_path);
  LogLine("MakeVersion Completed");
  return true;
}

}  // namespace versara
