// The OSIS markup of a Bible, read with libxml2 and turned into verse text: either one
// verse of an export at a time (a fragment that need not be well-formed: quotes and line
// groups open in one verse and close in another), or a whole OSIS document whose <verse>
// elements (containers or sID/eID milestones) name the verses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/bible_collector.h"

struct _xmlNode;
struct _xmlParserCtxt;

namespace versara::import {

// Stray USFM character markers some exports leave in the OSIS text ("\nd ", "\+nd*"):
// the divine-name pair becomes <divineName> and </divineName>, every other marker is taken
// out. `removed` counts them.
std::string ReplaceUsfmMarkers(std::string_view text, long& removed);

// End tags of a fragment that close more than it opened before them (comments, CDATA,
// processing instructions and empty elements open nothing).
size_t StrayEndTags(std::string_view text);

// Strong's numbers of a lemma attribute ("strong:H0430", "strong:G3195 G1692"): the
// numbers without letter and leading zeros, in order. `hebrew` tells the testament: a
// number marked for the other one, or outside 1..8853, is left out (counted in
// `left_out`).
std::vector<int> StrongsOfLemma(std::string_view lemma, bool hebrew, long& left_out);

class OsisWalker {
 public:
  // encoding: of the fragments ("UTF-8" unless the module says otherwise).
  explicit OsisWalker(BibleCollector& collector, std::string encoding = "UTF-8");
  ~OsisWalker();
  OsisWalker(const OsisWalker&) = delete;
  OsisWalker& operator=(const OsisWalker&) = delete;

  // One entry of an export into the collector's open verse or heading.
  void WalkFragment(std::string_view fragment);
  // A whole OSIS document; false with a message when it is not XML or holds no verse.
  bool WalkDocument(std::string_view document, std::string& error);

 private:
  void Walk(_xmlNode* node);
  void Element(_xmlNode* node);
  void Children(_xmlNode* node);
  void Verse(_xmlNode* node);
  void SetBook(_xmlNode* node);
  void Note(_xmlNode* node);
  void NoteText(_xmlNode* node, std::u32string& out, int upper);
  void Strongs(_xmlNode* node);
  void Variant(_xmlNode* node);
  void Text(std::u32string_view text);
  void Space();

  BibleCollector& collector_;
  std::string encoding_;
  _xmlParserCtxt* context_ = nullptr;
  bool document_ = false;
  int verses_seen_ = 0;
};

}  // namespace versara::import
