// Note sets number their entries by the verses of the common canon, New Testament first. A
// version whose verses are numbered otherwise (fewer books, a chapter with a verse more)
// finds its notes through book, chapter and verse.
#pragma once

#include <string_view>

namespace versara {

// The verse of the common canon (1..kCanonVerses) that a version's book, named by its
// abbreviation, chapter and verse stand for; a verse past the end of the canon's chapter is
// the chapter's last verse (its text is there). 0 when the abbreviation names no book of
// the canon or the chapter is not one of the book's.
int CanonVerseOf(std::string_view abbreviation, int chapter, int verse);

}  // namespace versara
