/*
 * Explains a numbered fatal error in words. The text after the fixed prefix is cut down to its
 * digits and parsed, and the number is matched against the constants of the note sets and
 * verse-list files and the two defined here. Whatever does not match gives an empty string, on
 * which main prints no explanation.
 */
#include "fatal_numbers.h"

#include "store/core/text.h"
#include "store/lists/note_sets.h"
#include "store/lists/verse_list_file.h"

namespace versara::tool {

namespace {

constexpr std::string_view kNumberedFatal = "Fatal Error No. ";

// The maintenance start reads the home folder from bibledel.ini in the Windows folder.
constexpr int kNoBibledelIni = 100;
constexpr int kUnreadableBibledelIni = 101;

}  // namespace

std::string FatalNumberMeaning(std::string_view message) {
  if (!text::StartsWith(message, kNumberedFatal)) return {};
  // The number may be followed by more (the file, say).
  std::string_view rest = message.substr(kNumberedFatal.size());
  // When digits run to the end, find_first_not_of gives npos and substr keeps them all; "51
  // notes.map" is cut to "51".
  rest = rest.substr(0, rest.find_first_not_of("0123456789"));
  long number = 0;
  if (!text::ParseInt(rest, number)) return {};
  switch (number) {
    case note_set_fatal::kCreateMap:
      return "the map of the new note set cannot be created";
    case note_set_fatal::kReadEntryFile:
      return "an entry file of the note set cannot be read";
    case note_set_fatal::kWriteMap:
      return "the note map cannot be written";
    case verse_list_fatal::kSearchLine:
    case verse_list_fatal::kInnerLine:
    case verse_list_fatal::kLastLine:
      return "a line of the verse-list file cannot be written";
    case kNoBibledelIni:
      return "bibledel.ini cannot be opened in the Windows folder";
    case kUnreadableBibledelIni:
      return "bibledel.ini in the Windows folder cannot be read";
    default:
      return {};
  }
}

}  // namespace versara::tool
