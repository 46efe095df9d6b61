// The model of a passage window: one paragraph per verse of at most two adjacent chapters
// (or 15-verse blocks) of the window's version, the scroll bar whose edge positions load
// the neighbouring range, the caption, the navigation keys and the display toggles.
#pragma once

#include <string>

#include "windows/model/passage_ranges.h"
#include "windows/model/study_window.h"
#include "windows/model/window_keys.h"
#include "windows/model/window_services.h"

namespace versara {

inline constexpr char kTextDisplayCaption[] = "Text Display";

class PassageWindow {
 public:
  PassageWindow(StudyWindow& window, WindowServices& services);
  PassageWindow(const PassageWindow&) = delete;
  PassageWindow& operator=(const PassageWindow&) = delete;

  // The content steps of InitialiseWindow for a passage window: the version is selected
  // with the window's flags, and a flag whose feature the version lacks is cleared; the
  // passage is shown at NoteNmbr; the creating and initialising flags end.
  void Start();
  // First display and every full refresh: both ranges cleared, block mode decided, the
  // passage loaded at NoteNmbr, the scroll bar enabled.
  void ShowPassage();
  // RefreshWindow: NoteNmbr = item and a full refresh.
  void RefreshWindow(int item);

  // The verse shown by synchronised scrolling, keys and menu commands: loads when v lies
  // outside the loaded verses, else only positions.
  void GoToVerse(int v);
  // Loads the range containing v when needed (adding a neighbour, or rebuilding), then
  // positions on v.
  void GoToVerseLoad(int v);
  // NoteNmbr = v, the scroll position of v, the caret at its paragraph.
  void PositionOnVerse(int v);
  void PassageCaption(int v);
  int VerseUnderCaret() const;
  // Another window moved to verse v (synchronised scrolling).
  void FollowVerse(int v);

  // The scroll bar's change handling, thumb dragging and its release.
  void ScrollBarChanged(int position);
  void ThumbTrack(int position);
  void ThumbRelease(int position);
  // Arrows, PgUp and PgDn (also with Ctrl or Alt), End (the version's last verse) and
  // Ctrl+Home (its first); true when the key was the window's.
  bool HandleKey(Key key, Modifiers mods);
  // A click: the caption shows the verse under the caret (caret as the control reports it).
  void Click(int caret);

  // The toggles of the context menu and the Options menu. False (nothing changes) when the
  // version lacks the feature.
  bool ToggleStrongs();
  bool ToggleFootnotes();
  bool ToggleVariants();
  void ToggleWordWrap();

  const VerseRange& range1() const { return range1_; }
  const VerseRange& range2() const { return range2_; }
  int loaded_count() const { return loaded_count_; }
  bool block_mode() const { return block_mode_; }
  const ScrollBarState& scroll_bar() const { return bar_; }
  const std::string& caption() const { return caption_; }
  StudyWindow& window() { return window_; }

 private:
  bool SelectVersion();
  // Renders verses f..l into slot 1 or 2; records only the verses inserted.
  void RenderRange(int slot, int f, int l);
  void DropRange(int slot);
  void LoadIntoBox();
  void UpdateLoadedCount();
  void StepScroll(int delta);
  bool ToggleFlag(uint8_t& flag, bool& default_flag, bool has_feature);
  int LastVerse();
  int ShownVerse(int v) const;
  std::string ShortName() const;

  StudyWindow& window_;
  WindowServices& services_;
  VerseRange range1_, range2_;
  int loaded_count_ = 1;
  bool block_mode_ = false;
  ScrollBarState bar_;
  std::string caption_;
};

}  // namespace versara
