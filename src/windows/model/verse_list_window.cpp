/*
 * Shows a list of verses, from cross references or a search, one page at a time in a study window.
 * The window state keeps the list in one vector: the count, the entries from index 1, then for a
 * search the number of terms and the terms. first_ and last_ bound the entries now in the text
 * buffer and current_ is the chosen one; GoToEntry moves them by shifting or rebuilding the page.
 * Search entries are verified before they are shown, misses are removed, and SearchPtr marks the
 * first entry not yet verified.
 */
#include "windows/model/verse_list_window.h"

#include <algorithm>

#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "store/versions/code_page.h"
#include "store/versions/version_record.h"
#include "windows/document/screen_verse.h"
#include "windows/model/module_lists.h"
#include "windows/model/passage_ranges.h"

namespace versara {

namespace {

constexpr int kReferenceStyle = 1;  // the full reference before the text
constexpr int kProgressEvery = 10;

// The verse line of v with the hits of the current search marked, finished as a screen
// verse is: display codes, then the markup rows (the hit marks become the highlight colour).
int RenderHighlighted(Store& store, int v, std::string& out) {
  const int code_page = store.versions.record().code_page;
  if (CodePageOf(code_page) == CodePage::kGreek || CodePageOf(code_page) == CodePage::kHebrew) {
    const int result = store.search.RenderHits(v, kReferenceStyle, out);
    for (char& c : out)
      if (c == kParagraphMark) c = kParagraphSign;
    return result;
  }
  Replacements& rows = store.replacements;
  const uint16_t mask = rows.active_mask();
  // Replacement group 0 applies only while the hits are rendered. The old mask is put back before
  // the result is tested, so the early return cannot leave it changed.
  rows.SetReplacementGroup(0);
  const int result = store.search.RenderHits(v, kReferenceStyle, out);
  rows.SetReplacementGroup(mask);
  if (result != kVerseMatches) return result;
  LineToDisplayCodes(out, code_page, store.versions.state().tables);
  rows.ApplyMarkup(out, kVerseTextLimit, code_page);
  return result;
}

}  // namespace

PageSpan WantedPage(int c, int n) {
  PageSpan page{std::max(1, c - kPageBefore), std::min(n, c + kPageAfter)};
  // Near either end the span is stretched to a full page. As n exceeds kPageSize, a span moved to
  // the end starts at 2 or later, so the second test cannot undo the first.
  if (n > kPageSize) {
    if (page.hi == n) page.lo = n - kPageSize + 1;
    if (page.lo == 1) page.hi = kPageSize;
  }
  return page;
}

std::vector<int16_t> CrossReferenceWindowList(const VerseList& verses) {
  std::vector<int16_t> list{int16_t(verses.size())};
  list.insert(list.end(), verses.begin(), verses.end());
  return list;
}

std::vector<int16_t> SearchWindowList(const VerseList& verses, const SavedSearch& terms) {
  std::vector<int16_t> list = CrossReferenceWindowList(verses);
  // Verses 5 and 9 with the one term 7 become 2 5 9 1 7. Terms above 32767 turn negative here, and
  // terms() casts them back to uint16_t.
  list.push_back(int16_t(terms.size()));
  for (uint16_t t : terms) list.push_back(int16_t(t));
  return list;
}

VerseListWindow::VerseListWindow(StudyWindow& window, WindowServices& services)
    : window_(window), services_(services) {
  // The callback captures this object, so it must not be called after the object is gone.
  window_.follow_verse = [this](int v) { FollowVerse(v); };
}

int VerseListWindow::count() const {
  const auto& list = window_.state.verse_list;
  // The stored count is held to the entries really there: 9 5 6 counts as 2.
  return list.empty() ? 0 : std::clamp<int>(list[0], 0, int(list.size()) - 1);
}

SavedSearch VerseListWindow::terms() const {
  const auto& list = window_.state.verse_list;
  // The slot after the last entry holds the number of terms. In 2 5 9 1 7 that is index 3, and one
  // term, 7, follows; a list that ends at its entries has no terms.
  const size_t at = size_t(count()) + 1;
  if (at >= list.size()) return {};
  const size_t m = std::min<size_t>(uint16_t(list[at]), list.size() - at - 1);
  SavedSearch out;
  for (size_t k = 0; k < m; ++k) out.push_back(uint16_t(list[at + 1 + k]));
  return out;
}

bool VerseListWindow::SelectVersion(int version) {
  const WindowState& s = window_.state;
  return services_.store.versions.SetVOpt(version, s.FootNotesFlg, s.VariantsFlg, s.StrongsFlg) ==
         0;
}

int VerseListWindow::VersionOfEntry(int i) const {
  // The nearest switch entry at or before i decides, and without one the window's own version
  // holds.
  for (int k = std::min(i, count()); k >= 1; --k)
    if (entry(k) >= kVersionSwitchEntry) return entry(k) - kVersionSwitchEntry;
  return window_.state.VersionId;
}

void VerseListWindow::LoadTerms() {
  // Another search may have replaced the engine's terms since this list was made.
  const SavedSearch mine = terms();
  if (!mine.empty() && services_.store.search.SaveSearch() != mine)
    services_.store.search.SRCHLOAD(mine);
}

// Takes out entry i, which must lie within 1 to count(), and moves the stored positions behind it
// back by one. If i is SearchPtr itself, the pointer stays and now names the entry that moved up.
void VerseListWindow::RemoveEntry(int i) {
  auto& list = window_.state.verse_list;
  list.erase(list.begin() + i);
  list[0] = int16_t(list[0] - 1);
  WindowState& s = window_.state;
  if (i < s.SearchPtr) --s.SearchPtr;
  if (i < first_) --first_;
  if (i <= last_) --last_;
  if (i < current_ || current_ > count()) current_ = std::max(1, current_ - 1);
  emptied_ = count() == 0;
}

int VerseListWindow::Verify(int i, const char* caption) {
  Store& store = services_.store;
  const int result = store.search.VerifyVerse(entry(i));
  // A verse that cannot be decoded is reported here, and the callers then remove it like one that
  // does not match.
  if (result == kVerseError)
    store.ui.ShowMessageBox("The verse " + std::to_string(entry(i)) + " could not be decoded.",
                            box::kOk | box::kIconError, caption);
  return result;
}

// Inserts entry i as paragraph p. False has two meanings: a search entry was removed, which lowers
// count(), or nothing was inserted and the entry stays. ShowSearchResults tells them apart by the
// count.
bool VerseListWindow::RenderEntry(int p, int i) {
  Store& store = services_.store;
  const int v = entry(i);
  std::string line;
  if (!search()) {
    if (v >= kVersionSwitchEntry) {
      // A version switch: the entries after it are shown in that version.
      line = "--- " + ShortName(v - kVersionSwitchEntry) + " ---";
      return window_.buffer.ParaInsert(p, line);
    }
    SelectVersion(VersionOfEntry(i));
    const int result = services_.writer.RenderScreenVerse(store.renderer, v, line, kReferenceStyle);
    SelectVersion();
    if (result == kVerseTextCut)
      store.ui.ShowMessageBox(
          "The text of " + store.refs.VerseToRef(v, 1) + " could not be shown in full.",
          box::kOk | box::kIconError, kCrossReferenceDisplay);
    if (result != kVerseTextOk) return false;
    return window_.buffer.ParaInsert(p, line);
  }
  WindowState& s = window_.state;
  LoadTerms();
  int result = kVerseMatches;
  if (!verified() && i >= s.SearchPtr) result = Verify(i, kSearchDisplay);
  if (result == kVerseMatches) {
    result = RenderHighlighted(store, v, line);
    // Text that cannot be highlighted is not a miss, so it is rendered without marks.
    if (result == kCannotHighlight)
      result = services_.writer.RenderScreenVerse(store.renderer, v, line, kReferenceStyle);
  }
  if (result != kVerseMatches) {
    RemoveEntry(i);
    return false;
  }
  // A full document ends the page; the entry stays.
  if (!window_.buffer.ParaInsert(p, line)) return false;
  if (s.SearchPtr <= i) s.SearchPtr = i + 1;
  return true;
}

void VerseListWindow::Load() {
  Store& store = services_.store;
  window_.buffer.raw_view = window_.state.DebugFlg != 0;
  window_.buffer.LoadIntoBox(window_.view(), &store.io, store.config.hd_path);
}

void VerseListWindow::Rebuild(int lo, int hi) {
  window_.buffer.Reset(true);
  first_ = lo;
  // An empty page is first_ with last_ one below it. last_ grows only after a paragraph went in,
  // so the range stays true if rendering stops early.
  last_ = lo - 1;
  for (int i = lo; i <= hi && i <= count(); ++i) {
    if (!RenderEntry(i - lo + 1, i)) break;
    last_ = i;
  }
  Load();
}

void VerseListWindow::UpdateBar() {
  bar_.minimum = 1;
  bar_.maximum = std::max(1, count());
  bar_.position = current_;
  bar_.large_change = 5;
  bar_.enabled = true;
  bar_.visible = true;
  // ScrollBarChanged ignores this position, so a bar event that only repeats it does not move the
  // page again.
  window_.flags.last_scroll_position = current_;
  window_.view().SetScrollBar(bar_);
}

void VerseListWindow::PlaceOn(int c) {
  current_ = c;
  // With first_ at 21, entry 24 is paragraph 4.
  const int p = std::clamp(c - first_ + 1, 1, std::max(1, last_ - first_ + 1));
  const int offset = window_.buffer.VisibleOffset(p);
  window_.buffer.caret = uint16_t(offset);
  const bool creating = window_.flags.creating;
  if (!creating) window_.view().TakeFocus();
  window_.view().PlaceCaret(offset, !creating);
}

void VerseListWindow::GoToEntry(int c) {
  const int n = count();
  if (n == 0) return;
  c = std::clamp(c, 1, n);
  SelectVersion();
  services_.writer.InstallMarkupTable();
  services_.writer.SetRenderMode(rmScreen);
  window_.view().SetWordWrap(window_.state.ChildWordWrap != 0);
  PageSpan want = WantedPage(c, n);
  // Entries of the page that are not verified yet are verified (and eliminated) first, so
  // that the entries before SearchPtr are always the verified ones.
  if (search() && !verified() && window_.state.SearchPtr <= want.hi) {
    VerifyUpTo(want.hi);
    if (count() == 0) return;
    c = std::min(c, count());
    want = WantedPage(c, count());
  }
  const int total = count();
  bool placed = false;
  // The shown page is reused if it is not empty and overlaps the surroundings of c; otherwise it
  // is rebuilt below.
  if (last_ >= first_ && last_ >= c - kPageBefore && c + kPageAfter >= first_) {
    placed = true;
    if (want.lo > first_ && last_ < c + kPageBefore) {
      const int d = want.lo - first_;
      if (last_ != total && !(d < kPageBefore && last_ + kPageBefore < total)) {
        // Enough entries to reach want.hi once d paragraphs have gone from the top: going from
        // 1-20 to 6-25, d is 5 and grow is 19 - 19 + 5 = 5, which adds 21 to 25.
        const int grow = (want.hi - want.lo) - (last_ - first_) + d;
        for (int k = 0; k < d; ++k) window_.buffer.ParaDelete(1);
        first_ += d;
        const int from = last_ + 1;
        for (int i = from; i < from + grow && i <= count(); ++i) {
          if (!RenderEntry(last_ - first_ + 2, i)) break;
          last_ = i;
        }
        Load();
      }
    } else if (last_ > want.hi && c - kPageBefore < first_ && first_ > 1) {
      int d = last_ - want.hi;
      if (d >= kPageBefore || first_ + kPageBefore >= c) {
        d = std::min(kPageBefore, first_ - 1);
        for (int k = 0; k < d; ++k) window_.buffer.ParaDelete(last_ - first_ + 1 - k);
        // Each earlier entry goes in at paragraph 1, nearest first, so the page ends up in
        // ascending order.
        for (int k = 1; k <= d; ++k) RenderEntry(1, first_ - k);
        first_ -= d;
        last_ -= d;
        Load();
      }
    }
  }
  if (!placed || c < first_ || c > last_) Rebuild(want.lo, want.hi);
  c = std::clamp(c, first_, std::max(first_, last_));
  PlaceOn(std::min(c, count()));
  UpdateBar();
}

void VerseListWindow::VerifyUpTo(int t) {
  WindowState& s = window_.state;
  Store& store = services_.store;
  SelectVersion();
  LoadTerms();
  if (!store.search.NeedsVerification()) {
    // A search that needs no verification counts as verified to the end.
    s.SearchPtr = count() + 1;
    return;
  }
  int done = 0;
  // After a removal the next entry stands at the same index, so SearchPtr advances only on a
  // match. t counts entries that remain, and more verses than that may be tested.
  while (s.SearchPtr <= count() && s.SearchPtr <= t) {
    if (Verify(s.SearchPtr, kSearchElimination) != kVerseMatches)
      RemoveEntry(s.SearchPtr);
    else
      ++s.SearchPtr;
    if (++done % kProgressEvery == 0 && s.SearchPtr <= count()) ListCaption(s.SearchPtr);
  }
}

// Does a portion of the verification and returns true while more is left, so a caller can repeat
// it.
bool VerseListWindow::VerifyStep(int budget) {
  if (!search() || verified()) return false;
  VerifyUpTo(window_.state.SearchPtr + budget - 1);
  if (count() == 0) {
    emptied_ = true;
    return false;
  }
  UpdateBar();
  if (verified()) CopyBackResult();
  ListCaption(current_);
  return !verified();
}

void VerseListWindow::CopyBackResult() {
  // Search results elsewhere (the search dialog, the verse-list commands) see the
  // eliminated list.
  const auto& list = window_.state.verse_list;
  // Leaves out the count in front and the terms behind: 2 5 9 1 7 gives 5 9.
  services_.store.lists.current_verse_list.assign(list.begin() + 1, list.begin() + 1 + count());
}

bool VerseListWindow::ShowCrossReferences() {
  WindowState& s = window_.state;
  // Switch entries at the head give the window its version and are dropped, so the list starts
  // with a verse. Later ones stay and show as divider lines.
  while (count() > 0 && entry(1) >= kVersionSwitchEntry) {
    s.VersionId = entry(1) - kVersionSwitchEntry;
    s.NotePtr = uint8_t(s.VersionId);
    auto& list = s.verse_list;
    list.erase(list.begin() + 1);
    list[0] = int16_t(list[0] - 1);
  }
  if (count() == 0) return false;
  int c = 1;
  for (int i = 1; i <= count(); ++i)
    if (entry(i) == s.XrefVerseNo) {
      c = i;
      break;
    }
  SelectVersion();
  services_.writer.InstallMarkupTable();
  services_.writer.SetRenderMode(rmScreen);
  window_.view().SetWordWrap(s.ChildWordWrap != 0);
  Rebuild(c, std::min(count(), c + kPageSize - 1));
  current_ = c;
  PlaceOn(c);
  UpdateBar();
  s.NoteNmbr = s.XrefVerseNo;
  ListCaption(c);
  // These flags fall last: while they are set, PlaceOn does not take the focus and scroll bar
  // events are ignored.
  window_.flags.creating = false;
  window_.flags.initialising = false;
  return true;
}

bool VerseListWindow::ShowSearchResults() {
  WindowState& s = window_.state;
  if (count() == 0) return false;
  s.SearchPtr = 1;
  SelectVersion();
  LoadTerms();
  if (!services_.store.search.NeedsVerification()) s.SearchPtr = count() + 1;
  services_.writer.InstallMarkupTable();
  services_.writer.SetRenderMode(rmScreen);
  window_.view().SetWordWrap(s.ChildWordWrap != 0);
  // The first page verifies its own entries as it renders them.
  window_.buffer.Reset(true);
  first_ = 1;
  last_ = 0;
  for (int i = 1; i <= count() && last_ < kPageSize; ++i) {
    // An entry that does not match is removed and the next one takes its place.
    int before = count();
    // A failure that lowered the count removed the entry, so index i is tried again with the one
    // that moved up; a failure with the count unchanged ends the page.
    bool rendered = false;
    while (i <= count() && !(rendered = RenderEntry(i, i)) && count() < before) before = count();
    if (!rendered) break;
    last_ = i;
  }
  Load();
  if (count() == 0) {
    ShowNumberedMessage(services_.store.messages, services_.store.ui, message_number::kNothingFound,
                        "");
    emptied_ = true;
    return false;
  }
  current_ = 1;
  PlaceOn(1);
  UpdateBar();
  if (verified()) CopyBackResult();
  s.NoteNmbr = int16_t(entry(1));
  ListCaption(1);
  window_.flags.creating = false;
  window_.flags.initialising = false;
  return true;
}

std::string VerseListWindow::ShortName(int version) const {
  std::string name = services_.settings.modules.ShortName(ContentType::kVersion, version);
  const auto& names = services_.store.config.version_names;
  if (name.empty() && version >= 0 && version < int(names.size()))
    name = text::Cut(names[size_t(version)].name, kShortNameCapacity);
  return name;
}

void VerseListWindow::ListCaption(int i) {
  Store& store = services_.store;
  const WindowState& s = window_.state;
  const int n = count();
  if (n == 0) return;
  i = std::clamp(i, 1, n);
  const int v = entry(i);
  const int version = search() ? s.VersionId : VersionOfEntry(i);
  SelectVersion(version);
  const std::string ref = v < kVersionSwitchEntry ? store.refs.VerseToRef(v, 0) : "";
  std::string caption;
  if (search()) {
    if (store.versions.record().code_page == 0) caption = "<" + s.SearchText + "> ";
    // The bracket opened here is closed further down, where the position is added, as in (Ge 1:1
    // XX) (1/4).
    caption += "(" + (ref.empty() ? ShortName(version) : ref + " " + ShortName(version));
  } else {
    const std::string from = s.XrefVerseNo > 0 ? store.refs.VerseToRef(s.XrefVerseNo, 0) : "";
    caption = from.empty() ? ref + " CR (" + ShortName(version)
                           : from + "<-" + ref + " (" + ShortName(version);
  }
  caption += ") (" + std::to_string(i) + "/" + std::to_string(n) + ")" +
             FlagsSuffix(s.StrongsFlg, s.FootNotesFlg, s.VariantsFlg);
  if (services_.settings.developer_diagnostics)
    caption += " [" + std::to_string(first_) + "," + std::to_string(last_) + "]";
  const CodePage code_page = CodePageOf(store.versions.record().code_page);
  const bool script = code_page == CodePage::kGreek || code_page == CodePage::kHebrew;
  if (!script) caption = store.versions.ConvertCase(caption, 0);
  caption_ = text::Cut(caption, search() ? kSearchCaptionCapacity : kCrossReferenceCaptionCapacity);
  SelectVersion();
  window_.view().SetCaption(caption_);
}

void VerseListWindow::RefreshWindow() {
  const int c = current_;
  // This makes last_ less than first_, which GoToEntry reads as no page, so the paragraphs are
  // rendered anew with the changed settings.
  first_ = kPageSize;
  last_ = -kPageSize;
  GoToEntry(c);
  ListCaption(current_);
}

void VerseListWindow::FollowVerse(int v) {
  for (int i = 1; i <= count(); ++i)
    if (entry(i) == v) {
      if (i != current_) {
        GoToEntry(i);
        ListCaption(i);
      }
      return;
    }
}

void VerseListWindow::ScrollBarChanged(int position) {
  WindowFlags& flags = window_.flags;
  if (flags.initialising || flags.thumb_tracking || position == flags.last_scroll_position) return;
  flags.last_scroll_position = position;
  GoToEntry(std::min(position, count()));
  window_.state.NoteNmbr = int16_t(count() > 0 ? entry(current_) : 0);
  ListCaption(current_);
}

void VerseListWindow::ThumbTrack(int position) {
  // While the thumb is dragged only the caption follows; the page moves on release.
  window_.flags.thumb_tracking = true;
  ListCaption(position);
}

void VerseListWindow::ThumbRelease(int position) {
  // The flag has to fall first, or ScrollBarChanged would return at once.
  window_.flags.thumb_tracking = false;
  ScrollBarChanged(position);
}

bool VerseListWindow::HandleKey(Key key, Modifiers mods) {
  int step = 0;
  switch (key) {
    case Key::kUp:
    case Key::kLeft:
      step = -1;
      break;
    case Key::kDown:
    case Key::kRight:
      step = 1;
      break;
    case Key::kPageUp:
      step = -5;
      break;
    case Key::kPageDown:
      step = 5;
      break;
    default:
      return false;
  }
  // With a modifier these keys are consumed without moving.
  if (mods.ctrl || mods.alt || mods.shift || window_.flags.creating) return true;
  // Page up from entry 3 gives 3 - 5 = -2, held at 1.
  const int target = std::clamp(current_ + step, 1, std::max(1, count()));
  ScrollBarChanged(target);
  return true;
}

int VerseListWindow::EntryUnderCaret() const {
  // The reverse of PlaceOn: paragraph 4 on a page starting at 21 is entry 24.
  return std::clamp(first_ + window_.buffer.ParagraphAtCaret().paragraph - 1, 1,
                    std::max(1, count()));
}

int VerseListWindow::VerseUnderCaret() const {
  return count() > 0 ? entry(EntryUnderCaret()) : 0;
}

void VerseListWindow::Click(int caret) {
  window_.buffer.caret = uint16_t(std::max(caret, 0));
  // A click changes the caption but leaves current_ alone.
  ListCaption(EntryUnderCaret());
}

// Flips a display flag of this window and makes its new value the default in the settings too. For
// a version without the feature it changes nothing and returns false.
bool VerseListWindow::ToggleFlag(uint8_t& flag, bool& default_flag, bool has_feature) {
  if (!has_feature) return false;
  flag = flag ? 0 : 1;
  default_flag = flag != 0;
  RefreshWindow();
  return true;
}

bool VerseListWindow::ToggleStrongs() {
  SelectVersion();
  return ToggleFlag(window_.state.StrongsFlg, services_.settings.default_strongs,
                    services_.store.versions.record().HasStrongs());
}

bool VerseListWindow::ToggleFootnotes() {
  SelectVersion();
  return ToggleFlag(window_.state.FootNotesFlg, services_.settings.default_footnotes,
                    (services_.store.versions.record().flags & version_flag::kFootnotes) != 0);
}

bool VerseListWindow::ToggleVariants() {
  SelectVersion();
  return ToggleFlag(window_.state.VariantsFlg, services_.settings.default_variants,
                    (services_.store.versions.record().flags & version_flag::kVariants) != 0);
}

void VerseListWindow::ToggleWordWrap() {
  window_.state.ChildWordWrap = window_.state.ChildWordWrap ? 0 : 1;
  // GoToEntry hands the new wrap setting to the view during the refresh.
  RefreshWindow();
}

}  // namespace versara
