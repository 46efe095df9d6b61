// The model of the windows that show a list of verses: cross-reference windows (kind 6) and
// search-result windows (kind 7). The window's verse list is entry 0 = count n, entries
// 1..n verses; in a search window the saved term chain of its search follows (a count m,
// then m words), and moves down with the list when entries are removed. Only a sliding page
// of about 30 entries is rendered; search results are verified verse by verse, ahead of
// the page, and entries that do not match are removed.
#pragma once

#include <string>
#include <vector>

#include "store/search/term_table.h"
#include "windows/model/study_window.h"
#include "windows/model/window_keys.h"
#include "windows/model/window_services.h"

namespace versara {

inline constexpr int kVersionSwitchEntry = 31103;  // entry - 31103 is a version index
inline constexpr int kPageBefore = 10, kPageAfter = 20, kPageSize = 30;
inline constexpr size_t kSearchCaptionCapacity = 80;
inline constexpr size_t kCrossReferenceCaptionCapacity = 64;
inline constexpr char kCrossReferenceDisplay[] = "Cross Reference Display";
inline constexpr char kSearchDisplay[] = "Search Display";
inline constexpr char kSearchElimination[] = "Search Elimination";

// The entries lo..hi of the page wanted around entry c of n.
struct PageSpan {
  int lo = 0, hi = 0;
};
PageSpan WantedPage(int c, int n);

// A search window's verse list: the verses, then the term chain.
std::vector<int16_t> SearchWindowList(const VerseList& verses, const SavedSearch& terms);
std::vector<int16_t> CrossReferenceWindowList(const VerseList& verses);

class VerseListWindow {
 public:
  VerseListWindow(StudyWindow& window, WindowServices& services);
  VerseListWindow(const VerseListWindow&) = delete;
  VerseListWindow& operator=(const VerseListWindow&) = delete;

  bool search() const { return window_.kind() == WindowKind::kSearch; }

  // First display. False when the window is to close (an empty list; a search list
  // emptied by verification after message 915).
  bool ShowCrossReferences();
  // Builds and shows the first page, verifying only as far as the page needs; the rest is
  // verified by VerifyStep.
  bool ShowSearchResults();
  // Search elimination of up to `budget` entries from SearchPtr; true while entries are
  // left to verify. The caption shows the progress.
  bool VerifyStep(int budget);
  // Verifies every entry up to t (all when t >= n).
  void VerifyUpTo(int t);
  bool verified() const { return window_.state.SearchPtr > count(); }

  // Shows entry c, sliding or rebuilding the page as needed.
  void GoToEntry(int c);
  // Rebuilds the page around the current entry (version, flags, word wrap changed).
  void RefreshWindow();
  void FollowVerse(int v);
  void ListCaption(int entry);

  void ScrollBarChanged(int position);
  void ThumbTrack(int position);
  void ThumbRelease(int position);
  bool HandleKey(Key key, Modifiers mods);
  void Click(int caret);
  int EntryUnderCaret() const;
  int VerseUnderCaret() const;

  bool ToggleStrongs();
  bool ToggleFootnotes();
  bool ToggleVariants();
  void ToggleWordWrap();

  int count() const;
  int entry(int i) const { return window_.state.verse_list[size_t(i)]; }
  // The term chain kept after the verses (search windows).
  SavedSearch terms() const;
  int first() const { return first_; }
  int last() const { return last_; }
  int current() const { return current_; }
  const std::string& caption() const { return caption_; }
  const ScrollBarState& scroll_bar() const { return bar_; }
  // Told when the list became empty by elimination (the window closes).
  bool emptied() const { return emptied_; }
  StudyWindow& window() { return window_; }

 private:
  bool SelectVersion(int version);
  bool SelectVersion() { return SelectVersion(window_.state.VersionId); }
  int VersionOfEntry(int i) const;
  void LoadTerms();
  void CopyBackResult();
  void RemoveEntry(int i);
  // One entry as paragraph p; false ends the page (a search entry that fails is removed).
  bool RenderEntry(int p, int i);
  int Verify(int i, const char* caption);
  void Rebuild(int lo, int hi);
  void Load();
  void PlaceOn(int c);
  void UpdateBar();
  std::string ShortName(int version) const;
  bool ToggleFlag(uint8_t& flag, bool& default_flag, bool has_feature);

  StudyWindow& window_;
  WindowServices& services_;
  int first_ = kPageSize, last_ = -kPageSize, current_ = 1;
  ScrollBarState bar_;
  std::string caption_;
  bool emptied_ = false;
};

}  // namespace versara
