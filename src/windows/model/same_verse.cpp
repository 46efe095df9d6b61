/*
 * Reads a verse's book, chapter and verse number while `from` is selected, then selects `to` and
 * looks the same place up there, so the order of the two selections matters.
 */
#include "windows/model/same_verse.h"

#include <algorithm>
#include <string>

#include "store/store.h"

namespace versara {

int SameVerseIn(Store& store, int verse, int from, int to) {
  if (from == to) return verse;
  References& refs = store.refs;
  if (store.versions.SetVOpt(from, 0, 0, 0) != 0 || !refs.IsValidVerse(verse)) return verse;
  const std::string book = refs.BookAbbrev(refs.BookOf(verse) - 1);
  const int chapter = refs.ChapterOf(verse);
  const int in_chapter = refs.VerseOf(verse);
  if (store.versions.SetVOpt(to, 0, 0, 0) != 0) return verse;
  const int b = refs.FindBook(book);
  if (b < 0) return 1;
  const int chapters = refs.ChaptersInBook(b);
  if (chapters < 1) return 1;
  // Stepping down lands on the nearest verse that exists: 3Jo 1:15 misses at 15 and is found at
  // 14.
  for (int v = in_chapter; v >= 1; --v) {
    const int found = refs.VerseAt(b, std::min(chapter, chapters), v);
    if (found > 0) return found;
  }
  return 1;
}

}  // namespace versara
