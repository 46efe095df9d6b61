/*
 * Turns the lines of Install.Msg into a table of offered languages and takes one language's
 * settings and messages out of it. Raw lines are read first; parsing trims them, translates them
 * where asked and records an entry for each offered language; the default choice, the message
 * lookup and the configuration update then work from that result. Parsing learns which languages
 * are available through a callback, so it opens no files itself, and LanguageFilesPresent is a
 * check such a callback can use. Nothing is kept between calls.
 */
#include "store/messages/install_messages.h"

#include "store/config/bible_ctl.h"
#include "store/config/startup.h"
#include "store/core/fatal_error.h"
#include "store/core/text.h"
#include "store/messages/char_translation.h"

namespace versara {

namespace {

constexpr size_t kMaxInstallMessage = 255;

std::string WithoutTrailingSpaces(std::string_view s) {
  size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  return std::string(s.substr(0, end));
}

bool IsLanguageEntry(std::string_view line) {
  return !line.empty() && line[0] != ' ';
}

// An empty code matches nothing, so a blank line is never taken for an entry with no code. A code
// shorter than three characters does not match a longer one that starts with it.
bool SameCode(std::string_view line, std::string_view code) {
  return !code.empty() && text::IEquals(line.substr(0, 3), code.substr(0, 3));
}

}  // namespace

bool ReadInstallMsg(IoLib& io, std::string_view source_directory, std::string_view hd_path,
                    std::vector<std::string>& lines) {
  lines.clear();
  // The names are joined without a separator, so both folders must end in one. A source copy that
  // exists but cannot be read also falls through to the home folder.
  if (!source_directory.empty()) {
    std::string name = std::string(source_directory) + std::string(kInstallMsgName);
    if (io.FileExists(name) && BibleCtl::ReadLines(io, name, lines)) return true;
  }
  std::string name = std::string(hd_path) + std::string(kInstallMsgName);
  return io.FileExists(name) && BibleCtl::ReadLines(io, name, lines);
}

std::vector<std::string> ReadInstallMsgOrFatal(IoLib& io, UiServices& ui,
                                               std::string_view source_directory,
                                               std::string_view hd_path) {
  std::vector<std::string> lines;
  if (!ReadInstallMsg(io, source_directory, hd_path, lines)) {
    FatalError(ui, "Installation Error, Missing File \"SP=(" + std::string(source_directory) +
                       "), HD=(" + std::string(hd_path) + ") Install.Msg\"");
  }
  return lines;
}

bool LanguageFilesPresent(IoLib& io, std::string_view source_directory, std::string_view hd_path,
                          std::string_view code) {
  // Without this an empty code would look for "Lang.101" and "messages.".
  if (code.empty()) return false;
  if (!source_directory.empty() &&
      io.FileExists(std::string(source_directory) + "Lang" + std::string(code) + ".101")) {
    return true;
  }
  return io.FileExists(std::string(hd_path) + "messages." + std::string(code));
}

LanguageTable ParseInstallMsg(const std::vector<std::string>& raw_lines,
                              const std::function<bool(std::string_view code)>& available) {
  LanguageTable table;
  bool translate = true;
  for (const std::string& raw : raw_lines) {
    std::string line = WithoutTrailingSpaces(raw);
    bool translated = false;
    if (IsLanguageEntry(line)) {
      // The code comes from the untranslated line, because field 6 has to be read before it is
      // known whether to translate. The fields are therefore taken again below, from the line as
      // it then stands.
      std::string code = text::Cut(Startup::NthWord(line, 1), 3);
      if (!code.empty() && available && available(code)) {
        translate = Startup::NthWord(line, 6) == kTranslateDosToWindowsWord;
        if (translate) TranslateText(line, translate_kind::kDosToWindows);
        translated = true;
        LanguageEntry entry;
        entry.code = text::Cut(Startup::NthWord(line, 1), 3);
        entry.second_code = text::Cut(Startup::NthWord(line, 2), 3);
        entry.display_name = Startup::NthWord(line, 3);
        entry.interface_font = text::Cut(Startup::NthWord(line, 4), kMaxLanguageFont);
        entry.fixed_font = text::Cut(Startup::NthWord(line, 5), kMaxLanguageFont);
        entry.translate_dos_to_windows = translate;
        // The line is pushed at the end of this pass, so the current size is already its index.
        entry.line = int(table.lines.size());
        table.offered.push_back(std::move(entry));
      }
    }
    if (translate && !translated) TranslateText(line, translate_kind::kDosToWindows);
    table.lines.push_back(std::move(line));
  }
  return table;
}

int DefaultLanguage(const LanguageTable& table, std::string_view current_code) {
  if (table.offered.empty()) return -1;
  for (size_t i = 0; i < table.offered.size(); ++i) {
    if (SameCode(table.offered[i].code, current_code)) return int(i);
  }
  return 0;
}

std::array<std::string, kInstallMessageCount> InstallationMessages(const LanguageTable& table,
                                                                   std::string_view code) {
  std::array<std::string, kInstallMessageCount> messages;
  for (size_t i = 0; i < table.lines.size(); ++i) {
    if (!SameCode(table.lines[i], code)) continue;
    for (int k = 0; k < kInstallMessageCount && i + 1 + k < table.lines.size(); ++k) {
      messages[k] = text::Cut(table.lines[i + 1 + k], kMaxInstallMessage);
    }
    break;
  }
  return messages;
}

void ApplyLanguageChoice(const LanguageEntry& entry, Configuration& config) {
  config.language = entry.code;
  config.dialog_font = entry.interface_font;
  config.second_font = entry.fixed_font;
  config.translate_dos_to_windows = entry.translate_dos_to_windows;
}

}  // namespace versara
