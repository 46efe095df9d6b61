// The numbered messages of backup and restore.
#pragma once

namespace versara::install::archive_message {

inline constexpr int kBackupTopics = 490;    // dialog captions by module kind
inline constexpr int kBackupLexicons = 500;  //
inline constexpr int kBackupNotes = 510;     //
inline constexpr int kNoRoom = 511;          // first line: the free-space prompt
inline constexpr int kBackupTitle = 513;     // first line: its title
inline constexpr int kProcessing = 514;      // + " " + file name
inline constexpr int kBackupVersions = 530;
inline constexpr int kRestoreDialog = 540;
inline constexpr int kBackupPictures = 550;
inline constexpr int kBadNumbers = 932;  // [range text]
inline constexpr int kBadVerses = 935;   // [range text]
inline constexpr int kBadTopics = 938;   // [range text]
inline constexpr int kNoArchiveChosen = 973;
inline constexpr int kFileNotCreated = 974;  // [file name]
inline constexpr int kCheckDiffers = 975;    // [file name]
inline constexpr int kInsertVolume = 976;    // [volume name]
inline constexpr int kArchiveEnds = 977;     // [what failed]
inline constexpr int kTakesTime = 978;
inline constexpr int kNotFromCd = 979;
inline constexpr int kUnknownTopicSet = 982;  // [name]
inline constexpr int kNoNoteSetMap = 983;     // [name]
inline constexpr int kChunkFull = 989;
inline constexpr int kExpandFull = 990;

}  // namespace versara::install::archive_message
