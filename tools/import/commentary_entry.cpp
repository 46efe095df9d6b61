/*
 * Walks the XML tree of a commentary section and writes it as note lines. Text and line breaks go
 * straight to lines_, while verse references gather in link_ until something other than a
 * separator follows, so that neighbours share one link. For a commentary by chapter the same walk
 * also cuts: titles and verse markers close the current part, and ConvertChapter then sorts the
 * parts by verse and puts the titles back. The converter keeps its state in members that are reset
 * for each conversion, so one object serves one conversion at a time.
 */
#include "import/commentary_entry.h"

#include <libxml/tree.h>

#include <algorithm>
#include <utility>

#include "import/canon_books.h"
#include "import/commentary_refs.h"
#include "import/encoded_lines.h"
#include "import/lexicon_xml.h"
#include "import/utf8.h"
#include "store/core/text.h"

namespace versara::import {

namespace {

bool IsBlank(char32_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Also true for empty text, which therefore does not end a waiting link.
bool OnlySeparators(std::u32string_view text) {
  for (char32_t c : text)
    if (!IsBlank(c) && c != ',' && c != ';') return false;
  return true;
}

// The verse a marker names: "Verse 3.", "Ver. 3.", "Verses 3, 4.", "Verses 3-5." give 3;
// 0 for any other text.
int MarkedVerse(std::string_view text) {
  while (!text.empty() && IsBlank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  size_t at = 0;
  // "Verses" has to be tried before "Verse": otherwise "Verses 3" would match the shorter word,
  // find "s" where a blank must stand, and give 0.
  for (std::string_view word : {"Verses", "Verse", "Ver."}) {
    if (text.substr(0, word.size()) == word) {
      at = word.size();
      break;
    }
  }
  if (at == 0 || at >= text.size() || text[at] != ' ') return 0;
  while (at < text.size() && text[at] == ' ') ++at;
  int verse = 0;
  size_t digits = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 3; ++at, ++digits)
    verse = verse * 10 + (text[at] - '0');
  // At most three digits are read, so a fourth one makes the text no marker: "Verse 119." gives
  // 119, "Verse 1190." gives 0.
  if (digits == 0 || (at < text.size() && text[at] >= '0' && text[at] <= '9')) return 0;
  return verse;
}

}  // namespace

CommentaryConverter::CommentaryConverter(const ScriptRuns& runs, DosText& dos, ImportReport& report,
                                         std::string set_name, std::string module)
    : runs_(runs),
      dos_(dos),
      report_(report),
      set_name_(std::move(set_name)),
      module_(std::move(module)) {}

// Expects the caller to have set splitting_, which decides whether SplitAt cuts during the walk.
// The last FlushLink writes references that stood at the very end of the markup.
void CommentaryConverter::Start(std::string_view markup, const std::string& where, int book) {
  where_ = where;
  book_ = book;
  lines_ = EntryLines();
  link_.Clear();
  XmlFragment fragment(markup);
  root_ = fragment.root();
  if (root_) Children(root_);
  // The fragment ends with this call, so the pointer into its tree must not outlive it.
  root_ = nullptr;
  FlushLink();
}

std::vector<std::string> CommentaryConverter::Convert(std::string_view markup,
                                                      const std::string& where, int book) {
  splitting_ = false;
  Start(markup, where, book);
  return lines_.Finish();
}

std::vector<VersePart> CommentaryConverter::ConvertChapter(std::string_view markup,
                                                           const std::string& where, int book,
                                                           int verses) {
  splitting_ = true;
  verses_ = verses;
  verse_ = 1;
  section_ = -1;
  parts_.clear();
  titles_.clear();
  Start(markup, where, book);
  // The last part has no title or marker after it to close it.
  FinishPart();
  splitting_ = false;

  // Each title sets the verse back to 1, so the parts are not in verse order. The sort must be
  // stable to keep sections in source order within a verse: section A with verses 1 and 3, then B
  // with 1 and 2, becomes 1A, 1B, 2B, 3A.
  std::stable_sort(parts_.begin(), parts_.end(),
                   [](const Part& a, const Part& b) { return a.verse < b.verse; });
  std::vector<VersePart> result;
  int section = -1;
  for (Part& part : parts_) {
    if (result.empty() || result.back().verse != part.verse) {
      result.push_back({part.verse, {}});
      section = -1;
    }
    std::vector<std::string>& lines = result.back().lines;
    if (!lines.empty()) lines.push_back(" ");
    // The title is written once per section within a verse. Since section goes back to -1 at each
    // new verse, a section that spans verses 1 and 3 shows its title in both.
    if (part.section >= 0 && part.section != section) {
      const std::vector<std::string>& title = titles_[size_t(part.section)];
      lines.insert(lines.end(), title.begin(), title.end());
      if (!title.empty()) lines.push_back(" ");
      section = part.section;
    }
    lines.insert(lines.end(), part.lines.begin(), part.lines.end());
  }
  return result;
}

// Closes the running part under the current verse_ and section_, so callers must change those two
// only afterwards. The link is flushed first to stay in the part it was read in, and a part
// without lines is dropped.
void CommentaryConverter::FinishPart() {
  FlushLink();
  std::vector<std::string> lines = lines_.Finish();
  lines_ = EntryLines();
  if (!lines.empty()) parts_.push_back({verse_, section_, std::move(lines)});
}

// A title or a verse marker of a chapter being cut (they stand at the top of its markup):
// true when the node was a title and is done.
bool CommentaryConverter::SplitAt(_xmlNode* node) {
  if (!splitting_ || node->parent != root_) return false;
  const std::string name = ElementName(node);
  if (name == "title") {
    FinishPart();
    // The title's own children have the title as parent, not root_, so they are walked without
    // being cut again.
    Children(node);
    FlushLink();
    titles_.push_back(lines_.Finish());
    lines_ = EntryLines();
    section_ = int(titles_.size()) - 1;
    // Text after a title belongs to the chapter's first verse until the next marker.
    verse_ = 1;
    return true;
  }
  if (name == "hi" && Attribute(node, "type") == "bold") {
    const int verse = MarkedVerse(NodeText(node));
    if (verse == 0) return false;
    if (verse > verses_) {
      report_.LeaveOut("verse markers outside their chapter (the text stays with the verse before)",
                       NodeText(node) + " in " + where_);
      return false;
    }
    FinishPart();
    verse_ = verse;
  }
  // False after a valid marker too: the walk goes on into the node, and the words "Verse 3." open
  // the new part.
  return false;
}

void CommentaryConverter::Children(_xmlNode* node) {
  for (xmlNode* child = node->children; child; child = child->next) Walk(child);
}

void CommentaryConverter::Walk(_xmlNode* node) {
  if (IsText(node)) {
    Text(TextOf(node));
    return;
  }
  if (node->type != XML_ELEMENT_NODE) return;
  if (SplitAt(node)) return;
  const std::string name = ElementName(node);
  // References are handled before the FlushLink below, which lets a reference join the link that
  // is still waiting; the other elements end that link.
  if (name == "reference") {
    Reference(node);
    return;
  }
  FlushLink();
  if (name == "w" && Attribute(node, "lemma").rfind("strong:", 0) == 0) {
    StrongsWord(node);
    return;
  }
  if (name == "div" || name == "chapter" || name == "p" || name == "lg") {
    lines_.BlankLine();  // paragraph, introduction, book and chapter boundaries
    Children(node);
  } else if (name == "title" || name == "table") {
    lines_.BlankLine();
    Children(node);
    // Without this flush a reference at the end of the title or table would be written after the
    // closing blank line, outside its block.
    FlushLink();
    lines_.BlankLine();
  } else if (name == "row" || name == "l" || name == "item") {
    lines_.EndLine();
    Children(node);
    FlushLink();
    lines_.EndLine();
  } else if (name == "cell") {
    lines_.Add(" ");
    Children(node);
  } else if (name == "lb") {
    lines_.EndLine();
  } else if (name == "note" || name == "milestone") {
    // Notes of the export and milestones carry nothing to show.
  } else {
    Children(node);
  }
}

void CommentaryConverter::Text(std::string_view utf8) {
  std::u32string text = DecodeUtf8(utf8);
  if (!link_.empty()) {
    // The "," or ";" between two references is dropped here, since the references go on in the
    // same link.
    if (OnlySeparators(text)) return;
    FlushLink();
  }
  for (char32_t& c : text) {
    // Control characters become blanks. Backslashes must not reach the lines from the text,
    // because a pair of them opens and closes a link.
    if (c < 0x20 || c == 0x7F) {
      c = ' ';
    } else if (c == '\\' || c == '|') {
      dos_.Count(c, "/");
      c = '/';
    }
  }
  // Greek and Hebrew words stay whole on a line.
  AddEncodedText(lines_, runs_.Encode(text, dos_));
}

void CommentaryConverter::Reference(_xmlNode* node) {
  const std::string osis = Attribute(node, "osisRef");
  // The module name is compared without regard to case and must be followed by ":". An OSIS
  // reference is tried next, then a list with book abbreviations, and what neither can read stays
  // as plain text and is reported.
  if (!module_.empty() && osis.size() > module_.size() && osis[module_.size()] == ':' &&
      text::IEquals(std::string_view(osis).substr(0, module_.size()), module_)) {
    NoteLink(std::string_view(osis).substr(module_.size() + 1), NodeText(node));
    return;
  }
  std::vector<VerseRef> refs;
  VerseRef ref;
  if (!osis.empty() && ParseOsisRef(osis, ref)) {
    refs.push_back(ref);
  } else if (osis.empty() || !ParseAbbreviatedRefs(osis, book_, refs)) {
    report_.LeaveOut("references left as text",
                     (osis.empty() ? NodeText(node) : osis) + " in " + where_);
    FlushLink();
    Text(NodeText(node));
    return;
  }
  for (const VerseRef& each : refs) {
    // The length is tested before adding, so a link may pass the limit by its last reference but
    // is never cut inside one.
    if (link_.Text().size() > kCommentaryLinkText) FlushLink();
    link_.Add(each);
  }
  // A later reference without a book of its own is read in the book of the last one here.
  book_ = refs.back().book;
}

// A note of the commentary itself: a link that names the set and one verse.
void CommentaryConverter::NoteLink(std::string_view target, const std::string& shown) {
  std::vector<VerseRef> refs;
  if (set_name_.empty() || !ParseAbbreviatedRefs(target, book_, refs)) {
    report_.LeaveOut("references left as text", std::string(target) + " in " + where_);
    Text(shown);
    return;
  }
  // Only the first verse of the target is linked; a reference without a verse number opens at
  // verse 1.
  const VerseRef& ref = refs.front();
  lines_.AddUnit("\\\\see " + set_name_ + " " + CanonAbbreviation(ref.book) + "." +
                 std::to_string(ref.chapter) + ":" + std::to_string(ref.verse > 0 ? ref.verse : 1) +
                 "\\\\");
  ++report_.links;
  book_ = ref.book;
}

// The word, then a link to its entry in the first Greek or Hebrew lexicon.
void CommentaryConverter::StrongsWord(_xmlNode* node) {
  Children(node);
  // Skips the 7 characters of "strong:", which Walk has checked before calling.
  const std::string lemma = Attribute(node, "lemma").substr(7);
  const char language = lemma.empty() ? ' ' : lemma[0];
  int number = 0;
  size_t digits = 0;
  for (size_t i = 1; i < lemma.size() && lemma[i] >= '0' && lemma[i] <= '9' && digits < 5;
       ++i, ++digits)
    number = number * 10 + (lemma[i] - '0');
  const bool greek = language == 'G' && number >= 1 && number < 6000;
  const bool hebrew = language == 'H' && number >= 1 && number <= 8853;
  // The digits must reach the end of the lemma, so "G2078a" is refused, as are numbers outside 1
  // to 5999 for Greek and 1 to 8853 for Hebrew. The word itself is already written; only its link
  // is left out.
  if (digits == 0 || digits + 1 != lemma.size() || (!greek && !hebrew)) {
    report_.LeaveOut("Strong's numbers left out", lemma + " in " + where_);
    return;
  }
  // 100000 + N: entry N of the first module of the lexicon.
  lines_.Add(" ");
  lines_.AddUnit("\\\\see " + std::string(greek ? "greek " : "hebrew ") +
                 std::to_string(100000 + number) + "\\\\");
  ++report_.links;
}

// Does nothing when no reference waits, so it can be called at any boundary. The report counts one
// link however many references it holds.
void CommentaryConverter::FlushLink() {
  if (link_.empty()) return;
  lines_.AddUnit("\\\\#" + link_.Text() + "\\\\");
  ++report_.links;
  link_.Clear();
}

}  // namespace versara::import
