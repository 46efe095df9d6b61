#include "store/lists/note_sets.h"

#include <string>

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

int NoteSets::CreateNoteSet(std::string_view name, int code, bool register_set) {
  if (!IsPlainName(name)) return create_note_set::kInvalidName;
  const std::string& home = config_.hd_path;
  const std::string map = home + std::string(name) + ".map";

  IoFile* file = nullptr;
  if (io_.VBOpen(map, io_kind::kTextRead, file)) {
    io_.VBClose(file);
    return create_note_set::kExists;
  }
  io_.IoFatal(note_set_fatal::kCreateMap, io_.VBOpen(map, io_kind::kBinaryCreate, file));
  const std::string bitmap(kNoteMapBytes, '\0');
  bool written = io_.VBPutBlock(file, bitmap.data(), uint32_t(bitmap.size()));
  written = written && io_.VBPutWord(file, uint16_t(code));
  written = io_.VBClose(file) == 0 && written;
  // A map that is not whole would be taken for a set with another radix.
  if (!written) {
    io_.DeleteFile(map);
    io_.IoFatal(note_set_fatal::kCreateMap, false);
  }

  int result = create_note_set::kCreated;
  const std::string prefix = NoteSetPrefix(name);
  for (std::string_view suffix : kNoteFolderSuffixes)
    if (!io_.MakeDirectory(home + prefix + std::string(suffix)))
      result = create_note_set::kNoFolder;

  if (register_set) {
    // Saving lines that were never read would replace Bible.Win by the one new line.
    if (bible_ctl_.lines.empty()) bible_ctl_.Load(home);
    if (bible_ctl_.lines.empty()) return create_note_set::kNotRegistered;
    bible_ctl_.InsertLine("2n=\"" + home + std::string(name) + "\"");
    if (!bible_ctl_.Save(home)) return create_note_set::kNotRegistered;
  }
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
  ShowNumberedMessage(messages_, io_.ui(), kNoNoteMapMessage, name);
  return false;
}

}  // namespace versara
