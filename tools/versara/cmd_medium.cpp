// The check files of an installation medium (doc/formats/medium-checks.md).
//
// versara medium-checks write MEDIUM-ROOT [CD-SUBFOLDER]: lists every file below MEDIUM-ROOT
// and writes Filechk.Lst and Filechk.CRC into MEDIUM-ROOT/CD-SUBFOLDER (default "bible").
// Prints "wrote N files".
//
// versara verify-medium [--root MEDIUM-ROOT] [DIR]: checks the files listed in the check
// files of DIR, the CD folder (default: the configured CD folder). The listed paths are
// read from MEDIUM-ROOT, by default the folder above DIR (for the configured CD folder: its
// drive). One line per file:
//   correct|differs|cannot-open|bad-file-name|bad-folder-name[,...] PATH
// Exits non-zero when any file fails.
#include <cstdio>
#include <filesystem>

#include "command_registry.h"
#include "install/medium_checks.h"
#include "store/core/text.h"

namespace versara::tool {
namespace {

constexpr int kExitUsage = 2;

const char* StatusWord(install::CheckStatus status) {
  switch (status) {
    case install::CheckStatus::kBadFileName:
      return "bad-file-name";
    case install::CheckStatus::kBadFolderName:
      return "bad-folder-name";
    case install::CheckStatus::kValueDiffers:
      return "differs";
    case install::CheckStatus::kCannotOpen:
      return "cannot-open";
    default:
      return "correct";
  }
}

// A folder named on the command line in DOS form with a trailing backslash; empty (after
// the failure was printed) when it is no folder.
std::string FolderArgument(ToolContext& context, const std::string& argument) {
  const std::string dos = context.DosArgument(argument);
  if (dos.empty() || !context.host.IsDirectory(dos)) {
    Failure(context.command, "no such folder: " + argument);
    return {};
  }
  return text::WithBackslash(dos);
}

int RunMediumChecks(ToolContext& context, std::vector<std::string>& args) {
  if (args.empty() || args[0] != "write" || args.size() < 2 || args.size() > 3) {
    std::fputs("usage: versara medium-checks write MEDIUM-ROOT [CD-SUBFOLDER]\n", stderr);
    return kExitUsage;
  }
  const std::string root = FolderArgument(context, args[1]);
  if (root.empty()) return kExitFailure;
  const std::filesystem::path cd_host =
      context.HostArgument(args[1]) / (args.size() == 3 ? args[2] : std::string("bible"));
  const std::string cd = FolderArgument(context, cd_host.string());
  if (cd.empty()) return kExitFailure;
  const install::CheckWriteResult result = install::WriteMediumChecks(context.store.io, root, cd);
  if (!result.written) return Failure(context.command, result.failure);
  std::printf("wrote %d files\n", result.files);
  return 0;
}

int RunVerifyMedium(ToolContext& context, std::vector<std::string>& args) {
  std::string root_argument;
  const bool has_root = TakeOption(args, "--root", root_argument);
  if (args.size() > 1) {
    std::fputs("usage: versara verify-medium [--root MEDIUM-ROOT] [DIR]\n", stderr);
    return kExitUsage;
  }
  std::string cd, root;
  if (args.empty()) {
    if (int status = context.Start(); status != 0) return status;
    cd = context.store.config.cd_path;
    if (cd.empty()) return Failure(context.command, "no CD folder is configured; name one");
  } else {
    cd = FolderArgument(context, args[0]);
    if (cd.empty()) return kExitFailure;
    // The CD folder sits in the medium's root.
    std::filesystem::path folder = context.HostArgument(args[0]).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    root = FolderArgument(context, folder.parent_path().string());
  }
  if (has_root) root = FolderArgument(context, root_argument);
  if ((has_root || !args.empty()) && root.empty()) return kExitFailure;

  install::MediumVerifier verifier(context.store.io);
  verifier.file_checked = [](int, std::string_view path,
                             const std::vector<install::CheckStatus>& statuses) {
    std::string words = statuses.empty() ? "correct" : "";
    for (install::CheckStatus s : statuses)
      words += (words.empty() ? "" : ",") + std::string(StatusWord(s));
    std::printf("%s %.*s\n", words.c_str(), int(path.size()), path.data());
  };
  const install::VerifyResult result = verifier.Verify(cd, root);
  if (result.checked == 0 && !result.errors.empty())
    return Failure(context.command, "cannot open " + result.errors.front().text);
  if (!result.errors.empty())
    return Failure(context.command, std::to_string(result.errors.size()) + " errors in " +
                                        std::to_string(result.checked) + " files" +
                                        (int(result.errors.size()) >= install::kCheckErrorLimit
                                             ? " (the check stopped at the error limit)"
                                             : ""));
  return 0;
}

const CommandRegistration kMediumChecks{"medium-checks", RunMediumChecks,
                                        "medium-checks write MEDIUM-ROOT [CD-SUBFOLDER]"};
const CommandRegistration kVerifyMedium{"verify-medium", RunVerifyMedium,
                                        "verify-medium [--root MEDIUM-ROOT] [DIR]"};

}  // namespace
}  // namespace versara::tool
