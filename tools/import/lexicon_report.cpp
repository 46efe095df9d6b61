/*
 * Tallies left-out items by reason as an import runs, then turns the tallies, the public counters
 * and the replacements counted in the `DosText` into printable lines.
 */
#include "import/lexicon_report.h"

#include <cstdio>

#include "import/utf8.h"

namespace versara::import {

namespace {

constexpr size_t kExamples = 5;

}  // namespace

void ImportReport::LeaveOut(const std::string& reason, const std::string& item) {
  // The first item of a reason creates its entry with a count of zero; the map keeps reasons
  // sorted for printing.
  Reason& r = left_out_[reason];
  ++r.count;
  if (r.examples.size() < kExamples) r.examples.push_back(item);
}

long ImportReport::left_out() const {
  long n = 0;
  for (const auto& [reason, r] : left_out_) n += r.count;
  return n;
}

std::vector<std::string> ImportReport::Lines(const DosText& dos) const {
  std::vector<std::string> lines = {
      "entries " + std::to_string(entries), "verses " + std::to_string(verses),
      "links " + std::to_string(links), "files " + std::to_string(files),
      "replaced " + std::to_string(dos.replaced())};
  for (const auto& [c, r] : dos.replacements()) {
    // Room for "U+", up to eight hex digits and the terminator.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    // Control characters appear by code only, since printing one could break the line.
    const std::string shown = c >= 0x20 ? EncodeUtf8(std::u32string(1, c)) + " " : "";
    lines.push_back("  " + std::string(code) + " " + shown + "-> \"" + r.text + "\" " +
                    std::to_string(r.count));
  }
  lines.push_back("left out " + std::to_string(left_out()));
  for (const auto& [reason, r] : left_out_) {
    std::string line = "  " + reason + ": " + std::to_string(r.count);
    for (size_t i = 0; i < r.examples.size(); ++i) line += (i == 0 ? " (" : ", ") + r.examples[i];
    // Seven items with five kept end in ", ...)"; exactly five end in ")".
    if (!r.examples.empty()) line += r.count > long(r.examples.size()) ? ", ...)" : ")";
    lines.push_back(line);
  }
  for (const std::string& note : notes_) lines.push_back("note " + note);
  return lines;
}

}  // namespace versara::import
