/*
 * Copies modules from the CD folder to the hard-disk folder and points Bible.Win at the copies.
 * Each public copy method reads Bible.Win afresh, finds the module's line, takes the source from
 * its value, measures and copies the files, and replaces the line as its last step. New files and
 * folders are recorded in a Copied along the way, so that RollBack can undo them if a step fails
 * or the user cancels. The yield callback sets cancel_, which every public copy clears on entry;
 * helpers may return true while it is set, so callers test both the result and cancel_.
 */
#include "install/copy_to_disk.h"

#include <filesystem>

#include "store/config/startup.h"
#include "store/core/text.h"
#include "store/messages/message_box.h"

namespace versara::install {

namespace {

// The dry run counts disk space in units of this many bytes, so many small files weigh more than
// their sizes add up to.
constexpr int64_t kCluster = 32768;

// Removes every trailing backslash, so "d:\" becomes "d:".
std::string WithoutSlash(std::string s) {
  while (!s.empty() && s.back() == '\\') s.pop_back();
  return s;
}

// "d:\bible\topics" as its folder ("d:\bible\") and its last component ("topics").
void SplitLast(const std::string& path, std::string& folder, std::string& last) {
  // A trailing backslash goes first, or the last component would come out empty. A path without
  // any backslash gives an empty folder and itself as the last component.
  const std::string p = WithoutSlash(path);
  const size_t slash = p.find_last_of('\\');
  folder = slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
  last = slash == std::string::npos ? p : p.substr(slash + 1);
}

// 3 gives "03" and 28 gives "28", the ending of a numbered folder.
std::string TwoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// Cutting at ";" turns a pure comment line into an empty one, so a keyword inside a comment never
// matches. It also drops the moved-to-disk comment that Quoted appends.
std::string Normalised(std::string_view line) {
  std::string s = text::Lower(line);
  for (char stop : {';', '['})
    if (const size_t at = s.find(stop); at != std::string::npos) s.resize(at);
  return s;
}

// The key keeps its leading space or digit: " t=" and a path give a line that starts with a space,
// then t= and the path in quotes.
std::string Quoted(std::string_view key, std::string_view path) {
  return std::string(key) + "\"" + std::string(path) + "\"" + kMovedComment;
}

}  // namespace

ConfigLine FindConfigLine(const std::vector<std::string>& lines, std::string_view keyword,
                          std::string_view name) {
  ConfigLine found;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Normalised(lines[i]);
    // The keyword may stand anywhere in the line, so "t=" finds both " t=" and "2t=" lines, while
    // "2d=" is narrower than "d=".
    const size_t at = line.find(keyword);
    if (at == std::string::npos) continue;
    const std::string value = Startup::NthWord(line.substr(at + keyword.size()), 1);
    // The added "|" lets the end of the value close a name just as the bar of a version does:
    // "d:\bible\one|one" and "d:\bible\one" both contain "\one|". The leading backslash keeps
    // "topics" from matching "3topics".
    if (!name.empty() && (value + "|").find("\\" + text::Lower(name) + "|") == std::string::npos)
      continue;
    found.found = true;
    found.value = value;
    found.index = i;
    return found;
  }
  return found;
}

// Holds just what was not there before the copy, so that RollBack leaves older files and folders
// in place.
struct CopyToDisk::Copied {
  std::vector<std::string> files;    // made by the copy, in order
  std::vector<std::string> folders;  // made by the copy, in order
};

CopyToDisk::CopyToDisk(Store& store) : store_(store) {
  // The default captures this, so a copy of the object would go on asking through the original
  // one.
  free_space = [this](std::string_view folder) { return store_.host.FreeSpace(folder); };
}

// Read from disk on each call, so a line rewritten by an earlier copy is seen. Without the file
// the list is empty and every lookup reports nothing found. hd_path must end in a backslash, as
// the name is appended directly.
std::vector<std::string> CopyToDisk::Lines() {
  std::vector<std::string> lines;
  const std::string bible_win = store_.config.hd_path + "Bible.Win";
  if (store_.io.FileExists(bible_win)) BibleCtl::ReadLines(store_.io, bible_win, lines);
  return lines;
}

CdOffer CopyToDisk::Offer() {
  CdOffer offer;
  const std::string& cd = store_.config.cd_path;
  if (cd.empty()) return offer;
  const std::vector<std::string> lines = Lines();
  // The first matching line decides. Its value is lower case, so cd_path has to be lower case too
  // for the comparison to succeed.
  auto on_cd = [&](std::string_view keyword, std::string_view name) {
    const ConfigLine line = FindConfigLine(lines, keyword, name);
    return line.found && line.value.find(cd) != std::string::npos;
  };
  offer.lexicons = on_cd("l=", "");
  offer.topics = on_cd("t=", "topics");
  offer.pictures = on_cd("i=", "");
  for (const std::string& raw : lines) {
    const std::string line = Normalised(raw);
    // Keeps out modules that already live on the disk.
    if (line.find(cd) == std::string::npos) continue;
    if (const size_t at = line.find("n="); at != std::string::npos) {
      std::string folder, name;
      SplitLast(Startup::NthWord(line.substr(at + 2), 1), folder, name);
      // Names beyond kMaxCdEntries are dropped without a message.
      if (!name.empty() && offer.note_sets.size() < kMaxCdEntries) offer.note_sets.push_back(name);
    } else if (const size_t d = line.find("d="); d != std::string::npos) {
      // "d:\bible\one|one" splits at the bar into the path, whose last component is the folder,
      // and the display name. With no bar the folder name serves for display.
      const std::string value = Startup::NthWord(line.substr(d + 2), 1);
      const size_t bar = value.find('|');
      std::string folder, name;
      SplitLast(value.substr(0, bar), folder, name);
      if (name.empty() || offer.versions.size() >= kMaxCdEntries) continue;
      const std::string display = bar == std::string::npos ? name : value.substr(bar + 1);
      offer.versions.push_back({name, text::Cut(display, kMaxVersionName)});
    }
  }
  return offer;
}

// Keeps the first reason given, so a general message added later by a caller does not hide the
// specific cause. Message 0 records the reason without showing a box. The constant false lets
// callers return the call directly.
bool CopyToDisk::Fail(CopyOutcome& outcome, int message, std::string_view extra, std::string why) {
  if (outcome.failure.empty()) outcome.failure = std::move(why);
  if (message > 0) ShowNumberedMessage(store_.messages, store_.ui, message, extra);
  return false;
}

// Returns true also when the free space is unknown or the user cancels, so the caller must test
// cancel_ before it copies. Folders come without a trailing backslash. Files that would overwrite
// existing ones are counted in full.
bool CopyToDisk::DryRun(const std::vector<std::string>& folders, CopyOutcome& outcome) {
  int64_t remaining = free_space ? free_space(store_.config.hd_path) : -1;
  if (remaining < 0) return true;  // unknown: the copy itself will tell
  for (const std::string& folder : folders) {
    for (const std::string& name : store_.host.List(folder + "\\*", attr::kAnyFile)) {
      const int64_t size = store_.host.FileSize(folder + "\\" + name);
      if (size < 0) continue;  // a folder
      // Rounds up to whole clusters: 1 byte counts as 32768, 32769 bytes as 65536, and an empty
      // file as nothing.
      remaining -= (size + kCluster - 1) / kCluster * kCluster;
      if (dry_run_left) dry_run_left(remaining);
      if (yield && yield()) cancel_ = true;
      if (cancel_) return true;  // the caller sees the cancel
      // An exact fit is refused too: with 98304 bytes free, three files of one cluster each leave
      // 0. The cancel is tested first, so a cancelled run shows no box about space.
      if (remaining <= 0)
        return Fail(outcome, copy_message::kNoRoom, "", "not enough free space on the disk");
    }
  }
  return true;
}

bool CopyToDisk::CopyOneFile(const std::string& from, const std::string& to, Copied& copied,
                             CopyOutcome& outcome) {
  // Asked before the copy, because afterwards the target may exist either way and a file that was
  // there before must not be recorded for removal.
  const bool existed = store_.host.Exists(to);
  if (!store_.io.CopyFileKeepDate(from, to)) {
    if (!existed) copied.files.push_back(to);  // a partial file goes too
    return Fail(outcome, copy_message::kCopyFailed, from, "cannot copy " + from);
  }
  if (!existed) copied.files.push_back(to);
  ++outcome.files;
  return true;
}

// Copies the files directly inside each folder, not its subfolders. A cancel ends the loops but
// still returns true. Both source and hd_path must end in a backslash.
bool CopyToDisk::CopyFolders(const std::string& source, const std::vector<std::string>& folders,
                             Copied& copied, CopyOutcome& outcome) {
  const std::string& hd = store_.config.hd_path;
  for (const std::string& folder : folders) {
    if (cancel_) break;
    const std::string target = hd + folder;
    if (!store_.host.IsDirectory(target)) {
      if (!store_.io.MakeDirectory(target))
        return Fail(outcome, copy_message::kCopyFailed, source + folder, "cannot make " + target);
      // Recorded only when made here; a folder that already existed survives a roll-back.
      copied.folders.push_back(target);
    }
    for (const std::string& name : store_.host.List(source + folder + "\\*", attr::kAnyFile)) {
      if (cancel_) break;
      const std::string from = source + folder + "\\" + name;
      if (store_.host.IsDirectory(from)) continue;
      if (file_begun) file_begun(free_space ? free_space(hd) : -1, target + "\\" + name);
      // A cancel at this point still lets the current file be copied and recorded; the loop stops
      // before the next one.
      if (yield && yield()) cancel_ = true;
      if (!CopyOneFile(from, target + "\\" + name, copied, outcome)) return false;
    }
  }
  return true;
}

// Tries name plus number from 00 to last inclusive: "hebrew" with 6 and 3 gives hebrew00, hebrew03
// and hebrew06. Names are cut to six letters, so "mynotes" looks for mynote00. A cancel during the
// dry run returns false, one during the copy returns true.
bool CopyToDisk::CopyNumbered(const std::string& source, int last, int step, std::string_view name,
                              Copied& copied, CopyOutcome& outcome) {
  // Only the numbered folders that exist: a set need not fill every number.
  std::vector<std::string> folders, sources;
  for (int d = 0; d <= last; d += step) {
    const std::string folder = text::Cut(name, 6) + TwoDigits(d);
    if (!store_.host.IsDirectory(source + folder)) continue;
    folders.push_back(folder);
    sources.push_back(source + folder);
  }
  if (folders.empty())
    return Fail(outcome, 0, "", "no folder " + text::Cut(name, 6) + "00 in " + source);
  // The dry run covers all folders before the first file is written, so a lack of space in the
  // last folder is found before anything is copied.
  return DryRun(sources, outcome) && !cancel_ && CopyFolders(source, folders, copied, outcome);
}

// Files go before folders because remove takes a directory only when it is empty; one that holds
// something else stays, and the error is ignored. The file count drops to 0, so a caller that
// keeps an earlier part must put its count back.
void CopyToDisk::RollBack(Copied& copied, CopyOutcome& outcome) {
  for (auto f = copied.files.rbegin(); f != copied.files.rend(); ++f) store_.host.Remove(*f);
  for (auto d = copied.folders.rbegin(); d != copied.folders.rend(); ++d) {
    std::error_code ignored;
    if (const auto host = store_.host.ToHost(*d)) std::filesystem::remove(*host, ignored);
  }
  outcome.files = 0;
  copied = {};
}

bool CopyToDisk::ReplaceLine(std::string_view keyword, std::string_view name, std::string line,
                             CopyOutcome& outcome) {
  BibleCtl bible_ctl(store_.io);
  bible_ctl.allow_delete = false;
  bool found = false;
  const bool saved = bible_ctl.Update(store_.config.hd_path, [&](BibleCtl& ctl) {
    // Looked up again in the lines being updated, since an index found before the copy may no
    // longer fit the file.
    const ConfigLine at = FindConfigLine(ctl.lines, keyword, name);
    if (!at.found) return false;
    found = true;
    // Copied, not moved, because the text is still needed for new_line once the save has
    // succeeded.
    ctl.lines[at.index] = line;
    return true;
  });
  if (!saved)
    return Fail(outcome, 0, "",
                found ? "cannot write Bible.Win: " + bible_ctl.save_error
                      : "the line of " + std::string(name) + " left Bible.Win during the copy");
  outcome.new_line = std::move(line);
  return true;
}

CopyOutcome CopyToDisk::CopyLexicons() {
  CopyOutcome outcome;
  cancel_ = false;
  const ConfigLine line = FindConfigLine(Lines(), "l=", "");
  if (!line.found || line.value.empty()) {
    Fail(outcome, copy_message::kNoLexicons, "", "no lexicon line in Bible.Win");
    return outcome;
  }
  // The value is the parent folder of greek00 and the rest, which is why the new line names
  // hd_path itself.
  const std::string source = text::WithBackslash(line.value);
  // Each language is a copy of its own: the Greek one stays when the Hebrew one fails.
  Copied greek, hebrew;
  if (!CopyNumbered(source, 3, 3, "greek", greek, outcome) || cancel_) {
    RollBack(greek, outcome);
    outcome.cancelled = cancel_;
    return outcome;
  }
  // Saved because RollBack sets the count to 0 while the Greek files stay.
  const int greek_files = outcome.files;
  if (!CopyNumbered(source, 6, 3, "hebrew", hebrew, outcome) || cancel_) {
    RollBack(hebrew, outcome);
    outcome.files = greek_files;
    outcome.cancelled = cancel_;
    if (!cancel_) Fail(outcome, copy_message::kHebrewFailed, "", outcome.failure);
    return outcome;
  }
  const std::string hd = store_.config.hd_path;
  // One line serves both languages, so it changes only after both are copied; if it cannot be
  // written, both copies are removed.
  if (!ReplaceLine("l=", "", Quoted(" l=", hd), outcome)) {
    RollBack(hebrew, outcome);
    RollBack(greek, outcome);
    return outcome;
  }
  outcome.copied = true;
  return outcome;
}

CopyOutcome CopyToDisk::CopyTopics() {
  CopyOutcome outcome;
  cancel_ = false;
  const std::string hd = store_.config.hd_path;
  // The key starts the new line, while the search uses "t=" for all three sets. last and step give
  // the folder numbers to try.
  const struct {
    const char* name;
    const char* key;
    int last, step;
    bool required;
  } sets[] = {{"topics", " t=", 30, 3, true},
              {"3topics", "2t=", 30, 3, false},
              {"4topics", "2t=", 32, 1, false}};
  // Files of the sets whose lines are already rewritten. When a later set fails, these sets stay
  // on the disk and the count returns to this value, though copied remains false.
  int kept = 0;
  for (const auto& set : sets) {
    // Bible.Win is read again for each set because the set before has just rewritten it.
    const ConfigLine line = FindConfigLine(Lines(), "t=", set.name);
    // The extra sets are optional: one that is not configured is no failure.
    if (!line.found) {
      if (set.required) Fail(outcome, copy_message::kNoTopics, "", "no topics line in Bible.Win");
      if (set.required) return outcome;
      continue;
    }
    std::string source, last;
    SplitLast(line.value, source, last);
    Copied copied;
    const bool ok = CopyNumbered(source, set.last, set.step, last, copied, outcome);
    // The line is replaced only after a full, uncancelled copy; a failed replacement undoes this
    // set as well.
    if (!ok || cancel_ || !ReplaceLine("t=", set.name, Quoted(set.key, hd + last), outcome)) {
      RollBack(copied, outcome);
      outcome.files = kept;
      outcome.cancelled = cancel_;
      if (!ok && !cancel_) Fail(outcome, copy_message::kTopicsFailed, "", outcome.failure);
      return outcome;
    }
    kept = outcome.files;
  }
  outcome.copied = true;
  return outcome;
}

CopyOutcome CopyToDisk::CopyPictures() {
  CopyOutcome outcome;
  cancel_ = false;
  const ConfigLine line = FindConfigLine(Lines(), "i=", "");
  if (!line.found || line.value.empty()) {
    Fail(outcome, copy_message::kNoPictures, "", "no picture line in Bible.Win");
    return outcome;
  }
  std::string source, last;
  SplitLast(line.value, source, last);
  Copied copied;
  // The folder name comes from the line: "charts" is looked for as charts00, charts02 and so on up
  // to charts28.
  const bool ok = CopyNumbered(source, 28, 2, last, copied, outcome);
  if (!ok || cancel_ ||
      !ReplaceLine("i=", last, Quoted(" i=", store_.config.hd_path + last), outcome)) {
    RollBack(copied, outcome);
    outcome.cancelled = cancel_;
    if (!ok && !cancel_) Fail(outcome, copy_message::kPicturesFailed, "", outcome.failure);
    return outcome;
  }
  outcome.copied = true;
  return outcome;
}

CopyOutcome CopyToDisk::CopyNoteSet(std::string_view set) {
  CopyOutcome outcome;
  cancel_ = false;
  // Same form as the names in the lower-case lines, at most eight characters.
  const std::string name = text::Cut(text::Lower(text::Trim(set)), 8);
  const ConfigLine line = FindConfigLine(Lines(), "n=", name);
  // The search starts after the drive letter and colon. In "d:\bible\mynotes" it finds position 8,
  // so the source becomes "d:\bible\".
  const size_t at = line.value.find("\\" + name, std::min<size_t>(2, line.value.size()));
  // An empty name has to be refused here, since FindConfigLine would accept the first "n=" line
  // for it.
  if (!line.found || name.empty() || at == std::string::npos) {
    Fail(outcome, copy_message::kNoNoteSet, "", "no line of note set " + name + " on the CD");
    return outcome;
  }
  const std::string source = line.value.substr(0, at + 1);
  const std::string hd = store_.config.hd_path;
  Copied copied;
  bool ok = CopyNumbered(source, 30, 3, name, copied, outcome);
  if (!ok && !cancel_) Fail(outcome, copy_message::kNoteSetFailed, "", outcome.failure);
  // The map belongs to the set: without it the set is not copied at all.
  if (ok && !cancel_ && !store_.host.Exists(source + name + ".map"))
    ok = Fail(outcome, copy_message::kNoMap, source + name + ".map",
              "no map " + source + name + ".map");
  else if (ok && !cancel_)
    ok = CopyOneFile(source + name + ".map", hd + name + ".map", copied, outcome);
  // The search accepts " n=" as well as "2n=", but the new line is written as "2n=".
  if (!ok || cancel_ || !ReplaceLine("n=", name, Quoted("2n=", hd + name), outcome)) {
    RollBack(copied, outcome);
    outcome.cancelled = cancel_;
    return outcome;
  }
  outcome.copied = true;
  return outcome;
}

CopyOutcome CopyToDisk::CopyVersion(std::string_view version_folder) {
  CopyOutcome outcome;
  cancel_ = false;
  const std::string wanted = text::Lower(version_folder);
  const ConfigLine line = FindConfigLine(Lines(), "2d=", wanted);
  if (!line.found) {
    Fail(outcome, copy_message::kNoVersion, "", "no line of version " + wanted);
    return outcome;
  }
  // The lookup returned "d:\bible\one|one" in lower case. The part from the bar on becomes "|ONE",
  // at most 16 characters with the bar, and the rest splits into the source folder and "one".
  std::string value = WithoutSlash(line.value);
  const size_t bar = value.find('|');
  const std::string names =
      bar == std::string::npos ? std::string() : text::Cut(text::Upper(value.substr(bar)), 16);
  if (bar != std::string::npos) value.resize(bar);
  std::string source, folder;
  SplitLast(value, source, folder);
  folder = text::Cut(folder, 16);
  const std::string hd = store_.config.hd_path;
  Copied copied;
  // Kept apart from ok so that a lack of space, already reported by the dry run, does not bring up
  // the general version message too.
  const bool fits = DryRun({source + folder}, outcome);
  bool ok = fits && !cancel_ && CopyFolders(source, {folder}, copied, outcome);
  // The marker of a version that came from the CD goes with it, when the CD carries one.
  const std::string marker = "_" + folder + ".bat";
  if (ok && !cancel_ && store_.host.Exists(source + marker))
    ok = CopyOneFile(source + marker, hd + marker, copied, outcome);
  if (fits && !ok && !cancel_) Fail(outcome, copy_message::kVersionFailed, "", outcome.failure);
  if (!ok || cancel_ || !ReplaceLine("2d=", wanted, Quoted("2d=", hd + folder + names), outcome)) {
    RollBack(copied, outcome);
    outcome.cancelled = cancel_;
    return outcome;
  }
  outcome.copied = true;
  return outcome;
}

}  // namespace versara::install
