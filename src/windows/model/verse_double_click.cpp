/*
 * Turns the caret position in a paragraph into a description of what to open, without opening it.
 * The window's version is selected first, then the paragraph is fetched and converted. If it is a
 * verse paragraph and the caret is at its label, the answer is a note or the editor, and the word
 * is not looked at. Otherwise the word at the caret is read as a definition link. Wherever that
 * fails, the target returned still has the action kNone.
 */
#include "windows/model/verse_double_click.h"

#include <algorithm>
#include <cstring>

#include "store/core/text.h"
#include "store/store.h"
#include "windows/model/window_kinds.h"

namespace versara {

namespace {

constexpr int kNoModule = 255;
constexpr size_t kVerseLabelWindow = 64;

bool StartsWord(char c) {
  return c == ' ' || c == '"' || c == '\'' || c == '(' || c == '<';
}
bool EndsWord(char c) {
  // strchr also finds the terminating null of its string, so without the first test a 0 character
  // would count as a delimiter.
  return c != 0 && std::strchr(" !\"'),.:;>?\\", c) != nullptr;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The label word of a screen verse paragraph: its control words and leading blanks removed,
// word 1 (the verse number) or, in list windows, word 2 (chapter and verse).
std::string VerseLabel(std::string_view text, WindowKind kind) {
  // With the start "\li360\fi-360 16 For", one pass removes both control words, since no blank
  // lies between them, and "16" becomes word 1.
  std::string s(text.substr(0, kVerseLabelWindow));
  while (!s.empty() && s[0] == '\\') {
    const size_t space = s.find(' ');
    s.erase(0, space == std::string::npos ? s.size() : space + 1);
    s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
  }
  // A control word directly behind the label would otherwise be taken as part of it: "16\b"
  // becomes "16 b", and the label is "16".
  std::replace(s.begin(), s.end(), '\\', ' ');
  const size_t wanted = kind == WindowKind::kCrossReference || kind == WindowKind::kSearch ? 1 : 0;
  size_t index = 0, pos = 0;
  while (pos < s.size()) {
    const size_t start = s.find_first_not_of(' ', pos);
    if (start == std::string::npos) break;
    const size_t end = std::min(s.find(' ', start), s.size());
    if (index++ == wanted) return s.substr(start, end - start);
    pos = end;
  }
  return "";
}

}  // namespace

std::string WordAtCaret(std::string_view text, int p, char* after) {
  if (text.empty()) return "";
  // A caret beyond the end is moved to the last character. A caret on an opening delimiter takes
  // the word behind it: in "see <3056> here", position 4 gives start 5 and stops at the ">" in
  // position 9.
  int j = std::clamp(p, 0, int(text.size()) - 1);
  while (j >= 0 && !StartsWord(text[size_t(j)])) --j;
  if (j < 0) return "";
  const size_t start = size_t(j) + 1;
  size_t k = start;
  while (k < text.size() && !EndsWord(text[k])) ++k;
  if (k >= text.size()) return "";
  if (after != nullptr) *after = text[k];
  return text::Cut(text.substr(start, k - start), kDoubleClickWordLimit);
}

DoubleClickTarget VerseDoubleClick(const ParagraphBuffer& buffer, const WindowState& state,
                                   int verse_under_caret, Store& store,
                                   const ModelSettings& settings) {
  DoubleClickTarget target;
  store.versions.SetVOpt(state.VersionId, state.FootNotesFlg, state.VariantsFlg, state.StrongsFlg);
  const ParagraphBuffer::CaretText around = buffer.TextAroundCaret(0);
  const WindowKind kind = WindowKindOf(state.FormId);
  const std::string text = store.versions.ConvertCase(around.text, ShowsVerses(kind) ? 1 : 3);
  const int p = around.caret;

  if (text::StartsWith(text, kScreenVerseStart)) {
    const std::string label = VerseLabel(text, kind);
    const size_t at = label.empty() ? std::string::npos : text.find(" " + label);
    // The caret may be anywhere before the label or up to two characters past it. If "16" directly
    // follows the 14 characters of the paragraph start, `at` is 13 and positions up to 13 + 1 + 2
    // + 2 = 18 count.
    if (at != std::string::npos && p <= int(at + 1 + label.size() + 2)) {
      const int v = verse_under_caret;
      const int d = settings.default_note_set();
      target.verse_number = true;
      target.content_type = ContentType::kNote;
      target.item = v;
      // Note set 0 comes before the default set, and `module` is still 0 from its initial value.
      // The editor is chosen only when neither set has a note.
      if (store.resources.HasNote(0, v)) {
        target.action = DoubleClickTarget::Action::kOpenNote;
      } else if (!store.resources.HasNote(d, v)) {
        target.action = DoubleClickTarget::Action::kOpenEditor;
      } else {
        target.action = DoubleClickTarget::Action::kOpenNote;
        target.module = d;
      }
      return target;
    }
  }

  char after = 0;
  const std::string word = WordAtCaret(text, p, &after);
  if (word.empty()) return target;
  // Numbers count only as Strong's numbers, which the text shows as <n> or (n).
  if (AllDigits(word) && after != ')' && after != '>') return target;

  RangeList list;
  // Windows without verses pass their own module, so the link is read in the context of the entry
  // they show.
  const int sub = ShowsVerses(kind) ? kNoModule : state.NotePtr;
  if (store.links.ParseLink(kDefinitionLink + word, list, state.NoteType, state.NoteNmbr, sub) !=
      link_result::kTarget)
    return target;
  const ContentType type = ContentTypeOf(list.kind);
  // The test relies on the order of the enumerators; a link to a type outside this span opens
  // nothing.
  if (type < ContentType::kGreek || type > ContentType::kNote) return target;
  target.action = DoubleClickTarget::Action::kOpenNote;
  target.language = list.language;
  target.content_type = type;
  target.module = list.sub_index < 1 ? settings.modules.of(type).selected : list.sub_index;
  target.item = list.number;
  return target;
}

}  // namespace versara
