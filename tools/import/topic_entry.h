// One topic of a topical index export (Nave's: TEI entryFree with lb, list, item, and ref
// elements that point to verses, osisRef, or to other topics, target="Nave:NAME") as the
// stored lines of a topic: its name, then each subtopic and item on a line of its own, its
// verse references below it on "#" lines, and references to other topics as links.
//
// "#" lines: a double-click reads the line from its "#" as a list of references, and a
// topic window goes on reading the following lines while they hold a "#" too. So the lines
// of one subtopic's references follow its heading, and every heading line is free of "#",
// which ends the list there. Each "#" line names its first book, and is short enough that
// its "#" lies within the text a double-click reads around the caret.
//
// Topic links: the topic's name and number between highlight marks ("\\CHILDREN 560\\"); the
// last word, the number, is what the link leads to.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "import/dos_text.h"
#include "import/lexicon_lines.h"
#include "import/lexicon_report.h"
#include "import/lexicon_script.h"
#include "import/topic_refs.h"

struct _xmlNode;

namespace versara::import {

// "#" lines are kept to this length with their indentation.
inline constexpr size_t kRefLineWidth = 90;

// The number of the topic a name refers to; 0 when there is none.
using TopicLookup = std::function<int(std::string_view name)>;

class TopicConverter {
 public:
  TopicConverter(TopicLookup lookup, const ScriptRuns& runs, DosText& dos, ImportReport& report);

  // The lines of topic `name` from its markup.
  std::vector<std::string> Convert(std::string_view name, std::string_view markup);

 private:
  void Walk(_xmlNode* node);
  void Children(_xmlNode* node);
  void Text(std::string_view utf8);
  void Reference(_xmlNode* node);
  void TopicLink(_xmlNode* node);
  // Ends the current heading: its text, then its references.
  void Flush();
  void Open(int level);

  TopicLookup lookup_;
  const ScriptRuns& runs_;
  DosText& dos_;
  ImportReport& report_;
  std::string name_;
  EntryLines lines_;
  int level_ = 0;  // of the current heading
  bool has_text_ = false;
  RefListWriter refs_;  // of the current heading
  bool after_ref_ = false;
  VerseRef last_ref_;
  bool last_without_verse_ = false;  // the last reference was shown without ":"
};

}  // namespace versara::import
