/*
 * Turns one typed line into an action that the caller carries out; no window is opened or
 * refreshed here. The message number given to the constructor selects a row of kModes, which
 * steers the context menu, the failure box and the branch Ok takes. Between construction and Ok
 * the caller edits the public fields, directly or through RecallKey and ChooseMenuEntry. Ok then
 * parses the text, records the choices in the shared settings and pushes the text to the history
 * once it is accepted. A reused window gets its new module here, before the caller refreshes it.
 */
#include "windows/model/input_dialog.h"

#include <array>

#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "store/resources/resource_store.h"

namespace versara {

namespace {

using message_number::kDefinitionDialog;
using message_number::kEditorReplaceDialog;
using message_number::kEditorSearchDialog;
using message_number::kGoToVerseDialog;
using message_number::kSearchRangeDialog;
using message_number::kTopicDialog;
using message_number::kVerseNoteDialog;
constexpr char kIndexWord[] = "INDEX";
constexpr long kTopicModuleFactor = 100000;
constexpr int kTopicModulePrefixes = 4;
constexpr int kVerseRangeType = 5;
// ParseRange's code for an end before the start: "ps 23:1-6" reads its end "6" as chapter 6.
constexpr int kRangeEndBeforeStart = 4;

// Looked up by message number, so the order of the rows is free. The two editor modes have 0 as
// failure message because Ok takes their text unparsed and has no path from them to Fail.
constexpr std::array<DialogMode, 7> kModes = {{
    {kSearchRangeDialog, 24, false, DialogMenu::kNone, message_number::kNotARange},
    {kGoToVerseDialog, 25, true, DialogMenu::kVersions, message_number::kNotAVerse},
    {kVerseNoteDialog, 27, true, DialogMenu::kNoteSets, message_number::kNotANoteVerse},
    {kDefinitionDialog, 28, true, DialogMenu::kLexicons, message_number::kNotADefinition},
    {kTopicDialog, 29, true, DialogMenu::kTopics, message_number::kNotATopic},
    {kEditorSearchDialog, 251, false, DialogMenu::kNone, 0},
    {kEditorReplaceDialog, 252, false, DialogMenu::kNone, 0},
}};

// The verse a passage opens at: the verse typed, or the first verse of a typed book, chapter
// or range (whose end must be a reference too); 0 when the text is none of these.
int PassageStart(References& refs, const std::string& typed) {
  if (const int v = refs.ParseRef(typed); v > 0) return v;
  const RangeResult range = refs.ParseRange(typed, kVerseRangeType);
  // An end before the start still leaves a usable start: "Ps 23:1-6" opens at 23:1. Any other
  // nonzero code rejects the whole text, as with "Ps 23:1-xx 4".
  if (range.code != 0 && range.code != kRangeEndBeforeStart) return 0;
  return range.from > 0 ? range.from : 0;
}

}  // namespace

const DialogMode* FindDialogMode(int message) {
  for (const DialogMode& mode : kModes)
    if (mode.message == message) return &mode;
  return nullptr;
}

InputDialog::InputDialog(int message, WindowServices& services) : services_(services) {
  const DialogMode* mode = FindDialogMode(message);
  // An unknown number still gets a mode holding that message, with the other fields at their
  // defaults; Ok then closes without an action.
  mode_ = mode != nullptr ? *mode : DialogMode{message};
  MessageCatalog& messages = services_.store.messages;
  // GetMessage finds the message and each NextMessageLine takes the line after the last one read,
  // so these six reads must stay in this order with no other catalog call between them.
  captions_.caption = messages.GetMessage(message);
  captions_.prompt = messages.NextMessageLine();
  captions_.ok = messages.NextMessageLine();
  captions_.cancel = messages.NextMessageLine();
  captions_.help = messages.NextMessageLine();
  captions_.open_new_window = messages.NextMessageLine();

  const ModelSettings& settings = services_.settings;
  open_new_window = settings.open_new_window;
  version = settings.default_version();
  note_set = settings.default_note_set();
  greek = settings.modules.of(ContentType::kGreek).selected;
  hebrew = settings.modules.of(ContentType::kHebrew).selected;
  topic = settings.modules.of(ContentType::kTopic).selected;
  if (message == kTopicDialog) text = kIndexWord;
  // Recall positions live in the shared history and outlast a dialog; without the reset the first
  // RecallKey would go on from where an earlier dialog stopped.
  services_.settings.history.ResetHistoryPositions();
}

std::vector<std::string> InputDialog::HistoryEntries() const {
  const KeyboardHistory& history = services_.settings.history;
  const int h = KeyboardHistory::HistoryOf(history_code());
  std::vector<std::string> entries;
  for (int depth = 0; depth < kHistoryDepth; ++depth)
    if (!history.entry(h, depth).empty()) entries.push_back(history.entry(h, depth));
  return entries;
}

void InputDialog::RecallKey() {
  std::string recalled = services_.settings.history.RecallHistory(history_code());
  if (!recalled.empty()) text = std::move(recalled);
}

std::vector<DialogMenuEntry> InputDialog::ContextMenu() const {
  const ModelSettings& settings = services_.settings;
  std::vector<DialogMenuEntry> entries;
  auto add_kind = [&](ContentType kind) {
    const ModuleList& list = settings.modules.of(kind);
    for (int m = 0; m < list.count(); ++m) entries.push_back({list.names[size_t(m)], m, kind});
  };
  // The rows are sorted by name, so a row's position says nothing about its module. With modules
  // KJV (0) and ASV (1) the first row is ASV and carries module 1, which is what ChooseMenuEntry
  // stores.
  auto add_selection = [&](const ModuleSelection& selection, ContentType kind) {
    const ModuleList& list = settings.modules.of(kind);
    for (int m : selection.SortedByName(list)) entries.push_back({list.names[size_t(m)], m, kind});
  };
  switch (mode_.menu) {
    case DialogMenu::kVersions:
      add_selection(settings.VersionSelection, ContentType::kVersion);
      break;
    case DialogMenu::kNoteSets:
      add_selection(settings.NoteSetSelection, ContentType::kNote);
      break;
    case DialogMenu::kLexicons:
      add_kind(ContentType::kGreek);
      add_kind(ContentType::kHebrew);
      break;
    case DialogMenu::kTopics:
      add_kind(ContentType::kTopic);
      break;
    case DialogMenu::kNone:
      break;
  }
  return entries;
}

void InputDialog::ChooseMenuEntry(const DialogMenuEntry& entry) {
  const ModelSettings& settings = services_.settings;
  switch (entry.kind) {
    case ContentType::kVersion:
      version = entry.module;
      services_.store.versions.SetVOpt(version, settings.default_footnotes,
                                       settings.default_variants, settings.default_strongs);
      break;
    case ContentType::kNote:
      note_set = entry.module;
      break;
    case ContentType::kGreek:
      greek = entry.module;
      break;
    case ContentType::kHebrew:
      hebrew = entry.module;
      break;
    case ContentType::kTopic:
      topic = entry.module;
      break;
    default:
      return;
  }
  if (refresh_status) refresh_status();
}

// Returning false lets Ok write {Fail(), {}}: the box is shown and the result has close false and
// an empty action, so the dialog stays open with its text.
bool InputDialog::Fail() {
  Store& store = services_.store;
  ShowNumberedMessage(store.messages, store.ui, mode_.failure_message, text);
  return false;
}

// Only the current window is considered, even if another open one would match. Both kind and
// content type must agree: an active Greek lexicon cannot take a Hebrew entry although both are
// note windows.
StudyWindow* InputDialog::ReusableWindow(WindowKind kind, ContentType content_type) const {
  if (open_new_window || services_.registry.window_count() == 0) return nullptr;
  StudyWindow* active = services_.registry.current();
  if (active == nullptr || !active->live() || active->kind() != kind ||
      active->content_type() != content_type)
    return nullptr;
  return active;
}

// Two spellings lead to Hebrew: a minus sign, as in "-1234", or whatever StrongsClass reports as
// class 1, as for "01234". Class 0 is Greek, and any other class is refused. type and number are
// written only on success.
bool InputDialog::ParseDefinition(const std::string& typed, ContentType& type, int& number) const {
  if (!typed.empty() && typed[0] == '-') {
    // A minus sign in front: the Hebrew entry of the number's absolute value.
    long n = 0;
    if (!text::ParseInt(text::Trim(typed.substr(1)), n) || n < 0 || n > kHebrewLast) return false;
    type = ContentType::kHebrew;
    number = int(n);
    return true;
  }
  const StrongsNumber strongs = References::StrongsClass(typed);
  if (strongs.cls != 0 && strongs.cls != 1) return false;
  type = strongs.cls == 0 ? ContentType::kGreek : ContentType::kHebrew;
  number = int(strongs.number);
  return true;
}

bool InputDialog::ParseTopic(const std::string& typed, int& module, int& number) const {
  module = topic;
  if (text::IEquals(typed, kIndexWord)) {
    number = 0;
    return true;
  }
  long n = 0;
  if (!text::ParseInt(typed, n) || n < 0) return false;
  const long prefix = n / kTopicModuleFactor;
  // 200015 gives prefix 2, so module 1 and topic 15. With a prefix outside 1 to 4 the number is
  // left whole: 15 keeps the selected module, while 500015 then fails the kTopicLast check.
  if (prefix >= 1 && prefix <= kTopicModulePrefixes) {
    module = int(prefix - 1);
    n %= kTopicModuleFactor;
  }
  if (n > kTopicLast) return false;
  number = int(n);
  return true;
}

DialogResult InputDialog::ShowEntry(ContentType type, int module, int item) {
  DialogResult result{true, {}};
  result.action.kind = DialogAction::Kind::kShowEntry;
  result.action.content_type = type;
  result.action.module = module;
  result.action.item = item;
  result.action.reuse = ReusableWindow(WindowKind::kNote, type);
  if (result.action.reuse != nullptr) result.action.reuse->state.NotePtr = uint8_t(module);
  return result;
}

DialogResult InputDialog::Ok() {
  Store& store = services_.store;
  ModelSettings& settings = services_.settings;
  // Stored before any check, so the choice is kept even when the text is empty or fails.
  settings.open_new_window = open_new_window;
  text = text::Cut(text, kDialogTextCapacity);
  const std::string typed = text::Trim(text);
  // Tests text and not the trimmed copy: only a text with no characters at all ends here, so a
  // search for blanks alone still reaches the editor modes.
  if (text.empty()) return {true, {}};

  DialogResult result{true, {}};
  DialogAction& action = result.action;
  switch (mode_.message) {
    case kSearchRangeDialog:
      if (!store.refs.SetSearchRange(typed)) return {Fail(), {}};
      first = store.refs.search_range().from;
      last = store.refs.search_range().to;
      settings.default_range = store.refs.search_range().text;
      action.kind = DialogAction::Kind::kSearchRangeSet;
      if (refresh_status) refresh_status();
      break;
    case kGoToVerseDialog:
    case kVerseNoteDialog: {
      store.versions.SetVOpt(version, settings.default_footnotes, settings.default_variants,
                             settings.default_strongs);
      // Only Go to Passage falls back to a book, chapter or range; a verse note goes through
      // ParseRef alone.
      const int v = mode_.message == kGoToVerseDialog ? PassageStart(store.refs, typed)
                                                      : store.refs.ParseRef(typed);
      if (v <= 0) return {Fail(), {}};
      first = last = v;
      if (mode_.message == kVerseNoteDialog) {
        result = ShowEntry(ContentType::kNote, note_set, v);
        break;
      }
      action.kind = DialogAction::Kind::kShowPassage;
      action.version = version;
      action.content_type = ContentType::kVersion;
      action.module = version;
      action.item = v;
      action.reuse = ReusableWindow(WindowKind::kPassage, ContentType::kVersion);
      if (action.reuse != nullptr) {
        action.reuse->state.VersionId = version;
        action.reuse->state.NotePtr = uint8_t(version);
      }
      break;
    }
    case kDefinitionDialog: {
      ContentType type = ContentType::kGreek;
      int number = 0;
      if (!ParseDefinition(typed, type, number)) return {Fail(), {}};
      // first and last fold the language into the sign, so "-25" gives -25 here while the action
      // holds item 25 and kHebrew.
      first = last = type == ContentType::kHebrew ? -number : number;
      result = ShowEntry(type, type == ContentType::kGreek ? greek : hebrew, number);
      break;
    }
    case kTopicDialog: {
      int module = 0, number = 0;
      if (!ParseTopic(typed, module, number)) return {Fail(), {}};
      first = last = number;
      result = ShowEntry(ContentType::kTopic, module, number);
      break;
    }
    case kEditorSearchDialog:
    case kEditorReplaceDialog:
      action.kind = mode_.message == kEditorSearchDialog ? DialogAction::Kind::kEditorSearchText
                                                         : DialogAction::Kind::kEditorReplaceText;
      // The text goes out untrimmed, since blanks around a search word are part of it.
      action.text = text;
      break;
    default:
      return {true, {}};
  }
  // Failures and unknown messages have returned before this line, so the history gets only
  // accepted texts, cut to length but not trimmed.
  settings.history.PushHistory(text, history_code());
  return result;
}

}  // namespace versara
