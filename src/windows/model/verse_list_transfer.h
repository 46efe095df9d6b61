// The verse-list file dialog's work: importing a verse-list file into the shared lists
// (appended to the user's list or replacing it) and exporting the current list into a
// file (appended to it or replacing it). Files are named by their host paths, as the
// file chooser gives them.
//
// Error convention: no exceptions; an outcome with a message for the user. An export that
// fails leaves the old file as it was: the new content is written beside it and moved into
// place in one step.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/atomic_file_writer.h"
#include "store/lists/verse_list_file.h"
#include "store/store.h"

namespace versara {

enum class VerseListDirection { kImport, kExport };

// Help contexts of the dialog.
inline constexpr int kImportVerseListHelp = 7;
inline constexpr int kExportVerseListHelp = 11;

struct VerseListTransferResult {
  bool ok = false;
  std::string message;  // why it failed, naming the file
};

class VerseListTransfer {
 public:
  explicit VerseListTransfer(Store& store) : store_(store) {}

  // The current list := a copy of the user's list (append) or empty, then the verses of
  // the file's reference lines; the user's list := the current list. A file that cannot be
  // read leaves the user's list unchanged.
  VerseListTransferResult Import(const std::filesystem::path& file, bool append);
  // The current list in the file format, after the search line for a search text that is
  // not empty, with reference lines ended past `line_size` characters.
  VerseListTransferResult Export(const std::filesystem::path& file, bool append,
                                 std::string_view search_text,
                                 int line_size = kDefaultPrinterLineSize);

  // How the file is written; tests put a full disk here.
  std::function<FileStatus(const std::filesystem::path&, std::string_view)> write_file =
      WriteFileReplacing;

 private:
  Store& store_;
};

// A printer line size as the export uses it: the default outside the printer's range.
int VerseListLineSize(int printer_line_size);

}  // namespace versara
