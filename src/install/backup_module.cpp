/*
 * Finds the files that make up one module, or a range of it, and hands them to an ArchiveWriter.
 * BackupModule takes the module by its position in BackupChoices, and PlanNumbered or PlanVersion
 * fills a Plan with its folder and numbering; for numbered kinds ParseBounds then adds the limits.
 * The files are collected and checked before the writer starts, so a refusal leaves the
 * destination as it was. Refusals go through Refuse, which puts the reason in the result and may
 * show a message.
 */
#include "install/backup_module.h"

#include <algorithm>

#include "install/archive_messages.h"
#include "install/archive_writer.h"
#include "install/picture_names.h"
#include "store/core/text.h"
#include "store/lists/note_sets.h"
#include "store/messages/message_box.h"
#include "store/render/paragraph_map.h"

namespace versara::install {

namespace {

constexpr size_t kRangeLimit = 80;
// Used as the distance between the numbers of neighbouring lexicon files: g00000, g00050, g00100.
constexpr int kLexiconFilesPerEntry = 50;
constexpr int kGreekUpper = 5999;
constexpr int kPictureUpper = 999;
constexpr int kAllNotes = 32767;

// The numbering of a topic set: each file covers per_file numbers, each folder per_folder numbers,
// and folder names advance by step. Topic 22650 of "topics" lies in folder 22650 / 3000 * 3 = 21;
// topic 4500 of "4topics" in 4500 / 1000 * 1 = 04.
struct TopicSet {
  const char* name;
  int per_file, per_folder, step;
};
constexpr TopicSet kTopicSets[] = {{"topics", 50, 3000, 3},
                                   {"2topics", 50, 3000, 3},
                                   {"3topics", 12, 3000, 3},
                                   {"4topics", 4, 1000, 1}};

// Trailing backslashes are dropped first, so "c:\lib\greek\" gives "greek"; a colon also ends the
// path part, so "c:greek" gives the same.
std::string LastComponent(std::string_view path) {
  std::string p(path);
  while (!p.empty() && p.back() == '\\') p.pop_back();
  const size_t slash = p.find_last_of("\\:");
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// A folder whose last component is cut to its first six characters, as entry folders are
// named ("c:\lib\scofield" gives "c:\lib\scofie").
std::string FolderPrefix(std::string_view directory) {
  std::string d(directory);
  while (!d.empty() && d.back() == '\\') d.pop_back();
  const size_t at = d.find_last_of("\\:") == std::string::npos ? 0 : d.find_last_of("\\:") + 1;
  return d.substr(0, at) + text::Cut(d.substr(at), 6);
}

int ResourceKindOf(ModuleKind kind) {
  switch (kind) {
    case ModuleKind::kGreek:
    case ModuleKind::kHebrew:
      return resource_kind::kGreek;
    case ModuleKind::kTopics:
      return resource_kind::kTopics;
    case ModuleKind::kPictures:
      return resource_kind::kImage;
    default:
      return resource_kind::kNotes;
  }
}

std::string TwoDigits(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// An empty text is refused as well, so that a bare letter never reaches std::stoi.
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// What the planning steps find out and the listing loop needs. The defaults for per_folder and
// step serve the lexicons and notes, which set only per_file; topics and pictures replace all
// three. Both bounds are inclusive and stay unused for versions.
struct ModuleBackup::Plan {
  StoredKind kind = StoredKind::kNotes;
  // Goes into the descriptor of each entry: 0 or 1 for the two lexicons of a language, the radix
  // for notes, otherwise 0.
  int sub = 0;
  std::string base;
  std::string folder;  // the version's folder, or the numbered kinds' folder prefix
  int lower = 0, upper = 0;
  int per_file = 1, per_folder = 3000, step = 3;
};

// A request's index refers to this order, so the list must be built the same way when it is shown
// and when the backup runs.
std::vector<std::string> BackupChoices(const Store& store, ModuleKind kind) {
  const Configuration& config = store.config;
  std::vector<std::string> names;
  if (kind == ModuleKind::kVersions) {
    for (int d = 0; d < config.DirectoryCount(); ++d)
      names.push_back(text::Upper(LastComponent(config.directory_list[size_t(d)])));
    return names;
  }
  if (kind == ModuleKind::kGreek || kind == ModuleKind::kHebrew) {
    // Fixed places: the list index tells Greek (0, 1) from Hebrew (2, 3).
    for (int slot = 0; slot < 4; ++slot)
      names.push_back(LastComponent(config.resource_dirs[size_t(slot)].directory));
    return names;
  }
  const int k = ResourceKindOf(kind);
  // `extra` is the highest number, not a count, hence the <=: a value of 2 gives three names.
  for (int n = 0; n <= config.resource_kinds[size_t(k)].extra; ++n)
    names.push_back(LastComponent(config.ResourceDirectory(k, n)));
  return names;
}

ModuleBackup::ModuleBackup(Store& store) : store_(store) {}

// Message 0 records the reason without showing anything.
void ModuleBackup::Refuse(BackupResult& result, int message, std::string_view extra,
                          std::string why) {
  result.failure = std::move(why);
  if (message > 0) ShowNumberedMessage(store_.messages, store_.ui, message, extra);
}

// Turns the typed range into the plan's bounds. plan.per_file must already be set and positive,
// because the lower bound is divided by it.
bool ModuleBackup::ParseBounds(const BackupRequest& request, Plan& plan, BackupResult& result) {
  References& refs = store_.refs;
  const std::string range = text::Cut(text::Trim(request.range), kRangeLimit);
  auto parse = [&](std::string_view fallback, int type, int message) {
    const std::string typed = range.empty() ? std::string(fallback) : range;
    const RangeResult r = refs.ParseRange(typed, type);
    // The reason is recorded here, so the cases below only leave the switch and let the check of
    // r.code return false.
    if (r.code != 0) Refuse(result, message, typed, "the range cannot be read: " + typed);
    return r;
  };
  RangeResult r;
  switch (request.kind) {
    case ModuleKind::kGreek:
    case ModuleKind::kHebrew:
      // The language comes from the plan, which took it from the index, not from the kind in the
      // request.
      if (plan.kind == StoredKind::kGreek) {
        r = parse("1 - 5999", 0, archive_message::kBadNumbers);
        r.to = std::min(r.to, kGreekUpper);
      } else {
        r = parse("01 - 08853", 1, archive_message::kBadNumbers);
        // Hebrew numbers are expected as negatives from the parser, while file names and bounds
        // are positive, so -8850 becomes 8850.
        r.from = -r.from, r.to = -r.to;
      }
      break;
    case ModuleKind::kTopics:
      r = parse("0 - 32767", 2, archive_message::kBadTopics);
      break;
    case ModuleKind::kPictures:
      r = parse("0 - 999", 3, archive_message::kBadNumbers);
      if (r.to > kPictureUpper - 1) r.to = kPictureUpper;
      break;
    case ModuleKind::kNotes: {
      // The whole Bible needs no version to read it: every note file of the set.
      if (range.empty()) {
        r.from = 0;
        r.to = kAllNotes;
        break;
      }
      // Parsed only to learn where the New Testament begins and ends in the current numbering.
      const RangeResult nt = refs.ParseRange("mt - re", 4);
      r = parse("ge - re", 4, archive_message::kBadVerses);
      if (r.code != 0) break;
      // A typed range that covers the whole Bible is kept as it is; any other must lie on one side
      // of the start of the New Testament and is converted by CanonOrder.
      if (!(r.from == 1 && r.to == nt.to)) {
        if (r.from < nt.from && r.to >= nt.from) {
          Refuse(result, archive_message::kBadVerses, range,
                 "the range runs into the New Testament");
          // The range itself was readable and r.code is 0, so the check after the switch would let
          // it pass.
          return false;
        }
        const int first_nt = store_.versions.record().first_nt_verse;
        const int verses = refs.NumberOfVerses();
        r.from = CanonOrder(r.from, first_nt, verses);
        r.to = CanonOrder(r.to, first_nt, verses);
        // The conversion may reverse the ends, and the listing loop needs the lower one first.
        if (r.from > r.to) std::swap(r.from, r.to);
      }
      break;
    }
    case ModuleKind::kVersions:
      break;
  }
  if (r.code != 0) return false;
  // A file is named after its first number, so the lower bound goes down to the start of the file
  // that holds it. For 75 to 120 with 50 per file it becomes 50, which selects files 50 and 100;
  // the upper bound needs no rounding.
  plan.lower = std::max(0, r.from) / plan.per_file * plan.per_file;
  plan.upper = r.to;
  return true;
}

// Sets the numbering first and calls ParseBounds last, since the rounding there depends on
// per_file. plan.base must be filled in beforehand, because topic sets are recognised by it.
bool ModuleBackup::PlanNumbered(const BackupRequest& request, Plan& plan, BackupResult& result) {
  const Configuration& config = store_.config;
  std::string directory;
  switch (request.kind) {
    case ModuleKind::kGreek:
    case ModuleKind::kHebrew: {
      const bool greek = request.index < 2;
      plan.kind = greek ? StoredKind::kGreek : StoredKind::kHebrew;
      // Places 2 and 3 of the list are the Hebrew lexicons 0 and 1.
      plan.sub = greek ? request.index : request.index - 2;
      directory = config.ResourceDirectory(greek ? resource_kind::kGreek : resource_kind::kHebrew,
                                           plan.sub);
      if (directory.empty() && request.index >= 0 && request.index < 4)
        directory = config.resource_dirs[size_t(request.index)].directory;
      plan.per_file = kLexiconFilesPerEntry;
      break;
    }
    case ModuleKind::kTopics: {
      plan.kind = StoredKind::kTopics;
      directory = config.ResourceDirectory(resource_kind::kTopics, request.index);
      const auto set = std::find_if(std::begin(kTopicSets), std::end(kTopicSets),
                                    [&](const TopicSet& t) { return plan.base == t.name; });
      if (set == std::end(kTopicSets)) {
        Refuse(result, archive_message::kUnknownTopicSet, plan.base,
               "not a topic set: " + plan.base);
        return false;
      }
      plan.per_file = set->per_file, plan.per_folder = set->per_folder, plan.step = set->step;
      break;
    }
    case ModuleKind::kPictures:
      plan.kind = StoredKind::kPictures;
      directory = config.ResourceDirectory(resource_kind::kImage, request.index);
      plan.per_file = 1, plan.per_folder = 200, plan.step = 2;
      break;
    case ModuleKind::kNotes: {
      plan.kind = StoredKind::kNotes;
      directory = config.ResourceDirectory(resource_kind::kNotes, request.index);
      plan.per_file = store_.note_sets.ReadNoteSetRadix(directory);
      // Besides meaning that there is no usable map, a radix of zero would make ParseBounds divide
      // by zero.
      if (plan.per_file <= 0) {
        Refuse(result, archive_message::kNoNoteSetMap, plan.base, "no note map for " + plan.base);
        return false;
      }
      // The radix travels with every entry, since the map itself is not among the files archived.
      plan.sub = plan.per_file;
      break;
    }
    case ModuleKind::kVersions:
      return false;
  }
  if (directory.empty()) {
    Refuse(result, 0, "", "no such module");
    return false;
  }
  plan.folder = FolderPrefix(directory);
  return ParseBounds(request, plan, result);
}

// A version is saved as a whole folder, so the request's range is not looked at.
bool ModuleBackup::PlanVersion(const BackupRequest& request, Plan& plan, BackupResult& result) {
  const Configuration& config = store_.config;
  if (request.index < 0 || request.index >= config.DirectoryCount()) {
    Refuse(result, 0, "", "no such version");
    return false;
  }
  plan.kind = StoredKind::kNamedFiles;
  plan.sub = 0;
  plan.folder = text::WithBackslash(config.directory_list[size_t(request.index)]);
  return true;
}

BackupResult ModuleBackup::BackupModule(const BackupRequest& request) {
  BackupResult result;
  const std::vector<std::string> choices = BackupChoices(store_, request.kind);
  // An index outside the list returns an empty result with no failure text, unlike a refusal.
  if (request.index < 0 || request.index >= int(choices.size())) return result;  // nothing chosen
  IoLib& io = store_.io;
  HostFiles& host = store_.host;
  io.CloseAllFiles();
  Plan plan;
  // Versions are listed in upper case; archive names and the names of the topic sets are in lower
  // case.
  plan.base = text::Lower(text::Cut(text::Trim(choices[size_t(request.index)]), kBaseLimit));
  const std::string destination = text::WithBackslash(request.destination);
  if (!SafeName(plan.base, kBaseLimit)) {
    Refuse(result, 0, "", "the module's name cannot name an archive: " + plan.base);
    return result;
  }
  const bool planned = request.kind == ModuleKind::kVersions ? PlanVersion(request, plan, result)
                                                             : PlanNumbered(request, plan, result);
  if (!planned) return result;

  // The files to archive, in order: (path, number, stored name).
  struct File {
    std::string path;
    int number;
    std::string name;
  };
  std::vector<File> files;
  std::vector<std::string> folders;
  if (plan.kind == StoredKind::kNamedFiles) {
    folders.push_back(plan.folder);
    for (const std::string& name :
         host.List(plan.folder + "*.*", attr::kAnyFile & ~attr::kDirectory)) {
      // One unsuitable name refuses the whole backup instead of leaving that file out unnoticed.
      if (!SafeName(name, kStoredNameLimit)) {
        Refuse(result, 0, "", "a file name longer than 12 characters: " + name);
        return result;
      }
      files.push_back({plan.folder + name, 0, name});
    }
  } else {
    const char letter = KindLetter(plan.kind);
    // Steps through the folder numbers that can hold the range: 0 to 32767 with 3000 per folder
    // and step 3 visits 00, 03 and so on up to 30. Folders that do not exist are passed over.
    for (int s = plan.lower / plan.per_folder * plan.step;
         s <= plan.upper / plan.per_folder * plan.step; s += plan.step) {
      const std::string folder = plan.folder + TwoDigits(s) + "\\";
      if (!host.IsDirectory(folder)) continue;
      folders.push_back(folder);
      const bool pictures = plan.kind == StoredKind::kPictures;
      // Pictures may have an extension after the five digits, so their pattern is open at the end.
      std::vector<std::string> names = host.List(folder + letter + (pictures ? "?????*" : "?????"),
                                                 attr::kAnyFile & ~attr::kDirectory);
      // The digits have a fixed width, so sorting by name also puts the files in number order.
      std::sort(names.begin(), names.end());
      for (const std::string& name : names) {
        const int number = pictures                    ? PictureFileNumber(name)
                           : AllDigits(name.substr(1)) ? std::stoi(name.substr(1))
                                                       : -1;
        if (number < 0) continue;
        // The first and last folders can also hold files outside the range.
        if (number >= plan.lower && number <= plan.upper)
          files.push_back({folder + name, number, ""});
      }
    }
  }
  for (const std::string& folder : folders) {
    // This has to come before the writer starts, because Start already deletes earlier volumes in
    // the destination.
    if (host.ResolvesWithin(destination, folder)) {
      Refuse(result, 0, "", "the destination lies inside the module's folder " + folder);
      io.ui().ShowMessageBox(
          "The backup cannot be written into the folder of the module it saves: " + folder,
          box::kOk | box::kIconWarning, store_.messages.GetMessage(archive_message::kBackupTitle));
      return result;
    }
  }
  // Stopping here also keeps an earlier archive of the same name, which Start would delete.
  if (files.empty()) {
    Refuse(result, 0, "", "the module has no files in the range");
    return result;
  }

  if (files_planned) files_planned(int(files.size()));
  const std::string& cd = store_.config.cd_path;
  // The comparison ignores case and finds the path anywhere in the folder. An unset path is
  // excluded first, since an empty text is found in every string.
  const bool from_cd =
      !cd.empty() && text::Lower(plan.folder).find(text::Lower(cd)) != std::string::npos;
  ArchiveWriter writer(io, store_.messages);
  // These two are replaced only when set, because the writer calls them with its own defaults
  // otherwise. The two callbacks below may be empty: the writer tests them before each call.
  if (ask_for_space) writer.ask_for_space = ask_for_space;
  if (free_space) writer.free_space = free_space;
  writer.volume_begun = volume_begun;
  writer.file_begun = file_begun;
  writer.Start(destination, plan.base, request.compress);
  for (const File& file : files) {
    // AddFile can still return true after the user gave up for lack of room, so this has to be
    // asked separately.
    if (writer.cancelled()) break;
    if (!writer.AddFile(file.path, file.number, plan.kind, plan.sub, from_cd, file.name)) break;
    ++result.files;
    // Asked only between files, so a stop here never cuts an entry in two.
    if (cancelled && cancelled()) {
      result.cancelled = true;
      break;
    }
  }
  // Runs after an early stop too, so the last volume is closed and the busy cursor removed.
  writer.Finish();
  result.volumes = writer.volumes();
  result.failure = writer.error;
  result.cancelled = result.cancelled || writer.cancelled();
  // A stop through the `cancelled` callback is not tested here: the files saved so far form a
  // finished set, and the result can be both written and cancelled.
  result.written = writer.error.empty() && !writer.cancelled() && !result.volumes.empty();
  return result;
}

}  // namespace versara::install
