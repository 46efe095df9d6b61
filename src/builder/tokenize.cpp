// Tokenizing: the source text of every book cut into tokens (punctuation, words, Strong's
// numbers), one fixed-size record per occurrence in the eleven sort work files.
#include <array>
#include <cstdio>
#include <string>

#include "builder/builder_run.h"
#include "builder/source_rules.h"

namespace versara {

namespace {

// The records waiting for each work file: they are written in blocks of up to 65535 bytes
// (the iolib block limit) rather than with one write per record.
constexpr size_t kWorkBlock = 65535;
using PendingRecords = std::array<std::string, kSortWorkFiles>;

// Writes and empties the records waiting for one work file; false when the write fails.
bool FlushWorkFile(IoLib& io, IoFile* file, std::string& pending) {
  const bool ok = pending.empty() || io.VBPutBlock(file, pending.data(), uint32_t(pending.size()));
  pending.clear();
  return ok;
}

// The tokens of one book file, with the state that runs over its lines.
class BookTokenizer {
 public:
  BookTokenizer(BuilderRun& run, const SourceRules& rules, std::string abbrev,
                PendingRecords& pending)
      : run_(run),
        rules_(rules),
        abbrev_(std::move(abbrev)),
        path_(run.source_folder + abbrev_),
        pending_(pending) {}

  // False when the book has an error (all its messages are logged first).
  bool Run() {
    IoLib& io = run_.store.io;
    IoFile* file = nullptr;
    if (!io.VBOpen(path_, io_kind::kTextRead, file)) {
      run_.LogLine("File Note Found - " + path_);
      return false;
    }
    std::string line;
    while (io.VBGetLine(file, line)) {
      ++line_number_;
      Line(line);
    }
    io.VBClose(file);
    return ok_;
  }

 private:
  std::string Context() const {
    return path_ + " " + std::to_string(line_number_) + " " + marker_text_;
  }
  void Error(const std::string& text) {
    run_.LogLine(text);
    ok_ = false;
  }
  static std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

  void Line(const std::string& line) {
    const VerseMarker marker = rules_.FindVerseMarker(line, abbrev_, run_.store.refs);
    if (marker.found) {
      marker_text_ = rules_.notes_mode() ? marker.reference : marker.marker;
      if (footnote_depth_ > 0) Error("Runaway FootNote before " + Context());
      if (variant_state_ != 0) Error("Runaway Variant before " + Context());
      footnote_depth_ = 0;
      variant_state_ = 0;
      verse_ = marker.verse;
    }
    SourceWords words(rules_, line, marker.found, exemption_);
    for (SourceWord w; words.Next(w);) Word(w);
  }

  void Word(const SourceWord& w) {
    if (!w.prefix.empty()) {
      Punctuation(w.prefix);
      if (w.prefix.find(rules_.footnote_opener()) != std::string::npos) ++footnote_depth_;
    }
    if (w.strongs) {
      const int value = SourceRules::StrongsValue(w.word);
      if (value < 0)
        Error("Invalid Strongs Number " + Quoted(w.word) + " " + Context());
      else if (value != 0)
        Write(sort_work::kStrongs, SourceRules::StrongsToken(w.word), false);
    } else if (!w.word.empty()) {
      TextWord(w.word);
    }
    if (!w.suffix.empty()) Suffix(w.suffix, w.joint);
  }

  void TextWord(const std::string& word) {
    const bool plain =
        CodePageOf(rules_.code_page()) == CodePage::kNone;  // the whole word is the token
    if (!plain && CodePageOf(rules_.code_page()) != CodePage::kVietnamese && IsMixedCase(word))
      run_.LogLine("Mixed Case in Token " + Quoted(word) + " " + Context());
    const bool flag = !plain && !rules_.IsSmallLetter(word[0]);
    const std::string token = rules_.FoldCase(word);
    if (!plain && HasPunctuation(token) &&
        !(rules_.notes_mode() && SourceRules::IsChapterVerseMarker(token)))
      run_.LogLine("Invalid Token Characters " + Quoted(token) + " " + Context());
    if (token.size() >= kTokenTooBig) {
      Error("Token Too Big " + Quoted(token) + " " + Context());
      return;
    }
    Write(sort_work::kWord, token, flag);
  }

  // joint: the punctuation inside a word, between two of its parts (not an orphan).
  void Suffix(const std::string& suffix, bool joint) {
    if (suffix.find(rules_.variant_bar()) != std::string::npos) {
      variant_state_ = (variant_state_ + 1) % 3;
      return;
    }
    if (!joint && suffix.compare(0, 2, " +") == 0 && !rules_.notes_mode() &&
        (suffix.size() < 3 || (suffix[2] != '\'' && suffix[2] != '-')))
      run_.LogLine("Orphan Token Characters " + Quoted(suffix) + " " + Context());
    const size_t closer = suffix.find(rules_.footnote_closer());
    if (closer != std::string::npos) {
      --footnote_depth_;
      if (closer != suffix.size() - 1)
        Error("Trailing Characters After " + Quoted(suffix) + " " + Context());
    }
    Punctuation(suffix);
  }

  // A punctuation token longer than a token may be could never be found again when the
  // text module is encoded, so it is refused like a long word.
  void Punctuation(const std::string& token) {
    if (token.size() >= kTokenTooBig) {
      Error("Token Too Big " + Quoted(token) + " " + Context());
      return;
    }
    // A punctuation occurrence begins with its mark, a blank: never a small letter.
    Write(sort_work::kPunctuation, token, true);
  }

  void Write(char type, const std::string& token, bool flag) {
    const int n = sort_work::FileFor(token.size());
    const std::string r = sort_work::Record(type, token, verse_, flag);
    IoFile* file = run_.work_files[size_t(n) - 1];
    std::string& pending = pending_[size_t(n) - 1];
    if (pending.size() + r.size() > kWorkBlock && !FlushWorkFile(run_.store.io, file, pending)) {
      Error("Unable to Write " + std::string(IoLib::Name(file)));
      return;
    }
    pending += r;
    ++run_.record_counter;
  }

  // The characters after the first are capital and small letters only, and both occur.
  bool IsMixedCase(std::string_view word) const {
    bool capital = false, small = false;
    for (size_t i = 1; i < word.size(); ++i) {
      if (rules_.IsCapitalLetter(word[i]))
        capital = true;
      else if (rules_.IsSmallLetter(word[i]))
        small = true;
      else
        return false;
    }
    return capital && small;
  }
  bool HasPunctuation(std::string_view word) const {
    for (char c : word)
      if (rules_.IsPunctuation(c)) return true;
    return false;
  }

  BuilderRun& run_;
  const SourceRules& rules_;
  const std::string abbrev_;
  const std::string path_;
  int line_number_ = 0;
  std::string marker_text_;
  int verse_ = 0;
  int footnote_depth_ = 0;
  int variant_state_ = 0;
  int exemption_ = 0;
  bool ok_ = true;
  PendingRecords& pending_;
};

}  // namespace

bool BuilderRun::Tokenize() {
  LogLine("Tokenizing Starting");
  IoLib& io = store.io;
  PendingRecords pending;
  auto close_work_files = [&] {
    bool closed = true;
    for (size_t n = 0; n < work_files.size(); ++n) {
      IoFile*& file = work_files[n];
      if (!file) continue;
      std::string name(IoLib::Name(file));
      const bool flushed = FlushWorkFile(io, file, pending[n]);
      if (io.VBClose(file) != 0 || !flushed) {
        LogLine("Unable to Write " + name);
        closed = false;
      }
      file = nullptr;
    }
    return closed;
  };
  close_work_files();
  bool opened = true;
  for (int n = 1; n <= sort_work::kFiles; ++n) {
    const std::string path = sort_work::FileName(working_folder, n);
    if (!io.VBOpen(path, io_kind::kBinaryCreate, work_files[size_t(n) - 1])) {
      LogLine("Unable to Open " + path);
      opened = false;
    }
  }
  if (!opened || !LoadVersionRecord()) {
    close_work_files();
    return false;
  }
  if (record.number_of_books < 0 || record.number_of_books > kMaxBooks) {
    LogLine("Load Failed for " + destination_folder + "Version.Dat");
    close_work_files();
    return false;
  }
  const SourceRules rules(record, store.versions.state().tables);

  bool ok = true;
  for (int i = 0; i < record.number_of_books; ++i) {
    if (IsCancelled()) {
      close_work_files();
      return false;
    }
    const std::string abbrev = SourceBookName(record, i);
    ShowStatus("Processing " + abbrev);
    BookTokenizer book(*this, rules, abbrev, pending);
    if (!book.Run()) ok = false;
  }
  if (!close_work_files()) ok = false;
  LogLine("Tokenizing Finished - Records Count - " + std::to_string(record_counter));
  return ok;
}

}  // namespace versara
