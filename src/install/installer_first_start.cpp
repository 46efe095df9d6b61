/*
 * Finishes an installation at the next start of the program. FirstStartTasks works through what
 * the installer left in the home folder and records in FirstStart whether a configuration is due;
 * WriteConfiguration then acts on that flag, so it has to run after it with the same object.
 * ModuleLines looks at the folders, markers and maps present and turns them into the lines that
 * WriteConfiguration puts below the header. Fonts go through the font folder and refresh callback
 * that the caller sets in FirstStart beforehand.
 */
#include "install/installer_first_start.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "install/installer_wizard.h"
#include "store/core/bytes.h"
#include "store/core/text.h"
#include "store/messages/install_messages.h"

extern char** environ;

namespace versara::install {

namespace fs = std::filesystem;

namespace {

constexpr size_t kFontHeader = 96;
constexpr int kNoteSetCode = 80;  // 50 notes per entry file

// A field ends at its first NUL or at its full width, and then loses trailing spaces: "abc  "
// followed by a NUL and leftover bytes gives "abc".
std::string Field(const std::string& bytes, size_t at, size_t size) {
  std::string value = bytes.substr(at, size);
  value = value.substr(0, value.find('\0'));
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

// The name is joined to both the home folder and the font folder, so a separator, a colon or a dot
// name could lead outside them, and an empty name would mean the folder itself.
bool PlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string_view::npos;
}

void MakeUserFolders(Store& store) {
  const std::string& hd = store.config.hd_path;
  store.note_sets.CreateNoteSet("notes", kNoteSetCode, false);
  std::vector<std::string> folders = {"2greek00", "2greek03", "2hebre00", "2hebre03", "2hebre06"};
  char name[16];
  // Steps of three give eleven folders, 2topic00, 2topic03 and so on up to 2topic30; the pictures
  // below are numbered without gaps from 00 to 08.
  for (int n = 0; n <= 30; n += 3) {
    std::snprintf(name, sizeof name, "2topic%02d", n);
    folders.push_back(name);
  }
  for (int n = 0; n <= 8; ++n) {
    std::snprintf(name, sizeof name, "2image%02d", n);
    folders.push_back(name);
  }
  for (const std::string& folder : folders) store.host.MakeDirectories(hd + folder);
}

// Whether the first line of the file begins with prefix.
bool FirstLineBegins(IoLib& io, const std::string& name, std::string_view prefix) {
  std::vector<std::string> lines;
  if (!BibleCtl::ReadLines(io, name, lines)) return false;
  // With an empty prefix a readable file is enough, even one without lines.
  return prefix.empty() || (!lines.empty() && text::StartsWith(lines[0], prefix));
}

// The CD location of a resource unless the home folder's copy of its marker is at least as
// new (and begins with prefix); a resolved CD path carries no closing quote.
std::string ResourceLine(Store& store, const std::string& key, const std::string& cd_folder,
                         const std::string& hd_folder, const std::string& marker,
                         std::string_view prefix) {
  const std::string& cd = store.config.cd_path;
  const auto cd_date = store.io.FileDate(cd + "bible\\" + marker);
  const auto hd_date = store.io.FileDate(store.config.hd_path + marker);
  // Equal dates favour the home folder, and so does a missing CD marker. A home marker that is
  // newer but cannot be read, or starts with another prefix, still leaves the resource on the CD.
  if (hd_date && (!cd_date || *hd_date >= *cd_date) &&
      FirstLineBegins(store.io, store.config.hd_path + marker, prefix)) {
    return key + "=\"" + hd_folder + "\"";
  }
  return key + "=\"" + cd_folder;
}

// An empty result, from an unreadable message file or a language not offered, means no preference:
// ModuleLines then ranks no version as preferred.
std::string PreferredAbbreviation(Store& store) {
  std::vector<std::string> lines;
  if (!ReadInstallMsg(store.io, "", store.config.hd_path, lines)) return "";
  const LanguageTable table = ParseInstallMsg(lines, [](std::string_view) { return true; });
  for (const LanguageEntry& entry : table.offered)
    if (text::IEquals(entry.code, store.config.language)) return text::Upper(entry.second_code);
  return "";
}

}  // namespace

fs::path UserFontFolder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME counts; an unset, empty or relative one falls back to the
  // folder under the user's home.
  if (data_home != nullptr && data_home[0] == '/') return fs::path(data_home) / "fonts";
  return HostFiles::HomeFolder() / ".local" / "share" / "fonts";
}

void RefreshFontCache(const fs::path& folder) {
  const std::string dir = folder.string();
  char* argv[] = {const_cast<char*>("fc-cache"), const_cast<char*>("-f"),
                  const_cast<char*>(dir.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns an error number rather than setting errno, and zero means there is a
  // child to wait for. Waiting also reaps it; its exit status is not looked at.
  if (posix_spawnp(&pid, "fc-cache", nullptr, nullptr, argv, environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
}

void FirstStartTasks(Store& store, FirstStart& start) {
  IoLib& io = store.io;
  const std::string& hd = store.config.hd_path;
  const std::string setup_del = hd + kSetupDel;
  if (io.FileExists(setup_del)) {
    std::vector<std::string> lines;
    BibleCtl::ReadLines(io, setup_del, lines);
    for (const std::string& line : lines) {
      // Only the installer's own temporary files: the list is a plain text file that
      // anything could have written.
      const std::string name = text::Trim(line.substr(line.find_last_of("\\:") + 1));
      if (text::IEquals(name, "setup1.exe") || text::IEquals(name, "tmp.bmp"))
        io.DeleteFile(text::Trim(line));
    }
    // The list is the trigger for this block, so once it is gone later starts skip the user
    // folders too.
    io.DeleteFile(setup_del);
    MakeUserFolders(store);
  }
  if (io.FileExists(hd + kFontPackage)) {
    start.first_run = true;
    InstallFontPackage(store, hd + kFontPackage, start);
    // After this only the flag remembers that a package was there. A later start finds no
    // Fonts.Win, so the configuration has to be written in this same run.
    io.DeleteFile(hd + kFontPackage);
  }
  if (io.FileSizeOf(hd + "Bible.Win") <= 0) start.first_run = true;
}

int InstallFontPackage(Store& store, std::string_view package, const FirstStart& start) {
  const auto host = store.host.ToHost(package);
  if (!host) return 0;
  std::ifstream in(*host, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const auto date = store.host.FileTime(package);
  const fs::path home = *store.host.ToHost(store.config.hd_path);
  int installed = 0;
  size_t at = 0;
  // Each record is a 96-byte header followed directly by the font's bytes. A remainder shorter
  // than a header ends the loop quietly.
  while (at + kFontHeader <= bytes.size()) {
    const std::string header = bytes.substr(at, kFontHeader);
    const std::string name = Field(header, 0, 12);
    const std::string registry = Field(header, 12, 40);
    const auto* raw = reinterpret_cast<const uint8_t*>(header.data());
    // The length is split into blocks of 4096 bytes and a rest: 3 blocks and a rest of 100 make
    // 12388 bytes.
    const size_t length = size_t(bytes::Get16(raw + 92)) * 4096 + bytes::Get16(raw + 94);
    at += kFontHeader;
    // With a bad name or a length past the end, the start of the next record cannot be trusted
    // either, so reading stops. Fonts already installed stay.
    if (!PlainFileName(name) || at + length > bytes.size()) break;
    const fs::path written = home / name;
    std::ofstream(written, std::ios::binary).write(bytes.data() + at, std::streamsize(length));
    at += length;
    if (date) store.host.SetFileTime(store.host.ToDos(written), *date);
    // Such a file stays in the home folder and is not counted. The position has already moved past
    // its bytes, so continue goes on to the next record.
    if (text::Lower(registry).find("nofont") != std::string::npos) continue;
    std::error_code error;
    fs::create_directories(start.font_folder, error);
    // A copy followed by a removal also works when the font folder is on another file system,
    // where a rename would fail. The call resets error, so a folder that could not be created
    // shows up as a failed copy; the file then stays in the home folder.
    fs::copy_file(written, start.font_folder / name, fs::copy_options::overwrite_existing, error);
    if (error) continue;
    fs::remove(written, error);
    ++installed;
  }
  // One refresh covers the whole package, and an empty callback is allowed.
  if (installed > 0 && start.refresh_fonts) start.refresh_fonts(start.font_folder);
  return installed;
}

std::vector<std::string> ModuleLines(Store& store, std::string_view preferred) {
  const std::string& hd = store.config.hd_path;
  // The home folder without its trailing backslash, since the lexicon line names the folder
  // itself.
  const std::string bare = hd.substr(0, hd.size() - 1);
  std::vector<std::string> lines;
  if (!store.config.cd_path.empty()) {
    const std::string cd = store.config.cd_path + "bible";
    lines.push_back(ResourceLine(store, " l", cd, bare, "greek03\\g05900", "05900"));
    lines.push_back(
        ResourceLine(store, " t", cd + "\\topics", hd + "topics", "topics00\\t00000", "22200"));
    // This folder belongs to the user's side, so it is never compared with the CD.
    lines.push_back("2t=\"" + hd + "2topics\"");
    lines.push_back(
        ResourceLine(store, "2t", cd + "\\3topics", hd + "3topics", "3topic00\\t00000", "00000"));
    lines.push_back(
        ResourceLine(store, "2t", cd + "\\4topics", hd + "4topics", "4topic00\\t00000", "00000"));
    lines.push_back(
        ResourceLine(store, " i", cd + "\\image", hd + "image", "image00\\i00000.VSR", ""));
    lines.push_back("2i=\"" + hd + "2image\"");
  } else {
    lines.push_back(" l=\"" + bare + "\"");
    lines.push_back(" t=\"" + hd + "topics\"");
    for (const char* extra : {"2topics", "3topics", "4topics"})
      lines.push_back("2t=\"" + hd + extra + "\"");
    lines.push_back(" i=\"" + hd + "image\"");
    lines.push_back("2i=\"" + hd + "2image\"");
  }

  // Versions: the marker files "_" + base + ".bat", then folders that hold a version.dat.
  std::vector<std::string> bases;
  for (const std::string& marker : store.host.List(hd + "_*.bat", 0)) {
    // Drops the leading "_" and the four characters of ".bat": "_kjv.bat" has 8 characters, so 3
    // are taken from position 1, giving "kjv". A bare "_.bat" gives an empty base and is skipped.
    const std::string base = marker.substr(1, marker.size() - 5);
    if (!base.empty() && store.host.IsDirectory(hd + base)) bases.push_back(base);
  }
  for (const std::string& folder : store.host.List(hd + "*", attr::kDirectory)) {
    if (store.host.IsDirectory(hd + folder) && store.io.FileExists(hd + folder + "\\version.dat") &&
        std::find(bases.begin(), bases.end(), folder) == bases.end()) {
      bases.push_back(folder);
    }
  }
  // Versions with markers were added first, so they are the last to fall to this limit. The cut
  // precedes the sort, which therefore ranks only those that remain.
  if (bases.size() > 100) bases.resize(100);
  auto rank = [&](const std::string& base) {
    if (!preferred.empty() && text::IEquals(base, preferred)) return 0;
    return base == "av" ? 1 : 2;
  };
  // Being stable, the sort keeps the order of discovery within a rank: kjv, av, nas with NAS
  // preferred becomes nas, av, kjv.
  std::stable_sort(bases.begin(), bases.end(),
                   [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
  // The path before the bar keeps the full folder name; only the name after it is cut to length
  // and upper-cased.
  for (const std::string& base : bases)
    lines.push_back("2d=\"" + hd + base + "|" + text::Upper(text::Cut(base, kMaxVersionName)) +
                    "\"");

  // Note sets: every map of the home folder but the paragraph map; "notes" is the user's.
  for (const std::string& map : store.host.List(hd + "*.map", 0)) {
    const std::string base = map.substr(0, map.size() - 4);
    if (base == "paragrap" || base.empty()) continue;
    lines.push_back((base == "notes" ? " n=\"" : "2n=\"") + hd + base + "\"");
  }
  return lines;
}

// False has two meanings for the caller: no first run, so nothing was touched, or a failed save,
// which has already been reported to the user.
bool WriteConfiguration(Store& store, const FirstStart& start) {
  if (!start.first_run) return false;
  Configuration& config = store.config;
  const std::string& hd = config.hd_path;
  store.io.DeleteFile(hd + "screen.win");
  store.io.DeleteFile(hd + "bible.$$$");

  std::vector<std::string> lines;
  for (const std::string& line : store.messages.MessageLines(kHeaderMessage))
    if (!text::Trim(line).empty()) lines.push_back(line);
  lines.push_back("; VsrVersion=703");
  lines.push_back("; CDPATH " + config.cd_path);
  lines.push_back("; HDPATH " + hd);
  // Both font names are quoted, so spaces inside them do not split the line; the optional word
  // follows the second closing quote.
  std::string language = "; LANGUAGE " + config.language + " \"" + config.dialog_font + "\" \"" +
                         config.second_font + "\"";
  if (config.translate_dos_to_windows) language += " TranslateDosToWindows";
  lines.push_back(language);
  lines.push_back(";");
  for (std::string& line : ModuleLines(store, PreferredAbbreviation(store)))
    lines.push_back(std::move(line));

  // Written beside Bible.Win and renamed over it: a failure keeps the old file.
  BibleCtl& ctl = store.bible_ctl;
  ctl.Clear();
  ctl.lines = lines;
  if (!ctl.Save(hd)) {
    store.ui.ShowMessageBox("Fatal Error No. 16", box::kIconWarning, "");
    return false;
  }
  return true;
}

}  // namespace versara::install
