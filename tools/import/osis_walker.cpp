/*
 * Walks a Bible's XML and turns its elements into calls on the collector and on the VerseText it
 * has open. Walk, Element and Children call each other down the tree; text met while no verse is
 * open is dropped. WalkDocument sets document_, so verse elements begin and end verses; under
 * WalkFragment they are plain containers, and the text goes to the verse already open in the
 * collector. Walking children can change the open verse, so handlers ask collector_.text() again
 * afterwards.
 */
#include "import/osis_walker.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "import/utf8.h"

namespace versara::import {

namespace {

// WalkDocument takes the recover flag out again. With XML_PARSE_COMPACT short texts may lie inside
// the node itself, so the tree must only be read, not changed.
constexpr int kParseOptions = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR |
                              XML_PARSE_NOWARNING | XML_PARSE_NOCDATA | XML_PARSE_COMPACT;
constexpr int kMaxStrongs = 8853;
// libxml2 refuses documents nested deeper than 256 elements.
constexpr size_t kMaxWrappers = 128;

std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return "";
  std::string out(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return out;
}

// True for an attribute with an empty value too, which Attribute cannot tell from a missing one.
bool HasAttribute(xmlNode* node, const char* name) {
  return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

bool Is(xmlNode* node, const char* name) {
  return node->name && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Changes ASCII letters only, so the bytes of UTF-8 characters pass through unchanged.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

bool IsParagraphType(const std::string& type) {
  const std::string t = Lower(type);
  return t == "x-p" || t == "paragraph" || t == "pilcrow" || t == "x-pilcrow";
}

// A chapter or verse number of an osisID: -1 when it is no number, 1000 for any number of
// more than three digits (beyond every book).
int IdNumber(std::string_view text) {
  if (text.empty()) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    // Capped after each digit, so the value before the cap is at most 1000 * 10 + 9 and a long row
    // of digits cannot overflow.
    if (value >= 1000) value = 1000;
  }
  return value;
}

std::u32string NodeText(xmlNode* node) {
  const char* content = reinterpret_cast<const char*>(node->content);
  return content ? DecodeUtf8(content) : std::u32string();
}

// The first error libxml2 finds in a document ("not well-formed XML at line 12: Opening and
// ending tag mismatch: w line 11 and verse"): the later ones follow from it.
struct FirstError {
#if LIBXML_VERSION >= 21200
  using Error = const xmlError*;
#else
  using Error = xmlErrorPtr;
#endif
  std::string text;
  // Called by libxml2 for each report. Warnings are passed over, and once text is filled later
  // errors change nothing.
  static void Keep(void* data, Error error) {
    auto* first = static_cast<FirstError*>(data);
    if (!first->text.empty() || !error || !error->message || error->level < XML_ERR_ERROR) return;
    std::string message = error->message;
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
      message.pop_back();
    first->text = "not well-formed XML at line " + std::to_string(error->line) + ": " + message;
  }
};

}  // namespace

// Counts end tags that find no element open, by number and not by name, in one pass.
// "a</w></verse><w>b</w>" gives 2: the first two find nothing open, the last closes the <w>.
// Comments, CDATA sections, declarations, processing instructions and self-closing tags change
// neither count. An unterminated piece of markup stops the scan with the count so far.
size_t StrayEndTags(std::string_view text) {
  size_t open = 0, stray = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::string_view rest = text.substr(i);
    size_t end = std::string_view::npos;
    if (rest.substr(0, 4) == "<!--") {
      end = text.find("-->", i + 4);
      // Moves end from the first character of "-->" to its '>', so that the shared step i = end +
      // 1 goes on right behind the comment.
      if (end != std::string_view::npos) end += 2;
    } else if (rest.substr(0, 9) == "<![CDATA[") {
      end = text.find("]]>", i + 9);
      if (end != std::string_view::npos) end += 2;
    } else {
      end = text.find('>', i + 1);
      if (end == std::string_view::npos) break;
      if (rest[1] == '/') {
        if (open > 0) {
          --open;
        } else {
          ++stray;
        }
      } else if (rest[1] != '?' && rest[1] != '!' && text[end - 1] != '/') {
        ++open;
      }
    }
    if (end == std::string_view::npos) break;
    i = end + 1;
  }
  return stray;
}

// Runs on the raw text before the XML parse, which is why a marker can become a tag. "\nd
// Lord\nd*" turns into "<divineName>Lord</divineName>" and adds 2 to removed; "\q1 text" leaves
// "text" and adds 1. A backslash with no lowercase letter after it, or after its '+', is kept as
// text.
std::string ReplaceUsfmMarkers(std::string_view text, long& removed) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '\\') {
      out.push_back(text[i++]);
      continue;
    }
    size_t k = i + 1;
    // USFM writes a nested marker with a plus; leaving it out of the name makes "\+nd" work like
    // "\nd".
    if (k < text.size() && text[k] == '+') ++k;
    const size_t name_start = k;
    while (k < text.size() && text[k] >= 'a' && text[k] <= 'z') ++k;
    if (k == name_start) {
      out.push_back(text[i++]);
      continue;
    }
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
    const std::string_view name = text.substr(name_start, k - name_start);
    const bool closing = k < text.size() && text[k] == '*';
    if (closing) {
      ++k;
    } else if (k < text.size() && text[k] == ' ') {
      ++k;  // an opening marker's blank belongs to it
    }
    if (name == "nd") out += closing ? "</divineName>" : "<divineName>";
    ++removed;
    i = k;
  }
  return out;
}

// Reads a lemma attribute token by token. A prefix holds for the tokens after it until another
// prefix comes: for a Hebrew book "strong:H0430 0853 lemma:x" gives 430 and 853, and "lemma:"
// switches the reading off. Numbers keep their order and duplicates stay.
std::vector<int> StrongsOfLemma(std::string_view lemma, bool hebrew, long& left_out) {
  std::vector<int> numbers;
  bool in_strongs = false;
  size_t start = 0;
  while (start < lemma.size()) {
    size_t end = lemma.find_first_of(" \t\n", start);
    if (end == std::string_view::npos) end = lemma.size();
    std::string_view token = lemma.substr(start, end - start);
    start = end + 1;
    if (token.empty()) continue;
    const size_t colon = token.find(':');
    if (colon != std::string_view::npos) {
      const std::string prefix = Lower(std::string(token.substr(0, colon)));
      in_strongs = prefix == "strong" || prefix == "strongs" || prefix == "x-strongs";
      token.remove_prefix(colon + 1);
    }
    if (!in_strongs || token.empty()) continue;
    char letter = 0;
    if (token[0] == 'H' || token[0] == 'h' || token[0] == 'G' || token[0] == 'g') {
      letter = (token[0] == 'H' || token[0] == 'h') ? 'H' : 'G';
      token.remove_prefix(1);
    }
    // The loop stops once the value passes kMaxStrongs, so long digit rows cannot overflow.
    // Whatever follows the digits is ignored: "1254a" gives 1254.
    long value = 0;
    size_t digits = 0;
    while (digits < token.size() && token[digits] >= '0' && token[digits] <= '9' &&
           value <= kMaxStrongs)
      value = value * 10 + (token[digits++] - '0');
    if (digits == 0) continue;
    // A number out of range or with the other testament's letter is counted as left out, while a
    // token without digits was skipped uncounted. A number without a letter is taken as the
    // current testament's.
    if (value < 1 || value > kMaxStrongs || (letter == 'H' && !hebrew) ||
        (letter == 'G' && hebrew)) {
      ++left_out;
      continue;
    }
    numbers.push_back(int(value));
  }
  return numbers;
}

// One parser context serves every parse of this walker. If it cannot be created, WalkFragment does
// nothing and WalkDocument reports an error.
OsisWalker::OsisWalker(BibleCollector& collector, std::string encoding)
    : collector_(collector), encoding_(std::move(encoding)) {
  xmlInitParser();
  context_ = xmlNewParserCtxt();
}

OsisWalker::~OsisWalker() {
  if (context_) xmlFreeParserCtxt(context_);
}

void OsisWalker::WalkFragment(std::string_view fragment) {
  if (!context_) return;
  const std::string text = ReplaceUsfmMarkers(fragment, collector_.tally().usfm_codes);
  // A verse of an export may close what an earlier verse opened. Each end tag closes one
  // open element, whatever its name, so the fragment sits inside one wrapper more than it
  // has end tags without a start: its text all stays inside the document.
  const size_t depth = std::min(StrayEndTags(text), kMaxWrappers) + 1;
  // For "a</w>b" depth is 2: the stray tag closes the inner wrapper and "b" still stands in the
  // outer one. Each wrapper costs 7 bytes, 3 for its start and 4 for its end. The cap keeps the
  // wrappers well below the parser's nesting limit.
  std::string wrapped;
  wrapped.reserve(text.size() + depth * 7);
  for (size_t i = 0; i < depth; ++i) wrapped += "<x>";
  wrapped += text;
  for (size_t i = 0; i < depth; ++i) wrapped += "</x>";
  xmlDoc* doc = xmlCtxtReadMemory(context_, wrapped.data(), int(wrapped.size()), "verse.xml",
                                  encoding_.c_str(), kParseOptions);
  if (!doc) return;
  if (xmlNode* root = xmlDocGetRootElement(doc)) Walk(root);
  xmlFreeDoc(doc);
}

bool OsisWalker::WalkDocument(std::string_view document, std::string& error) {
  if (!context_) {
    error = "the XML parser cannot be started";
    return false;
  }
  const std::string text = ReplaceUsfmMarkers(document, collector_.tally().usfm_codes);
  if (text.size() > size_t(std::numeric_limits<int>::max())) {
    error = "the document is too large";
    return false;
  }
  // A whole document must be well-formed: read with recovery, a cut or damaged file would
  // give some of its verses and lose the rest without a word.
  FirstError first;
  // The handler is set outside the context and holds a pointer to the local first, so it must be
  // cleared before this function returns.
  xmlSetStructuredErrorFunc(&first, &FirstError::Keep);
  // No encoding is passed, so the document's own declaration decides, whereas fragments are read
  // in encoding_.
  xmlDoc* doc = xmlCtxtReadMemory(context_, text.data(), int(text.size()), "bible.osis", nullptr,
                                  kParseOptions & ~XML_PARSE_RECOVER);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
  if (!root) {
    if (doc) xmlFreeDoc(doc);
    error = first.text.empty() ? "the file is not an XML document" : first.text;
    return false;
  }
  // Must be set before Walk, since Element looks at it to decide what a verse element means; it is
  // reset so that a later fragment is not read as a document.
  document_ = true;
  verses_seen_ = 0;
  Walk(root);
  collector_.Finish();
  document_ = false;
  xmlFreeDoc(doc);
  // Known only after the walk, so the collector has already been fed when this fails. Verse
  // elements that carry an eID are not counted.
  if (verses_seen_ == 0) {
    error = "the document has no <verse> elements";
    return false;
  }
  return true;
}

void OsisWalker::Text(std::u32string_view text) {
  if (VerseText* verse = collector_.text()) verse->Text(text);
}

void OsisWalker::Space() {
  if (VerseText* verse = collector_.text()) verse->Space();
}

void OsisWalker::Walk(xmlNode* node) {
  switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
      Text(NodeText(node));
      break;
    case XML_ELEMENT_NODE:
      Element(node);
      break;
    default:
      break;
  }
}

void OsisWalker::Children(xmlNode* node) {
  for (xmlNode* child = node->children; child; child = child->next) Walk(child);
}

void OsisWalker::Element(xmlNode* node) {
  VerseText* verse = collector_.text();
  if (Is(node, "w")) {
    Children(node);
    // Comes after the children, so the numbers follow the word they belong to.
    Strongs(node);
  } else if (Is(node, "transChange")) {
    const bool added = Lower(Attribute(node, "type")) == "added";
    if (added && verse) verse->BeginAdded();
    Children(node);
    if (added && (verse = collector_.text())) verse->EndAdded();
  } else if (Is(node, "divineName")) {
    if (verse) verse->BeginUpper();
    Children(node);
    if ((verse = collector_.text())) verse->EndUpper();
  } else if (Is(node, "note")) {
    Note(node);
  } else if (Is(node, "title")) {
    if (Lower(Attribute(node, "canonical")) == "true") {
      // Text of the verse it stands in; one that stands before its verse begins it.
      const bool before_verse = collector_.BeginTitle();
      Children(node);
      // EndTitle pairs with a BeginTitle that returned true. In the other case the title is part
      // of the running verse, and the blank keeps its last word apart from what follows.
      if (before_verse) {
        collector_.EndTitle();
      } else {
        Space();
      }
    } else {
      // A title that is not canonical never reaches a verse. Its text is gathered only to see
      // whether there is any, so that empty titles are not counted as headings.
      std::u32string text;
      NoteText(node, text, 0);
      if (text.find_first_not_of(U" \t\r\n") != std::u32string::npos) ++collector_.tally().headings;
    }
  } else if (Is(node, "chapter")) {
    SetBook(node);
    Children(node);
  } else if (Is(node, "div") || Is(node, "p") || Is(node, "milestone")) {
    if (Lower(Attribute(node, "type")) == "book") SetBook(node);
    const bool paragraph = Is(node, "p") || IsParagraphType(Attribute(node, "type"));
    // A milestone pair marks one paragraph with two elements; skipping the one with eID keeps it
    // from being reported twice.
    if (paragraph && !HasAttribute(node, "eID")) collector_.Paragraph();
    Children(node);
  } else if (Is(node, "verse")) {
    if (document_) {
      Verse(node);
    } else {
      Children(node);
    }
  } else if (Is(node, "l") || Is(node, "lg") || Is(node, "lb") || Is(node, "item")) {
    // Blanks on both sides keep the words of neighbouring lines from running together.
    Space();
    Children(node);
    Space();
  } else if (Is(node, "q")) {
    const std::string marker = Attribute(node, "marker");
    const std::u32string mark = DecodeUtf8(marker);
    // A q element with content gets its marker before and after the text. A milestone stands for
    // one end of the quotation, so it writes its marker once, where it stands.
    const bool milestone = HasAttribute(node, "sID") || HasAttribute(node, "eID");
    if (!mark.empty()) Text(mark);
    Children(node);
    if (!mark.empty() && !milestone) Text(mark);
  } else if (Is(node, "app")) {
    Variant(node);
  } else if (Is(node, "header") || Is(node, "figure") || Is(node, "index") || Is(node, "work")) {
    // not text of the verses
  } else {
    Children(node);
  }
}

// "Bible.KJV:Gen.1 Gen.2" is cut to "Bible.KJV:Gen.1", then "Gen.1", then "Gen". The prefix has to
// go before the cut at the dot, as it may hold a dot itself. An unknown or missing book leaves the
// collector's book as it was.
void OsisWalker::SetBook(xmlNode* node) {
  const std::string id = Attribute(node, "osisID");
  if (id.empty()) return;
  std::string_view book(id);
  book = book.substr(0, book.find_first_of(" \t"));
  if (const size_t colon = book.find(':'); colon != std::string_view::npos)
    book.remove_prefix(colon + 1);
  book = book.substr(0, book.find('.'));
  if (const int index = FindCanonBook(book); index >= 0) collector_.SetBook(index);
}

void OsisWalker::Verse(xmlNode* node) {
  if (HasAttribute(node, "eID")) {
    collector_.End();
    return;
  }
  std::string id = Attribute(node, "osisID");
  if (id.empty()) id = Attribute(node, "sID");
  // The first of several ids ("Gen.1.1 Gen.1.2"); a work prefix ("Bible.KJV:") is dropped.
  id = id.substr(0, id.find_first_of(" \t"));
  if (const size_t colon = id.find(':'); colon != std::string::npos) id.erase(0, colon + 1);
  // In "Gen.1.2" the dots are at 3 and 5, which gives chapter "1" and verse "2". A fourth part, as
  // in "Gen.1.2.3", leaves "2.3" for the verse, which is no number.
  const size_t dot1 = id.find('.');
  const size_t dot2 = dot1 == std::string::npos ? dot1 : id.find('.', dot1 + 1);
  const std::string book = id.substr(0, dot1);
  int chapter = 0, number = 0;
  if (dot2 != std::string::npos) {
    chapter = IdNumber(std::string_view(id).substr(dot1 + 1, dot2 - dot1 - 1));
    number = IdNumber(std::string_view(id).substr(dot2 + 1));
  }
  ++verses_seen_;
  const int index = FindCanonBook(book);
  // The order of the tests matters: the book is judged before the numbers, so a verse of an
  // unknown book is reported as such even when its numbers are bad. Chapter or verse 0, as in
  // "Ps.3.0", is taken as a heading of the book.
  if (id.empty()) {
    collector_.NoVerse("");
  } else if (index < 0) {
    collector_.OtherBookVerse(book);
  } else if (dot2 == std::string::npos || chapter < 0 || number < 0) {
    collector_.NoVerse(id);  // not a verse of the book: its text is left out
  } else if (chapter == 0 || number == 0) {
    collector_.BeginHeading(index);
  } else {
    collector_.BeginVerse(index, chapter, number);
  }
  // With children the element holds its verse and ends it here. Without children it is a start
  // milestone: the verse stays open for the siblings that follow, until an element with eID ends
  // it.
  if (node->children) {
    Children(node);
    collector_.End();
  }
}

// Cross references and markup remarks are counted even when no verse is open, but their text is
// never read. Other notes count only when a verse is open and they hold more than blanks.
void OsisWalker::Note(xmlNode* node) {
  const std::string type = Lower(Attribute(node, "type"));
  if (type == "crossreference" || type == "x-cross-reference") {
    ++collector_.tally().cross_references;
    if (VerseText* verse = collector_.text()) verse->LeftOutNote();
    return;
  }
  if (type == "x-strongsmarkup") {  // the markup editors' remarks on their tagging
    ++collector_.tally().markup_remarks;
    if (VerseText* verse = collector_.text()) verse->LeftOutNote();
    return;
  }
  VerseText* verse = collector_.text();
  if (!verse) return;
  std::u32string text;
  NoteText(node, text, 0);
  if (text.find_first_not_of(U" \t\r\n") == std::u32string::npos) return;
  ++collector_.tally().notes;
  verse->Footnote(text);
}

// Collects a note's text into out instead of the open verse. Nested notes and annotateRef
// references are skipped, and of an app element only the lem is kept.
void OsisWalker::NoteText(xmlNode* node, std::u32string& out, int upper) {
  for (xmlNode* child = node->children; child; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      for (char32_t c : NodeText(child)) {
        if (c == 0xB6) c = ' ';  // a pilcrow means nothing in a note
        out.push_back(upper > 0 ? UpperCase(c) : c);
      }
    } else if (child->type == XML_ELEMENT_NODE) {
      if (Is(child, "note")) continue;
      if (Is(child, "reference") && Lower(Attribute(child, "type")) == "annotateref") continue;
      if (Is(child, "app")) {
        for (xmlNode* part = child->children; part; part = part->next)
          if (part->type == XML_ELEMENT_NODE && Is(part, "lem")) NoteText(part, out, upper);
        continue;
      }
      const bool spaced = Is(child, "l") || Is(child, "lb") || Is(child, "lg");
      if (spaced) out.push_back(' ');
      // The depth is passed by value, so capitals end with the divineName element that began them,
      // even when such elements are nested.
      NoteText(child, out, upper + (Is(child, "divineName") ? 1 : 0));
      if (spaced) out.push_back(' ');
    }
  }
}

void OsisWalker::Strongs(xmlNode* node) {
  const std::string lemma = Attribute(node, "lemma");
  if (lemma.empty()) return;
  const int book = collector_.book();
  VerseText* verse = collector_.text();
  if (book < 0 || !verse) return;
  ImportTally& tally = collector_.tally();
  std::vector<int> numbers =
      StrongsOfLemma(lemma, book < kFirstNewTestamentBook, tally.strongs_left_out);
  // The lemma is parsed even when numbers are not wanted, so that the tally still tells how many
  // were left out; those refused during parsing are already in it.
  if (!collector_.strongs()) {
    tally.strongs_left_out += long(numbers.size());
    return;
  }
  tally.strongs_written += long(numbers.size());
  verse->StrongsNumbers(numbers);
}

// Gives the reading of the first lem and the first rdg with a bar before, between and after them;
// further rdg elements are dropped. Without a rdg the lem is walked as ordinary text, and without
// a lem nothing is written.
void OsisWalker::Variant(xmlNode* node) {
  xmlNode* lem = nullptr;
  xmlNode* rdg = nullptr;
  for (xmlNode* part = node->children; part; part = part->next) {
    if (part->type != XML_ELEMENT_NODE) continue;
    if (!lem && Is(part, "lem")) lem = part;
    if (!rdg && Is(part, "rdg")) rdg = part;
  }
  VerseText* verse = collector_.text();
  if (!lem || !rdg || !verse) {
    if (lem) Children(lem);
    return;
  }
  ++collector_.tally().variants;
  verse->VariantBar();
  Children(lem);
  if ((verse = collector_.text())) verse->VariantBar();
  Children(rdg);
  if ((verse = collector_.text())) verse->VariantBar();
}

}  // namespace versara::import
