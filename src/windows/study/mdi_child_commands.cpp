// The context menu of a study window and the commands it carries out.
#include <QPainter>
#include <QPrinter>
#include <string>
#include <vector>

#include "store/refs/verse_entry.h"
#include "store/resources/resource_store.h"
#include "windows/model/same_verse.h"
#include "windows/printing/print_rtf.h"
#include "windows/printing/qt_print_canvas.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/image_pane.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"
#include "windows/study/window_models.h"

namespace versara {

namespace {

constexpr int kCrossReferenceListKind = 4;

// The references of a cross-reference line that named no verse, for the status line.
std::string SkippedReferencesText(const std::vector<std::string>& skipped) {
  // Each reference is added as " text;" and the last semicolon is dropped, so "A" and "B" end the
  // line with ": A; B". The list must not be empty, or pop_back would take the heading's colon;
  // Xrefs calls this only when something was skipped.
  std::string text = "Cross references passed over (no such verse):";
  for (const std::string& s : skipped) text += " " + s + ";";
  text.pop_back();
  return text;
}

// The entries of a submenu: the selection's modules sorted by short name, at most 26.
std::vector<SubmenuEntry> EntriesOf(const ModuleSelection& selection, const ModuleList& list) {
  // The cap matches the fixed number of slots StudyContextMenu creates for each submenu. The index
  // m into list.names travels with the entry, because the position in the sorted submenu does not
  // identify the module.
  std::vector<SubmenuEntry> entries;
  for (int m : selection.SortedByName(list)) {
    if (int(entries.size()) == kSubmenuEntries) break;
    entries.push_back({list.names[size_t(m)], m, false});
  }
  return entries;
}

}  // namespace

// A handler registered with the owner decides first, whatever the window shows, and one without an
// `available` function counts as available. After that a note window answers by its own list, and
// a window with neither a passage nor a list model, such as a picture, offers only Help.
bool MdiChild::CommandAvailable(int command) const {
  if (window_ == nullptr) return false;
  if (const ContextCommand* handler = owner_->ContextCommandFor(command))
    return !handler->available || handler->available(*this);
  if (note_ != nullptr) return NoteCommandAvailable(command, *owner_);
  if (passage_ == nullptr && list_ == nullptr) return command == kCmdHelp;
  switch (command) {
    case kCmdNext:
    case kCmdPrevious:
    case kCmdContext:
    case kCmdVerseList:
    case kCmdXrefs:
    case kCmdStrongs:
    case kCmdHelp:
    case kCmdFootnotes:
    case kCmdVariants:
    case kCmdWordWrap:
    case kCmdRotateCarousel:
    case kCmdSelectNote:  // when the submenu has entries
    case kCmdVersion:
      return true;
    case kCmdPrintWindow:
      return owner_->printer() != nullptr && owner_->printer_settings() != nullptr;
    default:
      // Clipboard, paste, user note and note editing belong to other windows' code.
      return false;
  }
}

// Gathers what StudyContextMenu::Prepare needs. menu_verse_ must be set before the call, because
// the check marks of the note sets are looked up for that verse.
MenuState MdiChild::MenuStateNow() {
  MenuState state;
  WindowServices& services = owner_->services();
  const WindowState& s = window_->state;
  state.note_type = window_->content_type();
  if (ShowsVerses(window_->kind())) {
    // record() takes no version, so SetVOpt has to name this window's version first; otherwise the
    // features and code page could be those of the version set before.
    services.store.versions.SetVOpt(s.VersionId, s.FootNotesFlg, s.VariantsFlg, s.StrongsFlg);
    const VersionRecord& record = services.store.versions.record();
    state.has_strongs = record.HasStrongs();
    state.has_footnotes = (record.flags & version_flag::kFootnotes) != 0;
    state.has_variants = (record.flags & version_flag::kVariants) != 0;
    state.script_type = record.code_page;
  }
  state.strongs = s.StrongsFlg != 0;
  state.footnotes = s.FootNotesFlg != 0;
  state.variants = s.VariantsFlg != 0;
  state.word_wrap = s.ChildWordWrap != 0;
  for (int c = 1; c <= kContextMenuCommands; ++c) state.available[size_t(c)] = CommandAvailable(c);
  const ModelSettings& settings = services.settings;
  state.note_sets = EntriesOf(settings.NoteSetSelection, settings.modules.of(ContentType::kNote));
  for (SubmenuEntry& entry : state.note_sets)
    entry.checked = services.store.resources.HasNote(entry.module, menu_verse_);
  state.versions = EntriesOf(settings.VersionSelection, settings.modules.of(ContentType::kVersion));
  // CommandAvailable says yes to these two without looking at the submenus, so a submenu that came
  // out empty disables its command here.
  state.available[kCmdSelectNote] = state.available[kCmdSelectNote] && !state.note_sets.empty();
  state.available[kCmdVersion] = state.available[kCmdVersion] && !state.versions.empty();
  return state;
}

// The steps build on each other: the caret goes from the control into the model's buffer, the
// verse is then taken from the model, and the menu state is computed for that verse. A window with
// neither a passage nor a list uses its item number instead.
void MdiChild::PrepareContextMenu() {
  if (window_ == nullptr) return;
  box_->CopyCaretTo(window_->buffer);
  menu_verse_ = passage_ ? passage_->VerseUnderCaret()
                : list_  ? list_->VerseUnderCaret()
                         : window_->state.NoteNmbr;
  menu_.Prepare(MenuStateNow());
}

void MdiChild::ShowContextMenu(const QPoint& global) {
  if (window_ == nullptr) return;
  if (image_pane_ != nullptr) {
    image_pane_->menu().popup(global);
    return;
  }
  PrepareContextMenu();
  menu_.menu().popup(global);
}

bool MdiChild::RunCommand(int command, int module) {
  if (window_ == nullptr) return false;
  // The menu's last preparation is the gate: a command runs only if its action was left visible
  // and enabled, so nothing but a prepared menu lets it through. Submenu entries have numbers
  // beyond the plain commands, for which action() gives null; they need a visible parent command
  // and a module that is not negative.
  if (QAction* action = menu_.action(command)) {
    if (!action->isVisible() || !action->isEnabled()) return false;
  } else if (command >= kVersionSubmenuBase && command < kVersionSubmenuBase + kSubmenuEntries) {
    if (!menu_.action(kCmdVersion)->isVisible() || module < 0) return false;
  } else if (command >= kNoteSubmenuBase && command < kNoteSubmenuBase + kSubmenuEntries) {
    if (!menu_.action(kCmdSelectNote)->isVisible() || module < 0) return false;
  } else {
    return false;
  }
  if (command == kCmdHelp) {
    owner_->ShowHelp(window_->state.HelpId);
    return true;
  }
  // A registered handler takes precedence over the window's own code. One that has no `run`
  // function only influences availability, and the command goes on to the window's model.
  if (const ContextCommand* handler = owner_->ContextCommandFor(command);
      handler != nullptr && handler->run) {
    handler->run(*this);
    return true;
  }
  if (note_ != nullptr) return RunNoteCommand(command, module);
  if (list_ != nullptr) return RunListCommand(command, module);
  return passage_ != nullptr && RunVerseCommand(command, module);
}

// Also serves list windows, where passage_ is null: RunListCommand passes on what it does not
// handle itself. The cases that use passage_ must therefore stay handled there, or they would
// dereference null.
bool MdiChild::RunVerseCommand(int command, int module) {
  WindowServices& services = owner_->services();
  WindowState& s = window_->state;
  const DisplayFlags flags{s.StrongsFlg != 0, s.FootNotesFlg != 0, s.VariantsFlg != 0};
  const int v = menu_verse_;
  // This test has no upper bound and comes before the note test because the version numbers lie
  // above the note numbers; in the other order a version entry would be taken for a note set.
  if (command >= kVersionSubmenuBase) {
    services.settings.VersionSelection.MoveToFront(module);
    owner_->RebuildMenus();
    // Verse numbers belong to a version, so the verse is translated from the window's version to
    // the chosen one before the new window opens.
    owner_->OpenPassageWindow(SameVerseIn(services.store, v, s.VersionId, module), module, flags);
    return true;
  }
  if (command >= kNoteSubmenuBase) {
    services.settings.NoteSetSelection.MoveToFront(module);
    owner_->RebuildMenus();
    DoubleClickTarget target;
    target.action = DoubleClickTarget::Action::kOpenNote;
    target.content_type = ContentType::kNote;
    target.module = module;
    target.item = v;
    owner_->RequestNote(target);
    return true;
  }
  switch (command) {
    case kCmdNext:
      passage_->HandleKey(Key::kRight, {});
      return true;
    case kCmdPrevious:
      passage_->HandleKey(Key::kLeft, {});
      return true;
    case kCmdContext:
      owner_->OpenPassageWindow(v, s.VersionId, flags);
      return true;
    case kCmdVerseList: {
      VerseLists& lists = services.store.lists;
      // A full list swallows the command: it returns true without adding the verse and leaves the
      // current list alone.
      if (int(lists.user_verse_list.size()) >= kVerseListCapacity) return true;
      lists.user_verse_list.push_back(int16_t(v));
      lists.current_verse_list = lists.user_verse_list;
      return true;
    }
    case kCmdXrefs:
      Xrefs(v);
      return true;
    case kCmdStrongs:
    case kCmdFootnotes:
    case kCmdVariants: {
      const bool done = command == kCmdStrongs     ? passage_->ToggleStrongs()
                        : command == kCmdFootnotes ? passage_->ToggleFootnotes()
                                                   : passage_->ToggleVariants();
      // The new default shows in the main menu's check mark.
      if (done) owner_->RefreshStatus();
      return done;
    }
    case kCmdWordWrap:
      passage_->ToggleWordWrap();
      return true;
    case kCmdPrintWindow:
      PrintWindow();
      return true;
    case kCmdRotateCarousel: {
      // The old version has to be kept before the rotation, which writes the new one into the
      // window's state. The verse is then translated from old to new before Start rebuilds the
      // text. When nothing rotates, the window stays as it is.
      const int from = s.VersionId;
      if (RotateCarousel(*window_, services.settings)) {
        s.NoteNmbr = int16_t(SameVerseIn(services.store, s.NoteNmbr, from, s.VersionId));
        passage_->Start();
      }
      return true;
    }
    default:
      return false;
  }
}

// Collects the verse's cross references, expands the ranges to single verses and opens them in a
// window of their own. References that named no verse are reported even when others were found.
void MdiChild::Xrefs(int verse) {
  Store& store = owner_->services().store;
  const WindowState& s = window_->state;
  store.versions.SetVOpt(s.VersionId, s.FootNotesFlg, s.VariantsFlg, s.StrongsFlg);
  RangeList list;
  list.kind = kCrossReferenceListKind;
  list.number = int16_t(verse);
  list.sub_index = uint8_t(kCrossReferenceSet);
  std::vector<std::string> skipped;
  store.resources.CrossReferences(list, &skipped);
  if (!skipped.empty()) store.ui.ShowStatus(SkippedReferencesText(skipped));
  // This is the store's shared list, not a copy. Its former contents are gone even if the
  // expansion yields nothing, in which case no window opens.
  VerseList& current = store.lists.current_verse_list;
  current.clear();
  ExpandRangeList(current, list);
  if (current.empty()) return;
  owner_->OpenCrossReferenceWindow(current, s.VersionId, verse,
                                   {s.StrongsFlg != 0, s.FootNotesFlg != 0, s.VariantsFlg != 0});
}

void MdiChild::PrintWindow() {
  QPrinter* printer = owner_->printer();
  const PrinterSettings* settings = owner_->printer_settings();
  // CommandAvailable asks for the same two pointers, but they are fetched afresh here and either
  // may be null.
  if (printer == nullptr || settings == nullptr) return;
  if (box_->raw()) {
    // The diagnostic view prints the window's image.
    QPainter painter(printer);
    render(&painter);
    return;
  }
  Store& store = owner_->services().store;
  QtPrintCanvas canvas(*printer);
  TPrintRTF print(canvas, *settings, store.ui);
  print.SetScriptType(script_type());
  // A window without any of these three models prints with an empty caption. The text comes from
  // the model's buffer, not from the control.
  const std::string caption = passage_ ? passage_->caption()
                              : list_  ? list_->caption()
                              : note_  ? note_->caption()
                                       : std::string();
  PrintWindowDocument(print, caption, window_->buffer.document());
}

}  // namespace versara
