/*
 * Carries out an installation from a medium: language, target folder, free space, copying,
 * unpacking the sets, menu entry and read-me. RunInstaller checks for the medium and tidies up
 * after RunWizard, which calls the steps in order. A step that fails or is cancelled goes through
 * Fail, which clears flag_; RunWizard then has the journal roll everything back, and otherwise
 * commits it. hd_ and language_, set by the first two steps, are used by the later ones, and
 * RestoreSets may still change language_.
 */
#include "install/installer_wizard.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "install/installer_menu_entry.h"
#include "install/restore_archive.h"
#include "store/core/text.h"

namespace versara::install {

namespace fs = std::filesystem;

namespace {

// The limit applies to hd_ with its closing backslash, so 63 characters are left for the folder
// itself.
constexpr size_t kMaxPath = 64;

// Files of an older installation that the new one replaces (moved aside, see the journal).
constexpr const char* kReplacedFiles[] = {
    "Versawin.exe", "messages.Eng", "messages.Dut", "messages.Fre", "messages.Ger",
    "messages.Spa", "messages.Ity", "messages.Por", "*.Win",        "Man*.*",
    "Tutorial.*",   "*.Gid",        "*.dll",        "*.vbx",        "VERSAWIN.EXE",
    "_VERSARA.DLL", "_ATX40H.VBX",  "BIVBX11.DLL",  "Install.Msg"};

// Left-overs of the installation itself, deleted once it has finished unless they belong
// to the chosen language.
constexpr const char* kLeftOvers[] = {"_ATX40H.VB_", "BIVBX11.DL_", "Go.Bat",  "FvChk.Com",
                                      "Help.*",      "Install.801", "Lang*.*", "Manual.*",
                                      "Messages.*",  "Readme.*",    "Setup*.*"};

// A set is recognised by its first volume, which is numbered 101 or 801.
bool SetExists(IoLib& io, const std::string& folder, const std::string& name) {
  return io.FileExists(folder + name + ".101") || io.FileExists(folder + name + ".801");
}

// The folders of `folder`'s path that do not exist yet, outermost first.
std::vector<fs::path> MissingFolders(const fs::path& folder) {
  // Must be called before the folders are made. If /home/u exists, /home/u/a/b gives /home/u/a and
  // then /home/u/a/b. The root is its own parent, which ends the climb if nothing on the way
  // exists.
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path p = folder; !p.empty() && !fs::exists(p, error) && p != p.parent_path();
       p = p.parent_path()) {
    missing.insert(missing.begin(), p);
  }
  return missing;
}

}  // namespace

Installer::Installer(Store& store, InstallerUi& ui, InstallerHost host)
    : store_(store), ui_(ui), host_(std::move(host)), journal_(store.host) {
  // Hooks the caller left empty get the real system's answer; tests fill them in to stay off the
  // machine.
  if (!host_.free_space)
    host_.free_space = [this](std::string_view folder) { return store_.host.FreeSpace(folder); };
  if (host_.applications.empty()) host_.applications = ApplicationsFolder();
}

std::string Installer::DefaultFolder() const {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const fs::path base = data_home != nullptr && data_home[0] == '/'
                            ? fs::path(data_home)
                            : HostFiles::HomeFolder() / ".local" / "share";
  std::string dos = store_.host.ToDos(base / "versara");
  while (!dos.empty() && dos.back() == '\\') dos.pop_back();
  // Shown without the closing backslash; Directory adds it to whatever comes back from the dialog.
  return dos;
}

// False means only that the source holds no setup.exe. After a cancelled or failed wizard the
// result is still true, and failure() holds the reason.
bool Installer::RunInstaller() {
  const std::string& source = store_.config.source_directory;
  if (source.empty() || !store_.io.FileExists(source + "setup.exe")) return false;
  if (!RunWizard()) return true;
  const std::string code = text::Lower(language_);
  for (const char* pattern : kLeftOvers) {
    for (const std::string& name : store_.host.List(hd_ + pattern, 0)) {
      // With ENG the code is eng, so messages.eng stays and messages.ger goes. The journal has
      // been committed by now, so these deletions are final.
      if (name.find(code) != std::string::npos || name == "messages.txt") continue;
      store_.io.DeleteFile(hd_ + name);
    }
  }
  std::string folder = store_.host.ToDos(host_.program.parent_path());
  if (!folder.empty()) {
    folder = text::WithBackslash(folder);
    // Leaves a list of files beside the setup program for the first start of the installed program
    // to remove.
    BibleCtl::WriteLines(store_.io, hd_ + kSetupDel, {folder + "Setup1.Exe", folder + "TMP.BMP"});
  }
  return true;
}

// The steps' outcome is read from flag_ and not from Copy's result, so a step that gives up has to
// go through Fail to have its work undone.
bool Installer::RunWizard() {
  flag_ = true;
  failure_.clear();
  if (!Language()) return false;
  if (Directory() && ConfirmReplace()) {
    SetAsideOldFiles();
    if (EnoughSpace()) Copy();
  }
  if (!flag_) {
    journal_.Rollback();
    store_.ui.ShowMessageBox(Message(install_message::kCancelled), box::kIconWarning, "");
    return false;
  }
  // Only now are the files set aside really deleted; until here each way out could still bring
  // them back.
  journal_.Commit();
  ReadMe();
  store_.ui.ShowMessageBox(Message(install_message::kFinished), box::kIconInformation, "");
  return true;
}

bool Installer::Language() {
  Configuration& config = store_.config;
  const std::vector<std::string> lines =
      ReadInstallMsgOrFatal(store_.io, store_.ui, config.source_directory, config.hd_path);
  const LanguageTable table = ParseInstallMsg(lines, [&](std::string_view code) {
    // A set of one volume is numbered from 801.
    return LanguageFilesPresent(store_.io, config.source_directory, config.hd_path, code) ||
           store_.io.FileExists(config.source_directory + "Lang" + std::string(code) + ".801");
  });
  std::optional<LanguageEntry> entry;
  if (!table.offered.empty()) {
    const int selected = DefaultLanguage(table, config.language);
    entry = NeedsLanguageDialog(table) ? ui_.ChooseLanguage(table, selected)
                                       : table.offered[size_t(selected)];
  }
  // With no language offered, or the dialog left without a choice, language_ keeps its value and
  // the messages are looked up with that.
  if (entry) {
    ApplyLanguageChoice(*entry, config);
    language_ = entry->code;
  }
  messages_ = InstallationMessages(table, language_);
  return true;
}

bool Installer::Directory() {
  // DefaultFolder is only a proposal; the answer is trimmed, put in lower case and closed with a
  // backslash before use.
  const std::optional<std::string> typed = ui_.AskDirectory(messages_, DefaultFolder());
  if (!typed) return Fail("Exit Setup");
  hd_ = text::WithBackslash(text::Lower(text::Trim(*typed)));
  const auto host = store_.host.ToHost(hd_);
  // A longer path would be cut to another folder than the one typed.
  if (text::Trim(*typed).empty() || hd_.size() > kMaxPath || !host) {
    store_.ui.ShowMessageBox(Message(install_message::kCannotCreate), box::kIconWarning, "");
    return Fail("the folder " + hd_ + " cannot be used");
  }
  // Noted before the folders are made: afterwards none would be missing, and Rollback would leave
  // them behind.
  journal_.NoteCreatedFolders(MissingFolders(*host));
  if (!store_.host.MakeDirectories(hd_) || !store_.host.IsDirectory(hd_)) {
    // Begin has not run yet, so this takes back only those new folders that were made before the
    // failure.
    journal_.Rollback();
    store_.ui.ShowMessageBox(Message(install_message::kCannotCreate), box::kIconWarning, "");
    return Fail("the folder " + hd_ + " cannot be created");
  }
  // Has to follow the creation, since it walks the folder, and come before the first change:
  // whatever appears later counts as new.
  journal_.Begin(hd_);
  store_.config.hd_path = hd_;
  return true;
}

bool Installer::ConfirmReplace() {
  // Either file alone is taken as a sign of an earlier installation.
  if (!store_.io.FileExists(hd_ + kInstalledProgram) && !store_.io.FileExists(hd_ + "Bible.Win"))
    return true;
  const int answer = store_.ui.ShowMessageBox(
      "Versara is installed in " + hd_ +
          " already. Replace the installed program and its files? (Your notes are kept.)",
      box::kYesNo | box::kIconQuestion, "");
  // Fail returns false, so any answer but Yes records the reason and ends the step in one
  // expression.
  return answer == box::kAnswerYes || Fail("the existing installation was kept");
}

void Installer::SetAsideOldFiles() {
  // The folder is listed again for each pattern, so a file already moved by one is not met by the
  // next. The pattern *.Win covers Bible.Win, so the old configuration is set aside too.
  for (const char* pattern : kReplacedFiles)
    for (const std::string& name : store_.host.List(hd_ + pattern, 0))
      journal_.SetAside(hd_ + name);
}

bool Installer::EnoughSpace() {
  const int64_t free = host_.free_space(hd_);
  // A negative figure means the free space is not known, and that does not stop the installation.
  if (free < 0 || free >= kRequiredSpace) return true;
  // The number shown is what is still lacking, not the whole requirement.
  std::string text = Message(install_message::kSpace1) + " " + Message(install_message::kSpace2) +
                     " " + std::to_string(kRequiredSpace - free) +
                     Message(install_message::kSpace3);
  // The text marks the place of the drive with a star and one more character: for a folder on c:,
  // "drive*?:" becomes "drive c:".
  const size_t star = text.find('*');
  if (star != std::string::npos) {
    text[star] = ' ';
    if (star + 1 < text.size()) text[star + 1] = hd_[0];
  }
  store_.ui.ShowMessageBox(text, box::kIconWarning, "");
  return Fail("not enough disk space");
}

// Runs the copying steps with a look at Cancel between them. The gauge goes to 30 for Install.msg,
// to 70 for the program, stays there during the sets and ends at 100. Each false result has
// already cleared flag_.
bool Installer::Copy() {
  ui_.CopyBegun(messages_);
  const std::string& sp = store_.config.source_directory;
  ui_.CopyProgress(0, sp + "Install.msg", hd_ + "Install.Msg");
  if (!store_.io.CopyFileKeepDate(sp + "Install.msg", hd_ + "Install.Msg"))
    return Fail("Install.msg cannot be copied");
  ui_.CopyProgress(30, sp + "Install.msg", hd_ + "Install.Msg");
  if (Cancelled() || !CopyProgram()) return false;
  if (Cancelled() || !RestoreSets() || !RestoreModuleSets()) return false;
  if (Cancelled()) return false;
  // Like the program group, a menu entry that cannot be made does not stop the installation.
  WriteMenuEntry();
  ui_.CopyProgress(100, "", "");
  if (Cancelled()) return false;
  // Cancel can still be pressed while the dialog closes, and then the finished copy is rolled back
  // too.
  return ui_.CopyEnded() || Fail("cancelled");
}

bool Installer::CopyProgram() {
  const std::string target = hd_ + kInstalledProgram;
  const auto host = store_.host.ToHost(target);
  ui_.CopyProgress(30, host_.program.string(), target);
  std::error_code error;
  // The old program has normally been set aside; overwriting lets the copy go on where it could
  // not be moved.
  if (!host || !fs::copy_file(host_.program, *host, fs::copy_options::overwrite_existing, error))
    return Fail("the program cannot be copied to " + target);
  ui_.CopyProgress(70, host_.program.string(), target);
  return true;
}

bool Installer::RestoreSets() {
  const std::string& sp = store_.config.source_directory;
  ArchiveRestore restore(store_);
  restore.quiet = true;  // the copy dialog shows the progress
  restore.cancelled = [this] { return Cancelled(); };
  restore.missing_volume = [this](std::string_view expected) {
    return ui_.MissingVolume(expected);
  };
  ui_.CopyProgress(70, sp + "Install.101", hd_);
  // Install is the one set that must be there, and it comes first because it brings the message
  // catalogue. After a cancel, this Fail does not replace the reason "cancelled" recorded earlier.
  if (!restore.RestoreArchiveSet(sp, "Install")) return Fail("the set Install cannot be unpacked");
  // The catalogue has arrived: what the restores say from now on has its text.
  LoadInstalledMessages();
  // Without a set for the chosen language the installation goes on in English, and this also
  // decides which read-me is shown and which left-overs are kept.
  if (!SetExists(store_.io, sp, "Lang" + language_)) {
    language_ = "ENG";
    store_.config.language = "ENG";
  }
  if (SetExists(store_.io, sp, "Lang" + language_) &&
      !restore.RestoreArchiveSet(sp, "Lang" + language_)) {
    return Fail("the set Lang" + language_ + " cannot be unpacked");
  }
  // Chosen after the fallback above, so it follows the language really installed. A medium without
  // any Beta set is no error.
  const std::string beta =
      SetExists(store_.io, sp, "Beta" + language_) ? "Beta" + language_ : "BetaENG";
  if (SetExists(store_.io, sp, beta) && !restore.RestoreArchiveSet(sp, beta))
    return Fail("the set " + beta + " cannot be unpacked");
  return !Cancelled();
}

void Installer::LoadInstalledMessages() {
  if (store_.messages.loaded()) return;
  // The chosen language is tried first and English second; a catalogue loaded earlier is left in
  // place.
  for (const std::string& code : {language_, std::string("ENG")}) {
    const std::string file = hd_ + "messages." + code;
    if (store_.io.FileExists(file)) store_.messages.LoadMessages(store_.io, file);
    if (store_.messages.loaded()) return;
  }
}

bool Installer::RestoreModuleSets() {
  const std::string folder = store_.config.source_directory + "archives\\";
  std::vector<std::string> firsts;
  for (const char* pattern : {"*.101", "*.801"})
    for (const std::string& name : store_.host.List(folder + pattern, 0)) firsts.push_back(name);
  // Sorting puts ver.101 before ver.801. Both have the base ver once the last four characters are
  // cut off, so only the first is unpacked.
  std::sort(firsts.begin(), firsts.end());
  std::vector<std::string> bases;
  for (const std::string& name : firsts) {
    const std::string base = name.substr(0, name.size() - 4);
    if (std::find(bases.begin(), bases.end(), base) != bases.end()) continue;
    bases.push_back(base);
    // A note set of that name in the target folder is the user's: never restored over.
    if (store_.io.FileExists(hd_ + base + ".map")) continue;
    ArchiveRestore restore(store_);
    restore.quiet = true;
    restore.cancelled = [this] { return Cancelled(); };
    restore.missing_volume = [this](std::string_view expected) {
      return ui_.MissingVolume(expected);
    };
    // The references to folder and name hold because restore ends with this turn of the loop.
    restore.file_begun = [this, &folder, &name](std::string_view file) {
      ui_.CopyProgress(70, folder + name, hd_ + std::string(file));
    };
    const RestoreResult result = restore.RestoreArchive(folder + name);
    if (!result.installed)
      return Fail(result.cancelled ? "cancelled" : "the set " + base + ": " + result.failure);
  }
  return true;
}

bool Installer::WriteMenuEntry() {
  const auto home = store_.host.ToHost(hd_);
  if (!home) return false;
  const fs::path icon = *home / kIconName;
  const fs::path entry = host_.applications / kMenuEntryName;
  std::error_code error;
  // Both notes have to come before the change they cover: the missing folders before they are
  // made, the entry's old bytes before it is opened and emptied.
  journal_.NoteCreatedFolders(MissingFolders(host_.applications));
  fs::create_directories(host_.applications, error);
  journal_.NoteOutsideFile(entry);
  // The icon lies in the target folder, so a rollback removes it as a new file without a note of
  // its own.
  std::ofstream(icon, std::ios::binary) << IconSvg();
  std::ofstream out(entry, std::ios::binary | std::ios::trunc);
  out << MenuEntryText(*home / kInstalledProgram, *home, icon);
  // Closing first writes out the buffer, so the stream's state also shows a failure at the very
  // end.
  out.close();
  return bool(out);
}

void Installer::ReadMe() {
  std::vector<std::string> lines;
  const std::string& sp = store_.config.source_directory;
  if (store_.io.FileExists(sp + "Beta.Doc")) BibleCtl::ReadLines(store_.io, sp + "Beta.Doc", lines);
  std::vector<std::string> read_me;
  // Falls back to the English text. If neither is there nothing is shown, not even the lines from
  // Beta.Doc.
  if (!BibleCtl::ReadLines(store_.io, hd_ + "ReadMe." + language_, read_me) &&
      !BibleCtl::ReadLines(store_.io, hd_ + "ReadMe.ENG", read_me)) {
    return;
  }
  lines.insert(lines.end(), read_me.begin(), read_me.end());
  ui_.ShowReadMe(messages_, lines);
}

bool Installer::Fail(std::string why) {
  flag_ = false;
  // The first reason is kept, because later failures are often only its consequence.
  if (failure_.empty()) failure_ = std::move(why);
  return false;
}

bool Installer::Cancelled() {
  if (!flag_) return true;
  // Waiting events are handled first, so that a click on Cancel has arrived before the dialog is
  // asked. Once flag_ is cleared it is not asked again and the answer stays true.
  store_.ui.ProcessEvents();
  if (ui_.CopyCancelled()) Fail("cancelled");
  return !flag_;
}

}  // namespace versara::install
