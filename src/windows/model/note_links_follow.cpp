/*
 * Turns a double click in RTF note text into a link target. ReadNoteLink takes the clicked
 * paragraph from the buffer, has LinkTextAt cut the link text out and hands that to the store's
 * parser. In a chaining module, a verse list whose text holds "#" carries the reading on to the
 * next paragraph, which is parsed from the last verse found so far. A paragraph that gives no
 * verse list ends the chain, and the verses collected before it stand.
 */
#include "windows/model/note_links_follow.h"

#include <algorithm>

#include "store/core/text.h"
#include "store/resources/link_parser.h"
#include "store/store.h"

namespace versara {

namespace {

bool ChainsOverLines(std::string_view module_name) {
  const std::string upper = text::Upper(module_name);
  return upper.find("TSK") != std::string::npos || upper.find("TOPIC") != std::string::npos;
}

// "*...*" parts, up to the next "*" or the end, each become one space.
std::string WithoutStarredParts(std::string_view s) {
  // An unclosed star swallows the rest: "3*a*16" gives "3 16", while "3*a" gives "3 " with a space
  // that LinkTextAt trims.
  std::string out;
  for (size_t at = 0; at < s.size();) {
    const size_t star = s.find('*', at);
    out.append(s.substr(at, star == std::string_view::npos ? s.npos : star - at));
    if (star == std::string_view::npos) break;
    out.push_back(' ');
    const size_t end = s.find('*', star + 1);
    at = end == std::string_view::npos ? s.size() : end + 1;
  }
  return out;
}

}  // namespace

std::string LinkTextAt(std::string_view paragraph, int p) {
  std::string_view rest = paragraph;
  const size_t caret = size_t(std::clamp(p, 0, int(rest.size())));
  // Caret 0 is tested first because caret - 1 would wrap. With "\cf1 Joh 3:16.\par" and the caret
  // in "Joh", the backslash at 0 and the space at 4 leave "Joh 3:16.\par", which ends as "Joh
  // 3:16".
  const size_t backslash = caret == 0 ? rest.npos : rest.rfind('\\', caret - 1);
  if (backslash != rest.npos) {
    const size_t space = rest.find(' ', backslash);
    rest = space == rest.npos ? std::string_view() : rest.substr(space + 1);
  }
  const std::string unstarred = WithoutStarredParts(rest);
  std::string s = text::Trim(std::string_view(unstarred).substr(0, unstarred.find('\\')));
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

NoteLink ReadNoteLink(const ParagraphBuffer& buffer, const WindowState& state,
                      std::string_view module_name, Store& store) {
  NoteLink link;
  const bool chains = ChainsOverLines(module_name);
  int running = state.NoteNmbr;
  bool parsed = false;
  for (int i = 0; i < kLinkParagraphLimit; ++i) {
    const ParagraphBuffer::CaretText around = buffer.TextAroundCaret(i);
    std::string converted = store.versions.ConvertCase(around.text, 3);
    // The paragraphs after the clicked one are read whole: their text runs from the last
    // control word before their paragraph mark.
    int p = around.caret;
    if (i > 0) {
      converted = text::Trim(converted);
      // The mark has to go, or LinkTextAt, with its caret at the end, would take "\par" as the
      // nearest control word and find no text after it.
      if (converted.size() >= 4 && converted.compare(converted.size() - 4, 4, "\\par") == 0)
        converted.resize(converted.size() - 4);
      p = int(converted.size());
    }
    const std::string text = LinkTextAt(converted, p);
    if (i == 0) {
      link.text = text;
      if (text.empty()) return link;  // kEmpty
    }
    RangeList list;
    const int result = store.links.ParseLink(text, list, state.NoteType, running, state.NotePtr);
    if (result != link_result::kTarget) break;
    if (list.kind != kVerseListKind) {
      if (i == 0) {
        link.list = list;
        parsed = true;
      }
      break;
    }
    const size_t before = link.verses.size();
    ExpandRangeList(link.verses, list);
    // A list that expands to no verses leaves the earlier starting verse in force.
    if (link.verses.size() > before) running = link.verses.back();
    if (text.find('#') == std::string::npos || !chains) break;
  }
  if (!link.verses.empty()) {
    link.outcome = NoteLink::Outcome::kVerseList;
  } else if (parsed) {
    link.outcome = NoteLink::Outcome::kTarget;
  } else {
    link.outcome = link.text.find('#') != std::string::npos ? NoteLink::Outcome::kBadChain
                                                            : NoteLink::Outcome::kNoLink;
  }
  return link;
}

}  // namespace versara
