/*
 * Connects the main form's edit commands and the study windows' requests to editor windows, and
 * restarts the engine when the configuration has been saved from an editor. InstallEditorCommands
 * stores callbacks that refer to the form, so the form must outlive their use. They look up the
 * configuration and fonts when they run, not when they are installed.
 */
#include "shell/editor_commands.h"

#include <QTimer>

#include "shell/command_numbers.h"
#include "shell/dialog_conventions.h"
#include "shell/mdi_form.h"
#include "shell/program_start.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

namespace {

constexpr char kConfigurationFile[] = "Bible.Win";

// Bible.Win was saved from an editor: the program works from it now. The windows on modules
// close (their module numbers may name other modules now); editors keep their text.
void RereadConfiguration(TMDIForm& form) {
  ShellContext& c = form.context();
  StudyWindows& studies = form.studies();
  for (MdiChild* child : studies.Children()) {
    if (child->editor() != nullptr) continue;
    // Set before close(), so that code run by the closing already sees the flag.
    child->window()->flags.closed_by_system = true;
    child->close();
  }
  // The module windows are closed by now; the open entry and the old engine go next, before
  // InitEngine begins afresh.
  c.store.resources.CloseEntry();
  c.store.versions.ShutdownEngine();
  c.store.startup.InitEngine();
  ProgramStart start(c.store, c.settings);
  // A failure has been told to the user as at start-up.
  if (!start.StartEngine()) return;
  // Reached only after a successful start: the selections and menus below are filled from the
  // module lists, so they have to follow StartEngine.
  c.store.resources.ForgetNoteMaps();
  c.settings.VersionSelection.FillInstalled(c.settings.modules.of(ContentType::kVersion).count());
  c.settings.NoteSetSelection.FillInstalled(c.settings.modules.of(ContentType::kNote).count());
  studies.RebuildMenus();
  studies.RefreshStatus();
}

}  // namespace

void InstallEditorCommands(TMDIForm& form) {
  StudyWindows& studies = form.studies();
  auto ask = [&form](ContentType type) {
    // The type is copied into the handler because ask's parameter is gone by the time the command
    // runs.
    return [&form, type] { form.studies().AskEditorEntry(&form, type); };
  };
  form.SetCommandHandler(CommandNumber(Command::kEditNote), ask(ContentType::kNote));
  form.SetCommandHandler(CommandNumber(Command::kEditTopic), ask(ContentType::kTopic));
  form.SetCommandHandler(CommandNumber(Command::kEditDefinition), ask(ContentType::kGreek));
  form.SetCommandHandler(CommandNumber(Command::kEditTextFile), ask(ContentType::kTextFile));
  form.SetCommandHandler(CommandNumber(Command::kOptionsConfigureVERSAWIN), [&form] {
    const Configuration& config = form.context().store.config;
    // The file name is appended directly, so user_directory must already end with its separator.
    form.studies().OpenEditorWindow(ContentType::kTextFile, 0, 1, 1,
                                    config.user_directory + kConfigurationFile, 0);
  });
  QObject::connect(&studies, &StudyWindows::editNoteRequested, &form,
                   [&form](int type, int module, int character, int line, int item) {
                     form.studies().OpenEditorWindow(ContentTypeOf(type), module, character, line,
                                                     "", item);
                   });
  // After the editor's save has returned.
  studies.configuration_saved = [&form] {
    // The zero timer waits for the event loop, since closing windows and shutting down the engine
    // inside the save would pull them from under the code still running. With the form as context,
    // the call is dropped if the form is destroyed first.
    QTimer::singleShot(0, &form, [&form] { RereadConfiguration(form); });
  };
  studies.set_editor_geometry(&form.context().state.editor);
  studies.editor_font = [&form] { return QtFontOf(form.context().state.fonts.editor, true); };
  form.editor_exit_check = [&form] { return form.studies().EditorsMayClose(); };
}

}  // namespace versara::shell
