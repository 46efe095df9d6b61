#include "import/commentary_entry.h"

#include <libxml/tree.h>

#include "import/encoded_lines.h"
#include "import/lexicon_xml.h"
#include "import/utf8.h"

namespace versara::import {

namespace {

bool IsBlank(char32_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool OnlySeparators(std::u32string_view text) {
  for (char32_t c : text)
    if (!IsBlank(c) && c != ',' && c != ';') return false;
  return true;
}

}  // namespace

CommentaryConverter::CommentaryConverter(const ScriptRuns& runs, DosText& dos, ImportReport& report)
    : runs_(runs), dos_(dos), report_(report) {}

std::vector<std::string> CommentaryConverter::Convert(std::string_view markup,
                                                      const std::string& where) {
  where_ = where;
  lines_ = EntryLines();
  link_.Clear();
  XmlFragment fragment(markup);
  if (fragment.root()) Children(fragment.root());
  FlushLink();
  return lines_.Finish();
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
  const std::string name = ElementName(node);
  if (name == "reference") {
    Reference(node);
    return;
  }
  FlushLink();
  if (name == "div" || name == "chapter" || name == "p" || name == "lg") {
    lines_.BlankLine();  // paragraph, introduction, book and chapter boundaries
    Children(node);
  } else if (name == "title" || name == "table") {
    lines_.BlankLine();
    Children(node);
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
    if (OnlySeparators(text)) return;
    FlushLink();
  }
  for (char32_t& c : text) {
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
  VerseRef ref;
  if (osis.empty() || !ParseOsisRef(osis, ref)) {
    report_.LeaveOut("references left as text",
                     (osis.empty() ? NodeText(node) : osis) + " in " + where_);
    FlushLink();
    Text(NodeText(node));
    return;
  }
  if (link_.Text().size() > kCommentaryLinkText) FlushLink();
  link_.Add(ref);
}

void CommentaryConverter::FlushLink() {
  if (link_.empty()) return;
  lines_.AddUnit("\\\\#" + link_.Text() + "\\\\");
  ++report_.links;
  link_.Clear();
}

}  // namespace versara::import
