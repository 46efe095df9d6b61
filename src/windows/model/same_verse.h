// A verse of one version as a verse of another. Versions may number their verses
// differently (a New Testament alone, an Old Testament in its own versification, a chapter
// with a verse more), so a passage that changes its version goes through book, chapter and
// verse rather than the verse number.
#pragma once

namespace versara {

class Store;

// The verse of version `to` (an entry of the version names) that stands for verse `verse`
// of version `from`: the same book, found by its abbreviation, the same chapter and verse,
// or the last chapter of the book and the last verse of the chapter when the other version
// has fewer; the first verse of `to` when it lacks the book. The verse itself when the two
// are one version or either cannot be selected. Leaves `to` selected when it can be.
int SameVerseIn(Store& store, int verse, int from, int to);

}  // namespace versara
