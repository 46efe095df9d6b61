/*
 * Collects the content of a print request as a list of RTF blocks and renders that list as an RTF
 * document or as paged plain text. Collect resets the job, selects the version and its options,
 * checks the range and calls the printing method for the kind; verses, entries and headings all
 * end up in blocks_. With exegesis on, the Strong's numbers met in verses gather in two sets,
 * which PrintExegesis turns into lexicon entries and empties. TitleLine, RtfDocument and PlainText
 * read the result, so Collect must run before them.
 */
#include "shell/print_job.h"

#include <cctype>

#include "store/core/text.h"
#include "store/refs/verse_entry.h"
#include "store/store.h"
#include "windows/printing/rtf_plain_text.h"

namespace versara::shell {

namespace {

constexpr char kCrLf[] = "\r\n";
constexpr int kFullNameStyle = 1;
constexpr int kVerseLabelStyle = 0;

// The Strong's numbers of a verse shown with them ("<07225>").
void CollectStrongs(std::string_view text, std::set<long>& into) {
  // For "<07225>" the digits give 7225 and the next character is ">", so 7225 is inserted. The set
  // drops repeats.
  for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
    size_t j = i + 1;
    long number = 0;
    // The bound admits at most six digits; after a longer number the next character is not ">",
    // and it is skipped.
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && j - i < 7)
      number = number * 10 + (text[j++] - '0');
    if (j > i + 1 && j < text.size() && text[j] == '>') into.insert(number);
  }
}

// The RTF of a paragraph wrapped into document lines of at most 248 characters.
std::string DocumentLines(std::string_view rtf) {
  std::string out;
  for (const std::string& line : WrapPrintText(rtf, kRtfWrapWidth, WrapUnit::kBytes, true)) {
    out += line;
    out += kCrLf;
  }
  return out;
}

}  // namespace

// Keeps references, so store, writer and settings must outlive the job.
PrintJob::PrintJob(Store& store, RtfWriter& writer, const ModelSettings& settings)
    : store_(store), writer_(writer), settings_(settings) {}

// Cancelling is lasting: after the first false from the callback, later calls return false without
// asking again. Without a callback the job goes on.
bool PrintJob::Step(int done, int total) {
  if (cancelled_) return false;
  if (progress && !progress(done, total)) cancelled_ = true;
  return !cancelled_;
}

void PrintJob::Heading(const std::string& text) {
  // The flag marks the block as a heading, which PlainText hands to the pager separately from
  // ordinary lines.
  blocks_.push_back({true, "\\li0\\fi0 \\par \\ul1 " + text + "\\ul0 \\par "});
}

void PrintJob::Collected(int v, const std::string& rtf) {
  // Verses from Matthew 1:1 on count as Greek, earlier ones as Hebrew; the number alone would not
  // tell which lexicon it belongs to.
  if (request_.exegesis) CollectStrongs(rtf, v >= matthew_ && matthew_ > 0 ? greek_ : hebrew_);
  blocks_.push_back({false, rtf + "\\par "});
}

// False only for an invalid verse; with other results the rendered line is collected.
bool PrintJob::PrintVerse(int v) {
  std::string line;
  const int result = writer_.RenderScreenVerse(store_.renderer, v, line, kVerseLabelStyle);
  if (result == kVerseTextInvalidVerse) return false;
  Collected(v, line);
  return true;
}

// Prints the verses first to last, both included. A cancelled run also returns 0, so callers have
// to look at cancelled_ as well.
int PrintJob::PrintVerses(int first, int last, bool list_mode, bool& seen_first) {
  References& refs = store_.refs;
  const int total = last - first + 1;
  for (int v = first; v <= last; ++v) {
    if (!Step(v - first + 1, total)) return 0;
    // A heading comes at the first verse and at each chapter start: a passage from 1:30 to 2:2
    // gets one at 1:30 and one at 2:1.
    if (!seen_first || refs.VerseOf(v) == 1) {
      std::string heading = refs.VerseToRef(v, kFullNameStyle);
      // A passage heading names the chapter, so the verse is cut off at the last colon: "Genesis
      // 2:1" becomes "Genesis 2". A verse list keeps the full reference.
      if (!list_mode) heading = heading.substr(0, heading.rfind(':'));
      Heading(heading);
      seen_first = true;
    }
    if (!PrintVerse(v)) return kPrintUnreadableVerse;
    if (request_.verse_notes && store_.resources.HasNote(request_.note_set, v))
      PrintEntry(TypeNumber(ContentType::kNote), request_.note_set, v, "", false);
    // At the last verse before Matthew the Hebrew numbers gathered so far are printed, ahead of
    // the Greek part of the passage.
    if (request_.exegesis && matthew_ > 0 && v + 1 == matthew_) PrintExegesis();
  }
  return 0;
}

void PrintJob::PrintEntry(int type, int module, int number, const std::string& heading,
                          bool verse_text) {
  ResourceStore& resources = store_.resources;
  // An entry that does not exist is passed over without a heading or a message.
  if (!resources.OpenEntry(type, module, number)) return;
  if (!heading.empty()) Heading(heading);
  std::string rtf;
  std::string line;
  for (int n = 1; resources.ReadNoteLine(n, line); ++n) {
    // Lines of one paragraph join with a blank.
    if (!rtf.empty() && rtf.back() != ' ' && !line.empty() && line.front() != ' ') rtf += ' ';
    rtf += line;
  }
  // Closed before the verse lists below are read, as EntryLines and PrintVerse go to the store
  // again.
  resources.CloseEntry();
  blocks_.push_back({false, rtf});
  if (!verse_text) return;
  // The entry's lines that read as verse lists are followed by those verses.
  std::vector<std::string> lines;
  if (!resources.EntryLines(type, module, number, lines)) return;
  for (const std::string& raw : lines) {
    RangeList ranges;
    // A line that does not parse as references is ordinary text and adds no verses.
    if (store_.refs.ParseRefList(raw, ranges) != 0) continue;
    VerseList verses;
    ExpandRangeList(verses, ranges);
    // The result is ignored, so an unreadable verse does not end the entry.
    for (int16_t v : verses) PrintVerse(v);
  }
}

int PrintJob::PrintTokens() {
  ModuleReader& reader = store_.reader;
  const int tokens = store_.versions.state().number_of_tokens;
  TokenRecord token;
  for (int n = 1; n <= tokens && Step(n, tokens); ++n) {
    reader.ReadTokenInto(n, token);
    std::string text = token.text;
    // A nonzero capital is the character that replaces the first letter.
    if (token.capital != 0 && !text.empty()) text[0] = char(token.capital);
    std::string rtf;
    for (char c : text) {
      // Braces are escaped because they would open or close RTF groups, and backslashes are
      // dropped: "{a\b}" becomes "\{ab\}".
      if (c == '{' || c == '}') rtf += '\\';
      if (c != '\\') rtf += c;
    }
    blocks_.push_back({false, rtf + "\\par "});
  }
  return 0;
}

void PrintJob::PrintExegesis() {
  // The set yields its numbers in ascending order, each once. Passing false for verse_text
  // matters: printed verses would add numbers to the sets while they are being walked.
  const auto print_set = [this](const std::set<long>& numbers, int type, int lexicon) {
    const std::string name = store_.versions.ResourceName(type, lexicon);
    for (long n : numbers)
      PrintEntry(type, lexicon, int(n), std::to_string(n) + " (" + name + ")", false);
  };
  print_set(hebrew_, TypeNumber(ContentType::kHebrew), request_.hebrew_lexicon);
  print_set(greek_, TypeNumber(ContentType::kGreek), request_.greek_lexicon);
  // Emptied so that a second call in the same job prints just the numbers found since the first.
  hebrew_.clear();
  greek_.clear();
}

int PrintJob::Collect(const PrintRequest& request) {
  request_ = request;
  blocks_.clear();
  greek_.clear();
  hebrew_.clear();
  cancelled_ = false;
  Store& store = store_;
  // The open entry is closed (the job reads entries of its own); files other parts of the
  // program hold open stay open, since their owners keep handles to them.
  store.resources.CloseEntry();
  // Exegesis forces Strong's numbers on, since CollectStrongs finds them in the rendered text.
  store.versions.SetVOpt(request.version, settings_.default_footnotes ? 1 : 0,
                         settings_.default_variants ? 1 : 0,
                         request.exegesis || settings_.default_strongs ? 1 : 0);
  version_name_ = store.versions.VersionName(request.version);
  script_type_ = writer_.script_type();
  matthew_ = request.exegesis ? store.refs.ParseRef("mt 1:1") : 0;
  // Without a position for Matthew 1:1 the two languages cannot be told apart, so exegesis is
  // turned off in the job's own copy.
  if (matthew_ <= 0) request_.exegesis = false;
  writer_.InstallMarkupTable();
  // The writer stays in print mode after this call; the caller restores the earlier mode.
  writer_.SetRenderMode(rmPrint);

  const PrintKind kind = request.kind;
  RangeResult range;
  // A verse list brings its own verses, so its range field is not read.
  if (kind != PrintKind::kVerseList) {
    const int type = kind == PrintKind::kDefinitions ? request.lexicon_type : int(kind);
    range = store.refs.ParseRange(request.range, type);
    // Rejects a parse error, a start below 1 and a reversed range before any progress is reported.
    if (range.code != 0 || range.from <= 0 || range.to < range.from) return kPrintInvalidRange;
  }
  // This particular title asks for the version's tokens in place of the kind's content.
  if (request.title == kTokensTitle) return PrintTokens();
  int result = 0;
  bool seen_first = false;
  switch (kind) {
    case PrintKind::kPassage:
      result = PrintVerses(range.from, range.to, false, seen_first);
      // After a passage that crosses into Matthew, the call below prints what was found since the
      // split.
      if (request_.exegesis && !cancelled_) PrintExegesis();
      break;
    case PrintKind::kVerseList: {
      const VerseList& list = store.lists.current_verse_list;
      int spanned = 0;
      for (size_t i = 0; i < list.size() && result == 0 && !cancelled_;) {
        size_t j = i;
        while (j + 1 < list.size() && list[j + 1] == list[j] + 1) ++j;
        seen_first = false;
        if (!Step(int(i + 1), int(list.size()))) break;
        const auto saved = progress;
        progress = nullptr;  // the list's own position is shown
        result = PrintVerses(list[i], list[j], true, seen_first);
        progress = saved;
        // Adds last minus first, so the run 5 to 7 adds 2 and a single verse adds 0. The check
        // follows the printing, so the run that passes the limit is still complete.
        spanned += list[j] - list[i];
        if (spanned > kVerseListSpan) break;
        i = j + 1;
      }
      if (request_.exegesis && !cancelled_) PrintExegesis();
      break;
    }
    case PrintKind::kNotes: {
      const std::string name =
          store.versions.ResourceName(TypeNumber(ContentType::kNote), request.note_set);
      // Progress counts all verses of the range, including those without a note.
      for (int v = range.from; v <= range.to && Step(v - range.from + 1, range.to - range.from + 1);
           ++v) {
        if (!store.resources.HasNote(request.note_set, v)) continue;
        PrintEntry(TypeNumber(ContentType::kNote), request.note_set, v,
                   store.refs.VerseToRef(v, kFullNameStyle) + " (" + name + ")",
                   request.verse_text);
      }
      break;
    }
    case PrintKind::kDefinitions:
    case PrintKind::kTopics: {
      const int type =
          kind == PrintKind::kTopics ? TypeNumber(ContentType::kTopic) : request.lexicon_type;
      const int module = kind == PrintKind::kTopics ? request.topic_set : request.lexicon;
      const std::string name = store.versions.ResourceName(type, module);
      for (int n = range.from; n <= range.to && Step(n - range.from + 1, range.to - range.from + 1);
           ++n)
        PrintEntry(type, module, n, std::to_string(n) + " (" + name + ")", request.verse_text);
      break;
    }
  }
  return result;
}

// Empty without a title. Otherwise the line must end in "\par ", which PrintOnPrinter replaces to
// insert the page number.
std::string PrintJob::TitleLine() const {
  if (request_.title.empty()) return {};
  std::string line = "\\li0\\fi0 \\ul1 \\qc " + request_.title + "\\ul0 ";
  if (request_.kind == PrintKind::kPassage || request_.kind == PrintKind::kVerseList)
    line += " /" + version_name_;
  return line + "\\par ";
}

std::string PrintJob::RtfDocument(const PrintFonts& fonts, bool with_title) const {
  std::string out = writer_.BuildRtfHeader(fonts.bold, fonts.size, fonts.fixed_name, fonts.name);
  out += kCrLf;
  if (const std::string title = TitleLine(); with_title && !title.empty())
    out += DocumentLines(title);
  for (const Block& block : blocks_) out += DocumentLines(block.rtf);
  // Closes the group opened by the RTF header.
  out += "}";
  out += kCrLf;
  return out;
}

std::string PrintJob::PlainText(const PrinterLayout& layout, bool file_end, UiServices& ui) const {
  const bool versioned =
      request_.kind == PrintKind::kPassage || request_.kind == PrintKind::kVerseList;
  PlainPager pager({layout.page_size, layout.line_size, layout.left_margin, request_.double_space,
                    request_.title, versioned ? version_name_ : std::string()});
  // Goes before each block so that the block can be converted by itself; the fonts named here
  // leave no trace in plain text.
  const std::string header = writer_.BuildRtfHeader(false, 10, "Courier", "Courier");
  for (const Block& block : blocks_) {
    const std::vector<std::string> paragraphs =
        RtfToPlainLines(header, DocumentLines(block.rtf), script_type_, ui);
    if (block.heading) {
      // Headings go to the pager whole and are not wrapped here.
      pager.Heading(paragraphs);
      continue;
    }
    for (const std::string& paragraph : paragraphs)
      for (const std::string& line :
           WrapPrintText(paragraph, layout.line_size, WrapUnit::kCharacters))
        pager.Line(line);
  }
  // A titled job without content still gives the pager one blank line.
  if (blocks_.empty() && !request_.title.empty()) pager.Line("");
  return pager.Text(file_end);
}

}  // namespace versara::shell
