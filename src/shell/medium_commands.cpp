/*
 * Connects the two CD commands to the main window. InstallMediumCommands gives each a handler,
 * which opens its dialog modally, and a test of whether it can be offered. These callbacks keep
 * references to the form and its store, so both must outlive them.
 */
#include "shell/medium_commands.h"

#include "shell/copy_cd_view.h"
#include "shell/mdi_form.h"
#include "shell/preference_commands.h"
#include "shell/verify_cd_view.h"

namespace versara::shell {

namespace {

constexpr char kCheckValues[] = "filechk.crc";

}  // namespace

void OpenCopyToDisk(TMDIForm& form) {
  ShellContext& context = form.context();
  TCopyCD dialog(&form, context.store);
  dialog.on_help = [&form](int help) { form.ShowHelp(help); };
  ShowModalDialog(form, dialog);
}

void OpenVerifyCd(TMDIForm& form) {
  TVerifyCD dialog(&form, form.context().store);
  dialog.on_help = [&form](int help) { form.ShowHelp(help); };
  ShowModalDialog(form, dialog);
}

void InstallMediumCommands(TMDIForm& form) {
  Store& store = form.context().store;
  const int copy = CommandNumber(Command::kUtilitiesCopyCDFilestoDisk);
  const int verify = CommandNumber(Command::kUtilitiesDiagnosticsTestCDRom);
  form.SetCommandHandler(copy, [&form] { OpenCopyToDisk(form); });
  // Something to copy: a CD folder and a module configured on it.
  form.SetCommandAvailability(copy, [&store] {
    // The folder is tested first, so the offer is not worked out without a CD.
    return !store.config.cd_path.empty() && !install::CopyToDisk(store).Offer().Empty();
  });
  form.SetCommandHandler(verify, [&form] { OpenVerifyCd(form); });
  form.SetCommandAvailability(verify, [&store] {
    // The file name is appended directly, so cd_path must end in a separator.
    return !store.config.cd_path.empty() &&
           store.io.FileSizeOf(store.config.cd_path + kCheckValues) > 0;
  });
}

}  // namespace versara::shell
