// The model of the Verses to Clipboard dialog: the version verses are exported in (the
// default version at first, any installed one chosen later), the RTF switch that follows
// the script of the chosen version, and OK: a typed reference list or the user's verse list
// exported range by range into one buffer.
#pragma once

#include <string>
#include <string_view>

#include "windows/model/verse_export.h"
#include "windows/model/window_services.h"

namespace versara {

inline constexpr int kExportHistoryCode = 25;  // the keyboard history of the reference box
inline constexpr int kExportDialogMessage = 584;
inline constexpr int kUnreadableReferenceMessage = 947;
inline constexpr int kLongVerseListMessage = 994;

// What OK leaves for the clipboard. With rtf, `document` is an RTF document in display codes
// and `text` the same verses as plain text; otherwise only `text` is set.
struct VerseExportResult {
  bool done = false;
  bool rtf = false;
  std::string document;
  std::string text;
  int script_type = 0;  // of the exported version
};

class VerseExportDialog {
 public:
  explicit VerseExportDialog(WindowServices& services);

  // On show: the default version with the default flags, RTF on; the history's recall
  // position reset.
  void Open();
  // A version chosen from the context menu (an index of the installed versions): selected
  // with the default flags; a change of script switches RTF on for scripts other than 0
  // and off for script 0.
  void ChooseVersion(int version);

  // OK. Without the user's list the reference text is pushed onto the history and read as a
  // list of references; message 947 (and nothing done) when it cannot be read or is empty.
  // With it, its first 1,000 entries (message 994 when it holds more).
  VerseExportResult Export(std::string_view reference, bool user_verse_list);

  bool rtf_mode() const { return rtf_mode_; }
  void set_rtf_mode(bool on) { rtf_mode_ = on; }
  int version() const { return version_; }
  const std::string& version_name() const { return name_; }  // capitals
  bool user_list_available() const;

  // The fonts of an RTF export (the main window's printer fonts).
  DocumentFonts printer_fonts;

 private:
  bool SelectVersion();

  WindowServices& services_;
  int version_ = 0;
  std::string name_;
  bool rtf_mode_ = true;
};

}  // namespace versara
