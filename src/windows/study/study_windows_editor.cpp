// The study windows' side of the note editor: opening editor windows (one per entry or
// file), the entry dialogs of the Edit menu, the exit check of all editors and the refresh
// of the windows that show a saved entry.
#include "store/core/text.h"
#include "windows/model/editor_window.h"
#include "windows/study/editor_entry_dialog.h"
#include "windows/study/editor_pane.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {

namespace {

constexpr char kFileNameTooLong[] = "The file name is longer than 64 characters:";

bool SameEdit(const WindowState& s, ContentType type, int module, int item,
              const std::string& file) {
  if (type == ContentType::kTextFile)
    return s.NoteType == TypeNumber(type) && text::Lower(s.FileName) == text::Lower(file);
  return s.NoteType == TypeNumber(type) && s.NotePtr == module && s.NoteNmbr == item;
}

}  // namespace

std::vector<MdiChild*> StudyWindows::Editors() const {
  std::vector<MdiChild*> editors;
  for (MdiChild* child : Children())
    if (child->editor() != nullptr) editors.push_back(child);
  return editors;
}

MdiChild* StudyWindows::OpenEditorWindow(ContentType type, int module, int character, int line,
                                         const std::string& file, int item, MdiChild* into) {
  UiServices& ui = services_.store.ui;
  std::string name = file;
  if (type == ContentType::kTextFile) {
    if (name.empty()) name = services_.store.config.hd_path + kDefaultTextFile;
    // A cut name would be another file.
    if (name.size() > kFileNameCapacity) {
      ui.ShowMessageBox(std::string(kFileNameTooLong) + " " + name, box::kIconWarning, "");
      return nullptr;
    }
  }
  // The second editor of an entry would save over the first one's text.
  for (MdiChild* editor : Editors()) {
    if (!SameEdit(editor->window()->state, type, module, item, name)) continue;
    editor->BringToFront();
    editor->TakeFocus();
    return editor;
  }
  if (into != nullptr && into->editor() != nullptr) {
    EditorLines lines;
    if (into->editor()->LoadLines(type, module, item, name, lines))
      into->editor_pane()->InsertLines(lines);
    into->TakeFocus();
    return into;
  }
  InitialiseArgs args;
  args.kind = WindowKind::kEditor;
  args.help_id = HelpIdOf(WindowKind::kEditor);
  args.content_type = type;
  args.module = module;
  args.item = item;
  args.file_name = name;
  args.version = services_.settings.default_version();
  args.line = line;
  args.character = character;
  const ModelSettings& s = services_.settings;
  return InitialiseWindow(args, {s.default_strongs, s.default_footnotes, s.default_variants});
}

bool StudyWindows::AskEditorEntry(QWidget* parent, ContentType type, MdiChild* into) {
  EditorEntryDialog dialog(parent, services_, type);
  dialog.help = [this](int context) { ShowHelp(context); };
  if (dialog.exec() != QDialog::Accepted) return false;
  const EditorEntryChoice& c = dialog.choice();
  OpenEditorWindow(c.type, c.module, 1, 1, c.file, c.item, into);
  return true;
}

bool StudyWindows::EditorsMayClose() {
  for (MdiChild* editor : Editors())
    if (!editor->editor_pane()->MayClose()) return false;
  return true;
}

void StudyWindows::RefreshEntry(ContentType type, int module, int item) {
  for (MdiChild* child : Children()) {
    const WindowState& s = child->window()->state;
    if (child->note() != nullptr && s.NoteType == TypeNumber(type) && s.NotePtr == module &&
        s.NoteNmbr == item)
      child->note()->RefreshWindow(item);
    // Verse windows show which verses have notes.
    if (type == ContentType::kNote && child->passage() != nullptr)
      child->passage()->RefreshWindow(s.NoteNmbr);
    if (type == ContentType::kNote && child->list() != nullptr) child->list()->RefreshWindow();
  }
  emit statusLineRefresh();
}

}  // namespace versara
