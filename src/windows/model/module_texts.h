// The texts the selection dialogs show about a module in the text viewer: a version's
// copyright notice ("copyrite.dat" in its folder, once per run), its read-me (the folder's
// name + ".doc" in the folder, on request), and a note set's introduction (entry 0 of the
// set, once per run). Each is read here into lines for the viewer; nothing is shown for a
// text that is missing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/config/bible_ctl.h"
#include "store/config/configuration.h"
#include "store/io/iolib.h"
#include "store/resources/resource_store.h"
#include "store/versions/version_registry.h"

namespace versara {

inline constexpr int kVersionDirectoryCapacity = 101;
inline constexpr size_t kDirectoryKeyCapacity = 16;
inline constexpr int kReadMeCharacterLimit = 30721;  // the total that stops a read-me
inline constexpr int kReadMeScrollLines = 11;
inline constexpr int kIntroductionLineLimit = 32767;

// One version line of Bible.Win as the copyright and read-me lookups use it.
struct VersionDirectory {
  std::string path;  // at most 64 characters, no trailing backslash
  std::string key;   // "_" + the line's name + "_", at most 16 characters
  bool copyright_shown = false;
};

// What the viewer shows: its caption, the lines, whether it closes by itself after a
// while, and whether the lines get a vertical scroll bar.
struct ShownText {
  std::string caption;
  std::vector<std::string> lines;
  bool timed = true;
  bool scroll_bar = false;
};

// The main window's record of the texts for the whole run.
class ModuleTexts {
 public:
  // The version lines of Bible.Win in order, up to 101, ending at the first line without a
  // path; every copyright-shown flag clear.
  void FillVersionDirectories(BibleCtl& bible_ctl);
  const std::vector<VersionDirectory>& directories() const { return directories_; }

  // The copyright notice of version `name` (a short name) the first time it is asked for
  // in the run: the first directory whose key holds "_NAME_" and whose flag is clear gets
  // the flag set; its copyrite.dat is read. Nothing when there is no such directory or the
  // file cannot be opened (the flag stays set).
  std::optional<ShownText> VersionCopyright(IoLib& io, const VersionRegistry& versions,
                                            std::string_view name);
  // The read-me of version `name`, every time: folder + "\" + the folder's last name +
  // ".doc", read until the characters of its lines reach 30721 (that line left out).
  std::optional<ShownText> VersionReadMe(IoLib& io, const VersionRegistry& versions,
                                         std::string_view name) const;
  // The introduction of note set `set` (its entry 0) the first time it is asked for.
  std::optional<ShownText> NoteSetIntroduction(ResourceStore& resources,
                                               const VersionRegistry& versions, int set);

 private:
  std::vector<VersionDirectory> directories_;
  std::array<uint8_t, kResourceSlots> introduction_shown_{};
};

// "_" + NAME + "_" as a directory key holds it, at most 16 characters.
std::string DirectoryKeyOf(std::string_view name);

}  // namespace versara
