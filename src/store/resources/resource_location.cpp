// Which resources exist and where their files lie.
#include <cstdio>

#include "store/core/text.h"
#include "store/core/verse_limits.h"
#include "store/render/paragraph_map.h"
#include "store/resources/canon_note_number.h"
#include "store/resources/resource_store.h"

namespace versara {

namespace {

using namespace resource_kind;

constexpr size_t kFolderPrefix = 6;   // characters of a directory name before the two digits
constexpr size_t kCdFolderLong = 8;   // a folder below CdPath this long ...
constexpr size_t kCdFolderShort = 5;  // ... is also tried cut to this
constexpr size_t kWorkingNameMax = 12;

std::string FiveDigits(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%05d", n);
  return buffer;
}

struct NumberRange {
  int from, to;
};

// Both ends of a range are included. The ranges are not in ascending order, so they are scanned
// one by one and cannot be searched by halves.
constexpr NumberRange kPreformattedTopics[] = {
    {0, 5401},      {6000, 6156},   {12000, 13420}, {22651, 23000}, {27501, 27599}, {32251, 32409},
    {32650, 32767}, {5450, 5450},   {5750, 5750},   {5900, 5900},   {8500, 8500},   {8650, 8650},
    {8700, 8700},   {8900, 8900},   {9000, 9001},   {9050, 9051},   {9101, 9101},   {9151, 9151},
    {9351, 9351},   {9402, 9402},   {9452, 9452},   {9651, 9651},   {9901, 9901},   {22021, 22021},
    {22200, 22200}, {22252, 22252}, {22351, 22351}, {27001, 27001}, {27003, 27003}, {27106, 27106},
    {27155, 27155}, {27457, 27457}, {27460, 27460},
};
constexpr int kPreformattedFourthTopics[] = {0, 1, 2, 705, 737};

// Characters a working-file name may hold: the name comes from the version's book table and
// must not lead the file into another folder.
bool SafeFileName(std::string_view name) {
  if (name.empty() || name.size() > kWorkingNameMax) return false;
  for (char c : name) {
    // Compared as unsigned, so that letters above 127 do not turn negative and fall under the
    // control characters.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 32 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' ||
        c == '<' || c == '>' || c == '|')
      return false;
  }
  return name != "." && name != "..";
}

}  // namespace

// extra is the highest sub-resource number, not a count: with extra 3, subs 0 to 3 are valid. The
// second test keeps base + sub inside resource_dirs, so callers must pass this check before they
// index it.
bool ResourceStore::SubValid(int kind, int sub) const {
  if (kind < 0 || kind >= kCount || sub < 0) return false;
  const ResourceKind& k = config_.resource_kinds[size_t(kind)];
  return sub <= k.extra && k.base + sub < kResourceSlots;
}

bool ResourceStore::ResourceValid(int kind, int sub, int number) const {
  if (!SubValid(kind, sub) || number < 0) return false;
  switch (kind) {
    case kGreek:
      // 2717 and 3203 to 3302 are gaps in the Greek numbers; stepping through the entries has to
      // pass over them.
      return number <= kGreekLast && number != 2717 && !(number >= 3203 && number <= 3302);
    case kHebrew:
      return number <= kHebrewLast;
    case kTopics:
      return number <= kTopicLast;
    case kImage:
      return number <= kPictureLast;
    case kNotes:
      return number >= 1 && refs_.IsValidVerse(number);
  }
  return false;
}

// Number 0 of a note set is its introduction. It can be read as an entry, but ResourceValid
// refuses it because it is no verse.
bool ResourceStore::EntryAllowed(int kind, int sub, int number) const {
  return ResourceValid(kind, sub, number) || (kind == kNotes && number == 0 && SubValid(kind, sub));
}

int ResourceStore::NoteNumber(int v) const {
  const int first_nt_verse = versions_.record().first_nt_verse;
  const bool canon = refs_.NumberOfBooks() == kCanonBooks &&
                     refs_.NumberOfVerses() == kCanonVerses &&
                     first_nt_verse == kCanonFirstNewTestament;
  // A version with other books or verse counts is matched by book, chapter and verse, so that one
  // note set serves differently numbered versions. A verse without a canon counterpart falls
  // through to the version's own order, as does a number that is no verse, such as 0.
  if (!canon && refs_.IsValidVerse(v)) {
    const int c =
        CanonVerseOf(refs_.BookAbbrev(refs_.BookOf(v) - 1), refs_.ChapterOf(v), refs_.VerseOf(v));
    if (c > 0) return CanonOrder(c, kCanonFirstNewTestament, kCanonVerses);
  }
  return CanonOrder(v, first_nt_verse, refs_.NumberOfVerses());
}

std::vector<std::string> ResourceStore::ResourceFileCandidates(int kind, int sub,
                                                               int number) const {
  // Only the sub-resource and the sign of the number are checked, so the introduction of a note
  // set also gets a path.
  if (!SubValid(kind, sub) || number < 0) return {};
  const ResourceSlot& slot =
      config_.resource_dirs[size_t(config_.resource_kinds[size_t(kind)].base + sub)];
  std::string d = slot.directory;
  while (!d.empty() && d.back() == '\\') d.pop_back();
  if (d.empty()) return {};
  // A bare name, without drive or backslash, lies below dp_directory. The two are joined as they
  // are, so dp_directory has to bring its own closing backslash.
  if (!(d.size() > 1 && d[1] == ':') && d.find('\\') == std::string::npos)
    d = config_.dp_directory + d;
  const size_t name_at = d.rfind('\\') == std::string::npos ? 0 : d.rfind('\\') + 1;
  // Only the last path component is cut: "d:\work\lexgreek" becomes "d:\work\lexgre", ready for
  // the two folder digits.
  d = d.substr(0, name_at) + text::Cut(d.substr(name_at), kFolderPrefix);

  const int entry = kind == kNotes ? NoteNumber(number) : number;
  // As used here, largest_file is how many numbers a folder spans and files_per_subdirectory how
  // many a file spans. Values below 1 become 1, which keeps the divisions below from dividing by
  // zero.
  const int per_folder = slot.largest_file > 0 ? slot.largest_file : 1;
  const int per_file = slot.files_per_subdirectory > 0 ? slot.files_per_subdirectory : 1;
  const std::string folder = FiveDigits(entry / per_folder * per_folder);
  // Folder and file are named after the first number they span. With 4 numbers a file and 1000 a
  // folder, 5401 gives folder 05000, digits "05", and file 05400. Folders spanning less than 1000
  // use the second and third digit instead, so 00400 gives "04".
  std::string path = d + (per_folder >= 1000 ? folder.substr(0, 2) : folder.substr(1, 2)) + "\\" +
                     kResourceLetters[kind] + FiveDigits(entry / per_file * per_file);

  std::vector<std::string> candidates{path};
  const std::string& cd = config_.cd_path;
  if (config_.cd_has_size_file && !cd.empty() && path.size() > cd.size() &&
      text::Lower(path.substr(0, cd.size())) == text::Lower(cd)) {
    const size_t end = path.find('\\', cd.size());
    // For "2hebre00" below cd_path, the 8 characters are cut to "2hebr" and the file name is kept.
    // The full path stays first and so is preferred when both files exist.
    if (end != std::string::npos && end - cd.size() == kCdFolderLong)
      candidates.push_back(cd + path.substr(cd.size(), kCdFolderShort) + path.substr(end));
  }
  return candidates;
}

ResourceLocation ResourceStore::ResourceFile(int kind, int sub, int number) const {
  ResourceLocation location;
  const std::vector<std::string> candidates = ResourceFileCandidates(kind, sub, number);
  if (candidates.empty()) return location;
  // When no candidate exists on disk, the path still names the first one, so a path here does not
  // prove that there is a file.
  location.path = candidates.front();
  for (const std::string& c : candidates) {
    if (io_.FileExists(c)) {
      location.path = c;
      break;
    }
  }
  location.entry = kind == kNotes ? NoteNumber(number) : number;
  location.key = FiveDigits(location.entry);
  // note_ref stays empty for an introduction, which has no book, chapter or verse.
  if (kind == kNotes && refs_.IsValidVerse(number)) {
    location.note_ref = refs_.BookAbbrev(refs_.BookOf(number) - 1) +
                        std::to_string(refs_.ChapterOf(number)) + "." +
                        std::to_string(refs_.VerseOf(number));
  }
  return location;
}

std::string ResourceStore::EntryFileName(int kind, int sub, int number) const {
  if (!ResourceValid(kind, sub, number)) return "";
  std::string name = kind == kNotes ? ResourceFile(kind, sub, number).note_ref
                                    : kResourceLetters[kind] + FiveDigits(number);
  name = text::Upper(name);
  // A name that fails the check becomes empty, and WorkingFilePath then returns an empty path
  // instead of the bare folder.
  return SafeFileName(name) ? name : "";
}

std::string ResourceStore::WorkingFilePath(int kind, int sub, int number) const {
  const std::string name = EntryFileName(kind, sub, number);
  if (name.empty()) return "";
  const std::string& folder = config_.dp_directory.empty() ? config_.hd_path : config_.dp_directory;
  return text::WithBackslash(folder) + name;
}

std::string ResourceStore::NoteMapPath(int set) const {
  if (!SubValid(kNotes, set)) return "";
  // The map lies beside the entry folders: "notes" gives "notes.map". Closing backslashes must go
  // first, or the name would become "notes\.map". Unlike in ResourceFileCandidates, the name is
  // not cut to six characters.
  std::string d = config_.resource_dirs[size_t(kNoteSetSlot + set)].directory;
  while (!d.empty() && d.back() == '\\') d.pop_back();
  return d.empty() ? "" : d + ".map";
}

// Judges the number alone and does not ask whether the entry exists; Hebrew 8999 is true here
// although ResourceValid refuses it.
bool ResourceStore::IsPreformatted(int kind, int sub, int number) {
  if (kind == kGreek) return sub == 0 && number >= 5626 && number <= 5999;
  if (kind == kHebrew) return sub == 0 && number >= 8680 && number <= 8999;
  if (kind != kTopics) return false;
  if (sub == 0) {
    for (const NumberRange& r : kPreformattedTopics)
      if (number >= r.from && number <= r.to) return true;
  } else if (sub == 3) {
    for (int n : kPreformattedFourthTopics)
      if (number == n) return true;
  }
  return false;
}

}  // namespace versara
