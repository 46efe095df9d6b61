/*
 * Edits a private copy of a verse list held as two parallel vectors: working_ has the verse
 * numbers and lines_ their reference texts, so an insertion or removal has to hit the same index
 * in both. Open fills them, the editing calls change them, and Commit copies the numbers back to
 * the store. Typed entries pass through the store's current list, which InsertEntry overwrites as
 * scratch space. KeepSelection brings selected_ back into range after an edit. Verse texts are
 * rendered separately, with a writer whose render mode is put back afterwards.
 */
#include "windows/model/verse_list_editor.h"

#include <algorithm>

#include "store/render/verse_renderer.h"
#include "store/search/verse_list_ops.h"
#include "store/versions/display_unicode.h"

namespace versara {

namespace {

constexpr char kEllipsis[] = "...";
constexpr int kShortReference = 1;  // the verse text's label: "Ge 1:1"

bool Full(const VerseList& list) {
  return list.size() >= size_t(kVerseListCapacity);
}

}  // namespace

std::string CutVerseText(std::string_view text) {
  if (text.size() < kVerseTextLineLimit) return std::string(text);
  // The 1-based limit 251 becomes index 250, and the blank itself is dropped: with blanks at 239
  // and 249 the first 249 characters stay. Without a blank 251 stay, and the dots make 254, still
  // under the limit of 255.
  const size_t blank = text.rfind(' ', kVerseTextCutAt - 1);
  const size_t cut = blank == std::string_view::npos ? kVerseTextCutAt : blank;
  return std::string(text.substr(0, cut)) + kEllipsis;
}

void VerseListEditor::Open() {
  working_ = services_.store.lists.user_verse_list;
  if (working_.size() > size_t(kVerseListCapacity)) working_.resize(kVerseListCapacity);
  selected_ = -1;
  Rebuild();
}

VerseListButtons VerseListEditor::buttons() const {
  VerseListButtons b;
  b.add = !Full(working_);
  b.delete_ = !lines_.empty();
  b.merge = !services_.store.lists.current_verse_list.empty();
  b.sort = lines_.size() > 1;
  return b;
}

void VerseListEditor::Rebuild() {
  References& refs = services_.store.refs;
  lines_.clear();
  lines_.reserve(working_.size());
  for (int16_t v : working_) lines_.push_back(refs.VerseToRef(v, 0));
  KeepSelection();
}

void VerseListEditor::KeepSelection() {
  if (lines_.empty())
    selected_ = -1;
  else if (selected_ < 0)
    selected_ = 0;
  else if (selected_ >= int(lines_.size()))
    selected_ = int(lines_.size()) - 1;
}

bool VerseListEditor::InsertEntry(int p, std::string_view entry) {
  Store& store = services_.store;
  RangeList ranges;
  if (ParseVerseEntry(store.refs, entry, ranges) != 0) {
    rejected_ = "#" + std::string(entry);
    return false;
  }
  VerseList& current = store.lists.current_verse_list;
  current.clear();
  ExpandRangeList(current, ranges);

  p = std::clamp(p, 1, int(working_.size()) + 1);
  const int first = p;
  for (int16_t v : current) {
    if (Full(working_)) break;
    std::string reference = store.refs.VerseToRef(v, 0);
    // A verse without a reference is left out of both vectors, which keeps their indexes equal.
    if (reference.empty()) continue;
    lines_.insert(lines_.begin() + (p - 1), std::move(reference));
    working_.insert(working_.begin() + (p - 1), v);
    ++p;
  }
  // If nothing went in at the end of the list, first - 1 lies one past the last line and
  // KeepSelection pulls it back.
  selected_ = first - 1;
  KeepSelection();
  return true;
}

bool VerseListEditor::Add(std::string_view entry) {
  const int first = int(working_.size());
  if (!InsertEntry(first + 1, entry)) return false;
  // A full list takes nothing and still counts as success, so there may be no new verse to show.
  if (first < int(working_.size()))
    ShowVerseTexts(working_[first], working_[first], working_[first]);
  return true;
}

bool VerseListEditor::Insert(std::string_view entry) {
  const int end = int(working_.size()) + 1;
  const int p = selected_ >= 0 && selected_ < int(working_.size()) ? selected_ + 1 : end;
  return InsertEntry(p, entry);
}

void VerseListEditor::Delete() {
  if (selected_ < 0 || selected_ >= int(lines_.size())) return;
  lines_.erase(lines_.begin() + selected_);
  working_.erase(working_.begin() + selected_);
  KeepSelection();
  if (lines_.empty()) ClearVerseTexts();
}

std::string VerseListEditor::Change() {
  if (selected_ < 0 || selected_ >= int(lines_.size())) return {};
  ClearVerseTexts();
  std::string reference = lines_[size_t(selected_)];
  Delete();
  return reference;
}

void VerseListEditor::Sort() {
  SortVerseList(working_);
  // std::unique drops only equal neighbours, so the sort has to come first: 5 3 5 1 becomes 1 3 5
  // 5, then 1 3 5.
  working_.erase(std::unique(working_.begin(), working_.end()), working_.end());
  Rebuild();
}

void VerseListEditor::Merge() {
  for (int16_t v : services_.store.lists.current_verse_list) {
    if (Full(working_)) break;
    working_.push_back(v);
  }
  Rebuild();
}

void VerseListEditor::Clear() {
  working_.clear();
  lines_.clear();
  selected_ = -1;
  services_.store.lists.user_verse_list.clear();
  ClearVerseTexts();
}

void VerseListEditor::Select(int line) {
  if (line < 0 || line >= int(working_.size())) return;
  selected_ = line;
  const int v = working_[size_t(line)];
  ShowVerseTexts(v, v, v);
}

void VerseListEditor::ShowContext() {
  if (selected_ < 0 || selected_ >= int(working_.size())) return;
  const int v = working_[size_t(selected_)];
  // The upper end is left to the rendering loop, which stops at an invalid verse. For verse 3 the
  // range is 1 to 8.
  ShowVerseTexts(std::max(1, v - kContextVerses), v + kContextVerses, v);
}

void VerseListEditor::ShowVerseTexts(int a, int b, int c) {
  Store& store = services_.store;
  const ModelSettings& settings = services_.settings;
  texts_ = {};
  texts_.scroll_bar = a != b;
  if (store.versions.SetVOpt(settings.default_version(), settings.default_footnotes,
                             settings.default_variants, settings.default_strongs) != 0)
    return;
  RtfWriter& writer = services_.writer;
  const RenderMode mode = writer.render_mode();
  writer.InstallMarkupTable();
  writer.SetRenderMode(rmPlainText);
  const DisplayFont font = FontOfCodePage(writer.script_type());
  for (int v = a; v <= b; ++v) {
    std::string text;
    if (writer.RenderScreenVerse(store.renderer, v, text, kShortReference) ==
        kVerseTextInvalidVerse)
      break;
    if (v == c) texts_.current_line = int(texts_.lines.size());
    // The cut is made on display codes, before the conversion to UTF-8 can change the length.
    texts_.lines.push_back(DisplayToUtf8(CutVerseText(text), font));
  }
  writer.InstallMarkupTable();
  writer.SetRenderMode(mode);
}

void VerseListEditor::Commit() {
  VerseLists& lists = services_.store.lists;
  lists.user_verse_list = working_;
  lists.current_verse_list = working_;
}

}  // namespace versara
