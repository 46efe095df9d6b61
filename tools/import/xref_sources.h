// The cross references of the public exports, gathered by verse of the common canon: the
// WEB's cross-reference notes (<note type="crossReference"> with its <reference> elements,
// read by their osisRef when they have one and by their text otherwise; the origin mark
// "12:4 " is not a reference) and the links of the Scofield notes (every <reference osisRef>
// of a verse's note; the introductions of a book or chapter, the export's verses 0, count
// for the first verse after them). The references of one verse are merged: in canon order
// (by their first verse), each once, none that lies within another one kept (its verses
// would be listed twice), and never the verse itself or its own chapter as a whole.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "import/lexicon_report.h"
#include "import/xref_refs.h"

namespace versara::import {

// Cross references by absolute verse (1..31102 of the common canon).
using XrefsByVerse = std::map<int, std::vector<VerseRef>>;

class XrefCollector {
 public:
  // What cannot be kept is left out in the report, with its cause.
  explicit XrefCollector(ImportReport& report) : report_(report) {}

  // The export of the WEB (engWEB2015eb, in its own numbering); the number of its
  // cross-reference notes.
  long AddWebExport(std::string_view content);
  // The export of the Scofield notes (KJV numbering); the number of notes with links.
  long AddScofieldExport(std::string_view content);

  // The references read, kept or not.
  long read() const { return read_; }
  // The merged references of every verse that has one; what the merge drops (a reference
  // given twice, one to the verse itself) is left out in the report.
  XrefsByVerse Merge();

 private:
  // A source verse by book name, chapter and verse; 0 after leaving out what `read` holds.
  int SourceVerse(const std::string& book, int chapter, int verse, XrefNumbering numbering,
                  const XrefRead& read, const std::string& where);
  void Add(int verse, const XrefRead& read, const std::string& where);

  ImportReport& report_;
  XrefsByVerse refs_;
  long read_ = 0;
};

// The reasons of the report, by cause.
std::string XrefDropReason(XrefDrop cause);

}  // namespace versara::import
