/*
 * Shows one entry of a note module in a study window and moves from entry to entry. The window's
 * state names the entry by type, module and number; the methods change those fields, then
 * ShowEntry rebuilds the buffer from the store, loads it into the view and places the caret. Steps
 * and links that stay in this window go through ShowHere, and whatever opens elsewhere leaves as a
 * NoteRequest. Start comes first, since it installs the markup table before the first entry is
 * built.
 */
#include "windows/model/note_window.h"

#include <algorithm>

#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "windows/model/note_links_follow.h"
#include "windows/model/topic_stack.h"

namespace versara {

namespace {

// Boxes of Edit Note on a module that may not be edited, and of a link that does not read.
constexpr int kLexiconReadOnly = 922;
constexpr int kNoteSetReadOnly = 925;
constexpr int kTopicSetReadOnly = 928;
constexpr int kLinkUnreadable = 947;
// Translations of ConvertCase.
constexpr int kNoteLineTranslation = 2;
// The user's own modules: note set 0, and module 1 of topics and lexicons.
constexpr int kUserNoteSet = 0;
constexpr int kUserResourceModule = 1;

// Said at the end of an entry that has more lines than the window shows; the entry file
// keeps all of them.
constexpr char kCutNotice[] =
    "\\par \\i [The entry is longer than the window can show; its first lines are shown.]\\i0 "
    "\\par ";

}  // namespace

// Hebrew entry 5 of module "hebrew" gives "05 (hebrew)". The cut comes last, so an overlong module
// name loses its end while the reference in front stays.
std::string NoteTitle(References& refs, ContentType type, int item, const std::string& module) {
  std::string title;
  if (type == ContentType::kNote)
    title = refs.VerseToRef(item, 1);
  else
    title = (type == ContentType::kHebrew ? "0" : "") + std::to_string(item);
  return text::Cut(title + " (" + module + ")", kNoteCaptionCapacity);
}

// The callback holds `this`, so this object must live as long as the window may call follow_verse.
NoteWindow::NoteWindow(StudyWindow& window, WindowServices& services)
    : window_(window), services_(services) {
  window_.follow_verse = [this](int v) { FollowVerse(v); };
}

// The version and its flags are set in the store that the windows' services share, so this runs
// again before work that depends on them.
void NoteWindow::SelectVersion() {
  const WindowState& s = window_.state;
  services_.store.versions.SetVOpt(s.VersionId, s.FootNotesFlg, s.VariantsFlg, s.StrongsFlg);
}

std::string NoteWindow::ModuleName() const {
  return services_.settings.modules.ShortName(window_.content_type(), window_.state.NotePtr);
}

std::string NoteWindow::Title() const {
  return NoteTitle(services_.store.refs, window_.content_type(), window_.state.NoteNmbr,
                   ModuleName());
}

void NoteWindow::Start(bool restoring) {
  services_.writer.InstallMarkupTable();
  ShowNote(restoring);
  // Cleared only after the entry is shown; until then HandleKey refuses Left and Right.
  window_.flags.creating = false;
  window_.flags.initialising = false;
}

void NoteWindow::ShowNote(bool restoring) {
  // A restored window keeps its stack, so going back still works in it.
  if (!restoring) ClearTopicStack(window_.state);
  ShowEntry(window_.state.NoteLine);
}

// With code page 0 the lines of every module are converted; with another one only note set 0 and
// topic module 1 are, and lexicons never.
bool NoteWindow::TranslatesLines() const {
  const ContentType type = window_.content_type();
  const int module = window_.state.NotePtr;
  if (services_.store.versions.record().code_page == 0) return true;
  return (type == ContentType::kNote && module == kUserNoteSet) ||
         (type == ContentType::kTopic && module == kUserResourceModule);
}

// Each failed insert deletes the line before the trailer and tries again. The loop ends when the
// notice fits or no line is left to delete.
void NoteWindow::MarkCut() {
  cut_ = true;
  ParagraphBuffer& buffer = window_.buffer;
  // The notice takes the place of as many of the last lines as it needs.
  while (!buffer.ParaInsert(buffer.last(), kCutNotice) && buffer.last() > 1)
    buffer.ParaDelete(buffer.last() - 1);
}

void NoteWindow::LoadLines() {
  Store& store = services_.store;
  WindowState& s = window_.state;
  ResourceStore& resources = store.resources;
  line_count_ = 0;
  cut_ = false;
  // An entry that does not open leaves the document without lines and line_count_ at 0.
  if (!resources.OpenEntry(s.NoteType, s.NotePtr, s.NoteNmbr)) return;
  const bool translate = TranslatesLines();
  const bool wrap = s.ChildWordWrap != 0;
  std::string line;
  for (int n = 1;; ++n) {
    const bool read =
        wrap ? resources.ReadNoteLine(n, line) : resources.ReadEntryLine(n, false, line);
    if (!read) break;
    // The document holds at most the header, 1,500 lines and the trailer.
    if (n > kShownNoteLines || window_.buffer.last() >= kMaxParagraphIndex) {
      MarkCut();
      break;
    }
    if (translate) line = store.versions.ConvertCase(line, kNoteLineTranslation);
    // A refused insert means the buffer takes no more; that line is not counted, and the notice is
    // added.
    if (!window_.buffer.ParaInsert(n, line)) {
      MarkCut();
      break;
    }
    ++line_count_;
  }
  // The loop is left by break in every case, so a cut entry is closed too.
  resources.CloseEntry();
}

void NoteWindow::ShowEntry(int paragraph) {
  Store& store = services_.store;
  WindowState& s = window_.state;
  store.ui.SetBusyCursor(true);
  if (window_.content_type() == ContentType::kTopic && s.NoteNmbr >= 1) {
    // One step forward from the number before: topic 7 is looked for from 6. A negative answer
    // keeps the number as it was.
    const int found = store.resources.NextResource(s.NoteType, s.NotePtr, s.NoteNmbr - 1, 1, 1);
    if (found >= 0) s.NoteNmbr = int16_t(found);
  }
  // Done before SelectVersion, so whatever version is selected while other windows follow, this
  // window's own is in force for the title and lines.
  if (window_.content_type() == ContentType::kNote)
    services_.registry.FollowFrom(window_, s.NoteNmbr);
  window_.buffer.Reset(false);
  services_.writer.SetRenderMode(rmNoteText);
  SelectVersion();
  // Built after the topic lookup above, which may have changed NoteNmbr.
  caption_ = Title();
  LoadLines();
  window_.buffer.raw_view = s.DebugFlg != 0;
  window_.view().SetWordWrap(true);
  window_.buffer.LoadIntoBox(window_.view(), &store.io, store.config.hd_path);
  SelectVersion();
  window_.view().SetCaption(caption_);
  // last() is the trailer's index. With last() at 11, paragraphs 1 to 10 are kept, while 0 and 11
  // become 1.
  const int p = paragraph >= 1 && paragraph < window_.buffer.last() ? paragraph : 1;
  PlaceCaretAt(window_.buffer.VisibleOffset(p));
  window_.view().StartShowTimer();
  store.ui.SetBusyCursor(false);
}

void NoteWindow::PlaceCaretAt(int offset) {
  // A negative offset is stored as 0; cast directly to 16 bits, -1 would become 65535.
  window_.buffer.caret = uint16_t(std::max(offset, 0));
  window_.view().PlaceCaret(offset, false);
}

// Sets the state first because ShowEntry reads it, then moves the caret from paragraph 1 to
// `caret`. The topic stack is not touched here; callers push or pop it themselves.
void NoteWindow::ShowHere(const std::string& language, int type, int module, int item, int caret) {
  WindowState& s = window_.state;
  s.NoteLang = text::Cut(language, kLanguageCapacity);
  s.NoteType = type;
  s.NotePtr = uint8_t(module);
  s.NoteNmbr = int16_t(item);
  ShowEntry();
  PlaceCaretAt(caret);
}

void NoteWindow::PushTopic() {
  // The caret is saved as a character offset, and NoteStep and GoBack hand the popped TopicLine to
  // ShowHere as an offset, not as a paragraph.
  versara::PushTopic(window_.state, window_.buffer.caret);
}

void NoteWindow::NoteStep(bool forward, Modifiers mods) {
  if (mods.shift || mods.ctrl || mods.alt) return;
  Store& store = services_.store;
  WindowState& s = window_.state;
  const bool topic = window_.content_type() == ContentType::kTopic;
  // Going back in a topic window tries the stack first; when that is empty, the search below looks
  // for the previous entry instead.
  if (!forward && topic) {
    const TopicEntry popped = PopTopic(s);
    if (!IsEmptyTopic(popped)) {
      ShowHere(popped.TopicLang, popped.TopicType, popped.TopicPtr, popped.TopicNmbr,
               popped.TopicLine);
      return;
    }
  }
  SelectVersion();
  const int found = store.resources.NextResource(s.NoteType, s.NotePtr, s.NoteNmbr,
                                                 forward ? 1 : -1, kNoteStepLimit);
  if (found < 0) return;
  // Pushed only once an entry is found, so a failed step leaves the stack alone, and before
  // ShowHere overwrites the state being saved.
  if (forward && topic) PushTopic();
  ShowHere(s.NoteLang, s.NoteType, s.NotePtr, found, 0);
}

void NoteWindow::GoBack() {
  WindowState& s = window_.state;
  // Without this check a topic window with an empty stack would step on to the previous entry.
  if (s.NoteStack <= 0) return;
  if (window_.content_type() == ContentType::kTopic) {
    NoteStep(false);
    return;
  }
  // NoteStep pops only for topics, so notes and lexicon entries are popped here.
  const TopicEntry popped = PopTopic(s);
  if (!IsEmptyTopic(popped))
    ShowHere(popped.TopicLang, popped.TopicType, popped.TopicPtr, popped.TopicNmbr,
             popped.TopicLine);
}

void NoteWindow::TakeEntry(const std::string& language, ContentType type, int module, int item) {
  // The push must come before NoteLine and the entry fields change, since it saves them from the
  // state.
  PushTopic();
  window_.state.NoteLine = 0;
  ShowHere(language, TypeNumber(type), module, item, 0);
}

void NoteWindow::Request(NoteRequest request) {
  if (open) open(request);
}

bool NoteWindow::FollowLink() {
  Store& store = services_.store;
  WindowState& s = window_.state;
  SelectVersion();
  // Lives until the method returns, so it also covers the entry shown or the request made below.
  SyncSuspension suspended(services_.settings);
  store.lists.current_verse_list.clear();
  const NoteLink link = ReadNoteLink(window_.buffer, s, ModuleName(), store);
  switch (link.outcome) {
    // Nothing to follow, yet the double click counts as handled, so the passage windows' handling
    // does not run.
    case NoteLink::Outcome::kEmpty:
      return true;
    case NoteLink::Outcome::kNoLink:
      return false;
    case NoteLink::Outcome::kBadChain:
      ShowNumberedMessage(store.messages, store.ui, kLinkUnreadable, link.text);
      return true;
    case NoteLink::Outcome::kVerseList: {
      store.lists.current_verse_list = link.verses;
      NoteRequest request;
      request.kind = NoteRequest::Kind::kVerseList;
      request.type = ContentType::kCrossReference;
      request.version = services_.settings.default_version();
      // Only a verse note has a verse to pass along; other entries send 0.
      request.item = window_.content_type() == ContentType::kNote ? s.NoteNmbr : 0;
      request.verses = link.verses;
      Request(request);
      break;
    }
    case NoteLink::Outcome::kTarget: {
      const RangeList& list = link.list;
      const ContentType type = ContentTypeOf(list.kind);
      int module = list.sub_index;
      NoteRequest request;
      request.language = list.language;
      request.type = type;
      request.item = list.number;
      if (type == ContentType::kImage) {
        request.kind = NoteRequest::Kind::kImage;
        request.module = module == kEmptyTopicModule ? 0 : module;
        Request(request);
      } else if (type == ContentType::kVersion) {
        request.kind = NoteRequest::Kind::kPassage;
        request.version = services_.settings.default_version();
        Request(request);
      } else {
        // A link that names no module stays in this window's module when the type is the same,
        // otherwise it takes module 0. From topic module 2, a topic link stays in 2 and a lexicon
        // link goes to 0.
        if (module == kEmptyTopicModule) module = type == window_.content_type() ? s.NotePtr : 0;
        // Topic links in a topic window always replace the entry shown; with kTileVsrStyle, notes
        // and lexicon entries do so too.
        const bool here =
            (type == ContentType::kTopic && window_.content_type() == ContentType::kTopic) ||
            services_.settings.TileMode == kTileVsrStyle;
        if (here) {
          TakeEntry(list.language, type, module, list.number);
        } else {
          request.module = module;
          Request(request);
        }
      }
      break;
    }
  }
  // Reached only after a verse list or a target; the returns above leave the focus where it was.
  window_.view().TakeFocus();
  return true;
}

void NoteWindow::FollowVerse(int v) {
  // ShowEntry reports the verse to the registry again, so returning when the verse is already
  // shown keeps windows from answering each other endlessly.
  if (window_.content_type() != ContentType::kNote || v == window_.state.NoteNmbr) return;
  window_.state.NoteNmbr = int16_t(v);
  ShowEntry();
}

void NoteWindow::RefreshWindow(int item) {
  // Saved first because ShowEntry puts the caret at paragraph 1.
  const int caret = window_.buffer.caret;
  window_.state.NoteNmbr = int16_t(item);
  ShowEntry();
  PlaceCaretAt(caret);
}

void NoteWindow::ToggleWordWrap() {
  window_.state.ChildWordWrap = window_.state.ChildWordWrap ? 0 : 1;
  // The entry has to be read again, since the flag decides which of the two line readers LoadLines
  // uses.
  RefreshWindow(window_.state.NoteNmbr);
}

bool NoteWindow::HandleKey(Key key, Modifiers mods) {
  if (window_.flags.creating || (key != Key::kLeft && key != Key::kRight)) return false;
  NoteStep(key == Key::kRight, mods);
  // The key counts as used even when NoteStep does nothing, as with Shift held or no further
  // entry.
  return true;
}

void NoteWindow::Click(int caret) {
  window_.buffer.caret = uint16_t(std::max(caret, 0));
  const ParagraphBuffer::CaretPlace place = window_.buffer.ParagraphAtCaret();
  window_.state.NoteLine = place.paragraph;
  window_.state.NoteChar = place.offset;
}

void NoteWindow::UserNote() {
  const ContentType type = window_.content_type();
  const int own = type == ContentType::kNote ? kUserNoteSet : kUserResourceModule;
  // Nothing is asked for when the window already shows the user's own module.
  if (window_.state.NotePtr == own) return;
  NoteRequest request;
  request.kind = NoteRequest::Kind::kNote;
  request.language = window_.state.NoteLang;
  request.type = type;
  request.module = own;
  request.item = window_.state.NoteNmbr;
  Request(request);
}

void NoteWindow::EditNote() {
  // Brings NoteLine and NoteChar up to the present caret, because the editor request takes its
  // place in the text from them.
  Click(window_.buffer.caret);
  const ContentType type = window_.content_type();
  const WindowState& s = window_.state;
  if (may_edit && !may_edit(type, s.NotePtr)) {
    Store& store = services_.store;
    const int box = type == ContentType::kNote    ? kNoteSetReadOnly
                    : type == ContentType::kTopic ? kTopicSetReadOnly
                                                  : kLexiconReadOnly;
    ShowNumberedMessage(store.messages, store.ui, box, "");
    return;
  }
  NoteRequest request;
  request.kind = NoteRequest::Kind::kEditor;
  request.type = type;
  request.module = s.NotePtr;
  request.item = s.NoteNmbr;
  Request(request);
}

void NoteWindow::Context() {
  NoteRequest request;
  request.kind = NoteRequest::Kind::kPassage;
  request.item = window_.state.NoteNmbr;
  // Passes the window's own version, where links to a passage use the default one.
  request.version = window_.state.VersionId;
  Request(request);
}

}  // namespace versara
