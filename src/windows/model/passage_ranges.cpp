/*
 * Works out, from a verse number and the tables in References, which verses are loaded together
 * and where the chapter and book keys lead. Chapter ranges and chapter keys share two helpers that
 * find the edges of a chapter. The results hold only for the version selected at the time of the
 * call. The caption's flag marks and the word wrap rule depend on their arguments alone.
 */
#include "windows/model/passage_ranges.h"

#include "store/core/text.h"
#include "store/refs/references.h"
#include "store/versions/code_page.h"
#include "store/versions/version_record.h"

namespace versara {

namespace {

// The first verse after the chapter of v (NumberOfVerses + 1 after the last chapter).
int AfterChapter(References& refs, int v) {
  // BookOf counts books from 1, while ChaptersInBook and VerseAt take an index from 0.
  const int b = refs.BookOf(v) - 1;
  const int c = refs.ChapterOf(v);
  if (c < refs.ChaptersInBook(b)) return refs.VerseAt(b, c + 1, 1);
  if (b + 1 < refs.NumberOfBooks()) return refs.VerseAt(b + 1, 1, 1);
  return refs.NumberOfVerses() + 1;
}

int ChapterStart(References& refs, int v) {
  // Verse 40 is Genesis 2:9, so its chapter starts at 40 + 1 - 9 = 32.
  return v + 1 - refs.VerseOf(v);
}

}  // namespace

bool IsBlockMode(std::string_view short_name, int script_type) {
  return text::Upper(text::Trim(short_name)) == "KORAN" ||
         CodePageOf(script_type) == CodePage::kGreek;
}

VerseRange RangeOfVerse(References& refs, int v, bool block_mode) {
  if (block_mode && v >= 1) {
    // Verse 20 gives 19 / 15 * 15 + 1 = 16, the block 16 to 30. The end is not limited to the
    // version's last verse.
    const int first = (v - 1) / kBlockVerses * kBlockVerses + 1;
    return {first, first + kBlockVerses - 1};
  }
  if (!refs.IsValidVerse(v)) return {v, v};
  return {ChapterStart(refs, v), AfterChapter(refs, v) - 1};
}

int ChapterStartBack(References& refs, int v) {
  if (!refs.IsValidVerse(v) || v == 1) return 0;
  if (refs.VerseOf(v) != 1) return ChapterStart(refs, v);
  // Here v opens its chapter, so v - 1 lies in the chapter before, even across a book boundary.
  return ChapterStart(refs, v - 1);
}

int NextChapterStart(References& refs, int v) {
  if (!refs.IsValidVerse(v)) return 0;
  const int next = AfterChapter(refs, v);
  return refs.IsValidVerse(next) ? next : 0;
}

int PreviousBookStart(References& refs, int v) {
  if (!refs.IsValidVerse(v)) return 0;
  const int b = refs.BookOf(v) - 1;
  return b > 0 ? refs.VerseAt(b - 1, 1, 1) : 0;
}

int BookAfterNextVerseStart(References& refs, int v) {
  if (!refs.IsValidVerse(v + 1)) return 0;
  const int b = refs.BookOf(v + 1) - 1;
  return b + 1 < refs.NumberOfBooks() ? refs.VerseAt(b + 1, 1, 1) : 0;
}

std::string FlagsSuffix(bool strongs, bool footnotes, bool variants) {
  if (!strongs && !footnotes && !variants) return "";
  std::string suffix = " {";
  if (strongs) suffix += '#';
  if (footnotes) suffix += '+';
  if (variants) suffix += '=';
  return suffix + "} ";
}

bool PassageWordWrap(const VersionRecord& record) {
  const CodePage page = CodePageOf(record.code_page);
  // Decided before the right-to-left test, so reversed text does not turn wrapping off here.
  if (page == CodePage::kWesternPilcrow) return true;
  return page != CodePage::kNone && !record.IsReverse();
}

}  // namespace versara
