/*
 * Carries the two shared verse lists to and from files by way of ReadVerseListFile and
 * WriteVerseListFile.
 */
#include "store/lists/verse_lists.h"

namespace versara {

int VerseLists::ImportVerseList(IoLib& io, References& refs, std::string_view path, bool append) {
  // The reader appends to the list it gets, so the starting content has to be in place first.
  if (append)
    current_verse_list = user_verse_list;
  else
    current_verse_list.clear();
  const int result = ReadVerseListFile(io, refs, path, current_verse_list);
  if (result == verse_list_result::kDone) user_verse_list = current_verse_list;
  return result;
}

int VerseLists::ExportVerseList(IoLib& io, References& refs, std::string_view path,
                                std::string_view search_text, bool append, int line_size) const {
  return WriteVerseListFile(io, refs, path, current_verse_list, search_text, append, line_size);
}

}  // namespace versara
