// A print job of File > Print: the content of a passage, the current verse list, notes,
// definitions or topics, collected as paragraphs of our RTF and then given out as one RTF
// document or as plain-text pages.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "windows/document/rtf_writer.h"
#include "windows/model/model_settings.h"
#include "windows/model/print_options.h"
#include "windows/model/print_pages.h"

namespace versara {
class Store;
}

namespace versara::shell {

struct PrintRequest {
  PrintKind kind = PrintKind::kPassage;
  bool format = true;  // plain-text pages; off: RTF
  bool double_space = false;
  bool exegesis = false;
  bool verse_notes = false;
  bool verse_text = false;
  std::string title;   // at most 80 characters
  std::string output;  // at most 64
  std::string range;   // at most 80
  int version = 0;     // the version of passages and verse lists (and of references)
  int note_set = 0;
  int lexicon_type = 0;  // definitions: 0 Greek, 1 Hebrew
  int lexicon = 0;
  int topic_set = 0;
  int greek_lexicon = 0;  // the lexicons of the Exegesis
  int hebrew_lexicon = 0;
};

inline constexpr size_t kPrintTitleCapacity = 80;
inline constexpr size_t kPrintOutputCapacity = 64;
inline constexpr size_t kPrintRangeCapacity = 80;
// Verse-list printing stops when the runs printed span more verses than this.
inline constexpr int kVerseListSpan = 500;
// The page title that prints the version's word index, one token per line, instead.
inline constexpr char kTokensTitle[] = "/tokens";

// The printer fonts of the RTF header.
struct PrintFonts {
  std::string name = "Times New Roman";
  int size = 10;
  bool bold = false;
  std::string fixed_name = "Courier";
};

// The result codes of Collect: 0, or the number of the message to show.
inline constexpr int kPrintUnreadableVerse = 940;
inline constexpr int kPrintInvalidRange = 954;
inline constexpr int kPrintNoOutputFile = 970;

class PrintJob {
 public:
  PrintJob(Store& store, RtfWriter& writer, const ModelSettings& settings);

  // Told the position in the range and its size before each item; false stops the job.
  std::function<bool(int done, int total)> progress;

  // Collects the content: 0, kPrintInvalidRange (nothing collected) or
  // kPrintUnreadableVerse (the content up to the verse is kept).
  int Collect(const PrintRequest& request);
  bool cancelled() const { return cancelled_; }

  // The RTF document: header, title paragraph, content, "}"; lines end with CR LF.
  std::string RtfDocument(const PrintFonts& fonts, bool with_title = true) const;
  // The RTF title line the printer gets as its page header (empty without a title).
  std::string TitleLine() const;
  // The content as plain-text pages.
  std::string PlainText(const PrinterLayout& layout, bool file_end, UiServices& ui) const;
  // The version name shown beside the title and page numbers of passages and verse lists.
  const std::string& version_name() const { return version_name_; }
  int script_type() const { return script_type_; }

 private:
  struct Block {
    bool heading = false;
    std::string rtf;  // one or more paragraphs
  };

  bool Step(int done, int total);
  int PrintVerses(int first, int last, bool list_mode, bool& seen_first);
  bool PrintVerse(int v);
  void PrintEntry(int type, int module, int number, const std::string& heading, bool verse_text);
  void PrintExegesis();
  int PrintTokens();
  void Collected(int v, const std::string& rtf);
  void Heading(const std::string& text);

  Store& store_;
  RtfWriter& writer_;
  const ModelSettings& settings_;
  PrintRequest request_;
  std::vector<Block> blocks_;
  std::set<long> greek_, hebrew_;  // Strong's numbers met
  std::string version_name_;
  int script_type_ = 0;
  int matthew_ = 0;  // Matthew 1:1, 0 when the version has none
  bool cancelled_ = false;
};

}  // namespace versara::shell
