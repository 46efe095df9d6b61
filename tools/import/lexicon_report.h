// What a resource import did, as its command prints it: entries written, verse references
// or notes, links, characters the code page has no byte for (and what was written
// instead), and the items left out with the reason.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "import/dos_text.h"

namespace versara::import {

struct ImportReport {
  long entries = 0;  // entries written
  long verses = 0;   // verse references (topics) or verses with a note (commentaries)
  long links = 0;    // links to other entries
  long files = 0;    // files written

  // An item that was not written (or a link left as text), grouped by reason.
  void LeaveOut(const std::string& reason, const std::string& item);
  long left_out() const;
  // Something the import did that the reader should know ("read with the driver zCom").
  void Note(const std::string& text) { notes_.push_back(text); }

  // "entries N", "verses N", "links N", "files N", "replaced N" with one line per character,
  // "left out N" with one line per reason (and a few of its items), then "note ..." lines.
  std::vector<std::string> Lines(const DosText& dos) const;

 private:
  struct Reason {
    long count = 0;
    std::vector<std::string> examples;
  };
  std::map<std::string, Reason> left_out_;
  std::vector<std::string> notes_;
};

}  // namespace versara::import
