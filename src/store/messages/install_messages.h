// Install.Msg: the table of languages offered at installation, each entry followed by its
// 19 installation messages, and the choice of one of them.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui_services.h"
#include "store/config/configuration.h"
#include "store/io/iolib.h"

namespace versara {

inline constexpr int kInstallMessageCount = 19;
inline constexpr size_t kMaxLanguageFont = 32;
inline constexpr std::string_view kInstallMsgName = "Install.Msg";
inline constexpr std::string_view kTranslateDosToWindowsWord = "TranslateDosToWindows";

// One offered language entry of Install.Msg.
struct LanguageEntry {
  std::string code;                       // first three characters of field 1
  std::string second_code;                // first three characters of field 2
  std::string display_name;               // field 3
  std::string interface_font;             // field 4, at most 32 characters
  std::string fixed_font;                 // field 5, at most 32 characters
  bool translate_dos_to_windows = false;  // field 6 is "TranslateDosToWindows"
  int line = 0;                           // index of the entry's line in the file's lines
};

struct LanguageTable {
  // Every line of the file, trimmed of trailing spaces, translated DOS to Windows where
  // the governing entry asks for it.
  std::vector<std::string> lines;
  std::vector<LanguageEntry> offered;
};

// The lines of Install.Msg from the source folder, else from the home folder. False when
// neither holds one.
bool ReadInstallMsg(IoLib& io, std::string_view source_directory, std::string_view hd_path,
                    std::vector<std::string>& lines);
// The same, and a missing file is fatal ("Installation Error, Missing File ...").
std::vector<std::string> ReadInstallMsgOrFatal(IoLib& io, UiServices& ui,
                                               std::string_view source_directory,
                                               std::string_view hd_path);

// Whether a language's files are present: "Lang" + code + ".101" in the source folder or
// "messages." + code in the home folder.
bool LanguageFilesPresent(IoLib& io, std::string_view source_directory, std::string_view hd_path,
                          std::string_view code);

// Builds the table: a line that does not begin with a space is a language entry, offered
// when available(code) says so. The translation flag starts set and is changed only by
// offered entries; every line is translated DOS to Windows while it is set (an offered
// entry's own line with its own flag, before its fields are taken).
LanguageTable ParseInstallMsg(const std::vector<std::string>& raw_lines,
                              const std::function<bool(std::string_view code)>& available);

// The entry selected when the dialog opens: the one whose code equals current_code, else
// the first; -1 when nothing is offered.
int DefaultLanguage(const LanguageTable& table, std::string_view current_code);

// The 19 lines after the first line whose first three characters equal code (empty strings
// past the end of the file), each at most 255 characters.
std::array<std::string, kInstallMessageCount> InstallationMessages(const LanguageTable& table,
                                                                   std::string_view code);

// Whether the language dialog is shown: with one offered language that one is taken at once.
inline bool NeedsLanguageDialog(const LanguageTable& table) {
  return table.offered.size() > 1;
}

// The chosen entry's code, fonts and translation flag become the current language settings
// (the second code is kept by the caller, the configuration has no place for it).
void ApplyLanguageChoice(const LanguageEntry& entry, Configuration& config);

// The dialog scale factor in quarters, from the width of the dialog's OK button.
inline int DialogScaleFactor(int ok_button_width) {
  return (ok_button_width * 4 + 70) / 125;
}

}  // namespace versara
