/*
 * Walks the XML of one topic depth first and turns it into stored lines. Text and topic links go
 * to the line of the current heading while verse references gather in a list beside it; Flush
 * writes the heading, then the list, and opens an empty heading at the same level. Once a
 * reference has been read, the text after it is first tried as more references, with the last one
 * as context, and what is left starts a new heading. One converter can serve topic after topic,
 * since the closing Flush of each clears the list and its flags.
 */
#include "import/topic_entry.h"

#include <libxml/tree.h>

#include "import/lexicon_xml.h"
#include "import/utf8.h"

namespace versara::import {

namespace {

constexpr char32_t kSubtopicArrow = 0x2192;  // the export's mark before a subtopic
constexpr std::string_view kTopicPrefix = "Nave:";

// Books of one chapter, whose references the export writes as "Jude 1" followed by
// ":21" as text.
bool HasOneChapter(int book) {
  // Books count from 0 at Genesis: Obadiah is 30, Philemon 56, 2 and 3 John 62 and 63, Jude 64.
  return book == 30 || book == 56 || book == 62 || book == 63 || book == 64;
}

bool IsBlank(char32_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsSeparator(char32_t c) {
  return IsBlank(c) || c == ',' || c == ';' || c == '.' || c == ':';
}

// The end of a word that joins references ("with", "and", "also", "compare", "cf") at
// `at`, followed by a blank or the end; `at` when there is none.
size_t JoiningWord(std::u32string_view text, size_t at) {
  // Only whole words count: "with 13:3" gives the end of "with", but "without" gives `at`. "cf."
  // ends after its dot.
  for (std::u32string_view word : {U"with", U"and", U"also", U"compare", U"cf"}) {
    if (text.substr(at, word.size()) != word) continue;
    const size_t end = at + word.size();
    if (end < text.size() && text[end] == '.') return end + 1;
    if (end == text.size() || IsBlank(text[end])) return end;
  }
  return at;
}

// Whether a text between references is only their separators.
bool OnlySeparators(std::u32string_view text) {
  for (char32_t c : text)
    if (!IsSeparator(c)) return false;
  // Empty text passes too, so Text stays in the same list when all of its input was read as
  // references.
  return true;
}

std::u32string CleanText(std::u32string_view text, DosText& dos) {
  std::u32string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == kSubtopicArrow) {
      if (i + 1 < text.size() && text[i + 1] == ' ') ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F) c = ' ';
    // A pair of backslashes marks a link in the stored lines, so those of the export must not get
    // through.
    if (c == '\\' || c == '|') {
      dos.Count(c, "/");
      c = '/';
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

// The script runs, the counts and the report are held by reference and must outlive the converter.
TopicConverter::TopicConverter(TopicLookup lookup, const ScriptRuns& runs, DosText& dos,
                               ImportReport& report)
    : lookup_(std::move(lookup)), runs_(runs), dos_(dos), report_(report) {}

std::vector<std::string> TopicConverter::Convert(std::string_view name, std::string_view markup) {
  name_ = std::string(name);
  lines_ = EntryLines();
  lines_.SetIndent(0);
  Text(name);
  lines_.EndLine();
  Open(0);
  XmlFragment fragment(markup);
  // Without a root the topic still gets its name line, with nothing below it.
  if (fragment.root()) Children(fragment.root());
  Flush();
  return lines_.Finish();
}

// Writes nothing: references still gathered are dropped here, so Flush has to come first.
void TopicConverter::Open(int level) {
  level_ = level;
  lines_.SetIndent(2 + 2 * level);
  has_text_ = false;
  refs_.Clear();
  after_ref_ = false;
}

void TopicConverter::Flush() {
  lines_.EndLine();
  if (!refs_.empty()) {
    // References stand two columns deeper than their heading, or in its place when it has no text:
    // at level 0 that is 4 or 2.
    const int indent = has_text_ ? 4 + 2 * level_ : 2 + 2 * level_;
    lines_.SetIndent(indent);
    for (const std::string& line : refs_.Lines(kRefLineWidth - size_t(indent))) {
      lines_.AddUnit("#" + line);
      lines_.EndLine();
    }
    report_.verses += long(refs_.size());
  }
  Open(level_);
}

void TopicConverter::Children(_xmlNode* node) {
  for (xmlNode* child = node->children; child; child = child->next) Walk(child);
}

void TopicConverter::Walk(_xmlNode* node) {
  if (IsText(node)) {
    Text(TextOf(node));
    return;
  }
  if (node->type != XML_ELEMENT_NODE) return;
  const std::string name = ElementName(node);
  if (name == "lb") {
    Flush();
    // Back to level 0 even inside a list. The list or item around it restores its own level at its
    // end from its saved copy.
    Open(0);
  } else if (name == "list") {
    const int level = level_;
    Flush();
    Open(level + 1);
    Children(node);
    Flush();
    Open(level);
  } else if (name == "item") {
    // Saved because an lb within the item can change level_, and the next item must start at this
    // level again.
    const int level = level_;
    Flush();
    Open(level);
    Children(node);
    Flush();
    Open(level);
  } else if (name == "ref") {
    if (!Attribute(node, "osisRef").empty()) {
      Reference(node);
    } else {
      TopicLink(node);
    }
  } else {
    Children(node);
  }
}

void TopicConverter::Text(std::string_view utf8) {
  std::u32string text = CleanText(DecodeUtf8(utf8), dos_);
  if (after_ref_) {
    size_t at = 0;
    // "Jude 1" and then ":21": the verses of a book of one chapter.
    if (last_without_verse_ && HasOneChapter(last_ref_.book) && !text.empty() && text[0] == ':') {
      std::vector<VerseRef> verses;
      // Reads on after the ":" with chapter 1, so "Jude 1" and ":21" give Jude 1:21, which takes
      // the place of the whole chapter added by Reference.
      at = ReadPlainRefs(text, 1, last_ref_.book, 1, verses);
      if (!verses.empty()) {
        refs_.RemoveLast();
        for (const VerseRef& ref : verses) refs_.Add(ref);
        last_ref_ = verses.back();
      } else {
        at = 0;
      }
    }
    last_without_verse_ = false;
    // Separators, a joining word before more references ("; with 13:3-5,13,14;"), and
    // references written as text, which belong to the list.
    for (;;) {
      while (at < text.size() && IsSeparator(text[at])) ++at;
      const size_t after_word = JoiningWord(text, at);
      const size_t from = after_word != at ? after_word : at;
      std::vector<VerseRef> plain;
      // After a range that runs over chapters, plain references go on from the chapter it ends in.
      const int chapter = last_ref_.end_chapter > 0 ? last_ref_.end_chapter : last_ref_.chapter;
      const size_t end = ReadPlainRefs(text, from, last_ref_.book, chapter, plain);
      if (end == from) {
        // A joining word with nothing after it stands before the next reference.
        if (after_word != at && OnlySeparators(text.substr(after_word))) at = text.size();
        break;
      }
      for (const VerseRef& ref : plain) refs_.Add(ref);
      last_ref_ = plain.back();
      at = end;
    }
    text.erase(0, at);
    // after_ref_ stays true on this path, so the next ref element joins the same list.
    if (OnlySeparators(text)) return;
    Flush();
  }
  const std::string encoded = runs_.Encode(text, dos_, {false, false});
  // Blanks between tags do not count as heading text, which would push the references two columns
  // deeper.
  if (encoded.find_first_not_of(' ') != std::string::npos) has_text_ = true;
  lines_.Add(encoded);
}

void TopicConverter::Reference(_xmlNode* node) {
  const std::string osis = Attribute(node, "osisRef");
  VerseRef ref;
  if (!ParseOsisRef(osis, ref)) {
    report_.LeaveOut("references outside the common canon", osis + " in " + name_);
    return;
  }
  refs_.Add(ref);
  last_ref_ = ref;
  // The shown text decides, as it tells whether a ":" and verses can still follow outside the
  // element.
  last_without_verse_ = NodeText(node).find(':') == std::string::npos;
  after_ref_ = true;
}

void TopicConverter::TopicLink(_xmlNode* node) {
  // A link after references begins a new heading; one before them stays in the heading's text, as
  // in "OF \\GOD 3\\, LOVE OF".
  if (after_ref_) Flush();
  const std::string shown = NodeText(node);
  std::string target = Attribute(node, "target");
  if (target.rfind(kTopicPrefix, 0) == 0) target.erase(0, kTopicPrefix.size());
  const int number = target.empty() ? 0 : lookup_(target);
  const std::string text = runs_.Encode(CleanText(DecodeUtf8(shown), dos_), dos_, {false, false});
  // A name that leads to no topic is kept as plain text and reported, since a link needs a number
  // to lead to.
  if (number <= 0) {
    report_.LeaveOut("topic references to no topic", target + " in " + name_);
    lines_.Add(text);
  } else {
    lines_.AddUnit("\\\\" + text + " " + std::to_string(number) + "\\\\");
    ++report_.links;
  }
  has_text_ = true;
}

}  // namespace versara::import
