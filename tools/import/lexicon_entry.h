// One Strong's lexicon entry of a mod2imp export (TEI markup: entryFree, orth, pron, def,
// ref, lb) as the stored lines of a Greek or Hebrew lexicon entry: the headword forms as
// runs of the lexicon's script, its transliteration and pronunciation, then the definition,
// with the references to other entries as links.
//
// Links: a Strong's number between highlight marks, which a double-click reads as the
// entry of that number (the last word of the link is the number). In the Greek lexicon a
// Hebrew number is written with a leading 0, which leads to the Hebrew lexicon; in the
// Hebrew lexicon numbers lead to Hebrew entries. A reference element, a number written with
// its letter ("H1", "G3056") and a number standing alone after "from", "of", "and" and
// similar words or after "(" become links; numbers that are no valid entry stay text. A
// verse reference (osisRef) is a link that opens as a list of verses ("\#Ge 25:25\").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/dos_text.h"
#include "import/lexicon_lines.h"
#include "import/lexicon_report.h"
#include "import/lexicon_script.h"

struct _xmlNode;

namespace versara::import {

struct LexiconEntry {
  std::string header_rest;  // after the 5-digit number: " " and the transliteration
  std::vector<std::string> lines;
};

// A Strong's number written in a text: where it stands and what it names.
struct NumberLink {
  size_t from = 0, to = 0;  // the characters it takes, the letter included
  Script target = Script::kGreek;
  int number = 0;
};

// The Strong's numbers in a text that are read as links (see above). `own` is the script of
// the lexicon, the target of numbers standing alone.
std::vector<NumberLink> FindNumberLinks(std::u32string_view text, Script own);

// Whether a number names an entry of the lexicon of that script.
bool IsLexiconNumber(Script script, int number);

class LexiconConverter {
 public:
  LexiconConverter(Script language, const ScriptRuns& runs, DosText& dos, ImportReport& report);

  LexiconEntry Convert(int number, std::string_view markup);

  // The link to entry `number` of `target` as written in this lexicon ("\\3004\\",
  // "\\0175\\"); empty when this lexicon cannot link to it.
  std::string LinkText(Script target, int number) const;

 private:
  void Walk(_xmlNode* node);
  void Children(_xmlNode* node);
  void Orth(_xmlNode* node);
  void Reference(_xmlNode* node);
  void Text(std::string_view utf8);
  void Encoded(std::u32string_view text);
  void Link(Script target, int number, std::string_view shown);

  Script language_;
  const ScriptRuns& runs_;
  DosText& dos_;
  ImportReport& report_;
  int number_ = 0;
  EntryLines lines_;
  int breaks_ = 0;  // line breaks in a row
  std::string transliteration_;
};

}  // namespace versara::import
