// One section of a commentary export (OSIS: div milestones for paragraphs and
// introductions, title, table rows of a chapter outline, hi, reference) as the stored lines
// of a note: paragraphs separated by empty lines, titles and outline rows on lines of their
// own, and the verse references as highlighted links that open as verse lists
// ("\\#Joh 6:48, 51\\": a double-click reads the text after "#" as a list of references;
// references that follow one another with only "," or ";" between them make one link).
#pragma once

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

// A link holds references up to about this many characters; more begin a new link.
inline constexpr size_t kCommentaryLinkText = 48;

class CommentaryConverter {
 public:
  CommentaryConverter(const ScriptRuns& runs, DosText& dos, ImportReport& report);

  // The lines of one section; `where` names it in the report.
  std::vector<std::string> Convert(std::string_view markup, const std::string& where);

 private:
  void Walk(_xmlNode* node);
  void Children(_xmlNode* node);
  void Text(std::string_view utf8);
  void Reference(_xmlNode* node);
  void FlushLink();

  const ScriptRuns& runs_;
  DosText& dos_;
  ImportReport& report_;
  std::string where_;
  EntryLines lines_;
  RefListWriter link_;  // references waiting to be written as one link
};

}  // namespace versara::import
