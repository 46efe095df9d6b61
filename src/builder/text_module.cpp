// Create Text Module: the source text of every verse as a stream of codes in Text.Dat,
// looked up in the hot tokens of the version and in the new token index, with one offset
// per verse in TextNdx.Dat; then the compression of that index.
#include <string>
#include <unordered_map>
#include <utility>

#include "builder/buffered_files.h"
#include "builder/builder_run.h"
#include "builder/column_compression.h"
#include "builder/hot_token_codes.h"
#include "builder/source_rules.h"
#include "store/core/fatal_error.h"

namespace versara {

namespace {

namespace code {
// Control codes of the stream. The same footnote code marks both ends of a footnote: it goes out
// before the opener's token and after the closer's token, so the two brackets lie between the
// pair.
constexpr uint32_t kFootnote = 0;
constexpr uint32_t kCapital = 1;
constexpr uint32_t kCapitals = 2;
constexpr uint32_t kVariant = 4;
}  // namespace code

// FindToken gives 0 for a token it cannot find, so the first code in use here is 257.
constexpr uint32_t kFirstTokenValue = 256;  // token n of the index is the code 256 + n
constexpr uint32_t kMaxShortCode = 0x7FFF;  // two bytes hold 15 bits
constexpr uint32_t kMaxHugeCode = 0xFFFF;
// The offsets of the text index are stored with bit 23 clear.
constexpr uint64_t kMaxTextOffset = 0x7FFFFF;
constexpr const char* kTextTooLarge = "Text Module > 8M Bytes";

// Closes a text file however its reading ends.
struct TextFileGuard {
  IoLib& io;
  IoFile*& file;
  ~TextFileGuard() { io.VBClose(file); }
};

// One encoder serves all books of a run, so the token cache and the position in the text file
// carry over from book to book, while the footnote and variant state starts afresh in each.
class TextEncoder {
 public:
  // The rules copy the record and the character tables, so the version record must be loaded
  // before an encoder is built.
  TextEncoder(BuilderRun& run, BufferedWriter& text, BufferedWriter& index)
      : run_(run),
        rules_(run.record, run.store.versions.state().tables),
        text_(text),
        index_(index),
        huge_(run.record.IsHuge()),
        strongs_base_(run.store.reader.StrongsBase()) {
    const VersionRecord& r = run.record;
    // Empty slots are skipped. If two hot codes had the same text, emplace would keep the lower
    // one.
    for (int c = FirstHotCode(r); c <= kLastHotCode; ++c)
      if (!r.hot_texts[size_t(c)].empty())
        hot_.emplace(r.hot_texts[size_t(c)], HotCode{uint32_t(c), r.hot_flags[size_t(c)] != 0});
  }

  bool EncodeBook(const std::string& abbreviation);

 private:
  struct HotCode {
    uint32_t value;
    bool always_capitalised;
  };
  // The result is always false, so a caller can stop by assigning it to its own result, or ignore
  // it and read on to report further errors; failed_ still makes the book fail in the end.
  bool Fail(const std::string& message) {
    run_.LogLine(message);
    failed_ = true;
    return false;
  }
  bool PutCode(uint32_t value);
  // With word false the token is a prefix or suffix and is looked up exactly as it stands, without
  // case folding.
  bool PutToken(const std::string& token, bool word);
  HotCode Lookup(const std::string& folded);
  std::string Where() const { return path_ + " " + std::to_string(line_number_); }

  BuilderRun& run_;
  SourceRules rules_;
  BufferedWriter& text_;
  BufferedWriter& index_;
  bool huge_;
  uint16_t strongs_base_;
  std::unordered_map<std::string, HotCode> hot_;
  // Tokens already looked up in the index: their code and whether they are always
  // capitalised.
  std::unordered_map<std::string, HotCode> found_;
  std::string path_;
  int line_number_ = 0;
  bool failed_ = false;
};

// Huge versions take 16 bits for every code. Otherwise a code below 128 is one byte, and a larger
// one is its low 7 bits with the top bit set, then the remaining bits: 300 becomes AC 02, since
// 300 & 7F is 2C and 300 >> 7 is 2.
bool TextEncoder::PutCode(uint32_t value) {
  bool ok = true;
  if (huge_) {
    if (value > kMaxHugeCode)
      return Fail("Code Too Large - " + std::to_string(value) + " " + Where());
    ok = text_.Put16(uint16_t(value));
  } else if (value < 128) {
    ok = text_.PutByte(uint8_t(value));
  } else {
    if (value > kMaxShortCode)
      return Fail("Code Too Large - " + std::to_string(value) + " " + Where());
    ok = text_.PutByte(uint8_t((value & 0x7F) | 0x80)) && text_.PutByte(uint8_t(value >> 7));
  }
  if (!ok) return Fail("Disk Full writing TEXT.DAT");
  // The count logged at the end is therefore one of codes, not of verses or words.
  ++run_.record_counter;
  return true;
}

// Hot tokens are tried first, so a token that is also in the index still gets its hot code. The
// index is searched once per distinct token; later occurrences come from found_.
TextEncoder::HotCode TextEncoder::Lookup(const std::string& folded) {
  if (auto hot = hot_.find(folded); hot != hot_.end()) return hot->second;
  if (auto known = found_.find(folded); known != found_.end()) return known->second;
  ModuleReader& reader = run_.store.reader;
  const int n = reader.FindToken(folded);
  if (n == 0) {
    const std::string message = "Token Not Found - \"" + folded + "\"";
    run_.LogLine(message);
    FatalError(run_.store.ui, message);
  }
  // The reader marks a token stored with its capital (always capitalised) by a negative
  // length.
  HotCode c{kFirstTokenValue + uint32_t(n), reader.ReadToken(n).signed_length < 0};
  found_.emplace(folded, c);
  return c;
}

bool TextEncoder::PutToken(const std::string& token, bool word) {
  // The case is taken from the word as read, because folding loses it: "LORD" and "Lord" both look
  // up "Lord", and only the code put before the token tells them apart.
  bool capital = false, small = false;
  for (char ch : token) {
    capital = capital || rules_.IsCapitalLetter(ch);
    small = small || rules_.IsSmallLetter(ch);
  }
  const HotCode c = Lookup(word ? rules_.FoldCase(token) : token);
  if (!rules_.case_sensitive() && capital) {
    if (!c.always_capitalised) {
      // "Lord" gets kCapital and "LORD" kCapitals. A lone capital such as "A" has no small letter,
      // so it gets kCapitals too.
      if (!PutCode(small ? code::kCapital : code::kCapitals)) return false;
    } else if (!small && token.size() > 1) {
      // A token stored with its capital needs no code for "Lord", only for "LORD"; a single letter
      // is already right as stored.
      if (!PutCode(code::kCapitals)) return false;
    }
  }
  return PutCode(c.value);
}

bool TextEncoder::EncodeBook(const std::string& abbreviation) {
  IoLib& io = run_.store.io;
  path_ = run_.source_folder + abbreviation;
  IoFile* file = nullptr;
  if (!io.VBOpen(path_, io_kind::kTextRead, file)) {
    run_.LogLine("File Note Found - " + path_);
    return false;
  }
  TextFileGuard guard{io, file};
  failed_ = false;
  line_number_ = 0;
  // variant counts bars modulo 3, so it is back at 0 only when a variant has all three of its
  // bars. exemption must start at 0 for each book.
  int depth = 0, variant = 0, exemption = 0;
  bool written = true;
  std::string line;
  while (written && io.VBGetLine(file, line)) {
    ++line_number_;
    const VerseMarker marker = rules_.FindVerseMarker(line, abbreviation, run_.store.refs);
    if (marker.found) {
      // These two errors do not stop the book. Resetting both counters keeps one unclosed footnote
      // or variant from being reported again at every later verse.
      if (depth > 0) Fail("Runaway FootNote before " + Where());
      if (variant != 0) Fail("Runaway Variant before " + Where());
      depth = 0;
      variant = 0;
      // Checked before the offset is stored, since an offset above 7FFFFF would need bit 23.
      if (text_.written() > kMaxTextOffset) {
        written = Fail(kTextTooLarge);
        break;
      }
      // The entry is the position of the verse's first code. Entries follow the order of the
      // markers in the source. A line without a marker adds no entry, and its words continue the
      // verse before.
      if (!index_.Put24(uint32_t(text_.written()))) {
        written = Fail("Disk Full writing TEXTNDX.DAT");
        break;
      }
    }
    SourceWords words(rules_, line, marker.found, exemption);
    for (SourceWord w; written && words.Next(w);) {
      if (!w.prefix.empty()) {
        if (w.prefix.find(rules_.footnote_opener()) != std::string::npos) {
          written = PutCode(code::kFootnote);
          ++depth;
        }
        written = written && PutToken(w.prefix, false);
      }
      if (written && w.strongs) {
        // "0430" is written as the base plus 430. A number above 8853 gives -1: it is logged,
        // nothing is written for it, and reading goes on.
        const int s = SourceRules::StrongsValue(w.word);
        if (s < 0)
          Fail("Invalid Strongs Number \"" + w.word + "\" " + Where());
        else
          written = PutCode(uint32_t(strongs_base_) + uint32_t(s));
      } else if (written && !w.word.empty()) {
        written = PutToken(w.word, true);
      }
      if (written && !w.suffix.empty()) {
        if (w.suffix.find(rules_.variant_bar()) != std::string::npos) {
          // The variant code stands in place of the suffix token, which is not written.
          written = PutCode(code::kVariant);
          variant = (variant + 1) % 3;
        } else {
          written = PutToken(w.suffix, false);
          if (written && w.suffix.find(rules_.footnote_closer()) != std::string::npos) {
            written = PutCode(code::kFootnote);
            --depth;
          }
        }
      }
    }
  }
  // written is false when encoding stopped early, failed_ is true when errors were logged but
  // reading went on; either fails the book.
  return written && !failed_;
}

}  // namespace

bool BuilderRun::CreateTextModule() {
  IoLib& io = store.io;
  LogLine("Creating Text Module");
  BufferedWriter index(io), text(io);
  const std::string index_path = destination_folder + "TextNdx.Dat";
  if (!index.Create(index_path)) {
    LogLine("Unable to create file - TextNdx");
    return false;
  }
  if (!text.Create(destination_folder + "Text.Dat")) {
    LogLine("Unable to create file - Text");
    return false;
  }
  if (!LoadVersionRecord()) return false;

  VersionState& state = store.versions.state();
  ModuleFiles& files = state.files;
  // Shared by the failed open, the exception path and the normal end.
  auto close_module_files = [&]() {
    files.CloseModuleFile(module_slot::kXrefIndex);
    files.CloseModuleFile(module_slot::kTokens);
  };
  if (!files.OpenModuleFile(module_slot::kXrefIndex, destination_folder + "XrefNdx.dat") ||
      !files.OpenModuleFile(module_slot::kTokens, destination_folder + "Tokens.dat")) {
    close_module_files();
    LogLine("Unable to open " + destination_folder + "Tokens.Dat");
    return false;
  }
  bool ok = true;
  try {
    // The header reader looks at every index of the version: the text index it is given is
    // the one just created, still empty.
    files.CloseModuleFile(module_slot::kStrongsIndex);
    files.OpenModuleFile(module_slot::kTextIndex, index_path);
    VersionRegistry::ReadIndexHeaders(state, store.ui);
    files.CloseModuleFile(module_slot::kTextIndex);

    // A token code must stay below the Strong's codes, or the reader takes it for one.
    if (record.HasStrongs() &&
        kFirstTokenValue + uint32_t(state.number_of_tokens) >= store.reader.StrongsBase()) {
      LogLine("Too Many Tokens for Strongs Base - " + std::to_string(state.number_of_tokens));
      ok = false;
    }
    TextEncoder encoder(*this, text, index);
    for (int i = 0; ok && i < record.number_of_books && i < kMaxBooks; ++i) {
      // Cancelling takes effect between books, not within one. The loop also ends at the first
      // book that fails.
      if (IsCancelled()) {
        ok = false;
        break;
      }
      // The trimmed abbreviation serves both as the source file's name and as the book part of
      // each verse reference.
      std::string abbreviation = record.book_abbrevs[size_t(i)];
      while (!abbreviation.empty() && (abbreviation.back() == ' ' || abbreviation.back() == '\0'))
        abbreviation.pop_back();
      ShowStatus("Processing " + abbreviation);
      ok = encoder.EncodeBook(abbreviation);
    }
  } catch (...) {
    // The exception may come from the header reader, while the text index is still open in its
    // slot.
    files.CloseModuleFile(module_slot::kTextIndex);
    close_module_files();
    throw;
  }
  close_module_files();
  // Close comes first in the condition so that it runs after a failure as well; its own error is
  // logged only when nothing went wrong before.
  if (!text.Close() && ok) {
    LogLine("Disk Full writing TEXT.DAT");
    ok = false;
  }
  if (!ok) return false;
  // The check in EncodeBook covers only the starts of verses, so the last verse could still run
  // past the limit.
  if (text.written() > kMaxTextOffset) {
    LogLine(kTextTooLarge);
    return false;
  }
  // One closing entry holds the end of the text, so the last verse also has a following offset
  // that bounds it.
  if (!index.Put24(uint32_t(text.written())) || !index.Close()) {
    LogLine("Disk Full writing TEXTNDX.DAT");
    return false;
  }
  LogLine("Text Module Created - Records Count - " + std::to_string(record_counter));
  return true;
}

// Run after CreateTextModule has closed the index. The packed copy is built beside the original,
// which is deleted only once packing has succeeded.
bool BuilderRun::CompressTextIndex() {
  IoLib& io = store.io;
  const std::string index = destination_folder + "TEXTNDX.DAT";
  const std::string packed = destination_folder + "TEXTNDX.OPT";
  if (!io.FileExists(index)) return false;
  if (!CompressColumn(*this, ColumnKind::kNarrow, index, packed)) return false;
  io.DeleteFile(index);
  return io.RenameFile(packed, index);
}

}  // namespace versara
