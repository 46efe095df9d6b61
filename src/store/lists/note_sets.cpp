#include "store/lists/note_sets.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/atomic_file_writer.h"
#include "platform/file_lock.h"
#include "store/config/startup.h"
#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "store/resources/note_maps.h"

namespace versara {

namespace {

std::string StripBlanks(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  const size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

bool IsAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A name that stands for one file name in its folder: not empty, at most 8 characters, and
// nothing that would lead out of the folder.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.size() <= kNoteSetNameLimit &&
         name.find_first_of("\\/:") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

NoteSets::NoteSets(IoLib& io, Configuration& config, BibleCtl& bible_ctl, MessageCatalog& messages)
    : io_(io), config_(config), bible_ctl_(bible_ctl), messages_(messages) {}

std::string NoteSets::TrimNoteSetName(std::string_view typed) {
  return text::Cut(StripBlanks(typed), kNoteSetNameLimit);
}

std::string NoteSets::CleanNoteSetName(std::string_view typed) {
  std::string name = TrimNoteSetName(typed);
  for (char& c : name)
    if (!IsAsciiAlnum(c)) c = '_';
  return name;
}

std::string NoteSets::NoteSetPrefix(std::string_view name) {
  return StripBlanks(name.substr(0, kNoteSetPrefixLimit));
}

int NoteSets::RadixCode(int radix) {
  switch (radix) {
    case 5:
      return 5;
    case 12:
      return 18;
    case 25:
      return 37;
    default:
      return 80;
  }
}

int NoteSets::ReadNoteSetRadix(std::string_view base) {
  return Startup::ReadNoteSetRadix(io_, base);
}

bool NoteSets::WriteMap(const std::string& map, const std::string& bytes, int fatal) {
  const std::optional<std::filesystem::path> host = io_.host().ToHost(map);
  const FileStatus written = host ? WriteFileReplacing(*host, bytes) : FileStatus{ENOENT, ""};
  if (!written.ok()) {
    io_.NoteFailedFile(map);
    io_.IoFatal(fatal, false);
  }
  return written.ok();
}

// The steps go so that a run stopped after any of them leaves what the next run completes:
// the folders first, then the map (a set is known by its map, written whole in one step),
// then the line in Bible.Win. A set whose map is there without its line gets the line. All
// of it under the lock of Bible.Win, so that two runs at once make and register both sets.
int NoteSets::CreateNoteSet(std::string_view name, int code, bool register_set) {
  if (!IsPlainName(name)) return create_note_set::kInvalidName;
  const std::string& home = config_.hd_path;
  const std::string map = home + std::string(name) + ".map";
  const FileLock lock = bible_ctl_.Lock(home);

  const bool exists = io_.FileExists(map);
  int result = create_note_set::kCreated;
  if (!exists) {
    const std::string prefix = NoteSetPrefix(name);
    for (std::string_view suffix : kNoteFolderSuffixes)
      if (!io_.MakeDirectory(home + prefix + std::string(suffix)))
        result = create_note_set::kNoFolder;
    std::string bytes(kNoteMapBytes, '\0');
    bytes.push_back(char(code & 0xFF));
    bytes.push_back(char((code >> 8) & 0xFF));
    if (!WriteMap(map, bytes, note_set_fatal::kCreateMap)) return create_note_set::kNotRegistered;
  }
  if (!register_set) return exists ? create_note_set::kExists : result;

  const std::string line = "2n=\"" + home + std::string(name) + "\"";
  const std::string key = BibleCtl::LineKey(line);
  bool registered = false;
  // Saving lines that were never read would replace Bible.Win by the one new line.
  bool seen = false;
  const bool saved = bible_ctl_.Update(home, [&](BibleCtl& ctl) {
    seen = !ctl.lines.empty();
    if (!seen) return false;
    if (exists) {
      for (const std::string& l : ctl.lines)
        if (l.size() > 2 && l.compare(1, 2, "n=") == 0 && BibleCtl::LineKey(l) == key)
          registered = true;
      if (registered) return false;
    }
    ctl.InsertLine(line);
    return true;
  });
  if (registered) return create_note_set::kExists;
  if (!saved) return create_note_set::kNotRegistered;
  return result;
}

bool NoteSets::RebuildTypedNoteSet(std::string_view typed, const NoteSetStatus& status) {
  const std::string name = TrimNoteSetName(typed);
  if (IsPlainName(name)) {
    const std::string& home = config_.hd_path;
    if (io_.FileExists(home + name + ".map")) {
      RebuildNoteMap(name, ReadNoteSetRadix(home + name), status, home);
      return true;
    }
    const std::string cd_bible = config_.cd_path + "bible\\";
    if (config_.maintenance_mode && !config_.cd_path.empty() &&
        io_.FileExists(cd_bible + name + ".map")) {
      RebuildNoteMap(name, ReadNoteSetRadix(cd_bible + name), status, cd_bible);
      return true;
    }
  }
  ShowNumberedMessage(messages_, io_.ui(), message_number::kNoNoteMap, name);
  return false;
}

}  // namespace versara
