// The configuration model: the directories the system works in, the version directories
// with their names, and the resource directories, as read from Bible.Win.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace versara {

inline constexpr int kMaxDirectories = 75;
inline constexpr int kMaxVersionNames = 100;
inline constexpr int kResourceSlots = 50;
inline constexpr size_t kMaxPath = 64;         // paths and directory values
inline constexpr size_t kMaxVersionName = 16;  // one version name, and a names part
inline constexpr int kNoteSetSlot = 10;        // ResourceDirs slot of the user's notes
// The file whose presence under a drive's "\vsr\" folder marks the program CD.
inline constexpr std::string_view kCdMarkerFile = "bible\\topics00\\t00000";

// Resource kinds and the ResourceDirs slot each starts at.
namespace resource_kind {
inline constexpr int kGreek = 0;
inline constexpr int kHebrew = 1;
inline constexpr int kTopics = 2;
inline constexpr int kImage = 3;
inline constexpr int kNotes = 4;
inline constexpr int kCount = 5;
}  // namespace resource_kind

struct VersionNameEntry {
  std::string name;   // upper case, at most 16 characters
  int directory = 0;  // slot of DirectoryList
  int slot_bit = 1;   // 1, 2 or 4: which parallel text of the directory
};

struct ResourceSlot {
  std::string directory;
  int files_per_subdirectory = 50;
  int largest_file = 3000;
};

struct ResourceKind {
  int base = 0;   // first slot
  int extra = 0;  // directories beyond the base one
  int max = 0;    // most extra directories allowed
};

struct Configuration {
  Configuration() { ResetModel(); }

  // The engine's defaults (InitEngine): DirectoryList slot 0 holds c:\bible\scholar\ and no
  // directory is in use, no names, BaseDirectory c:\bible\ , empty user and dp directories,
  // the pre-filled ResourceDirs with their kinds and file numbers. The directories of the
  // start-up (home, CD, source, Windows) and the command line are kept.
  void ResetModel();

  // Paths: lower case, at most 64 characters, directories with a trailing backslash.
  std::string hd_path;
  std::string cd_path;
  std::string source_directory;
  std::string windows_directory;
  std::string system_directory;
  std::string base_directory = "c:\\bible\\";
  std::string user_directory;
  std::string dp_directory;

  bool maintenance_mode = false;
  std::string command_line;       // joined arguments, lower case, at most 128 characters
  std::string desktop_title;      // the argument after the source folder, if any
  bool cd_has_size_file = false;  // the CD found carries "_cdsize.bat"
  std::string language = "***";   // three-letter code of the message file
  // From Bible.Win's LANGUAGE and VsrVersion lines as OPTINIT settled them.
  std::string dialog_font = "MS Sans Serif";
  std::string second_font = "Courier";
  bool translate_dos_to_windows = true;
  std::string revision;

  std::array<std::string, kMaxDirectories> directory_list;
  int last_directory = -1;  // index of the last directory in use
  std::array<std::array<std::string, kMaxDirectories>, 3> name_lists;
  std::vector<VersionNameEntry> version_names;

  std::array<ResourceSlot, kResourceSlots> resource_dirs;
  std::array<ResourceKind, resource_kind::kCount> resource_kinds;
  int tsk_note_set = 0;  // note set whose directory contains "\tsk", counted from slot 10

  int DirectoryCount() const { return last_directory + 1; }
  // Directory n of kind k (empty when there is none).
  const std::string& ResourceDirectory(int kind, int n) const;
  // Index of a version name in version_names, or -1.
  int FindVersionName(std::string_view name) const;
};

}  // namespace versara
