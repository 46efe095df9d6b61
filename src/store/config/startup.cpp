/*
 * Turns the process's arguments into start-up fields of the configuration, and settles language,
 * fonts and revision from the files in the home folder. OPTINIT needs hd_path filled beforehand
 * and ends in a fatal error without it. It loads Bible.Win through the shared BibleCtl, copies the
 * settings into the model and empties the loaded lines again when the configuration is unusable.
 * The three objects are held by reference and must outlive the Startup.
 */
#include "store/config/startup.h"

#include "store/core/fatal_error.h"
#include "store/core/text.h"

namespace versara {

namespace {

constexpr size_t kMaxCommandLine = 128;
constexpr std::string_view kMinimumRevision = "703";

// Trimming comes before the backslash is added, so that trailing blanks do not end up inside the
// path.
std::string DirectoryForm(std::string_view path) {
  return text::WithBackslash(text::Lower(text::Trim(path)));
}

}  // namespace

Startup::Startup(IoLib& io, Configuration& config, BibleCtl& bible_ctl)
    : io_(io), config_(config), bible_ctl_(bible_ctl) {}

void Startup::ParseCommandLine(const std::vector<std::string>& arguments) {
  std::string joined;
  for (const std::string& a : arguments) joined += " " + a;
  if (!joined.empty()) joined.erase(0, 1);
  // The mark is dropped from the joined line only: "$c:\x" "Desk" gives "c:\x desk", while the
  // first argument, still marked, names no source folder.
  if (!joined.empty() && joined[0] == '$') {
    joined.erase(0, 1);
    config_.maintenance_mode = true;
  }
  config_.command_line = text::Cut(text::Lower(joined), kMaxCommandLine);

  config_.source_directory.clear();
  if (!arguments.empty()) {
    std::string first = arguments[0];
    if (!first.empty() && first[0] == '$') {
      config_.maintenance_mode = true;
    } else if (!first.empty()) {
      if (first[0] == '/') {
        std::string dos = io_.host().ToDos(first);
        if (!dos.empty()) first = dos;
      }
      // A folder cut to fit would be another folder: a longer one is no source folder.
      std::string folder = text::WithBackslash(text::Lower(first));
      if (folder.size() <= kMaxPath) config_.source_directory = folder;
    }
  }
  config_.desktop_title = arguments.size() > 1 ? arguments[1] : std::string();
  io_.maintenance_mode = config_.maintenance_mode;
}

void Startup::ReadSystemDirectories() {
  config_.windows_directory = DirectoryForm(io_.WindowsDirectory());
  config_.system_directory = DirectoryForm(io_.SystemDirectory());
}

void Startup::InitEngine() {
  config_.ResetModel();
}

bool Startup::OPTINIT() {
  optinit_problem.clear();
  if (config_.hd_path.empty()) FatalError(io_.ui(), "OPTINIT: HdPath Not Initialised");
  config_.language = "***";

  bible_ctl_.allow_delete = allow_delete;
  bible_ctl_.Load(config_.hd_path);
  if (bible_ctl_.lines.empty()) {
    config_.dialog_font = "MS Sans Serif";
    config_.second_font = "Courier";
    config_.translate_dos_to_windows = true;
    config_.revision = "000";
  } else {
    config_.dialog_font = bible_ctl_.DialogFont();
    config_.second_font = bible_ctl_.SecondFont();
    config_.translate_dos_to_windows = bible_ctl_.TranslateDosToWindows();
    config_.revision = bible_ctl_.revision;
  }

  std::string first =
      io_.ListFiles(config_.hd_path + "Messages.*", attr::kAnyFile & ~attr::kDirectory, true);
  // The rest of the listing is not needed; taking it releases it.
  while (!io_.ListFiles("", 0, false).empty()) continue;
  // "Messages.Dut" gives "DUT"; a name with nothing after the dot leaves "***".
  if (size_t dot = first.find('.'); dot != std::string::npos && dot + 1 < first.size())
    config_.language = text::Upper(first.substr(dot + 1, 3));

  const std::string bible_win = config_.hd_path + "Bible.Win";
  if (config_.language == "***") {
    optinit_problem = "no message file (Messages.*) in " + config_.hd_path;
  } else if (!bible_ctl_.discard_reason.empty()) {
    // Load discarded a file without a language or of an older revision.
    optinit_problem = bible_ctl_.discard_reason;
  }
  // Revisions compare as text, which orders numbers of equal length correctly: "700" is below
  // "703". The "000" of a missing file is below it too, but sets no problem text, so OPTINIT can
  // still return true.
  if (config_.language == "***" || config_.revision < kMinimumRevision) {
    // An outdated or unusable configuration is rebuilt at the next start.
    if (allow_delete) io_.DeleteFile(bible_win);
    // Also done when allow_delete is off: the rejected lines are dropped although the file stays
    // on disk.
    bible_ctl_.lines.clear();
  }
  return optinit_problem.empty();
}

}  // namespace versara
