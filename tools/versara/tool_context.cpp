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
  if (ec || !std::filesystem::is_directory(path, ec))
    throw std::runtime_error("the home folder '" + home + "' does not exist");
  std::string dos = host.ToDos(path);
  if (dos.empty()) throw std::runtime_error("no drive letter holds the home folder '" + home + "'");
  return dos;
}

}  // namespace

ToolContext::ToolContext(std::string home_folder)
    : host(DriveMap::FromEnvironment()), store(host, ui, spool), home(std::move(home_folder)) {
  if (!host.SetCurrentDirectory(HomeAsDos(host, home)))
    throw std::runtime_error("cannot make '" + home + "' the current folder");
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
  if (!startup.OPTINIT()) {
    std::fprintf(stderr, "versara: %s\n", startup.optinit_problem.c_str());
    return 1;
  }
  if (store.StartEngine("u \"" + store.config.hd_path + "\"") != 0) {
    std::printf("error 100\n");
    std::fflush(stdout);
    std::fprintf(stderr, "versara: the configuration cannot be read: %s\n",
                 startup.parse_problem.c_str());
    return 1;
  }
  // The message file gives the range words and the link keywords; the tool works without.
  if (load_messages) store.LoadMessageFile();
  // A "/name" word of a reference list switches to that version with the current options.
  store.refs.select_version = [this](std::string_view name, int& index) {
    index = store.config.FindVersionName(text::Upper(name));
    const DecodingState& d = store.versions.state().decoding;
    return index >= 0 && store.versions.SetVOpt(index, d.display_flags & 1,
                                                (d.display_flags >> 1) & 1, d.strongs) == 0;
  };
  return 0;
}

int ToolContext::SelectVersion(std::string_view name, int footnotes, int variants, int strongs) {
  const Configuration& config = store.config;
  int index = name.empty() ? 0 : config.FindVersionName(name);
  if (index < 0 || index >= int(config.version_names.size())) {
    if (name.empty())
      std::fprintf(stderr, "versara: the configuration names no version\n");
    else
      std::fprintf(stderr, "versara: no version named '%.*s'\n", int(name.size()), name.data());
    return -1;
  }
  if (int result = store.versions.SetVOpt(index, footnotes, variants, strongs); result != 0) {
    const VersionNameEntry& entry = config.version_names[index];
    std::fprintf(stderr, "versara: version %s in %s cannot be opened (%d)\n", entry.name.c_str(),
                 config.directory_list[entry.directory].c_str(), result);
    return -1;
  }
  return index;
}

bool TakeFlag(std::vector<std::string>& args, std::string_view flag) {
  bool found = false;
  for (auto it = args.begin(); it != args.end();) {
    if (*it == flag) {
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
    if (a.size() > option.size() && text::StartsWith(a, option) && a[option.size()] == '=') {
      value = a.substr(option.size() + 1);
      args.erase(args.begin() + std::ptrdiff_t(i));
      return true;
    }
    if (a != option) continue;
    if (i + 1 >= args.size())
      throw std::runtime_error("the option " + std::string(option) + " needs a value");
    value = args[i + 1];
    args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
    return true;
  }
  return false;
}

}  // namespace versara::tool
