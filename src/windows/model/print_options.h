// The printer options of plain-text printing and the rules for a print job's output: the
// page geometry the options dialog edits (with its limits and the two paper presets), the
// five print kinds of the File menu, and where an output name sends the job.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace versara {

// The geometry of plain-text pages and the printer port (the desktop's Printer* keys).
struct PrinterLayout {
  int page_size = 59;   // lines per page
  int line_size = 65;   // characters per line
  int top_margin = 6;   // lines; kept and saved
  int left_margin = 6;  // blanks in front of every line
  std::string port = "PRN";
  bool operator==(const PrinterLayout&) const = default;
};

inline constexpr int kMinPageSize = 16;
inline constexpr int kMaxPageSize = 255;
inline constexpr int kMinLineSize = 40;
inline constexpr int kMaxLineSize = 255;
inline constexpr int kMaxTopMargin = 16;
inline constexpr int kMaxLeftMargin = 128;
inline constexpr int kPageAboveTopMargin = 16;  // page size - top margin, at least
inline constexpr size_t kPrinterPortCapacity = 16;
inline constexpr char kSystemPrinterName[] = "PRN";

enum class PaperPreset { kNone, kEnglish, kMetric };

// The options dialog's model: every change keeps the values within their limits.
class PrintOptionsModel {
 public:
  explicit PrintOptionsModel(PrinterLayout layout = {});
  void SetPageSize(int lines);          // 16..255, at least the top margin + 16
  void SetLineSize(int characters);     // 40..255
  void SetTopMargin(int lines);         // 0..16, at most the page size - 16
  void SetLeftMargin(int blanks);       // 0..128
  void SetPort(std::string_view port);  // cut to 16 characters
  // Checking a preset box sets its four values.
  void ChoosePreset(PaperPreset preset);
  // The preset the values equal, if any.
  PaperPreset preset() const;
  const PrinterLayout& layout() const { return layout_; }

 private:
  PrinterLayout layout_;
};

// The print kinds the File menu passes (the module kinds they print).
enum class PrintKind : int {
  kDefinitions = 0,
  kTopics = 2,
  kNotes = 4,
  kPassage = 5,
  kVerseList = 6
};

struct PrintKindInfo {
  PrintKind kind;
  int help_context;
  int message_block;
};
// Passage, Verse List, Notes, Definitions, Topics: the five items of File > Print.
inline constexpr PrintKindInfo kPrintKinds[] = {{PrintKind::kPassage, 12, 100},
                                                {PrintKind::kVerseList, 13, 110},
                                                {PrintKind::kNotes, 14, 120},
                                                {PrintKind::kDefinitions, 15, 130},
                                                {PrintKind::kTopics, 16, 140}};

// Where a job goes.
enum class PrintTarget {
  kNothing,  // an empty output name
  kPrinter,  // "PRN": the system printer, through the RTF printer
  kPort,     // a printer port: a print queue, the text sent through the spool
  kFile,     // any other name: a text or RTF file
};

struct PrintDestination {
  PrintTarget target = PrintTarget::kNothing;
  std::string name;   // the file name (its extension made RTF for RTF output)
  std::string queue;  // kPort: the queue, empty for the default one
};

// The name of an RTF output file: the extension of the file name (after its first ".")
// becomes "RTF", or ".RTF" is appended. Only the last part of a path is looked at, so a
// dot in a folder name never sends the output into another folder.
std::string RtfOutputName(std::string_view name);

// A print queue name that is safe to hand to the spool: 1 to 127 letters, digits and
// "_", "-", ".", "@", not starting with "-".
bool ValidQueueName(std::string_view name);

// The destination of an output name (trimmed first). `ports` are the port names of the
// options dialog (PRN, LPT1..); `queues` the print queues of the system. A port name goes
// to the queue of that name when there is one, else to the default queue; a queue name is
// a port. RTF output (format off) never goes to a port: its name becomes an RTF file, as
// every other name does.
PrintDestination ResolveOutput(std::string_view output, bool plain_format,
                               const std::vector<std::string>& ports,
                               const std::vector<std::string>& queues);

// The spool's argument list for a job on `queue` (empty: the default queue).
std::vector<std::string> SpoolArguments(const std::string& queue, const std::string& title);

}  // namespace versara
