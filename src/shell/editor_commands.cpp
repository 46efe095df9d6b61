#include "shell/editor_commands.h"

#include "shell/command_numbers.h"
#include "shell/dialog_conventions.h"
#include "shell/mdi_form.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

namespace {

constexpr char kConfigurationFile[] = "Bible.Win";
constexpr char kConfigurationSaved[] =
    "Bible.Win was saved (the previous file is Bible.Bak); it is read at the next start.";

}  // namespace

void InstallEditorCommands(TMDIForm& form) {
  StudyWindows& studies = form.studies();
  auto ask = [&form](ContentType type) {
    return [&form, type] { form.studies().AskEditorEntry(&form, type); };
  };
  form.SetCommandHandler(CommandNumber(Command::kEditNote), ask(ContentType::kNote));
  form.SetCommandHandler(CommandNumber(Command::kEditTopic), ask(ContentType::kTopic));
  form.SetCommandHandler(CommandNumber(Command::kEditDefinition), ask(ContentType::kGreek));
  form.SetCommandHandler(CommandNumber(Command::kEditTextFile), ask(ContentType::kTextFile));
  form.SetCommandHandler(CommandNumber(Command::kOptionsConfigureVERSAWIN), [&form] {
    const Configuration& config = form.context().store.config;
    form.studies().OpenEditorWindow(ContentType::kTextFile, 0, 1, 1,
                                    config.user_directory + kConfigurationFile, 0);
  });
  QObject::connect(&studies, &StudyWindows::editNoteRequested, &form,
                   [&form](int type, int module, int character, int line, int item) {
                     form.studies().OpenEditorWindow(ContentTypeOf(type), module, character, line,
                                                     "", item);
                   });
  studies.configuration_saved = [&form] { form.context().ui.ShowStatus(kConfigurationSaved); };
  studies.set_editor_geometry(&form.context().state.editor);
  studies.editor_font = [&form] { return QtFontOf(form.context().state.fonts.editor, true); };
  form.editor_exit_check = [&form] { return form.studies().EditorsMayClose(); };
}

}  // namespace versara::shell
