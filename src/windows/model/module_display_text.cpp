/*
 * Finds the line to list for a module by scanning a catalogue message, and builds a whole list by
 * repeating that scan for each name. The catalogue itself keeps the reading place, so GetMessage
 * must come before the line reads, and other reads from the same catalogue must not be mixed into
 * a scan.
 */
#include "windows/model/module_display_text.h"

#include "store/core/text.h"
#include "store/lists/note_sets.h"
#include "store/messages/message_numbers.h"

namespace versara {

std::string ModuleDisplayText(MessageCatalog& messages, int message, std::string_view name,
                              bool note_set) {
  const std::string shown = note_set ? NoteSets::TrimNoteSetName(name) : std::string(name);
  // The blank closes the name, so KJV matches "KJV King James Version" but not "KJVA KJV with
  // Apocrypha".
  const std::string wanted = text::Upper(shown) + " ";
  messages.GetMessage(message);  // the title
  for (std::string line = messages.NextMessageLine(); !line.empty();
       line = messages.NextMessageLine()) {
    if (text::Upper(line.substr(0, wanted.size())) == wanted) return line;
  }
  return shown;
}

std::vector<std::string> VersionDisplayTexts(MessageCatalog& messages, const ModuleList& versions) {
  std::vector<std::string> texts;
  for (const std::string& name : versions.names)
    texts.push_back(ModuleDisplayText(messages, message_number::kVersionNames, name, false));
  return texts;
}

std::vector<std::string> NoteSetDisplayTexts(MessageCatalog& messages, const ModuleList& sets) {
  std::vector<std::string> texts;
  for (const std::string& name : sets.names)
    texts.push_back(ModuleDisplayText(messages, message_number::kNoteSetNames, name, true));
  return texts;
}

}  // namespace versara
