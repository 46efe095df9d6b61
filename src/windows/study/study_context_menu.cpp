/*
 * Builds the study window's context menu once and adapts it before each use. The constructor
 * creates an action for each command and a fixed set of hidden submenu slots, all commands
 * disabled; Prepare then shows, enables and checks them for one window's state, and FillSubmenu
 * reuses the slots. The command number ties everything together: it indexes the captions, object
 * names, actions and availability, and each action carries it as its data. Nothing here runs a
 * command.
 */
#include "windows/study/study_context_menu.h"

#include <QKeySequence>

#include "store/messages/message_catalog.h"
#include "store/messages/message_numbers.h"
#include "store/versions/code_page.h"
#include "windows/study/display_text.h"
#include "windows/study/study_windows.h"
#include "windows/study/window_models.h"

namespace versara {

namespace {

// Used line by line where the message catalog has an empty caption. The index is the command
// number, so entry 0 is a placeholder and the order must agree with kActionNames and the masks.
// The ampersand marks the access key.
constexpr std::array<const char*, 22> kFallbackCaptions = {
    "",
    "Ne&xt",
    "&Previous",
    "Select &Note",
    "Con&text",
    "&Verse List",
    "Cross &References",
    "&Copy Verse to Clipboard",
    "V&ersion",
    "&Strong's Numbers",
    "&Add Verse to Clipboard",
    "&Help",
    "&Footnotes",
    "Va&riants",
    "&User Note",
    "Copy &Window to Clipboard",
    "&Paste from Clipboard",
    "Pr&int Window",
    "E&dit Note",
    "&Word Wrap",
    "Copy Verse as RT&F",
    "R&otate Carousel",
};

constexpr std::array<const char*, 22> kActionNames = {
    "",
    "PopMenuNext",
    "PopMenuPrevious",
    "PopMenuSelectNote",
    "PopMenuContext",
    "PopMenuVerseList",
    "PopMenuXrefs",
    "PopMenuClipboardCopy",
    "PopMenuVersion",
    "PopMenuStrongs",
    "PopMenuClipboardAppend",
    "PopMenuHelp",
    "PopMenuFootnotes",
    "PopMenuVariants",
    "PopMenuUserNote",
    "PopMenuCopyWindow",
    "PopMenuPaste",
    "PopMenuPrintWindow",
    "PopMenuEditNote",
    "PopMenuWordWrap",
    "PopMenuCopyRtf",
    "PopMenuRotateCarousel",
};

// The shortcuts the menu shows; the window's key handling carries them out.
const char* FixedShortcut(int command) {
  switch (command) {
    case kCmdContext:
      return "Ctrl+F5";
    case kCmdEditNote:
      return "Ctrl+F8";
    case kCmdNext:
      return "Right";
    case kCmdPrevious:
      return "Left";
    case kCmdRotateCarousel:
      return "Ctrl+F2";
    case kCmdXrefs:
      return "Ctrl+F3";
    case kCmdHelp:
      return "F1";
    default:
      return nullptr;
  }
}

}  // namespace

// One character per command, with command c at position c - 1, and '1' for shown. The fourth
// character is '0' for kVersion but '1' for the two list types, so Context appears in lists and
// not in passage windows. An empty mask means the type has no such menu.
std::string_view MenuMask(ContentType note_type) {
  switch (note_type) {
    case ContentType::kNote:
      return "111100100110011011111";
    case ContentType::kGreek:
    case ContentType::kHebrew:
    case ContentType::kTopic:
      return "110000100110011011111";
    case ContentType::kVersion:
      return "111011111111101010011";
    case ContentType::kCrossReference:
    case ContentType::kSearch:
      return "111111111111101010011";
    default:
      return "";
  }
}

StudyContextMenu::StudyContextMenu(QWidget* parent, MessageCatalog& messages) : menu_(parent) {
  menu_.setObjectName("PopMenu");
  std::array<QString, 22> captions;
  // Moves the catalog to the menu's message; the loop then reads one line per command. All
  // captions are read before any action is built, so no other catalog call can come between the
  // lines.
  messages.GetMessage(message_number::kWindowMenu);
  for (int c = 1; c <= kContextMenuCommands; ++c) {
    const std::string line = messages.NextMessageLine();
    captions[size_t(c)] = line.empty() ? QString(kFallbackCaptions[size_t(c)]) : FromDisplay(line);
  }
  for (int c = 1; c <= kContextMenuCommands; ++c) {
    QAction* action = nullptr;
    if (c == kCmdSelectNote || c == kCmdVersion) {
      QMenu* sub = menu_.addMenu(captions[size_t(c)]);
      sub->setObjectName(c == kCmdSelectNote ? "PopMenuNotes" : "PopMenuVersions");
      auto& entries = c == kCmdSelectNote ? note_entries_ : version_entries_;
      const int base = c == kCmdSelectNote ? kNoteSubmenuBase : kVersionSubmenuBase;
      for (int i = 0; i < kSubmenuEntries; ++i) {
        entries[size_t(i)] = sub->addAction(QString());
        entries[size_t(i)]->setData(base + i);
        entries[size_t(i)]->setVisible(false);
      }
      (c == kCmdSelectNote ? notes_ : versions_) = sub;
      // The submenu's own action stands for the command, so Prepare and RunCommand can treat it
      // like a plain one.
      action = sub->menuAction();
    } else {
      action = menu_.addAction(captions[size_t(c)]);
    }
    action->setObjectName(kActionNames[size_t(c)]);
    action->setEnabled(false);  // until the menu is prepared for a window
    action->setData(c);
    if (const char* keys = FixedShortcut(c)) action->setShortcut(QKeySequence(keys));
    if (c == kCmdStrongs || c == kCmdFootnotes || c == kCmdVariants || c == kCmdWordWrap)
      action->setCheckable(true);
    actions_[size_t(c)] = action;
    if (c == kCmdSelectNote) note_separator_ = menu_.addSeparator();
  }
}

// Null for 0 and for submenu entry numbers; RunCommand relies on this to tell entries from plain
// commands.
QAction* StudyContextMenu::action(int command) const {
  return command >= 1 && command <= kContextMenuCommands ? actions_[size_t(command)] : nullptr;
}

// With three entries, slots 0 to 2 are filled and the others hidden, so nothing remains from an
// earlier window. An entry is checkable only while it is checked, which keeps empty check boxes
// out of the menu.
void StudyContextMenu::FillSubmenu(const std::vector<SubmenuEntry>& entries,
                                   const std::array<QAction*, kSubmenuEntries>& actions) {
  for (size_t i = 0; i < actions.size(); ++i) {
    QAction* action = actions[i];
    if (i >= entries.size()) {
      action->setVisible(false);
      continue;
    }
    action->setText(FromDisplay(entries[i].name));
    action->setProperty("module", entries[i].module);
    action->setCheckable(entries[i].checked);
    action->setChecked(entries[i].checked);
    action->setVisible(true);
  }
}

void StudyContextMenu::Prepare(const MenuState& state) {
  const std::string_view mask = MenuMask(state.note_type);
  // For a type without a mask the menu keeps its previous state.
  if (mask.empty()) return;
  for (int c = 1; c <= kContextMenuCommands; ++c) {
    QAction* a = actions_[size_t(c)];
    const bool shown = mask[size_t(c - 1)] == '1';
    a->setVisible(shown);
    a->setEnabled(shown && state.available[size_t(c)]);
  }
  // These steps only hide further commands, so they must follow the loop, which would show them
  // again.
  if (!state.has_strongs) actions_[kCmdStrongs]->setVisible(false);
  if (!state.has_footnotes) actions_[kCmdFootnotes]->setVisible(false);
  if (!state.has_variants) actions_[kCmdVariants]->setVisible(false);
  const bool verse_mask = ShowsVerses(state.note_type);
  const CodePage page = CodePageOf(state.script_type);
  // script_type is filled in only for verse windows, so the code page counts only there; other
  // pages lose the two commands that copy verses.
  if (verse_mask && page != CodePage::kWestern && page != CodePage::kWesternPilcrow) {
    actions_[kCmdClipboardCopy]->setVisible(false);
    actions_[kCmdClipboardAppend]->setVisible(false);
  }
  actions_[kCmdStrongs]->setChecked(state.strongs);
  actions_[kCmdFootnotes]->setChecked(state.footnotes);
  actions_[kCmdVariants]->setChecked(state.variants);
  actions_[kCmdWordWrap]->setChecked(state.word_wrap);
  note_separator_->setVisible(state.note_type != ContentType::kNote);
  FillSubmenu(state.note_sets, note_entries_);
  FillSubmenu(state.versions, version_entries_);
}

}  // namespace versara
