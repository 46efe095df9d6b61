// The numbers of the messages the program reads from its message file: captions, lists,
// dialog texts and the numbered messages it shows. Every number the code uses is named here.
#pragma once

namespace versara::message_number {

// Captions and lists.
inline constexpr int kRevision = 1;      // the program's title; line 2 "(Rev 00030)", line 3
                                         // the maps picture
inline constexpr int kMainMenu = 10;     // window title, then one line per command 1..100
inline constexpr int kRangeWords = 232;  // whole version, Old and New Testament
inline constexpr int kPrinterPorts = 292;
inline constexpr int kEditorMenu = 310;
inline constexpr int kImageMenu = 320;
inline constexpr int kVersionNames = 411;
inline constexpr int kNoteSetNames = 412;
inline constexpr int kConfigurationHeader = 442;
inline constexpr int kLinkKinds = 560;
inline constexpr int kLinkWords = 561;
inline constexpr int kHint = 582;          // the hint of an unbound function key
inline constexpr int kButtonDialog = 583;  // caption, then OK, Cancel, Clear and Help
inline constexpr int kCalendar = 587;
inline constexpr int kWindowMenu = 801;  // a study window's context menu

// The verse-list file dialog (import, export) and editor: caption, then their lines.
inline constexpr int kImportVerseListDialog = 50;
inline constexpr int kExportVerseListDialog = 90;
inline constexpr int kVerseListEditorDialog = 480;

// The input dialog's modes: caption, prompt and button texts of each.
inline constexpr int kSearchRangeDialog = 230;
inline constexpr int kGoToVerseDialog = 240;
inline constexpr int kVerseNoteDialog = 250;
inline constexpr int kDefinitionDialog = 260;
inline constexpr int kTopicDialog = 270;
// The search dialog (caption, prompt, OK, Cancel, Help, mode, new window, range) and the
// word wheel (caption, prompt, OK, Cancel, Help).
inline constexpr int kSearchDialog = 210;
inline constexpr int kWordWheelDialog = 280;
// The module selection and note-set dialogs (the captions of each follow its first line in
// the order its form names them).
inline constexpr int kNoteSetDialog = 400;     // caption, then 4 prompts and 3 buttons
inline constexpr int kVersionDialog = 410;     // caption, prompt, 3 unused lines, 4 buttons
inline constexpr int kNewNoteSetDialog = 450;  // caption, 2 labels, 4 radix buttons, 4 buttons
inline constexpr int kEditorSearchDialog = 312;
inline constexpr int kEditorReplaceDialog = 314;

// Numbered messages (extra text in brackets).
inline constexpr int kNothingFound = 915;    // [the search]
inline constexpr int kNotADefinition = 916;  // [the text typed]
inline constexpr int kNotANoteVerse = 917;   // [the text typed]
inline constexpr int kNotAVerse = 918;       // [the text typed]
inline constexpr int kNotATopic = 919;       // [the text typed]
inline constexpr int kEmptyVerseList = 920;
inline constexpr int kFirstVerseMissing = 948;
inline constexpr int kVerseEntryNotRead = 949;  // [the "#"-prefixed entry]
inline constexpr int kNotARange = 953;          // [the text typed]
inline constexpr int kVersionNotOpened = 955;   // [caption "name"]
inline constexpr int kNoNoteMap = 965;          // [the set's name]
inline constexpr int kRepeatedEntry = 966;      // [file + " - " + header]
inline constexpr int kFirstVersionFailed = 968;
inline constexpr int kNoteSetNameInUse = 969;  // [the name]
inline constexpr int kNoteSetNotMade = 971;    // [what could not be written]
inline constexpr int kNoSoundAlikes = 981;     // a word missing from a script version's index

}  // namespace versara::message_number
