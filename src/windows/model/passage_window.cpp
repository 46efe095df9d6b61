/*
 * Keeps a run of consecutive verses in the window's buffer, verse by verse in paragraphs 1 and up,
 * and maps between verse, paragraph and scroll position. Keys, scroll bar and synchronised windows
 * lead to a verse that is either positioned on directly or first loaded by GoToVerseLoad, which
 * adds a neighbouring range or rebuilds the document. The selected version, the markup table and
 * the render mode are shared with other windows, so methods select their own version again before
 * they use verse numbers or the version record.
 */
#include "windows/model/passage_window.h"

#include <algorithm>

#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "store/versions/code_page.h"
#include "store/versions/version_record.h"
#include "windows/document/screen_verse.h"

namespace versara {

PassageWindow::PassageWindow(StudyWindow& window, WindowServices& services)
    : window_(window), services_(services) {
  // The callback holds a pointer to this object, so it may be called only while the object lives.
  window_.follow_verse = [this](int v) { FollowVerse(v); };
}

bool PassageWindow::SelectVersion() {
  const WindowState& s = window_.state;
  return services_.store.versions.SetVOpt(s.VersionId, s.FootNotesFlg, s.VariantsFlg,
                                          s.StrongsFlg) == 0;
}

int PassageWindow::LastVerse() {
  return services_.store.refs.NumberOfVerses();
}

std::string PassageWindow::ShortName() const {
  const int id = window_.state.VersionId;
  std::string name = services_.settings.modules.ShortName(ContentType::kVersion, id);
  const auto& names = services_.store.config.version_names;
  // The module list comes first; the configured version name, cut to the short name's capacity, is
  // used only when that list has none.
  if (name.empty() && id >= 0 && id < int(names.size()))
    name = text::Cut(names[size_t(id)].name, kShortNameCapacity);
  return name;
}

void PassageWindow::Start() {
  WindowState& s = window_.state;
  if (SelectVersion()) {
    const VersionRecord& record = services_.store.versions.record();
    if (!record.HasStrongs()) s.StrongsFlg = 0;
    if ((record.flags & version_flag::kFootnotes) == 0) s.FootNotesFlg = 0;
    if ((record.flags & version_flag::kVariants) == 0) s.VariantsFlg = 0;
    // Selected a second time so that the cleared flags take effect before anything is rendered.
    SelectVersion();
  }
  services_.writer.InstallMarkupTable();
  ShowPassage();
  // The flags end only after the first display: until then PositionOnVerse does not take the focus
  // and ScrollBarChanged ignores what the bar reports.
  window_.flags.creating = false;
  window_.flags.initialising = false;
}

void PassageWindow::ShowPassage() {
  // With both ranges unused, GoToVerseLoad can only take its rebuilding branch, so a refresh never
  // reuses paragraphs rendered with older settings.
  range1_ = range2_ = VerseRange{};
  UpdateLoadedCount();
  SelectVersion();
  block_mode_ = IsBlockMode(ShortName(), services_.store.versions.record().code_page);
  GoToVerseLoad(window_.state.NoteNmbr);
  bar_.large_change = 5;
  bar_.enabled = true;
  bar_.visible = true;
  window_.view().SetScrollBar(bar_);
}

void PassageWindow::RefreshWindow(int item) {
  window_.state.NoteNmbr = int16_t(item);
  ShowPassage();
}

void PassageWindow::UpdateLoadedCount() {
  // One more than the number of loaded verses, which also makes it the bar's maximum. The 36
  // verses of John 3 give 37: positions 1 to 36 are verses, 0 and 37 are the edges that load a
  // neighbour.
  loaded_count_ = 1 + range1_.size() + range2_.size();
}

// Slot 1 inserts in front of what is loaded and moves the old range 1 to slot 2, so the caller
// must have emptied slot 2 first. Slot 2 appends after range 1. If the version cannot be selected,
// nothing is inserted, but the bar is still brought up to date.
void PassageWindow::RenderRange(int slot, int f, int l) {
  Store& store = services_.store;
  RtfWriter& writer = services_.writer;
  store.ui.SetBusyCursor(true);
  if (SelectVersion()) {
    window_.view().SetWordWrap(PassageWordWrap(store.versions.record()));
    // The markup rows and the mode are shared by every window and print job.
    writer.InstallMarkupTable();
    writer.SetRenderMode(rmScreen);
    // Paragraph 0 is the document's header. Behind the 31 verses of Genesis 1, slot 2 therefore
    // starts at paragraph 32.
    const int index = 1 + (slot == 2 ? range1_.size() : 0);
    int inserted = 0;
    std::string line;
    for (int v = f; v <= l; ++v) {
      const int result = writer.RenderScreenVerse(store.renderer, v, line, kScreenVerseStyle);
      if (result == kVerseTextCut) {
        store.ui.ShowMessageBox(
            "The text of " + store.refs.VerseToRef(v, 1) + " could not be shown in full.",
            box::kOk | box::kIconError, kTextDisplayCaption);
        break;
      }
      if (result != kVerseTextOk) {
        // Only a failure on the first verse is reported. A later one ends the range quietly, as
        // when the last 15-verse block reaches past the end of the version.
        if (v == f)
          ShowNumberedMessage(store.messages, store.ui, message_number::kFirstVerseMissing, "");
        break;
      }
      // A refused paragraph ends the loop, because the next verse would leave a gap and paragraph
      // numbers would no longer match verse numbers.
      if (!window_.buffer.ParaInsert(index + (v - f), line)) break;
      ++inserted;
    }
    // Only the verses that have a paragraph are recorded.
    if (inserted > 0) {
      if (slot == 1) {
        range2_ = range1_;
        range1_ = {f, f + inserted - 1};
      } else {
        range2_ = {f, f + inserted - 1};
      }
    }
  }
  UpdateLoadedCount();
  bar_.minimum = 0;
  // Provisional: PositionOnVerse sets the real position once the load is done.
  bar_.position = 1;
  bar_.maximum = loaded_count_;
  window_.view().SetScrollBar(bar_);
  store.ui.SetBusyCursor(false);
}

void PassageWindow::DropRange(int slot) {
  const VerseRange range = slot == 1 ? range1_ : range2_;
  if (!range.used()) return;
  const int base = 1 + (slot == 2 ? range1_.size() : 0);
  // Deleting from the last verse back keeps the numbers of the paragraphs still to be deleted
  // unchanged.
  for (int v = range.last; v >= range.first; --v)
    window_.buffer.ParaDelete(base + (v - range.first));
  // The second range is now at the front of the document, so it becomes range 1.
  if (slot == 1) range1_ = range2_;
  range2_ = VerseRange{};
  UpdateLoadedCount();
}

void PassageWindow::LoadIntoBox() {
  Store& store = services_.store;
  window_.buffer.raw_view = window_.state.DebugFlg != 0;
  window_.buffer.LoadIntoBox(window_.view(), &store.io, store.config.hd_path);
}

// At most two adjacent ranges stay loaded, and the far one is dropped before a new neighbour is
// rendered. With Genesis 1 and 2 loaded (1 to 31, 32 to 56), verse 57 needs 57 to 80: Genesis 1
// goes, Genesis 2 becomes range 1 and Genesis 3 is appended as range 2. A range that touches
// neither end replaces the whole document.
void PassageWindow::GoToVerseLoad(int v) {
  SelectVersion();
  const VerseRange r = RangeOfVerse(services_.store.refs, v, block_mode_);
  if (range1_.used() && r.last == range1_.first - 1) {
    DropRange(2);
    RenderRange(1, r.first, r.last);
    LoadIntoBox();
  } else if (range2_.used() && r.first == range2_.last + 1) {
    DropRange(1);
    RenderRange(2, r.first, r.last);
    LoadIntoBox();
  } else if (range1_.used() && !range2_.used() && r.first == range1_.last + 1) {
    RenderRange(2, r.first, r.last);
    LoadIntoBox();
  } else {
    range1_ = range2_ = VerseRange{};
    window_.buffer.Reset(true);
    RenderRange(1, r.first, r.last);
    LoadIntoBox();
    window_.view().StartShowTimer();
  }
  v = ShownVerse(v);
  PassageCaption(v);
  PositionOnVerse(v);
}

// The upper bound is the last loaded verse: for John 3 the count is 37, and the first verse plus
// 35 is verse 36. With nothing loaded, v comes back unchanged.
int PassageWindow::ShownVerse(int v) const {
  if (!range1_.used()) return v;
  // A verse without a paragraph (the document filled up, or the version lacks it) is shown
  // at the nearest loaded one.
  return std::clamp(v, range1_.first, range1_.first + loaded_count_ - 2);
}

void PassageWindow::GoToVerse(int v) {
  services_.registry.FollowFrom(window_, v);
  // The maximum is one past the last loaded verse's position, so reaching it means v is not
  // loaded. In John 3, verse 36 gives 36 and stays below 37, while John 4:1 gives 37 and loads.
  if (!range1_.used() || v < range1_.first || v - range1_.first + 1 >= bar_.maximum) {
    GoToVerseLoad(v);
    return;
  }
  PassageCaption(v);
  PositionOnVerse(v);
}

void PassageWindow::PositionOnVerse(int v) {
  v = ShownVerse(v);
  window_.state.NoteNmbr = int16_t(v);
  // With nothing loaded, the verse is still remembered in NoteNmbr, but there is no paragraph to
  // place the caret in.
  if (!range1_.used()) return;
  const int p = v - range1_.first + 1;
  if (bar_.position != p) {
    bar_.position = p;
    window_.view().SetScrollBar(bar_);
  }
  // ScrollBarChanged ignores a report of this same position, so the move is not handled twice.
  window_.flags.last_scroll_position = p;
  const int offset = window_.buffer.VisibleOffset(p);
  window_.buffer.caret = uint16_t(offset);
  const bool creating = window_.flags.creating;
  if (!creating) window_.view().TakeFocus();
  window_.view().PlaceCaret(offset, !creating);
}

void PassageWindow::PassageCaption(int v) {
  Store& store = services_.store;
  // Another window may have selected its own version since (synchronised scrolling).
  SelectVersion();
  const WindowState& s = window_.state;
  std::string caption = "<" + store.refs.VerseToRef(v, 0) + "> (" + ShortName() + ")" +
                        FlagsSuffix(s.StrongsFlg, s.FootNotesFlg, s.VariantsFlg);
  // After stepping from Genesis 1:31 to 2:1 this reads [1/56=31+25]: 56 verses in two ranges. The
  // position is still 1 because the caption is set before PositionOnVerse runs.
  if (services_.settings.developer_diagnostics)
    caption += " [" + std::to_string(bar_.position) + "/" + std::to_string(loaded_count_ - 1) +
               "=" + std::to_string(range1_.size()) + "+" + std::to_string(range2_.size()) + "]";
  // The Greek and Hebrew tables would turn the brackets and Latin letters of the caption into
  // letters of their scripts; the caption is shown in the caption font, not the version's.
  const CodePage code_page = CodePageOf(store.versions.record().code_page);
  const bool script = code_page == CodePage::kGreek || code_page == CodePage::kHebrew;
  caption_ =
      text::Cut(script ? caption : store.versions.ConvertCase(caption, 0), kPassageCaptionCapacity);
  window_.view().SetCaption(caption_);
}

int PassageWindow::VerseUnderCaret() const {
  return range1_.first + window_.buffer.ParagraphAtCaret().paragraph - 1;
}

void PassageWindow::FollowVerse(int v) {
  // A window already on v keeps its caret and its loaded ranges.
  if (v != window_.state.NoteNmbr) GoToVerse(v);
}

void PassageWindow::ScrollBarChanged(int position) {
  WindowFlags& flags = window_.flags;
  if (flags.initialising || flags.thumb_tracking || position == flags.last_scroll_position ||
      !range1_.used())
    return;
  flags.last_scroll_position = position;
  bar_.position = position;
  // Position 1 is the first loaded verse. With Genesis 2 loaded from verse 32, position 0 gives
  // 31, which lies outside the range and loads Genesis 1.
  int v = position + range1_.first - 1;
  const bool at_start = position <= bar_.minimum;
  const bool at_end = position >= bar_.maximum;
  // Before the first verse and after the last one there is nothing to load.
  if (at_start && v < 1) v = 1;
  if (at_end && v > LastVerse()) v = LastVerse();
  services_.registry.FollowFrom(window_, v);
  if ((at_start || at_end) && !range1_.Contains(v) && !range2_.Contains(v)) {
    GoToVerseLoad(v);
    return;
  }
  PassageCaption(v);
  PositionOnVerse(v);
}

void PassageWindow::ThumbTrack(int position) {
  window_.flags.thumb_tracking = true;
  PassageCaption(position + range1_.first - 1);
}

void PassageWindow::ThumbRelease(int position) {
  // Cleared first, since ScrollBarChanged returns at once while the flag is set.
  window_.flags.thumb_tracking = false;
  ScrollBarChanged(position);
}

void PassageWindow::StepScroll(int delta) {
  // A step past the end stops at the edge: from John 3:34, 34 + 5 is limited to 37, so Page Down
  // shows John 4:1 and not a verse further on.
  const int target = std::clamp(bar_.position + delta, bar_.minimum, bar_.maximum);
  if (target == bar_.position) return;
  bar_.position = target;
  window_.view().SetScrollBar(bar_);
  ScrollBarChanged(target);
}

bool PassageWindow::HandleKey(Key key, Modifiers mods) {
  // End and Ctrl+Home are the window's too: left to the text control they would move its
  // caret and view without the window (End shows the empty trailer of the document).
  const bool navigation = key == Key::kUp || key == Key::kDown || key == Key::kLeft ||
                          key == Key::kRight || key == Key::kPageUp || key == Key::kPageDown ||
                          key == Key::kEnd || (key == Key::kHome && mods.ctrl);
  if (!navigation || window_.flags.creating) return false;
  // The key is taken but does nothing, so the text control does not act on it either.
  if (mods.shift) return true;
  References& refs = services_.store.refs;
  // The targets below are verse numbers of this window's version, and another window may have
  // selected its own.
  SelectVersion();
  const int v = window_.state.NoteNmbr;
  int target = 0;
  if (key == Key::kEnd) {
    target = LastVerse();
  } else if (key == Key::kHome) {
    target = 1;
  } else if (key == Key::kPageUp && mods.ctrl) {
    target = ChapterStartBack(refs, v);
  } else if (key == Key::kPageDown && mods.ctrl) {
    target = NextChapterStart(refs, v);
  } else if (key == Key::kPageUp && mods.alt) {
    target = PreviousBookStart(refs, v);
  } else if (key == Key::kPageDown && mods.alt) {
    target = BookAfterNextVerseStart(refs, v);
  } else {
    const int step = key == Key::kPageUp                    ? -bar_.large_change
                     : key == Key::kPageDown                ? bar_.large_change
                     : key == Key::kUp || key == Key::kLeft ? -bar_.small_change
                                                            : bar_.small_change;
    StepScroll(step);
    return true;
  }
  // A target of 0 means there is nowhere to go; the key still counts as handled.
  if (target > 0) GoToVerse(target);
  return true;
}

void PassageWindow::Click(int caret) {
  // NoteNmbr and the bar's position stay as they are, so the next key moves on from the verse
  // shown before the click.
  window_.buffer.caret = uint16_t(std::max(caret, 0));
  PassageCaption(VerseUnderCaret());
}

bool PassageWindow::ToggleFlag(uint8_t& flag, bool& default_flag, bool has_feature) {
  if (!has_feature) return false;
  SyncSuspension suspended(services_.settings);
  flag = flag ? 0 : 1;
  default_flag = flag != 0;
  window_.view().TakeFocus();
  // The new rendering changes the length of the text, so the caret is remembered by paragraph and
  // its offset is computed again after the reload.
  const int paragraph = window_.buffer.ParagraphAtCaret().paragraph;
  ShowPassage();
  // The header, the trailer and paragraphs that no longer exist are left out; the caret then stays
  // where ShowPassage put it.
  if (paragraph >= 1 && paragraph < window_.buffer.last()) {
    const int offset = window_.buffer.VisibleOffset(paragraph);
    window_.buffer.caret = uint16_t(offset);
    window_.view().PlaceCaret(offset, false);
  }
  return true;
}

bool PassageWindow::ToggleStrongs() {
  // Selected first because the version record read below is that of the selected version.
  SelectVersion();
  return ToggleFlag(window_.state.StrongsFlg, services_.settings.default_strongs,
                    services_.store.versions.record().HasStrongs());
}

bool PassageWindow::ToggleFootnotes() {
  SelectVersion();
  return ToggleFlag(window_.state.FootNotesFlg, services_.settings.default_footnotes,
                    (services_.store.versions.record().flags & version_flag::kFootnotes) != 0);
}

bool PassageWindow::ToggleVariants() {
  SelectVersion();
  return ToggleFlag(window_.state.VariantsFlg, services_.settings.default_variants,
                    (services_.store.versions.record().flags & version_flag::kVariants) != 0);
}

void PassageWindow::ToggleWordWrap() {
  window_.state.ChildWordWrap = window_.state.ChildWordWrap ? 0 : 1;
  ShowPassage();
}

}  // namespace versara
