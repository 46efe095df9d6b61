// One section of a commentary export (OSIS: div milestones for paragraphs and
// introductions, title, table rows of a chapter outline, hi, reference) as the stored lines
// of a note: paragraphs separated by empty lines, titles and outline rows on lines of their
// own, and the verse references as highlighted links that open as verse lists
// ("\\#Joh 6:48, 51\\": a double-click reads the text after "#" as a list of references;
// references that follow one another with only "," or ";" between them make one link).
// References written with book abbreviations ("mt 19:4-6 mt 19:8") are read as well; a
// reference to a note of the commentary itself ("Scofield:Ge 1:28") links to that note
// ("\\see scofield Ge.1:28\\", the set named by its folder), and a word with a Strong's
// number (<w lemma="strong:G2078">) is followed by a link to its lexicon entry
// ("\\see greek 102078\\": the number names the first module of the lexicon, whatever
// the module of the window it is read in).
//
// A commentary by chapter (the whole chapter under its first verse) is cut at its verse
// markers ("Verse 3.", "Ver. 3.", "Verses 3, 4." in bold) into notes of their verses; what
// comes before the first marker of a section belongs to the chapter's first verse, and each
// verse's part of a section opens with the section's title.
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

// The lines a chapter's verse gets from a commentary by chapter.
struct VersePart {
  int verse = 1;
  std::vector<std::string> lines;
};

class CommentaryConverter {
 public:
  // `set_name` is the folder of the note set the notes go to (the target of links to the
  // commentary's own notes), `module` the prefix of such links in the export ("Scofield").
  CommentaryConverter(const ScriptRuns& runs, DosText& dos, ImportReport& report,
                      std::string set_name = "", std::string module = "");

  // The lines of one section of book `book` (canon index); `where` names it in the report.
  std::vector<std::string> Convert(std::string_view markup, const std::string& where,
                                   int book = -1);
  // The parts of a chapter of `verses` verses, by verse in the order of the verses, each
  // part of a section headed by its title.
  std::vector<VersePart> ConvertChapter(std::string_view markup, const std::string& where, int book,
                                        int verses);

 private:
  void Start(std::string_view markup, const std::string& where, int book);
  void Walk(_xmlNode* node);
  void Children(_xmlNode* node);
  void Text(std::string_view utf8);
  void Reference(_xmlNode* node);
  void NoteLink(std::string_view target, const std::string& shown);
  void StrongsWord(_xmlNode* node);
  void FlushLink();
  bool SplitAt(_xmlNode* node);
  void FinishPart();

  const ScriptRuns& runs_;
  DosText& dos_;
  ImportReport& report_;
  std::string where_;
  EntryLines lines_;
  RefListWriter link_;  // references waiting to be written as one link
  std::string set_name_;
  std::string module_;
  int book_ = -1;  // the book of a reference that names none
  _xmlNode* root_ = nullptr;

  // Cutting a chapter: the parts so far, the titles of its sections.
  struct Part {
    int verse;
    int section;  // -1 before the first title
    std::vector<std::string> lines;
  };
  bool splitting_ = false;
  int verses_ = 0;
  int verse_ = 1;
  int section_ = -1;
  std::vector<Part> parts_;
  std::vector<std::vector<std::string>> titles_;
};

}  // namespace versara::import
