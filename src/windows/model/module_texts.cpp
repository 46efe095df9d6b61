#include "windows/model/module_texts.h"

#include "store/core/text.h"

namespace versara {

namespace {

constexpr int kFileToScreen = 2;  // ConvertCase: file characters to screen characters

// The lines of a text file converted for the screen; `keep` decides for each line (given
// the line) whether reading goes on. False when the file cannot be opened.
template <typename Keep>
bool ReadShownLines(IoLib& io, const VersionRegistry& versions, const std::string& file,
                    ShownText& shown, Keep keep) {
  IoFile* handle = nullptr;
  if (!io.VBOpen(file, io_kind::kTextRead, handle)) return false;
  std::string line;
  while (io.VBGetLine(handle, line)) {
    // The line is judged before it is stored, so a refused line is not shown; leaving by break
    // still reaches VBClose.
    if (!keep(line)) break;
    shown.lines.push_back(versions.ConvertCase(line, kFileToScreen));
  }
  io.VBClose(handle);
  return true;
}

}  // namespace

std::string DirectoryKeyOf(std::string_view name) {
  // The second cut can take the closing underscore: a name of 15 characters gives "_" and the 15
  // characters, already 16. Stored keys are cut to the same length.
  return text::Cut("_" + text::Upper(text::Cut(name, kDirectoryKeyCapacity)) + "_",
                   kDirectoryKeyCapacity);
}

void ModuleTexts::FillVersionDirectories(BibleCtl& bible_ctl) {
  directories_.clear();
  for (int n = 0; n < kVersionDirectoryCapacity; ++n) {
    std::string path = bible_ctl.DirectoryLine(n);
    if (path.empty()) break;
    while (!path.empty() && path.back() == '\\') path.pop_back();
    // LastVersionName belongs to the line DirectoryLine has just read, so it must be asked for
    // before the loop reads the next one.
    directories_.push_back(
        {text::Cut(path, kMaxPath),
         text::Cut("_" + bible_ctl.LastVersionName() + "_", kDirectoryKeyCapacity), false});
  }
}

std::optional<ShownText> ModuleTexts::VersionCopyright(IoLib& io, const VersionRegistry& versions,
                                                       std::string_view name) {
  const std::string key = DirectoryKeyOf(name);
  for (VersionDirectory& directory : directories_) {
    // The underscores keep KJV from matching "_KJVA_". A directory whose notice was shown is
    // passed over, so a second directory with the same name can still give its own.
    if (directory.copyright_shown || directory.key.find(key) == std::string::npos) continue;
    directory.copyright_shown = true;
    ShownText shown;
    shown.caption = directory.path + "\\copyrite.dat";
    if (!ReadShownLines(io, versions, shown.caption, shown,
                        [](const std::string&) { return true; }))
      return std::nullopt;
    return shown;
  }
  return std::nullopt;
}

std::optional<ShownText> ModuleTexts::VersionReadMe(IoLib& io, const VersionRegistry& versions,
                                                    std::string_view name) const {
  const std::string key = DirectoryKeyOf(name);
  for (const VersionDirectory& directory : directories_) {
    if (directory.key.find(key) == std::string::npos) continue;
    // The file is named after its folder: a path ending in "\web" gives "\web\web.doc".
    const size_t slash = directory.path.rfind('\\');
    const std::string last =
        slash == std::string::npos ? directory.path : directory.path.substr(slash + 1);
    ShownText shown;
    shown.caption = text::Cut(directory.path + "\\" + last + ".doc", kMaxPath);
    shown.timed = false;
    int total = 0;
    int read = 0;
    const bool opened =
        ReadShownLines(io, versions, shown.caption, shown, [&](const std::string& line) {
          // The refused line is counted as well, so the scroll bar depends on the lines read and
          // not on the lines kept.
          ++read;
          total += int(line.size());
          return total < kReadMeCharacterLimit;
        });
    if (!opened) return std::nullopt;
    shown.scroll_bar = read >= kReadMeScrollLines;
    return shown;
  }
  return std::nullopt;
}

std::optional<ShownText> ModuleTexts::NoteSetIntroduction(ResourceStore& resources,
                                                          const VersionRegistry& versions,
                                                          int set) {
  if (set < 0 || set >= int(introduction_shown_.size()) || introduction_shown_[size_t(set)])
    return std::nullopt;
  // When the entry cannot be opened the flag stays clear and a later request tries again. Once it
  // has been opened the flag is set, even if no line could be read.
  if (!resources.OpenEntry(resource_kind::kNotes, set, 0)) return std::nullopt;
  ShownText shown;
  shown.caption = versions.ResourceName(resource_kind::kNotes, set);
  std::string line;
  for (int n = 1; n <= kIntroductionLineLimit && resources.ReadEntryLine(n, true, line); ++n)
    shown.lines.push_back(versions.ConvertCase(line, kFileToScreen));
  resources.CloseEntry();
  introduction_shown_[size_t(set)] = 1;
  if (shown.lines.empty()) return std::nullopt;
  return shown;
}

}  // namespace versara
