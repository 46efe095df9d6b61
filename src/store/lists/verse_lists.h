// The two verse lists the whole program shares: the current list (the result of the last
// search or list operation) and the user's own list, and the import and export of the
// verse-list file dialog, which move them to and from files.
#pragma once

#include <string_view>

#include "store/io/iolib.h"
#include "store/lists/verse_list_file.h"
#include "store/refs/references.h"
#include "store/refs/verse_entry.h"

namespace versara {

struct VerseLists {
  // CurrentVerseList: filled by searches, typed entries of the editor, the editor's OK and
  // Save, and import; read by the list windows, export, Merge List and printing.
  VerseList current_verse_list;
  // UserVerseList: the user's own list; the editor opens on it.
  VerseList user_verse_list;

  // Import: the current list starts as a copy of the user's list (append) or empty, takes
  // the verses of the file, and becomes the user's list too. kCannotOpen when the file
  // cannot be opened: the user's list is then unchanged.
  int ImportVerseList(IoLib& io, References& refs, std::string_view path, bool append);
  // Export: the current list into the file, appended (append) or replacing it, with the
  // search line for a search text that is not empty. kCannotOpen when the file cannot be
  // opened (nothing written).
  int ExportVerseList(IoLib& io, References& refs, std::string_view path,
                      std::string_view search_text, bool append,
                      int line_size = kDefaultPrinterLineSize) const;
};

}  // namespace versara
