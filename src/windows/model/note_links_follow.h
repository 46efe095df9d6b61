// What a double click in a note window's text links to: the link text cut out of the RTF
// paragraph at the caret, read as a link relative to the window's entry, and the "#"
// reference chains of cross-reference and topic modules, which run over several
// paragraphs, collected into one verse list.
#pragma once

#include <string>
#include <string_view>

#include "store/refs/references.h"
#include "store/refs/verse_entry.h"
#include "windows/document/paragraph_buffer.h"
#include "windows/model/window_state.h"

namespace versara {

class Store;

inline constexpr int kLinkParagraphLimit = 1000;

// The link text of an RTF paragraph around caret position p: after the RTF control word
// nearest left of the caret (from the first space after its backslash), "*...*" parts
// replaced by one space, cut before the next backslash, trimmed, one final "." dropped.
std::string LinkTextAt(std::string_view paragraph, int p);

struct NoteLink {
  enum class Outcome {
    kEmpty,      // no text at the caret: nothing to do, the click is handled
    kTarget,     // `list` names an entry, a picture or a verse (kinds 0 to 5)
    kVerseList,  // `verses` holds the verses of the link (a "#" chain included)
    kBadChain,   // a text with "#" that does not read: message 947 with `text`
    kNoLink,     // no link: the double click of passage windows takes over
  };
  Outcome outcome = Outcome::kEmpty;
  RangeList list;
  VerseList verses;
  std::string text;  // the first link text
};

// Reads the link at the caret of `buffer` for the note window of `state`. `module_name` is
// the short name of the window's module: chains continue over the following paragraphs
// only in modules whose name holds "TSK" or "TOPIC". The store's version must be selected.
NoteLink ReadNoteLink(const ParagraphBuffer& buffer, const WindowState& state,
                      std::string_view module_name, Store& store);

}  // namespace versara
