/*
 * Keeps a plain-text page layout within its limits and decides from an output name whether a job
 * goes to the printer, a port or a file. Page size and top margin limit each other through the
 * current layout, so the result of setting both depends on the order of the calls. ResolveOutput
 * tries the destinations in a fixed order, asks ValidQueueName before it returns a queue, and uses
 * RtfOutputName for formatted files.
 */
#include "windows/model/print_options.h"

#include <algorithm>
#include <cctype>

#include "store/core/text.h"

namespace versara {

namespace {

constexpr PrinterLayout kEnglishPaper{59, 65, 6, 6, ""};
constexpr int kMetricPageSize = 70;
constexpr size_t kMaxQueueName = 127;

bool SameGeometry(const PrinterLayout& a, const PrinterLayout& b) {
  return a.page_size == b.page_size && a.line_size == b.line_size && a.top_margin == b.top_margin &&
         a.left_margin == b.left_margin;
}

PrinterLayout PresetLayout(PaperPreset preset) {
  PrinterLayout layout = kEnglishPaper;
  if (preset == PaperPreset::kMetric) layout.page_size = kMetricPageSize;
  return layout;
}

bool SameName(std::string_view a, std::string_view b) {
  return text::Upper(a) == text::Upper(b);
}

}  // namespace

PrintOptionsModel::PrintOptionsModel(PrinterLayout layout) : layout_(std::move(layout)) {
  SetLineSize(layout_.line_size);
  SetLeftMargin(layout_.left_margin);
  // Clamped directly, not through SetTopMargin: the page size is still unchecked here, and one
  // below 16 would put that method's upper bound under 0, which std::clamp does not allow.
  // SetPageSize then reads the corrected margin.
  layout_.top_margin = std::clamp(layout_.top_margin, 0, kMaxTopMargin);
  SetPageSize(layout_.page_size);
  SetPort(layout_.port);
}

// The margin stands and the page gives way: with a top margin of 10 the lower bound is 26, so a
// request for 20 gives 26.
void PrintOptionsModel::SetPageSize(int lines) {
  layout_.page_size = std::clamp(
      lines, std::max(kMinPageSize, layout_.top_margin + kPageAboveTopMargin), kMaxPageSize);
}

void PrintOptionsModel::SetLineSize(int characters) {
  layout_.line_size = std::clamp(characters, kMinLineSize, kMaxLineSize);
}

// Here the page stands and the margin gives way: on a page of 20 lines a request for 16 gives 4.
void PrintOptionsModel::SetTopMargin(int lines) {
  layout_.top_margin =
      std::clamp(lines, 0, std::min(kMaxTopMargin, layout_.page_size - kPageAboveTopMargin));
}

void PrintOptionsModel::SetLeftMargin(int blanks) {
  layout_.left_margin = std::clamp(blanks, 0, kMaxLeftMargin);
}

void PrintOptionsModel::SetPort(std::string_view port) {
  layout_.port = std::string(port.substr(0, std::min(port.size(), kPrinterPortCapacity)));
}

// Assigned directly because the setters would make the result depend on the old values: from a
// page of 16 lines, SetTopMargin(6) would give 0. The port stays as it was.
void PrintOptionsModel::ChoosePreset(PaperPreset preset) {
  if (preset == PaperPreset::kNone) return;
  const PrinterLayout values = PresetLayout(preset);
  layout_.page_size = values.page_size;
  layout_.line_size = values.line_size;
  layout_.top_margin = values.top_margin;
  layout_.left_margin = values.left_margin;
}

// The port takes no part in the comparison. The presets differ only in page size, 59 against 70,
// so at most one can match.
PaperPreset PrintOptionsModel::preset() const {
  if (SameGeometry(layout_, PresetLayout(PaperPreset::kEnglish))) return PaperPreset::kEnglish;
  if (SameGeometry(layout_, PresetLayout(PaperPreset::kMetric))) return PaperPreset::kMetric;
  return PaperPreset::kNone;
}

std::string RtfOutputName(std::string_view name) {
  const size_t folder = name.find_last_of("/\\");
  const size_t start = folder == std::string_view::npos ? 0 : folder + 1;
  // Searching from the start of the last path part turns "/x.d/a.b.c" into "/x.d/a.RTF".
  const size_t dot = name.find('.', start);
  if (dot == std::string_view::npos) return std::string(name) + ".RTF";
  return std::string(name.substr(0, dot)) + ".RTF";
}

bool ValidQueueName(std::string_view name) {
  if (name.empty() || name.size() > kMaxQueueName || name.front() == '-') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    // The range test keeps the locale from admitting letters beyond ASCII.
    return (u < 128 && std::isalnum(u)) || c == '_' || c == '-' || c == '.' || c == '@';
  });
}

PrintDestination ResolveOutput(std::string_view output, bool plain_format,
                               const std::vector<std::string>& ports,
                               const std::vector<std::string>& queues) {
  const std::string name = text::Trim(output);
  if (name.empty()) return {};
  // Tested before the format, so the system printer also takes formatted jobs.
  if (SameName(name, kSystemPrinterName)) return {PrintTarget::kPrinter, name, ""};
  if (!plain_format) return {PrintTarget::kFile, RtfOutputName(name), ""};
  for (const std::string& queue : queues) {
    // Queue names must match in case, unlike port names. One that ValidQueueName rejects falls
    // through to the ports and then to a file.
    if (queue == name && ValidQueueName(queue)) return {PrintTarget::kPort, name, queue};
  }
  for (const std::string& port : ports) {
    if (SameName(port, name)) return {PrintTarget::kPort, name, ""};
  }
  return {PrintTarget::kFile, name, ""};
}

std::vector<std::string> SpoolArguments(const std::string& queue, const std::string& title) {
  std::vector<std::string> args = {"-s"};
  // Each option and its value are separate elements, so a title with blanks stays one argument.
  if (!queue.empty()) args.insert(args.end(), {"-d", queue});
  if (!title.empty()) args.insert(args.end(), {"-t", title});
  return args;
}

}  // namespace versara
