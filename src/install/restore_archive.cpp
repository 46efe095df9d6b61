/*
 * Restores an archive in two phases: Restore reads the entries one by one into a staging folder,
 * and Install renames the staged files to their targets and registers the module. Target decides
 * each entry's final path before anything is written for it, and the staged path mirrors that
 * path. In flat mode, used for RestoreArchiveSet, entries go straight into the home folder and no
 * module is registered. Failures set the result's failure text, and the staging folder is removed
 * at the end of either outcome.
 */
#include "install/restore_archive.h"

#include <filesystem>
#include <system_error>

#include "install/archive_messages.h"
#include "install/module_registration.h"
#include "install/picture_names.h"
#include "store/core/text.h"
#include "store/lists/note_sets.h"
#include "store/messages/message_box.h"

namespace versara::install {

namespace {

constexpr char kStagingPrefix[] = ".restore-";

// Also cuts after a drive colon, so "a:study.801" gives "study.801".
std::string FileNameOf(std::string_view path) {
  const size_t slash = path.find_last_of("\\:");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Keeps the closing backslash; a path without one gives an empty string.
std::string ParentOf(std::string_view path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
}

int ResourceKindOf(StoredKind kind) {
  switch (kind) {
    case StoredKind::kGreek:
      return resource_kind::kGreek;
    case StoredKind::kHebrew:
      return resource_kind::kHebrew;
    case StoredKind::kTopics:
      return resource_kind::kTopics;
    case StoredKind::kPictures:
      return resource_kind::kImage;
    default:
      return resource_kind::kNotes;
  }
}

// Removes a staging folder and everything in it.
void RemoveFolder(const HostFiles& host, const std::string& dos) {
  if (const auto path = host.ToHost(dos)) {
    std::error_code ignored;
    std::filesystem::remove_all(*path, ignored);
  }
}

}  // namespace

ArchiveRestore::ArchiveRestore(Store& store) : store_(store) {}

void ArchiveRestore::Complain(int message, std::string_view extra) {
  ShowNumberedMessage(store_.messages, store_.ui, message, extra);
}

// Gives the folder path without its subdirectory digits, which Target and Install append. A note
// set's folder comes from the archive's base name, the other kinds' from the configuration or the
// kind.
std::string ArchiveRestore::NumberedFolder(StoredKind kind, int sub,
                                           const std::string& base) const {
  const std::string& hd = store_.config.hd_path;
  if (kind == StoredKind::kNotes) return hd + NoteSets::NoteSetPrefix(base);
  // Where the store looks for the kind's files, when that is in the home folder; else the
  // kind's own folder name.
  std::string configured = store_.config.ResourceDirectory(ResourceKindOf(kind), sub);
  while (!configured.empty() && configured.back() == '\\') configured.pop_back();
  // Accepts only a folder directly below the home folder, compared without regard to case. With hd
  // "c:\v\", "c:\v\greek" gives "greek", while "c:\v\a\b" has a further backslash and falls
  // through to KindFolderName.
  if (!configured.empty() && configured.size() > hd.size() &&
      text::Lower(configured.substr(0, hd.size())) == text::Lower(hd) &&
      configured.find('\\', hd.size()) == std::string::npos) {
    const std::string name = configured.substr(hd.size());
    if (SafeName(name, 64)) return hd + text::Lower(text::Cut(name, 6));
  }
  const std::string folder = KindFolderName(kind, sub);
  return folder.empty() ? "" : hd + folder;
}

std::string ArchiveRestore::Target(const ArchiveEntry& entry, const std::string& base, bool flat,
                                   std::string& why) const {
  const std::string& hd = store_.config.hd_path;
  // Must come first, because the kind is dereferenced further down.
  if (!entry.kind) {
    why = "unknown kind code " + std::to_string(entry.header.kind_code()) + " in the archive";
    return "";
  }
  if (!entry.name_safe) {
    why = entry.name;
    return "";
  }
  // Flat entries ignore the kind's folder and the numbering.
  if (flat) return hd + text::Lower(text::Trim(entry.name));
  if (*entry.kind == StoredKind::kNamedFiles) {
    const std::string folder = hd + base;
    const std::string target = folder + "\\" + entry.name;
    // A link inside the version's folder must not lead the file elsewhere.
    if (store_.host.Exists(folder) && !store_.host.ResolvesWithin(target, folder)) {
      why = entry.name;
      return "";
    }
    return target;
  }
  const std::string folder = NumberedFolder(*entry.kind, entry.header.sub(), base);
  if (folder.empty()) {
    why = entry.name + ": no folder for directory index " + std::to_string(entry.header.sub());
    return "";
  }
  // The entry's number picks the subdirectory; its digits directly follow the folder name, as in
  // "study00\v00025".
  const int per_folder = NumbersPerFolder(*entry.kind, entry.header.sub());
  return folder + SubdirectoryDigits(entry.header.number, per_folder) + "\\" + entry.name;
}

RestoreResult ArchiveRestore::RestoreArchive(std::string_view first_volume) {
  return Restore(first_volume, false);
}

bool ArchiveRestore::RestoreArchiveSet(std::string_view source_folder, std::string_view name) {
  const std::string base = text::Lower(text::Cut(text::Trim(name), kBaseLimit));
  // The ".101" volume is preferred, and ".801" is tried only when it does not exist.
  std::string first = text::WithBackslash(source_folder) + base + ".101";
  if (!store_.io.FileExists(first)) first = text::WithBackslash(source_folder) + base + ".801";
  if (!store_.io.FileExists(first)) return false;
  const RestoreResult result = Restore(first, true);
  return result.installed;
}

RestoreResult ArchiveRestore::Restore(std::string_view first_volume, bool flat) {
  RestoreResult result;
  IoLib& io = store_.io;
  // No file may stay open through IoLib while installed files are about to be replaced.
  io.CloseAllFiles();
  const std::string volume_name = text::Lower(FileNameOf(first_volume));
  // Drops the four characters of the extension: "study.801" gives "study".
  result.base = volume_name.size() > 4 ? volume_name.substr(0, volume_name.size() - 4) : "";
  result.base = text::Cut(result.base, kBaseLimit);
  // The base becomes part of the staging path, which is removed recursively below, so it is
  // checked before a path is built from it.
  if (!SafeName(result.base, kBaseLimit)) {
    result.failure = "the archive's name cannot name a folder: " + volume_name;
    Complain(archive_message::kFileNotCreated, volume_name);
    return result;
  }
  const std::string& hd = store_.config.hd_path;
  const std::string stage = hd + kStagingPrefix + result.base + "\\";
  RemoveFolder(store_.host, stage);  // what a killed restore left

  ArchiveReader reader(io, store_.messages);
  // When no callback is set, the reader's own member is left alone.
  if (missing_volume) reader.missing_volume = missing_volume;
  reader.volume_opened = volume_opened;
  store_.ui.SetBusyCursor(true);
  // The destructor resets the cursor on every way out of the function from here on.
  struct Idle {
    UiServices& ui;
    ~Idle() { ui.SetBusyCursor(false); }
  } idle{store_.ui};

  std::vector<std::pair<std::string, std::string>> moves;  // staged file, target
  ArchiveEntry first;
  bool stopped = false;
  if (!reader.Open(first_volume)) {
    result.failure = reader.failure;
    stopped = true;
  } else if (!quiet) {
    Complain(archive_message::kTakesTime, "");
  }
  ArchiveEntry entry;
  while (!stopped && reader.NextEntry(entry)) {
    // The first entry stands for the whole archive: its kind and sub byte later choose the folders
    // made in advance and the registration.
    if (result.entries == 0) {
      first = entry;
      result.kind = entry.kind;
      if (!quiet && !flat && !entry.header.from_cd() && entry.kind != StoredKind::kNamedFiles &&
          entry.kind != StoredKind::kPictures)
        Complain(archive_message::kNotFromCd, "");
    }
    ++result.entries;
    if (file_begun) file_begun(entry.name);
    std::string why;
    const std::string target = Target(entry, result.base, flat, why);
    if (target.empty()) {
      result.failure = "refused: " + why;
      Complain(entry.kind ? archive_message::kFileNotCreated : archive_message::kArchiveEnds, why);
      stopped = true;
      break;
    }
    // Every target begins with hd, so replacing that prefix by the stage keeps the layout: hd +
    // "study00\v00025" is staged as hd + ".restore-study\study00\v00025".
    const std::string staged = stage + target.substr(hd.size());
    IoFile* out = nullptr;
    if (!store_.host.MakeDirectories(ParentOf(staged)) ||
        !io.VBOpen(staged, io_kind::kBinaryCreate, out)) {
      result.failure = "cannot create " + target;
      Complain(archive_message::kFileNotCreated, entry.name);
      stopped = true;
      break;
    }
    const DataResult data = reader.ReadData(entry, [&](const uint8_t* bytes, size_t count) {
      return io.VBPutBlock(out, bytes, uint32_t(count));
    });
    // Closed before the result is examined, so a failed read leaves no open file in the staging
    // folder; a failing close counts as a failed write.
    const bool closed = io.VBClose(out) == 0;
    if (data == DataResult::kFailed || !closed) {
      result.failure = reader.failure.empty() ? "cannot write " + target : reader.failure;
      // A user who gave up waiting for a volume needs no box to say so.
      result.cancelled = reader.gave_up();
      if (!result.cancelled) Complain(archive_message::kArchiveEnds, result.failure);
      stopped = true;
      break;
    }
    std::string staged_as = staged, target_as = target;
    if (entry.kind == StoredKind::kPictures && !flat) {
      // A compressed image gets its extension back, which tells the image window so.
      const auto host = store_.host.ToHost(staged);
      const std::string extension = host ? RestoredPictureExtension(*host) : "";
      // If the rename fails, the picture is still installed, under its plain name.
      if (!extension.empty() && io.RenameFile(staged, staged + extension, true)) {
        staged_as += extension;
        target_as += extension;
      }
    }
    // The date is set after the last write and the rename, under the name the file now has, since
    // a later write would change it.
    io.SetFileDate(staged_as, entry.header.date);
    // A differing check value does not end the loop: the remaining entries are still read, so
    // check_failed names all that differ, and the installation is skipped afterwards.
    if (data == DataResult::kCheckDiffers) {
      result.check_failed.push_back(entry.name);
      Complain(archive_message::kCheckDiffers, entry.name);
    }
    moves.emplace_back(staged_as, target_as);
    if (cancelled && cancelled()) {
      result.cancelled = stopped = true;
      result.failure = "cancelled";
    }
  }
  // NextEntry returns false both at the proper end and on a failure; complete() tells them apart.
  if (!stopped && !reader.complete()) {
    stopped = true;
    result.failure = reader.failure.empty() ? "the archive ends early" : reader.failure;
    result.cancelled = reader.gave_up();
    if (!result.cancelled) Complain(archive_message::kArchiveEnds, result.failure);
  }
  reader.Close();
  // Install needs a first entry, so an archive without one counts as a failure.
  if (!stopped && result.entries == 0) {
    stopped = true;
    result.failure = "the archive holds no file";
  }
  if (!stopped && !result.check_failed.empty())
    result.failure = "check values differ; nothing was installed";
  if (!stopped && result.check_failed.empty())
    result.installed = Install(moves, first, result.base, flat, result);
  // After a successful Install the files have been moved out, so this removes only what is left of
  // the staging tree.
  RemoveFolder(store_.host, stage);
  return result;
}

bool ArchiveRestore::Install(const std::vector<std::pair<std::string, std::string>>& moves,
                             const ArchiveEntry& first, const std::string& base, bool flat,
                             RestoreResult& result) {
  const HostFiles& host = store_.host;
  if (!flat && first.kind && *first.kind != StoredKind::kNamedFiles) {
    // These folders are made even if no entry of the archive goes into them.
    const std::string folder = NumberedFolder(*first.kind, first.header.sub(), base);
    for (const std::string& digits : FoldersMadeFirst(*first.kind, first.header.sub()))
      host.MakeDirectories(folder + digits);
  }
  // Moves run in archive order and stop at the first error; result.files then lists the targets
  // already in place.
  for (const auto& [staged, target] : moves) {
    const auto from = host.ToHost(staged);
    const auto to = host.MakeDirectories(ParentOf(target)) ? host.ToHost(target) : std::nullopt;
    std::error_code error;
    if (from && to) std::filesystem::rename(*from, *to, error);
    if (!from || !to || error) {
      result.failure = "cannot put " + target + " in place";
      Complain(archive_message::kFileNotCreated, target);
      return false;
    }
    result.files.push_back(target);
  }
  // Comes after the last move because the note map is rebuilt from the entry files in their final
  // folders.
  if (!flat && first.kind)
    RegisterRestoredModule(store_, *first.kind, first.header.sub(), base, map_status);
  return true;
}

}  // namespace versara::install
