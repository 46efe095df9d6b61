/*
 * Prepares the store for one run of a command and holds the helpers commands share. The
 * constructor notes the start folder and then makes the home folder the store's current one, so
 * that file arguments resolve against the first while the store works in the second. Start brings
 * up the engine and the configuration, from which SelectVersion then opens a version. The free
 * functions take options out of the argument list and report failures, returning the exit status
 * for the command to pass on.
 */
#include "tool_context.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "store/core/text.h"

namespace versara::tool {

namespace {

// The home folder as a DOS path; a folder that is missing or on no drive is refused here,
// before the store would take some other folder for the home.
std::string HomeAsDos(HostFiles& host, const std::string& home) {
  std::error_code ec;
  std::filesystem::path path =
      home.empty() ? std::filesystem::current_path(ec) : std::filesystem::absolute(home, ec);
  // For a missing folder is_directory returns false, so a failed path lookup and a wrong name end
  // in the same exception.
  if (ec || !std::filesystem::is_directory(path, ec))
    throw std::runtime_error("the home folder '" + home + "' does not exist");
  std::string dos = host.ToDos(path);
  if (dos.empty()) throw std::runtime_error("no drive letter holds the home folder '" + home + "'");
  return dos;
}

// A host path without a trailing separator, so that its components compare alike.
std::filesystem::path Normal(const std::filesystem::path& path) {
  std::filesystem::path normal = path.lexically_normal();
  // "/a/b/" has an empty last component and becomes "/a/b"; the root alone keeps its separator,
  // being nothing but one.
  if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
  return normal;
}

}  // namespace

ToolContext::ToolContext(std::string home_folder)
    : host(DriveMap::FromEnvironment()), store(host, ui, spool), home(std::move(home_folder)) {
  std::error_code ec;
  start_folder = std::filesystem::current_path(ec);
  if (ec) throw std::runtime_error("the current folder cannot be read: " + ec.message());
  host.change_process_directory = false;
  if (!host.SetCurrentDirectory(HomeAsDos(host, home)))
    throw std::runtime_error("cannot make '" + home + "' the current folder");
  home_dos_ = host.CurrentDirectory();
}

// Works on the names alone, so the file need not exist yet: started in /work/x, "../a.lst" gives
// /work/a.lst.
std::filesystem::path ToolContext::HostArgument(std::string_view argument) const {
  const std::filesystem::path path(argument);
  return (path.is_absolute() ? path : start_folder / path).lexically_normal();
}

std::string ToolContext::DosArgument(std::string_view argument) const {
  if (argument.empty()) return {};
  const std::filesystem::path path = Normal(HostArgument(argument));
  std::error_code ec;
  // A folder or the root is converted whole. For any other name only the parent is converted and
  // the last component is added as typed, which lets a command name a file it has yet to make.
  if (!path.has_filename() || std::filesystem::is_directory(path, ec)) return host.ToDos(path);
  const std::string folder = host.ToDos(path.parent_path());
  if (folder.empty()) return {};
  return text::WithBackslash(folder) + path.filename().string();
}

bool ToolContext::StaysInLibrary(std::string_view dos) const {
  const auto file = host.ToHost(dos);
  const auto library = host.ToHost(home_dos_);
  if (!file || !library) return false;
  // Compared by name, before any link is followed: with the library at /h, /h/notes00/x gives
  // notes00/x and counts as inside, while /o/x gives ../o/x and counts as outside.
  const std::filesystem::path below = Normal(*file).lexically_relative(Normal(*library));
  if (!below.empty() && *below.begin() != "..") return host.ResolvesWithin(dos, home_dos_);
  const size_t cut = dos.find_last_of("\\:");
  if (cut == std::string_view::npos) return host.ResolvesWithin(dos, home_dos_);
  // The separator stays in the limit: "C:\a\b" is held to "C:\a\" and "C:b" to "C:".
  return host.ResolvesWithin(dos, dos.substr(0, cut + 1));
}

int ToolContext::Start() {
  Startup& startup = store.startup;
  startup.ParseCommandLine({});
  startup.ReadSystemDirectories();
  startup.FindHomeDirectory();
  startup.ScanForCd();
  startup.InitEngine();
  // The tool reports what the program would repair by deleting Bible.Win.
  startup.allow_delete = false;
  if (!startup.OPTINIT()) return Failure(command, startup.optinit_problem);
  if (int result = store.StartEngine("u \"" + store.config.hd_path + "\""); result != 0) {
    return Failure(command, "the configuration cannot be read (" + std::to_string(result) +
                                "): " + startup.parse_problem);
  }
  // The message file gives the range words and the link keywords; the tool works without.
  if (load_messages) {
    store.LoadMessageFile();
  } else {
    // The callback holds this, as does select_version below, so the context must stay at its
    // address while the store can call them.
    store.messages.load_when_needed = [this] { store.LoadMessageFile(); };
  }
  // A "/name" word of a reference list switches to that version with the current options.
  store.refs.select_version = [this](std::string_view name, int& index) {
    index = store.config.FindVersionName(text::Upper(name));
    const DecodingState& d = store.versions.state().decoding;
    // Bit 0 of display_flags is passed as the footnotes option and bit 1 as the variants, so 3
    // turns on both. An unknown name leaves index negative and never reaches SetVOpt.
    return index >= 0 && store.versions.SetVOpt(index, d.display_flags & 1,
                                                (d.display_flags >> 1) & 1, d.strongs) == 0;
  };
  return 0;
}

int ToolContext::SelectVersion(std::string_view name, int footnotes, int variants, int strongs) {
  const Configuration& config = store.config;
  int index = name.empty() ? 0 : config.FindVersionName(name);
  // An empty name stands for version 0; with no versions configured, 0 >= 0 fails here too. Each
  // -1 comes after its message is printed, so the caller need not report again.
  if (index < 0 || index >= int(config.version_names.size())) {
    Failure(command, name.empty() ? std::string("the configuration names no version")
                                  : "no version named '" + std::string(name) + "'");
    return -1;
  }
  if (int result = store.versions.SetVOpt(index, footnotes, variants, strongs); result != 0) {
    const VersionNameEntry& entry = config.version_names[index];
    Failure(command, "version " + entry.name + " in " + config.directory_list[entry.directory] +
                         " cannot be opened (" + std::to_string(result) + ")");
    return -1;
  }
  return index;
}

// Written with its length rather than as a format, so a percent sign in a file name or reference
// prints as it is.
int Failure(std::string_view command, std::string_view what) {
  std::string line = "versara";
  if (!command.empty()) line += " " + std::string(command);
  line += ": " + std::string(what) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return kExitFailure;
}

// The causes are tested from the most basic on, so a blank reference is not reported as one that
// names no verse.
int NoVerseShown(std::string_view command, const std::vector<std::string>& args,
                 const VerseList& verses) {
  const std::string entry = text::Trim(JoinArguments(args));
  if (entry.empty()) return Failure(command, "the reference is blank");
  if (verses.empty()) return Failure(command, "the reference '" + entry + "' names no verse");
  return Failure(command, "no verse of '" + entry + "' is in the version");
}

std::string JoinArguments(const std::vector<std::string>& args) {
  std::string joined;
  for (const std::string& arg : args) {
    // Empty arguments at the front add no space, but one in the middle does: "Mt", "", "1:1" gives
    // two spaces between the words.
    if (!joined.empty()) joined += ' ';
    joined += arg;
  }
  return joined;
}

bool TakeFlag(std::vector<std::string>& args, std::string_view flag) {
  bool found = false;
  for (auto it = args.begin(); it != args.end();) {
    if (*it == flag) {
      // erase returns the element after the removed one, so the iterator moves on only in the
      // other branch; repeated flags are all removed.
      it = args.erase(it);
      found = true;
    } else {
      ++it;
    }
  }
  return found;
}

bool TakeOption(std::vector<std::string>& args, std::string_view option, std::string& value) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The size test keeps the index in range, and the "=" test stops a longer option with the same
    // beginning from matching. "--opt=" is accepted with an empty value.
    if (a.size() > option.size() && text::StartsWith(a, option) && a[option.size()] == '=') {
      value = a.substr(option.size() + 1);
      args.erase(args.begin() + std::ptrdiff_t(i));
      return true;
    }
    if (a != option) continue;
    if (i + 1 >= args.size())
      throw std::runtime_error("the option " + std::string(option) + " needs a value");
    // The next word is taken whatever it looks like, even with a leading dash, and is copied
    // before erase shifts the list. Only the first occurrence is taken; a later one stays in args.
    value = args[i + 1];
    args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
    return true;
  }
  return false;
}

}  // namespace versara::tool
