#include "store/text/verse_decoder.h"

#include <charconv>

#include "store/core/bytes.h"
#include "store/core/fatal_error.h"

namespace versara {

namespace {

constexpr int kMaxCurrentToken = 64;
// The highest number of each lexicon: numbers up to it show as <n> (Greek) and <0n> (Hebrew),
// the codes above it as (n).
constexpr int kLastGreekLexiconNumber = 5624;
constexpr int kLastHebrewLexiconNumber = 8674;

}  // namespace

VerseDecoder::VerseDecoder(VersionRegistry& versions, References& refs, ModuleReader& reader)
    : versions_(versions), refs_(refs), reader_(reader) {}

bool VerseDecoder::PartShown(int part) const {
  return part < 3 && ((versions_.state().decoding.slot_bit >> part) & 1) != 0;
}

void VerseDecoder::GETEXT(int v) {
  Decode(v, true);
}

void VerseDecoder::DecodeEveryToken(int v) {
  Decode(v, false);
}

void VerseDecoder::Decode(int v, bool filtered) {
  refs_.current_ref.verse = v;
  verse.count = 0;
  VersionState& st = versions_.state();
  DecodingState& d = st.decoding;
  const VersionRecord& rec = versions_.record();
  d.footnote_counter = 0;
  d.variant_counter = 0;
  if (v < 1 || v > rec.number_of_verses) return;

  const IndexEntry e = reader_.ReadNdx(v, module_slot::kTextIndex);
  if (e.length >= uint32_t(kMaxVerseBytes) + 1)
    FatalError(versions_.ui(), "Getext Verse Overflow 1001");
  if (e.length != 0) {
    if (!st.files.IsOpen(module_slot::kText) ||
        uint64_t(e.offset) + e.length > uint64_t(st.files.Size(module_slot::kText)))
      FatalError(versions_.ui(), "GETEXT - damaged module");
    st.files.DREAD(module_slot::kText, e.length, raw_.data(), e.offset);
  }

  const uint32_t length = e.length;
  const bool huge = rec.IsHuge();
  const bool has_strongs = rec.HasStrongs();
  const uint32_t base = reader_.StrongsBase();
  const uint32_t last_word = uint32_t(st.number_of_tokens) + 256;
  int count = 0;
  int part = 0;
  int kept_end = 0;
  uint32_t i = 0;
  while (i < length) {
    uint16_t t;
    if (huge) {
      if (i + 1 >= length) FatalError(versions_.ui(), "GETEXT - damaged module");
      t = bytes::Get16(&raw_[i]);
      i += 2;
    } else if (raw_[i] < 128) {
      t = raw_[i];
      i += 1;
    } else {
      if (i + 1 >= length) FatalError(versions_.ui(), "GETEXT - damaged module");
      t = uint16_t((raw_[i] - 128) + raw_[i + 1] * 128);
      i += 2;
    }
    const bool strongs = has_strongs && t >= base;
    if (strongs) {
      if (t - base > uint32_t(kMaxStrongsNumber))
        FatalError(versions_.ui(), "GETEXT-Strongs number > 8853");
    } else {
      if (t > last_word) FatalError(versions_.ui(), "GETEXT-Word Number too large");
      if (t >= 128 && t <= 255) FatalError(versions_.ui(), " GETEXT-Word Number > 127 & < 256");
    }
    if (filtered && strongs && !d.strongs) continue;
    if (filtered && !TokenFilter(t)) continue;
    if (count >= kMaxVerseTokens) FatalError(versions_.ui(), "Getext Verse Overflow 1002");
    verse.tokens[size_t(count++)] = t;
    // Parallel texts: a part the name does not show goes with the separator after it, and a
    // separator left at the end is dropped ("x 3 y" gives "x" under slot bit 1, "y" under 2).
    if (filtered && t == d.part_separator) {
      if (!PartShown(part)) count = kept_end;
      ++part;
      kept_end = count;
    }
  }
  if (filtered && !PartShown(part)) count = kept_end;
  if (count > 0 && verse.tokens[size_t(count - 1)] == d.part_separator) --count;
  verse.count = count;
}

// Whether token t of a verse is shown under the display options (bit 0 footnotes, bit 1
// variants); the markers themselves are never shown. Two counters run over the verse:
// - Encoding type 4: token 4 steps the variant counter 0 -> 1 -> 2 -> 0; at 1 tokens show
//   only when variants are off, at 2 only when they are on. Of the tokens that pass, token 0
//   toggles the footnote counter; at 1 tokens show only when footnotes are on.
//   "a 4 b 4 c 4 d" shows "a c d" with variants, "a b d" without.
// - Other encoding types (type 2 reads tokens 3 and 4 as token 0): token 0 steps the footnote
//   counter 0 -> 1 -> 2 -> 0, from 0 straight to 2 under encoding offset 3; at 1 tokens show
//   only without footnotes, at 2 only with them.
bool VerseDecoder::TokenFilter(uint16_t t) {
  DecodingState& d = versions_.state().decoding;
  const VersionRecord& rec = versions_.record();
  const bool footnotes = (d.display_flags & 1) != 0;
  const bool variants = (d.display_flags & 2) != 0;
  if (rec.encoding_type == 4) {
    if (t == 4) {
      d.variant_counter = (d.variant_counter + 1) % 3;
      return false;
    }
    if (d.variant_counter == 1 && variants) return false;
    if (d.variant_counter == 2 && !variants) return false;
    if (t == 0) {
      d.footnote_counter = d.footnote_counter == 0 ? 1 : 0;
      return false;
    }
    return d.footnote_counter == 0 || footnotes;
  }
  if (rec.encoding_type == 2 && (t == 3 || t == 4)) t = 0;
  if (t == 0) {
    if (rec.encoding_offset == 3 && d.footnote_counter == 0) d.footnote_counter = 1;
    d.footnote_counter = (d.footnote_counter + 1) % 3;
    return false;
  }
  if (d.footnote_counter == 1) return !footnotes;
  if (d.footnote_counter == 2) return footnotes;
  return true;
}

void VerseDecoder::StrongsText(int s, bool greek) {
  char buffer[16];
  char* p = buffer;
  const bool bracket = s <= (greek ? kLastGreekLexiconNumber : kLastHebrewLexiconNumber);
  *p++ = bracket ? '<' : '(';
  if (bracket && !greek) *p++ = '0';
  p = std::to_chars(p, buffer + sizeof buffer - 1, s).ptr;
  *p++ = bracket ? '>' : ')';
  current_token.assign(buffer, size_t(p - buffer));
}

const std::string& VerseDecoder::TokenText(uint16_t t) {
  VersionState& st = versions_.state();
  DecodingState& d = st.decoding;
  const VersionRecord& rec = versions_.record();
  const uint32_t base = reader_.StrongsBase();
  // A Strong's number is shown by the testament of the current verse, so it is never taken
  // from the one-entry cache.
  if (rec.HasStrongs() && t >= base) {
    const int s = int(t - base);
    const bool greek = refs_.current_ref.verse >= rec.first_nt_verse;
    StrongsMarks(greek ? 4 : 3, s);
    StrongsText(s, greek);
    return current_token;
  }
  if (int(t) == d.last_token) {
    current_token = d.last_token_text;
    return current_token;
  }
  const bool case_sensitive = rec.IsCaseSensitive();
  const CharTables& tables = st.tables;
  if (t >= 128) {
    reader_.ReadTokenInto(int(t) - 256, token_);
    current_token = token_.text;
    if (!case_sensitive && token_.signed_length < 0 && !current_token.empty()) {
      const bool keep_as_stored = (rec.flags & version_flag::kDefault) == 0 &&
                                  (token_.capital == 'L' || token_.capital == 'G') &&
                                  (current_token == "lORD" || current_token == "gOD");
      current_token[0] =
          keep_as_stored ? char(token_.capital) : char(tables.upper[uint8_t(current_token[0])]);
    }
  } else {
    current_token = rec.hot_texts[t];
    if (!case_sensitive && rec.hot_flags[t] == 0 && !current_token.empty())
      current_token[0] = char(tables.lower[uint8_t(current_token[0])]);
  }
  if (current_token.size() > size_t(kMaxCurrentToken)) current_token.resize(kMaxCurrentToken);
  d.last_token = t;
  d.last_token_text = current_token;
  return current_token;
}

int VerseDecoder::StrongsMarks(int command, int number) {
  switch (command) {
    case 0:
      for (size_t n = size_t(hebrew_cursor_ + 1); n < hebrew_marks_.size(); ++n)
        if (hebrew_marks_[n]) return hebrew_cursor_ = int(n);
      return -1;
    case 1:
      for (size_t n = size_t(greek_cursor_ + 1); n < greek_marks_.size(); ++n)
        if (greek_marks_[n]) return greek_cursor_ = int(n);
      return -1;
    case 2:
      hebrew_marks_.reset();
      greek_marks_.reset();
      hebrew_cursor_ = -1;
      greek_cursor_ = -1;
      return 0;
    case 3:
      if (number >= 0 && size_t(number) < hebrew_marks_.size()) hebrew_marks_.set(size_t(number));
      return 0;
    case 4:
      if (number >= 0 && size_t(number) < greek_marks_.size()) greek_marks_.set(size_t(number));
      return 0;
    default:
      return -1;
  }
}

void VerseDecoder::SetMark(int position) {
  if (position < 0 || size_t(position) >= marks_.size()) return;
  marks_.set(size_t(position));
  any_mark_ = true;
}

void VerseDecoder::ClearMarks() {
  if (!any_mark_) return;
  marks_.reset();
  any_mark_ = false;
}

bool VerseDecoder::IsMarked(int position) const {
  return position >= 0 && size_t(position) < marks_.size() && marks_[size_t(position)];
}

}  // namespace versara
