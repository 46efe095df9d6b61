// Test support for the round trip of the module builder: a version's source (Version.Inp,
// one file per book, Copyrite.Dat, ID.Dat) written from verse texts that also know how the
// reader must show them back with footnotes, variants and Strong's numbers shown or hidden.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "store/versions/version_record.h"
#include "testing/canon.h"
#include "testing/temp_dir.h"

namespace versara::testing {

// Display options of a read-back; index 0..7 of VerseText::shown.
struct ShowOptions {
  bool footnotes = false;
  bool variants = false;
  bool strongs = false;
  int Index() const { return (footnotes ? 1 : 0) | (variants ? 2 : 0) | (strongs ? 4 : 0); }
  static ShowOptions Of(int index) {
    return {(index & 1) != 0, (index & 2) != 0, (index & 4) != 0};
  }
};

// One verse: its source lines (after the chapter:verse marker) and its expected text under
// each of the eight option sets (words joined by single blanks).
class VerseText {
 public:
  // Plain words, shown whatever the options.
  VerseText& Words(std::string_view words) {
    Source(words);
    Show(words, [](ShowOptions) { return true; });
    bar_may_attach_ = !words.empty() && std::isalpha(static_cast<unsigned char>(words.back()));
    return *this;
  }
  // A footnote: "{" words "}".
  VerseText& Note(std::string_view words) {
    std::string note = "{" + std::string(words) + "}";
    Source(note);
    Show(note, [](ShowOptions o) { return o.footnotes; });
    bar_may_attach_ = false;
    return *this;
  }
  // A variant: the bars stick to the word before them when it ends with a letter.
  VerseText& Variant(std::string_view main, std::string_view alternative) {
    Bar();
    if (!main.empty()) {
      Source(main);
      Show(main, [](ShowOptions o) { return !o.variants; });
      bar_may_attach_ = std::isalpha(static_cast<unsigned char>(main.back()));
    }
    Bar();
    if (!alternative.empty()) {
      Source(alternative);
      Show(alternative, [](ShowOptions o) { return o.variants; });
      bar_may_attach_ = std::isalpha(static_cast<unsigned char>(alternative.back()));
    }
    Bar();
    return *this;
  }
  // A Strong's number after a word: Hebrew in the Old Testament, Greek in the New.
  VerseText& Strongs(int number, bool greek) {
    Source(std::to_string(number));
    std::string shown = greek ? (number <= 5624 ? "<" + std::to_string(number) + ">"
                                                : "(" + std::to_string(number) + ")")
                              : (number <= 8674 ? "<0" + std::to_string(number) + ">"
                                                : "(" + std::to_string(number) + ")");
    Show(shown, [](ShowOptions o) { return o.strongs; });
    bar_may_attach_ = false;
    return *this;
  }
  // The verse goes on on the next source line.
  VerseText& Break() {
    lines.emplace_back();
    return *this;
  }

  std::vector<std::string> lines{""};
  std::array<std::string, 8> shown;
  // Every word as the source holds it (for the concordance check).
  std::vector<std::string> source_words;

 private:
  template <typename Shown>
  void Show(std::string_view text, Shown shown_when) {
    for (int i = 0; i < 8; ++i) {
      if (!shown_when(ShowOptions::Of(i))) continue;
      if (!shown[size_t(i)].empty()) shown[size_t(i)] += ' ';
      shown[size_t(i)] += text;
    }
  }
  void Source(std::string_view text) {
    if (lines.back().size() + text.size() > 100) lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += text;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find(' ', at);
      if (end == std::string_view::npos) end = text.size();
      if (end > at) source_words.emplace_back(text.substr(at, end - at));
      at = end + 1;
    }
  }
  void Bar() {
    if (bar_may_attach_)
      lines.back() += '|';
    else
      Source("|");
    bar_may_attach_ = false;
  }
  bool bar_may_attach_ = false;
};

struct SourceBook {
  std::string name;       // as Version.Inp names it (blanks allowed)
  std::string file_name;  // the book file: the abbreviation without trailing blanks
  std::vector<std::vector<VerseText>> chapters;
};

// A version's source with its expected read-back.
struct SourceVersion {
  std::string keywords;  // header keywords besides books, verses, nt_verse and chapters
  std::vector<SourceBook> books;
  int new_testament_book = 0;  // 0-based book index where the New Testament starts
  std::string line_end = "\r\n";
  std::string fonts_map;  // written when not empty

  int Verses() const {
    int n = 0;
    for (const SourceBook& b : books)
      for (const auto& c : b.chapters) n += int(c.size());
    return n;
  }
  int Chapters() const {
    int n = 0;
    for (const SourceBook& b : books) n += int(b.chapters.size());
    return n;
  }
  int FirstVerseOf(int book) const {
    int v = 1;
    for (int b = 0; b < book; ++b)
      for (const auto& c : books[size_t(b)].chapters) v += int(c.size());
    return v;
  }
  // Verse v (1-based, running) of the version.
  const VerseText& Verse(int v) const {
    for (const SourceBook& b : books)
      for (const auto& c : b.chapters) {
        if (v <= int(c.size())) return c[size_t(v - 1)];
        v -= int(c.size());
      }
    static const VerseText none;
    return none;
  }

  std::string VersionInp() const {
    std::string out = "books " + std::to_string(books.size()) + " verses " +
                      std::to_string(Verses()) + " nt_verse " +
                      std::to_string(FirstVerseOf(new_testament_book)) + " chapters " +
                      std::to_string(Chapters()) + " " + keywords + line_end;
    for (const SourceBook& b : books) {
      std::string name = b.name;
      std::replace(name.begin(), name.end(), ' ', '%');
      int verses = 0;
      for (const auto& c : b.chapters) verses += int(c.size());
      out += name + " " + b.file_name + " " + std::to_string(b.chapters.size()) + " " +
             std::to_string(verses) + line_end;
      for (size_t c = 0; c < b.chapters.size(); ++c)
        out += std::to_string(b.chapters[c].size()) +
               (c % 20 == 19 || c + 1 == b.chapters.size() ? line_end : " ");
    }
    return out;
  }
  std::string BookText(const SourceBook& b) const {
    std::string out;
    for (size_t c = 0; c < b.chapters.size(); ++c)
      for (size_t v = 0; v < b.chapters[c].size(); ++v) {
        const VerseText& verse = b.chapters[c][v];
        out +=
            std::to_string(c + 1) + ":" + std::to_string(v + 1) + " " + verse.lines[0] + line_end;
        for (size_t l = 1; l < verse.lines.size(); ++l) out += verse.lines[l] + line_end;
      }
    return out;
  }
  // Writes the source into folder `relative` of dir.
  void Write(const TempDir& dir, const std::string& relative) const {
    dir.Write(relative + "/Version.Inp", VersionInp());
    dir.Write(relative + "/Copyrite.Dat", "Public domain." + line_end);
    dir.Write(relative + "/ID.Dat", "RoundTrip" + line_end);
    if (!fonts_map.empty()) dir.Write(relative + "/Fonts.Map", fonts_map);
    for (const SourceBook& b : books) dir.Write(relative + "/" + b.file_name, BookText(b));
  }
};

// Verse texts of a made-up language: common words (which become hot tokens), a few hundred
// rarer ones, capitals and all-capitals words, punctuation before and after words,
// apostrophes and hyphens, long words, and optionally footnotes, variants and Strong's
// numbers.
class VerseMaker {
 public:
  struct Features {
    bool footnotes = true;
    bool variants = true;
    bool strongs = true;
    bool mixed_case = false;  // words such as "McLeod" (only a case-sensitive version keeps them)
  };
  VerseMaker(Features features, unsigned seed) : features_(features), random_(seed) {
    const char* syllables[] = {"ba", "ke", "lo", "mi", "nu",  "ra",
                               "si", "to", "ve", "za", "qua", "dor"};
    for (const char* a : syllables)
      for (const char* b : syllables) {
        rare_.push_back(std::string(a) + b);
        for (const char* c : {"n", "th", "mek"}) rare_.push_back(std::string(a) + b + c);
      }
  }

  VerseText Make(bool new_testament) {
    VerseText verse;
    static constexpr const char* openers[] = {"And", "In", "Then", "But", "Now", "LORD,", "A", "I"};
    verse.Words(Pick(openers));
    const int pieces = 3 + Below(10);
    for (int i = 0; i < pieces; ++i) {
      const int kind = Below(24);
      if (kind == 0 && features_.footnotes) {
        verse.Note(std::string(Pick(kNoteStarts)) + " " + Rare() + ".");
      } else if (kind == 1 && features_.variants) {
        switch (Below(3)) {
          case 0:
            verse.Variant(Common(), Rare());
            break;
          case 1:
            verse.Variant("", Rare() + " " + Common());
            break;  // only in the variant
          default:
            verse.Variant(Rare() + " " + Rare(), "");
            break;  // only in the main text
        }
      } else if (kind == 2 && features_.strongs) {
        verse.Words(Rare()).Strongs(Below(new_testament ? 5700 : 8853) + 1, new_testament);
      } else if (kind == 3) {
        verse.Words(Pick(kSpecial));
      } else if (kind == 4) {
        verse.Words(Capital(Rare()));
      } else if (kind == 5 && features_.mixed_case) {
        verse.Words(Pick(kMixedCase));
      } else if (kind == 6) {
        verse.Break();
      } else if (kind < 14) {
        verse.Words(Common());
      } else {
        verse.Words(Rare());
      }
    }
    verse.Words(Rare() + Pick(kEnds));
    return verse;
  }

  std::string Rare() { return rare_[size_t(Below(int(rare_.size())))]; }
  // The rarer words, each made of letters only.
  const std::vector<std::string>& rare_words() const { return rare_; }

 private:
  static constexpr const char* kCommon[] = {"the",  "and",  "of",   "to",   "in",  "he",
                                            "that", "unto", "said", "them", "was", "for",
                                            "his",  "a",    "God",  "is"};
  static constexpr const char* kNoteStarts[] = {"Heb.", "Or,", "Gr.", "That is,"};
  static constexpr const char* kEnds[] = {".", ";", ":", ",", "?", "!", ".\"", ")."};
  static constexpr const char* kSpecial[] = {
      "don't", "well-known", "Beth-el", "Jesus'", "'tis", "(and", "them)", "\"Hello,\"", "[it]",
      "said--and", "LORD", "GOD", "Israel", "O", "earth.", "heaven;", "light:", "him,", "ISRAEL",
      "(3) 5 loaves", "hath", "Maher-shalal-hash-baz", "Mahershalalhashbaz",
      "Abcdefghijklmnopqrstuvwxyzabcd", "sheep's", "'Twas", "O LORD GOD", "wilt,",
      // capitals after a hyphen or apostrophe
      "LORD'S", "Meribah-Kadesh", "El-Beth-el",
      // punctuation inside a word
      "1.9", "22,000", "(i.e.,", "B.C.", "Hodges/Farstad", "3:3;", "\"forty-\"."};
  static constexpr const char* kMixedCase[] = {"McLeod", "iGod", "MacDonald", "lORD"};

  template <size_t N>
  const char* Pick(const char* const (&words)[N]) {
    return words[size_t(Below(int(N)))];
  }
  std::string Common() { return Pick(kCommon); }
  static std::string Capital(std::string word) {
    word[0] = char(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
  }
  int Below(int n) { return int(random_() % unsigned(n)); }

  Features features_;
  std::mt19937 random_;
  std::vector<std::string> rare_;
};

// Books of a version: `counts[b]` holds the verse counts of book b's chapters.
inline std::vector<SourceBook> MakeBooks(const std::vector<std::string>& names,
                                         const std::vector<std::string>& files,
                                         const std::vector<std::vector<int>>& counts,
                                         int new_testament_book, VerseMaker& maker) {
  std::vector<SourceBook> books;
  for (size_t b = 0; b < names.size(); ++b) {
    SourceBook book{names[b], files[b], {}};
    for (int verses : counts[b]) {
      std::vector<VerseText> chapter;
      for (int v = 0; v < verses; ++v) chapter.push_back(maker.Make(int(b) >= new_testament_book));
      book.chapters.push_back(std::move(chapter));
    }
    books.push_back(std::move(book));
  }
  return books;
}

// Three books of our own: Alpha (3 and 228 verses), Beta (4), Gamma (2 and 3; the New
// Testament).
inline SourceVersion SmallVersion(const std::string& keywords, VerseMaker& maker) {
  SourceVersion version;
  version.keywords = keywords;
  version.new_testament_book = 2;
  version.books = MakeBooks({"Alpha", "Beta", "Gamma"}, {"Alp", "Bet", "Gam"},
                            {{3, 228}, {4}, {2, 3}}, 2, maker);
  return version;
}

// The 66 books of the common canon with their chapters, one or two verses to a chapter.
inline SourceVersion CanonVersion(const std::string& keywords, VerseMaker& maker) {
  SourceVersion version;
  version.keywords = keywords;
  version.new_testament_book = 39;
  std::vector<std::string> names, files;
  std::vector<std::vector<int>> counts;
  int chapter = 0;
  for (size_t b = 0; b < Canon().size(); ++b) {
    names.push_back(Canon()[b].name);
    std::string file(kBuiltInAbbreviations + 4 * b, 4);
    file.erase(file.find_last_not_of(' ') + 1);
    files.push_back(file);
    std::vector<int> chapters;
    for (size_t c = 0; c < Canon()[b].verses_per_chapter.size(); ++c)
      chapters.push_back(++chapter % 3 == 0 ? 2 : 1);
    counts.push_back(chapters);
  }
  version.books = MakeBooks(names, files, counts, 39, maker);
  return version;
}

}  // namespace versara::testing
