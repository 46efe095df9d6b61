/*
 * Collects the cross references of both exports by verse and merges them into one ordered list per
 * verse. AddWebExport and AddScofieldExport go through the entries of an export, parse the notes
 * as XML and gather their references in an XrefRead; SourceVerse finds the verse they belong to,
 * and Add files them under it in refs_. Merge works on what refs_ holds, so it must come after the
 * exports are added. read_ counts the references read, while report_ takes those left out with a
 * reason.
 */
#include "import/xref_sources.h"

#include <libxml/tree.h>

#include <algorithm>
#include <tuple>

#include "import/canon_books.h"
#include "import/commentary_canon.h"
#include "import/export_file.h"
#include "import/lexicon_xml.h"

namespace versara::import {

namespace {

// Without the closing ">", so that a note with more attributes after its type is found too.
constexpr std::string_view kNoteStart = "<note type=\"crossReference\"";
constexpr std::string_view kNoteEnd = "</note>";

// Such a reference points back to the verse the note stands at, so it is no cross reference and is
// not counted as read.
bool IsOrigin(const xmlNode* reference) {
  return Attribute(reference, "type") == "annotateRef" ||
         Attribute(reference, "subType") == "x-origin";
}

// Every <reference> element below `node`, in document order.
void References(xmlNode* node, std::vector<xmlNode*>& out) {
  for (xmlNode* child = node->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (IsElement(child, "reference")) {
      // The search does not go into a reference it has found, so one nested in another is not read
      // on its own.
      out.push_back(child);
    } else {
      References(child, out);
    }
  }
}

// A reference element: by its osisRef, or by its text.
void ReadReference(xmlNode* reference, XrefNumbering numbering, XrefRead& read) {
  const std::string osis = Attribute(reference, "osisRef");
  if (!osis.empty()) {
    ReadXrefOsisRef(osis, numbering, read);
  } else {
    ReadXrefText(NodeText(reference), numbering, read);
  }
}

// Canon order: by the first verse, a longer reference before the shorter ones it holds.
bool InOrder(const VerseRef& a, const VerseRef& b) {
  // The last verse is negated so that Eph 4:22-24 comes before Eph 4:22; Merge needs that order to
  // see the shorter one as already held.
  return std::tuple(FirstVerseOf(a), -LastVerseOf(a)) <
         std::tuple(FirstVerseOf(b), -LastVerseOf(b));
}

}  // namespace

std::string XrefDropReason(XrefDrop cause) {
  switch (cause) {
    case XrefDrop::kUnresolvable:
      return "unresolvable: references that name no verse";
    case XrefDrop::kApocrypha:
      return "Apocrypha: references to its books";
    case XrefDrop::kOutOfRange:
      return "out of range: chapters or verses the canon does not have";
  }
  return "";
}

int XrefCollector::SourceVerse(const std::string& book_name, int chapter, int verse,
                               XrefNumbering numbering, const XrefRead& read,
                               const std::string& where) {
  const int book = FindCanonBook(book_name);
  // Introductions (verse 0) count for the first verse after them.
  const int v = book < 0 ? 0 : XrefVerse(book, std::max(chapter, 1), std::max(verse, 1), numbering);
  if (v > 0) return v;
  const std::string reason = book < 0 && IsApocryphalBook(book_name)
                                 ? "Apocrypha: references in notes on its verses"
                             : book < 0 ? "unresolvable: references in notes on unknown books"
                                        : "out of range: references in notes on verses the "
                                          "canon does not have";
  // Add is not called for such a verse, so its references are counted as read here, the dropped
  // ones included, and each is left out under the reason of the verse instead of its own.
  const long count = long(read.refs.size() + read.dropped.size());
  read_ += count;
  for (long i = 0; i < count; ++i) report_.LeaveOut(reason, where);
  return 0;
}

void XrefCollector::Add(int verse, const XrefRead& read, const std::string& where) {
  read_ += long(read.refs.size() + read.dropped.size());
  for (const auto& [cause, text] : read.dropped)
    report_.LeaveOut(XrefDropReason(cause), where + ": " + text);
  // Both exports, and an introduction besides the verse itself, can add to one verse, so the
  // references are appended unsorted. The list is made even when there are none; Merge passes over
  // it.
  std::vector<VerseRef>& refs = refs_[verse];
  refs.insert(refs.end(), read.refs.begin(), read.refs.end());
}

long XrefCollector::AddWebExport(std::string_view content) {
  long notes = 0;
  for (const ExportEntry& entry : ReadExportEntries(content)) {
    if (entry.text.find(kNoteStart) == std::string_view::npos) continue;
    std::string book;
    int chapter = 0, verse = 0;
    if (!ParseVerseKey(entry.key, book, chapter, verse)) continue;
    const std::string where(entry.key);
    // One XrefRead serves all notes of the entry, so a book named in one reference carries on into
    // the next that names none.
    XrefRead read;
    // The notes never nest: each is read on its own, whatever the verse around it leaves
    // open or closes.
    for (size_t at = entry.text.find(kNoteStart); at != std::string_view::npos;
         at = entry.text.find(kNoteStart, at + 1)) {
      const size_t end = entry.text.find(kNoteEnd, at);
      if (end == std::string_view::npos) break;
      // Counted before it is parsed, so notes that give no reference and notes on books of the
      // Apocrypha are in the total too.
      ++notes;
      XmlFragment note(entry.text.substr(at, end + kNoteEnd.size() - at));
      if (!note.root()) continue;
      std::vector<xmlNode*> references;
      References(note.root(), references);
      for (xmlNode* reference : references)
        if (!IsOrigin(reference)) ReadReference(reference, XrefNumbering::kNrsva, read);
    }
    if (const int v = SourceVerse(book, chapter, verse, XrefNumbering::kNrsva, read, where); v > 0)
      Add(v, read, where);
  }
  return notes;
}

long XrefCollector::AddScofieldExport(std::string_view content) {
  long notes = 0;
  for (const ExportEntry& entry : ReadExportEntries(content)) {
    if (entry.text.find("osisRef") == std::string_view::npos) continue;
    std::string book;
    int chapter = 0, verse = 0;
    if (!ParseVerseKey(entry.key, book, chapter, verse)) continue;
    if (const std::string too_long = EntryTooLong("Scofield", entry.key, entry.text.size());
        !too_long.empty()) {
      report_.LeaveOut("unresolvable: notes too long to read", std::string(entry.key));
      continue;
    }
    XmlFragment note(entry.text);
    if (!note.root()) continue;
    std::vector<xmlNode*> references;
    References(note.root(), references);
    XrefRead read;
    for (xmlNode* reference : references) {
      // A reference without an osisRef is passed over here, whereas AddWebExport reads its text.
      if (!Attribute(reference, "osisRef").empty())
        ReadReference(reference, XrefNumbering::kKjv, read);
    }
    // Tested before the note is counted: the total holds notes with at least one reference read,
    // kept or dropped.
    if (read.refs.empty() && read.dropped.empty()) continue;
    ++notes;
    const std::string where(entry.key);
    if (const int v = SourceVerse(book, chapter, verse, XrefNumbering::kKjv, read, where); v > 0)
      Add(v, read, where);
  }
  return notes;
}

XrefsByVerse XrefCollector::Merge() {
  XrefsByVerse merged;
  for (auto& [verse, refs] : refs_) {
    std::vector<VerseRef> list = refs;
    std::stable_sort(list.begin(), list.end(), InOrder);
    std::vector<VerseRef> kept;
    int last = 0;  // the last verse the references kept reach
    for (const VerseRef& ref : list) {
      const std::string where = RefText(ref, nullptr, nullptr);
      // The verse itself, or its own chapter as a whole ("Read first chapter of Genesis").
      if (FirstVerseOf(ref) <= verse && verse <= LastVerseOf(ref) &&
          (ref.verse == 0 || (ref.end_chapter == 0 && FirstVerseOf(ref) == verse))) {
        // A range that merely contains the verse is kept: at John 3:16, 3:14-18 stays, while 3:16
        // and the whole of chapter 3 are left out.
        report_.LeaveOut("merged: references to the verse itself or its chapter", where);
      } else if (LastVerseOf(ref) <= last) {
        // Given twice, or within a reference kept (the window would list its verses twice).
        report_.LeaveOut("merged: references given twice for a verse", where);
      } else {
        kept.push_back(ref);
        // One number is enough because the list is in order: once Col 3:8-14 is kept, 3:9 begins
        // no earlier and ends no later, so it lies within. Ranges that only overlap, such as
        // 3:8-14 and 3:12-16, are both kept.
        last = LastVerseOf(ref);
      }
    }
    // A verse whose references were all left out gets no entry, so each list in the result holds
    // at least one reference.
    if (!kept.empty()) merged[verse] = std::move(kept);
  }
  return merged;
}

}  // namespace versara::import
