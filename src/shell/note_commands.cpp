/*
 * Connects the main window's note, definition, topic and maps commands to the study windows.
 * InstallNoteCommands registers the handlers and routes openNoteRequested to OpenRequestedNote,
 * which opens a note window or passes the request on to the editor. The maps command looks up its
 * picture number each time it runs.
 */
#include "shell/note_commands.h"

#include "shell/mdi_form.h"
#include "store/core/text.h"
#include "store/messages/message_numbers.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

namespace {

constexpr int kDefaultMapsPicture = 22019;
constexpr size_t kMapsNumberDigits = 5;
constexpr int kMapsLine = 3;  // of message 1

void OpenRequestedNote(TMDIForm& form, const DoubleClickTarget& target) {
  StudyWindows& studies = form.studies();
  switch (target.action) {
    case DoubleClickTarget::Action::kOpenNote:
      studies.OpenNoteWindow(target.language, target.content_type, target.module, target.item);
      break;
    case DoubleClickTarget::Action::kOpenEditor:
      emit studies.editNoteRequested(TypeNumber(ContentType::kNote), 0, 0, 0, target.item);
      break;
    case DoubleClickTarget::Action::kNone:
      break;
  }
}

}  // namespace

int MapsIndexPicture(Store& store) {
  store.messages.GetMessage(message_number::kRevision);
  std::string line;
  for (int n = 2; n <= kMapsLine; ++n) line = store.messages.NextMessageLine();
  long number = 0;
  // The length is capped at the line's own size, so a short or empty line reaches ParseInt and
  // falls back to the default.
  if (!text::ParseInt(text::Trim(line.substr(0, std::min(line.size(), kMapsNumberDigits))), number))
    return kDefaultMapsPicture;
  return int(number);
}

bool MapsAndChartsInstalled(Store& store) {
  PictureFile file;
  return FindPictureFile(store, 0, MapsIndexPicture(store), file);
}

void InstallNoteCommands(TMDIForm& form) {
  StudyWindows& studies = form.studies();
  // The inner handler copies the message number but refers to the form, which must outlive it.
  auto ask = [&form](int message) {
    return [&form, message] { form.studies().AskReference(&form, message); };
  };
  form.SetCommandHandler(CommandNumber(Command::kViewNote), ask(message_number::kVerseNoteDialog));
  form.SetCommandHandler(CommandNumber(Command::kViewDefinition),
                         ask(message_number::kDefinitionDialog));
  form.SetCommandHandler(CommandNumber(Command::kViewTopic), ask(message_number::kTopicDialog));
  form.SetCommandHandler(CommandNumber(Command::kViewMaps), [&form] {
    form.studies().OpenImageWindow("", 0, MapsIndexPicture(form.context().store));
  });
  // With the form as receiver, Qt drops the connection when the form is destroyed.
  QObject::connect(&studies, &StudyWindows::openNoteRequested, &form,
                   [&form](const DoubleClickTarget& target) { OpenRequestedNote(form, target); });
}

}  // namespace versara::shell
