// Make New Note Set: a user's note set made under the home folder from the name typed in
// the dialog, so that either the whole set results (the entry folders, the map with its
// radix code, its line in Bible.Win, its place in the running configuration and at the
// front of the note-set selection) or nothing of it: a step that fails undoes the steps
// before it and leaves Bible.Win as it was.
//
// Error convention: no exceptions and no fatal errors; an outcome the dialog turns into a
// message of the catalogue.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/atomic_file_writer.h"
#include "windows/model/window_services.h"

namespace versara {

enum class NoteSetOutcome {
  kMade,
  kEmptyName,     // the name cleans to nothing: the dialog stays open
  kNameInUse,     // a set of that name (or its entry folders) exists
  kNoFolder,      // an entry folder could not be created
  kNoMap,         // the map could not be written (a full disk)
  kNotRegistered  // Bible.Win could not be read or saved
};

struct NoteSetCreation {
  NoteSetOutcome outcome = NoteSetOutcome::kEmptyName;
  std::string name;    // the cleaned name
  std::string detail;  // the folder or file that failed
  int set = -1;        // the new set's number; -1 when the running configuration is full
};

class NoteSetMaker {
 public:
  explicit NoteSetMaker(WindowServices& services) : services_(services) {}

  // Makes the set `typed` names (cleaned as the dialog cleans it) with radix code `code`.
  NoteSetCreation Make(std::string_view typed, int code);

  // How the map is written; tests put a full disk here.
  std::function<FileStatus(const std::filesystem::path&, std::string_view)> write_file =
      WriteFileReplacing;

 private:
  bool NameInUse(const std::string& name) const;

  WindowServices& services_;
};

}  // namespace versara
