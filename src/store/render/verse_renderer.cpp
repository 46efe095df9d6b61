/*
 * Turns the tokens of a decoded verse into one line of markup between double bars and runs the
 * replacement table over it. GetVerseText decodes and hands over to RenderDecodedVerse, which
 * writes the label and paragraph mark; BuildVerseText then takes words from NextWord one by one,
 * wraps them in font runs and closes the line. The steps share the version selected in the
 * registry and the tokens and marks held by the decoder, so a verse must be decoded before
 * RenderDecodedVerse, BuildVerseText or NextWord is called.
 */
#include "store/render/verse_renderer.h"

#include <algorithm>

#include "store/versions/code_page.h"

namespace versara {

namespace {

constexpr char kHighlight[] = "\\\\";
constexpr int kHashUpper = -1;  // NextWord: "#" words go wholly into capitals

// A verse number carried in the text: digits, ":" and "-" only.
bool IsVerseNumberWord(const std::string& word) {
  if (word.empty()) return false;
  return std::all_of(word.begin(), word.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == ':' || c == '-'; });
}

// Whether the line already ends with a space, looking past a font switch just appended.
bool EndsWithSpace(const std::string& out) {
  size_t n = out.size();
  if (n >= 2 && out[n - 2] == '\\' && out[n - 1] == '=') n -= 2;
  return n > 0 && out[n - 1] == ' ';
}

// Only the first character decides, so ")b" joins the word before it; an empty word counts as an
// ordinary one.
bool TakesNoSpace(const std::string& word) {
  if (word.empty()) return false;
  char c = word[0];
  return c == ')' || c == '>' || c == ']' || c == '}';
}

// "Ge 1:1" -> "1:1 Ge".
void ReverseWords(std::string& text) {
  std::string reversed;
  size_t end = text.size();
  while (end > 0) {
    // For "Ge 1:1" end is 6, then 2; the second search finds no blank, so "Ge" is taken from
    // position 0 and the loop stops.
    size_t start = text.rfind(' ', end - 1);
    size_t from = start == std::string::npos ? 0 : start + 1;
    if (!reversed.empty()) reversed += ' ';
    reversed.append(text, from, end - from);
    if (start == std::string::npos) break;
    end = start;
  }
  text = reversed;
}

}  // namespace

VerseRenderer::VerseRenderer(VersionRegistry& versions, References& refs, VerseDecoder& decoder,
                             Replacements& replacements, ParagraphMap& paragraphs)
    : versions_(versions),
      refs_(refs),
      decoder_(decoder),
      replacements_(replacements),
      paragraphs_(paragraphs) {}

int VerseRenderer::GetVerseText(int v, int style, std::string& out) {
  out.clear();
  cut_ = false;
  if (!refs_.IsValidVerse(v)) return kVerseTextInvalidVerse;
  // Marks go by token index, so those of the previous verse would highlight unrelated words here.
  decoder_.ClearMarks();
  decoder_.GETEXT(v);
  return RenderDecodedVerse(v, style, out);
}

int VerseRenderer::RenderDecodedVerse(int v, int style, std::string& out) {
  out.clear();
  cut_ = false;
  const VersionRecord& record = versions_.record();
  const bool reverse = record.IsReverse();
  label_.clear();
  if (style == 0) {
    label_ = std::to_string(refs_.VerseOf(v));
  } else if (style != 3) {
    label_ = refs_.VerseToRef(v, 0);
    if (reverse && CodePageOf(record.code_page) == CodePage::kWesternPilcrow) ReverseWords(label_);
  }
  // The reference conversions above must leave the decoded verse's reference in place.
  refs_.current_ref.verse = v;
  // The marks go round the label after any reversal, so ReverseWords never sees them.
  if (!label_.empty() && has_user_note && has_user_note(v)) {
    label_.insert(0, kHighlight);
    label_ += kHighlight;
  }

  out = reverse ? " ||" : "|| ";
  out += label_;
  if (style != 3) {
    if (IsParagraphStart(v)) {
      static_assert(kParagraphMark == '\x14');
      out += reverse ? "\x14 " : " \x14";
    } else {
      out += ' ';
    }
  }
  BuildVerseText(out);
  // Runs last, so that the rows also see the label and the bars. Either step can cut:
  // BuildVerseText at its limit, or ApplyMarkup when the replacements lengthen the line.
  replacements_.ApplyMarkup(out, kVerseTextLimit, record.code_page);
  return cut_ || replacements_.last_cut() ? kVerseTextCut : kVerseTextOk;
}

void VerseRenderer::NextWord(int& index, std::string& word) {
  word.clear();
  const VerseTokens& verse = decoder_.verse;
  const int count = std::clamp(verse.count, 0, kMaxVerseTokens);
  if (index < 0) index = 0;
  if (index >= count) {
    // After the last word index equals count; one more than that tells the caller that the call
    // found nothing.
    index = count + 1;
    return;
  }
  const VersionRecord& record = versions_.record();
  const CharTables& tables = versions_.state().tables;
  const uint16_t separator = versions_.state().decoding.part_separator;

  bool begun = false;  // a word token has been taken
  bool glue = false;   // a "+" token keeps the word open for the next word token
  bool capitalise = false;
  bool all_capitals = false;
  while (index < count) {
    const uint16_t t = verse.tokens[index];
    if (t == separator) {
      // A separator met after text ends the word but is not consumed, so the next call starts at
      // it and turns it into the verse number.
      if (begun || !word.empty()) break;
      // Start of the next parallel text of the verse.
      CurrentRef saved = refs_.current_ref;
      int number = refs_.VerseOf(saved.verse);
      refs_.current_ref = saved;
      word += "\r\n ";
      word += std::to_string(number);
      word += ' ';
      ++index;
      // Returning here skips the reversal below, so the digits keep their order in a reversed
      // version.
      return;
    }
    // Tokens below encoding_offset carry no text: 1 capitalises the first character of the next
    // word token, 2 the whole of it, and others are passed over.
    if (t < record.encoding_offset) {
      // A case code inside a word that a "+" token keeps open belongs to its next part
      // (the capital of Meribah-Kadesh, the S of LORD'S).
      if (begun && !glue) break;
      if (t == 1) capitalise = true;
      if (t == 2) all_capitals = true;
      ++index;
      continue;
    }
    const std::string& text = decoder_.TokenText(t);
    if (text.empty() || text[0] != ' ') {
      if (begun && !glue) break;
      begun = true;
      glue = false;
      // Looked up before index moves on. The marks enclose this token alone, not its punctuation
      // or the parts glued to it.
      const bool marked = decoder_.IsMarked(index);
      if (marked) word += kHighlight;
      // Taken after the highlight mark, so that capitals count from the token's own first
      // character.
      const size_t start = word.size();
      int upper = 0;  // characters to put in capitals
      if (!text.empty() && text[0] == '#') {
        word.append(text, 1);
        upper = kHashUpper;
      } else {
        word += text;
        upper = all_capitals ? kHashUpper : capitalise ? 1 : 0;
      }
      // With code 1, "the" has only its "t" in the range; an empty token text gives an empty
      // range.
      const size_t end = upper == kHashUpper ? word.size() : std::min(word.size(), start + upper);
      for (size_t i = start; i < end; ++i) {
        word[i] = static_cast<char>(tables.upper[static_cast<uint8_t>(word[i])]);
      }
      if (marked) word += kHighlight;
      // A case code is spent on one word token, so the S of LORD'S needs its own.
      capitalise = all_capitals = false;
      ++index;
      continue;
    }
    // Punctuation: the second character says how it clings.
    const char how = text.size() > 1 ? text[1] : ' ';
    if (how == '-' && begun) break;  // it starts the next word
    // The first two characters are the blank and the clinging sign; only what follows them is
    // shown.
    if (text.size() > 2) word.append(text, 2);
    ++index;
    if (how == '+') {
      glue = true;
    } else if (how != '-' && !FollowedByTrailingPunctuation(index)) {
      // The word ends after it, unless more trailing punctuation follows: that happens
      // where a token between them is not shown (a Strong's number after "sons'" before
      // its colon) and the two belong together.
      break;
    }
  }

  // Swapping the braces after the reversal keeps them enclosing the word: "{de}" becomes "}ed{"
  // and then "{ed}". Words that begin with "<", such as "<0430>", stay as they are.
  if (record.IsReverse() && !(word.size() > 0 && word[0] == '<')) {
    std::reverse(word.begin(), word.end());
    for (char& c : word) {
      if (c == '{') {
        c = '}';
      } else if (c == '}') {
        c = '{';
      }
    }
  }
}

bool VerseRenderer::FollowedByTrailingPunctuation(int index) const {
  const VerseTokens& verse = decoder_.verse;
  const int count = std::clamp(verse.count, 0, kMaxVerseTokens);
  if (index >= count) return false;
  const uint16_t t = verse.tokens[index];
  if (t < versions_.record().encoding_offset || t == versions_.state().decoding.part_separator)
    return false;
  const std::string& text = decoder_.TokenText(t);
  return text.size() > 1 && text[0] == ' ' && text[1] == ' ';
}

// Decides whether a word belongs inside a run. On the Hebrew page every word does, numbers
// included; otherwise the first character after any "[" and "\" must be a letter, which leaves
// "12" outside a Greek run.
bool VerseRenderer::IsLetterWord(const std::string& word) const {
  const VersionRecord& record = versions_.record();
  if (CodePageOf(record.code_page) == CodePage::kHebrew) return true;
  size_t i = 0;
  while (i < word.size() && (word[i] == '[' || word[i] == '\\')) ++i;
  if (i == word.size()) return false;
  const uint8_t cls = versions_.state().tables.cls[static_cast<uint8_t>(word[i])];
  return (cls & (char_class::kUpper | char_class::kLower)) != 0;
}

void VerseRenderer::BuildVerseText(std::string& out) {
  cut_ = false;
  const VersionRecord& record = versions_.record();
  const CodePage page = CodePageOf(record.code_page);
  const bool reverse = record.IsReverse();
  // These pages get a single "\=" switch, before the text or, in a reversed version, after it.
  // Greek and Hebrew are marked run by run instead.
  const bool own_font =
      page != CodePage::kWestern && page != CodePage::kGreek && page != CodePage::kHebrew;
  const char* run = page == CodePage::kGreek ? "\\~" : page == CodePage::kHebrew ? "\\^" : nullptr;
  const int count = std::clamp(decoder_.verse.count, 0, kMaxVerseTokens);
  const size_t limit = kVerseTextLimit;

  int index = 0;
  auto fetch = [&]() {
    if (index >= count) return false;
    NextWord(index, word_);
    return true;
  };
  // Appends one word with its space; false when it would reach the limit.
  auto append = [&](bool spaced, const char* open, const char* close) {
    // The label ends with a space already, so the first word adds none.
    const bool space = spaced && !out.empty() && !EndsWithSpace(out);
    const size_t need = word_.size() + (space ? 1 : 0) + (open ? 2 : 0) + (close ? 2 : 0);
    // Reaching the limit exactly already counts as too long, and a word that does not fit is left
    // out whole.
    if (out.size() + need >= limit) {
      cut_ = true;
      return false;
    }
    // The closing marker goes before the blank and the opening one after it, so the blank stays
    // outside the run: "Qeos\~ 12 \~hn".
    if (close) out += close;
    if (space) out += ' ';
    if (open) out += open;
    out += word_;
    return true;
  };

  bool has = fetch();
  if (own_font) {
    // A verse number that leads the text goes ahead of the font switch: "1:1\= slovo".
    if (has && IsVerseNumberWord(word_)) {
      if (!append(true, nullptr, nullptr)) return;
      has = fetch();
    }
    if (!reverse) {
      if (out.size() + 2 >= limit) {
        cut_ = true;
        return;
      }
      out += "\\=";
    }
  }

  bool in_run = false;
  while (has) {
    const bool letter = run != nullptr && IsLetterWord(word_);
    const bool spaced = page != CodePage::kNone && !TakesNoSpace(word_);
    const char* open = letter && !in_run ? run : nullptr;
    const char* close = !letter && in_run ? run : nullptr;
    if (!append(spaced, open, close)) break;
    // The state changes only once the word is in out; after a cut, a marker that was not written
    // must not be closed below.
    if (open) in_run = true;
    if (close) in_run = false;
    has = fetch();
  }

  if (in_run) {
    if (out.size() + 2 >= limit) {
      cut_ = true;
      return;
    }
    out += run;
  }
  if (own_font && reverse) {
    if (out.size() + 3 >= limit) {
      cut_ = true;
      return;
    }
    out += " \\=";
  }
  // With 4090 characters the end mark still fits and makes 4093; with 4091 it is dropped and the
  // line counts as cut.
  if (out.size() + 5 < limit) {
    out += " ||";
  } else {
    cut_ = true;
  }
}

bool VerseRenderer::IsParagraphStart(int v) const {
  if (!paragraphs_.loaded()) return false;
  const VersionRecord& record = versions_.record();
  // The map is laid out by canon verses, so in a version with another count the bits would belong
  // to other verses.
  if (record.number_of_verses != kCanonVerses) return false;
  if (v < 1 || v > record.number_of_verses) return false;
  const int order = CanonOrder(v, record.first_nt_verse, record.number_of_verses);
  if (order < 1) return false;
  // One bit a verse, highest bit first: order 7958 is bit 7957, in byte 994 under the mask 0x80 >>
  // 5 = 0x04.
  const size_t bit = static_cast<size_t>(order - 1);
  if (bit / 8 >= paragraphs_.bits.size()) return false;
  return (paragraphs_.bits[bit / 8] & (0x80 >> (bit % 8))) != 0;
}

}  // namespace versara
