// The store's note-set code over a folder given as a host path, whose home is that folder:
// the importers make their note sets and rebuild their maps through it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "platform/ui_services.h"
#include "store/config/bible_ctl.h"
#include "store/config/configuration.h"
#include "store/io/iolib.h"
#include "store/lists/note_sets.h"
#include "store/messages/message_catalog.h"

namespace versara::import {

class NoteSetStore {
 public:
  explicit NoteSetStore(const std::filesystem::path& folder);
  // False when no drive of the drive map holds the folder.
  bool usable() const { return !config_.hd_path.empty(); }
  const std::string& home() const { return config_.hd_path; }
  NoteSets& sets() { return sets_; }

  // The map of set `name` from its files as written, by the store's rebuild; false with a
  // message when it cannot be written.
  bool RebuildMap(const std::string& name, int radix, std::string& error);

 private:
  HostFiles host_;
  ConsoleUi ui_;
  PrintSpool spool_;
  IoLib io_;
  Configuration config_;
  BibleCtl ctl_;
  MessageCatalog messages_;
  NoteSets sets_;
};

}  // namespace versara::import
