#include "builder/module_staging.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/atomic_file_writer.h"
#include "store/core/text.h"

namespace versara {

namespace fs = std::filesystem;

namespace {

// Module files of a destination that a build replaces; those it does not make (a version
// without Strong's numbers has no xrefndxs.dat) go.
constexpr std::array<const char*, 7> kModuleFiles = {"text.dat",   "textndx.dat", "tokens.dat",
                                                     "xref.dat",   "xrefndx.dat", "xrefndxs.dat",
                                                     "version.dat"};
constexpr const char* kBuildingMarker = ".building";
constexpr const char* kPlanFile = ".ready";
// The most letters of the destination's name that the staging folder's name takes.
constexpr size_t kNameLetters = 7;
constexpr size_t kFolderCapacity = 64;

std::string WithoutBackslash(std::string_view folder) {
  while (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
  return std::string(folder);
}

bool SameName(std::string_view a, std::string_view b) {
  return text::Lower(std::string(a)) == text::Lower(std::string(b));
}

// Flushes a file (or folder) to the disk, as well as the file system allows.
void Flush(const fs::path& path, bool folder) {
  const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string Cause(const std::error_code& ec) {
  return " (" + ec.message() + ")";
}

// One step of a plan: a file of the staging folder moved over `target`, or (empty name)
// `target` deleted.
struct Step {
  std::string name;
  fs::path target;
};

std::string PlanText(const std::vector<Step>& steps) {
  std::string out;
  for (const Step& step : steps)
    out += (step.name.empty() ? "delete\t" : "move\t" + step.name + "\t") + step.target.string() +
           "\n";
  return out;
}

std::vector<Step> ParsePlan(const std::string& plan) {
  std::vector<Step> steps;
  std::istringstream in(plan);
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string kind = line.substr(0, tab);
    const std::string rest = line.substr(tab + 1);
    if (kind == "delete") {
      steps.push_back({"", rest});
    } else if (const size_t second = rest.find('\t');
               kind == "move" && second != std::string::npos) {
      steps.push_back({rest.substr(0, second), rest.substr(second + 1)});
    }
  }
  return steps;
}

// Carries out a plan; steps already done (a file moved before a kill) are passed over. On
// a failure `failed` names the target and why.
bool Apply(const fs::path& staging, const std::vector<Step>& steps, std::string& failed) {
  std::vector<fs::path> folders;
  for (const Step& step : steps) {
    std::error_code ec;
    if (step.name.empty()) {
      fs::remove(step.target, ec);
    } else if (fs::exists(staging / step.name, ec)) {
      fs::rename(staging / step.name, step.target, ec);
    }
    if (ec) {
      failed = step.target.string() + Cause(ec);
      return false;
    }
    if (std::find(folders.begin(), folders.end(), step.target.parent_path()) == folders.end())
      folders.push_back(step.target.parent_path());
  }
  for (const fs::path& folder : folders) Flush(folder, true);
  return true;
}

}  // namespace

ModuleStaging::ModuleStaging(const HostFiles& host, std::string destination)
    : host_(host), destination_(std::move(destination)), folder_(FolderFor(destination_)) {}

ModuleStaging::~ModuleStaging() {
  if (created_ && !planned_) Discard();
}

std::string ModuleStaging::FolderFor(std::string_view destination) {
  const std::string folder = WithoutBackslash(destination);
  const size_t slash = folder.rfind('\\');
  // A drive's root has no folder beside it: the staging folder goes inside.
  if (slash == std::string::npos) return text::WithBackslash(folder) + "~build\\";
  const std::string parent = folder.substr(0, slash + 1);
  const std::string name = text::Lower(folder.substr(slash + 1));
  const size_t room = parent.size() + 2 < kFolderCapacity ? kFolderCapacity - parent.size() - 2 : 0;
  return parent + "~" + name.substr(0, std::min({kNameLetters, room, name.size()})) + "\\";
}

void ModuleStaging::Discard() {
  std::error_code ec;
  fs::remove_all(folder_host_, ec);
  created_ = false;
}

bool ModuleStaging::Recover(std::string& message) {
  std::error_code ec;
  if (!fs::exists(folder_host_, ec)) return true;
  const std::string in_the_way = "Folder in the Way " + folder_;
  if (!fs::is_directory(folder_host_, ec)) {
    message = in_the_way;
    return false;
  }
  if (fs::exists(folder_host_ / kPlanFile, ec)) {
    // A build was killed while it put its module in place: finish that first.
    std::ifstream in(folder_host_ / kPlanFile, std::ios::binary);
    std::ostringstream plan;
    plan << in.rdbuf();
    std::string failed;
    if (!Apply(folder_host_, ParsePlan(plan.str()), failed)) {
      message = "Unable to Replace " + failed;
      return false;
    }
  } else if (!fs::exists(folder_host_ / kBuildingMarker, ec)) {
    // Not a staging folder; an empty one (a build killed as it made it) may go.
    if (!fs::remove(folder_host_, ec)) {
      message = in_the_way;
      return false;
    }
    return true;
  }
  fs::remove_all(folder_host_, ec);
  if (ec) {
    message = "Unable to Remove " + folder_ + Cause(ec);
    return false;
  }
  return true;
}

bool ModuleStaging::Open(std::string& message) {
  const std::optional<fs::path> destination = host_.ToHost(destination_);
  const std::optional<fs::path> folder = host_.ToHost(WithoutBackslash(folder_));
  std::error_code ec;
  if (!destination || !fs::is_directory(*destination, ec)) {
    message = "Destination Folder Not Found " + destination_;
    return false;
  }
  if (!folder) {
    message = "Unable to Create Folder " + folder_;
    return false;
  }
  destination_host_ = *destination;
  folder_host_ = *folder;
  lock_.emplace(folder_host_);
  if (!lock_->held()) {
    message = "Unable to Lock " + folder_ + " (" + lock_->status().message + ")";
    return false;
  }
  if (!Recover(message)) return false;
  if (!fs::create_directory(folder_host_, ec)) {
    message = "Unable to Create Folder " + folder_ + Cause(ec);
    return false;
  }
  created_ = true;
  // The marker is made in place: a build killed before it exists leaves an empty folder,
  // which the next one removes as well.
  std::ofstream marker(folder_host_ / kBuildingMarker, std::ios::binary);
  marker << destination_host_.string() << "\n";
  marker.close();
  if (!marker) {
    message = "Unable to Create Folder " + folder_;
    return false;
  }
  return true;
}

bool ModuleStaging::Commit(std::string& message) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder_host_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code type_ec;
    if (!name.empty() && name[0] != '.' && it->is_regular_file(type_ec)) names.push_back(name);
  }
  if (ec) {
    message = "Unable to Read Folder " + folder_ + Cause(ec);
    return false;
  }
  // version.dat last: until it is replaced the folder still has the old version record.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const bool a_last = SameName(a, "version.dat"), b_last = SameName(b, "version.dat");
    return a_last != b_last ? b_last : a < b;
  });

  std::vector<Step> steps;
  for (const std::string& name : names) {
    Flush(folder_host_ / name, false);
    // Over the destination's file of that name in whatever letter case it has.
    const std::optional<fs::path> target = host_.ToHost(destination_ + name);
    if (!target || fs::is_directory(*target, ec)) {
      message = "Unable to Replace " + destination_ + name;
      return false;
    }
    steps.push_back({name, *target});
  }
  for (const char* module_file : kModuleFiles) {
    const bool made = std::any_of(names.begin(), names.end(),
                                  [&](const std::string& n) { return SameName(n, module_file); });
    const std::optional<fs::path> target = host_.ToHost(destination_ + module_file);
    if (!made && target && fs::is_regular_file(*target, ec)) steps.push_back({"", *target});
  }
  Flush(folder_host_, true);
  if (const FileStatus written = WriteFileReplacing(folder_host_ / kPlanFile, PlanText(steps));
      !written.ok()) {
    message = "Unable to Replace the Module in " + destination_ + " (" + written.message + ")";
    return false;
  }
  planned_ = true;
  std::string failed;
  if (!Apply(folder_host_, steps, failed)) {
    message = "Unable to Replace " + failed;
    return false;
  }
  Discard();
  return true;
}

}  // namespace versara
