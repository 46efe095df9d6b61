// The terms of the current search found in a decoded verse: marks for highlighting, the
// verification of a result verse, and the highlighted verse line.
#include <algorithm>

#include "store/search/search_engine.h"

namespace versara {

namespace {

constexpr int kFirstWordValue = 256;

}  // namespace

void SearchEngine::LearnPunctuation() {
  const VersionRecord& record = versions_.record();
  const int tokens = versions_.state().number_of_tokens;
  // The result is kept per version record and token count, so the hot texts are scanned again only
  // when one of the two changes.
  if (punctuation_of_ == &record && punctuation_tokens_of_ == tokens) return;
  // Punctuation tokens (a leading blank) sort before every word of the dictionary.
  punctuation_tokens_ = tokens > 0 ? reader_.LowerBoundToken("\x01") - 1 : 0;
  hot_punctuation_.reset();
  for (size_t code = 0; code < hot_punctuation_.size(); ++code) {
    const std::string& text = record.hot_texts[code];
    if (!text.empty() && text[0] == ' ') hot_punctuation_.set(code);
  }
  punctuation_of_ = &record;
  punctuation_tokens_of_ = tokens;
}

// Depends on in_new_testament_, so PrepareVerse must have run for the verse at hand. Every-verse
// records end in the default case: they stand for no token and must not light up a word.
bool SearchEngine::RecordMatches(const SearchTerm& r) const {
  switch (r.kind) {
    case term_kind::kWord:
    case term_kind::kUnlisted:
      return true;
    case term_kind::kHebrew:
      return !in_new_testament_;
    case term_kind::kGreek:
      return in_new_testament_;
    default:
      return false;
  }
}

bool SearchEngine::TermMatches(int t, uint16_t token) const {
  const TermSpan& span = terms_.terms()[size_t(t)];
  for (int i = span.first; i < span.end; ++i) {
    const SearchTerm& r = terms_[i];
    if (token >= r.low && token <= r.high && RecordMatches(r)) return true;
  }
  return false;
}

// Goes from token to records to terms through lookup_, which holds record numbers of one table
// generation; PrepareLookup has to come first.
template <typename Found>
void SearchEngine::ForEachTermOf(uint16_t token, Found&& found) const {
  const auto& terms = terms_.terms();
  lookup_.ForEachRecord(token, [&](int r) {
    if (!RecordMatches(terms_[r])) return;
    const int t = lookup_.TermOf(r);
    if (!terms[size_t(t)].every_verse) found(t);
  });
}

void SearchEngine::PrepareLookup() {
  if (lookup_generation_ == terms_.generation()) return;
  lookup_.Build(terms_);
  lookup_generation_ = terms_.generation();
}

void SearchEngine::PrepareVerdict() {
  // phrase is a public field of the table and setting it does not change the generation, so it is
  // compared separately. Without that, a switch between word and phrase search could leave a stale
  // verdict.
  if (verdict_generation_ == terms_.generation() && verdict_phrase_ == terms_.phrase) return;
  const auto& groups = terms_.groups();
  phrase_group_.resize(groups.size());
  for (size_t g = 0; g < groups.size(); ++g) phrase_group_[g] = FoundAsPhrase(groups[g]);
  verdict_.Build(terms_, phrase_group_);
  verdict_generation_ = terms_.generation();
  verdict_phrase_ = terms_.phrase;
}

bool SearchEngine::IsStrongs(uint16_t token) const {
  return has_strongs_ && token >= strongs_base_;
}

bool SearchEngine::Skippable(uint16_t token) const {
  if (token < versions_.record().encoding_offset) return true;  // case codes
  if (IsStrongs(token)) return true;
  if (token < hot_punctuation_.size()) return hot_punctuation_[token];
  // Dictionary values start at 256 and punctuation comes first among them: with
  // punctuation_tokens_ at 3, values up to 259 are passed over and 260 is a word.
  return token >= kFirstWordValue && token - kFirstWordValue <= punctuation_tokens_;
}

void SearchEngine::PhraseHits(int& hits) {
  for (size_t g = 0; g < terms_.groups().size(); ++g) group_found_[g] = PhraseGroupHits(g, hits);
}

// Tries every position as the start of the phrase and walks on from there, passing over skippable
// tokens. For "faith works" in the tokens faith, comma, works, start 0 matches the first term, the
// comma is skipped and sequence_ becomes {0, 2}. Every-verse terms are left out, so they take up
// no position in the sequence. The result tells whether the phrase occurs, even if hits did not
// grow.
bool SearchEngine::PhraseGroupHits(size_t g, int& hits) {
  const VerseTokens& verse = decoder_.verse;
  const int count = std::clamp(verse.count, 0, kMaxVerseTokens);
  const uint16_t separator = versions_.state().decoding.part_separator;
  const GroupSpan& group = terms_.groups()[g];
  const auto& terms = terms_.terms();
  group_terms_.clear();
  for (int t = group.first; t < group.end; ++t)
    if (!terms[size_t(t)].every_verse) group_terms_.push_back(t);
  if (group_terms_.empty()) return true;  // nothing but every-verse terms
  bool found = false;
  const size_t length = group_terms_.size();
  for (int start = 0; start < count; ++start) {
    if (!TermMatches(group_terms_[0], verse.tokens[size_t(start)])) continue;
    sequence_[0] = start;
    int p = start + 1;
    size_t matched = 1;
    while (matched < length && p < count) {
      const uint16_t token = verse.tokens[size_t(p)];
      // The match is tried before the skip, so a Strong's number that is itself part of the phrase
      // is taken as a term instead of being passed over.
      if (TermMatches(group_terms_[matched], token)) {
        sequence_[matched++] = p++;
      } else if (token != separator && Skippable(token)) {
        ++p;
      } else {
        break;
      }
    }
    if (matched < length) continue;
    found = true;
    bool fresh = true;
    // Read all marks before setting any, or the sequence would see its own. One position already
    // marked by an earlier sequence or group is enough to keep this one from counting: "love is |
    // love" over "love is" gives one hit, not two.
    for (size_t i = 0; i < length; ++i) fresh = fresh && !decoder_.IsMarked(sequence_[i]);
    for (size_t i = 0; i < length; ++i) decoder_.SetMark(sequence_[i]);
    if (fresh) ++hits;
  }
  return found;
}

void SearchEngine::WordHits(int& hits) {
  const VerseTokens& verse = decoder_.verse;
  const int count = std::clamp(verse.count, 0, kMaxVerseTokens);
  const auto& terms = terms_.terms();
  PrepareLookup();
  for (int i = 0; i < count; ++i) {
    bool hit = false;
    ForEachTermOf(verse.tokens[size_t(i)], [&](int t) {
      term_found_[size_t(t)] = 1;
      hit = true;
    });
    position_hit_[size_t(i)] = hit;
  }
  // A second pass is needed because each position looks ahead at the next one's result. For "God"
  // followed by a matching 0430, both are marked, but only the number adds to hits, giving 1.
  for (int i = 0; i < count; ++i) {
    if (!position_hit_[size_t(i)]) continue;
    decoder_.SetMark(i);
    // A word and the Strong's number after it that also matches are one hit.
    const bool number_follows =
        i + 1 < count && position_hit_[size_t(i + 1)] && IsStrongs(verse.tokens[size_t(i + 1)]);
    if (!number_follows) ++hits;
  }
  const auto& groups = terms_.groups();
  for (size_t g = 0; g < groups.size(); ++g) {
    // The group's operator plays no part here: a group is found when each of its terms is,
    // wherever the words stand in the verse.
    bool all = true;
    for (int t = groups[g].first; t < groups[g].end; ++t)
      all = all && (terms[size_t(t)].every_verse || term_found_[size_t(t)]);
    group_found_[g] = all;
  }
}

void SearchEngine::PrepareHits() {
  std::fill_n(term_found_.begin(), terms_.terms().size(), 0);
  std::fill_n(group_found_.begin(), terms_.groups().size(), 0);
  PrepareVerse();
}

// Takes the testament from the current reference, so the verse has to be decoded before this runs.
void SearchEngine::PrepareVerse() {
  const VersionRecord& record = versions_.record();
  in_new_testament_ = refs_.current_ref.verse >= record.first_nt_verse;
  has_strongs_ = record.HasStrongs();
  strongs_base_ = reader_.StrongsBase();
}

int SearchEngine::VerseHits() {
  PrepareHits();
  if (terms_.terms().empty()) return 0;
  int hits = 0;
  if (terms_.phrase) {
    LearnPunctuation();
    PhraseHits(hits);
  } else {
    WordHits(hits);
  }
  return hits;
}

int SearchEngine::WordTerms(const GroupSpan& group) const {
  int words = 0;
  for (int t = group.first; t < group.end; ++t)
    words += terms_.terms()[size_t(t)].every_verse ? 0 : 1;
  return words;
}

// A group with a single real word has no sequence to check, so even in a phrase search it is
// treated as a word.
bool SearchEngine::FoundAsPhrase(const GroupSpan& group) const {
  return terms_.phrase && WordTerms(group) > 1;
}

// Verse lists show that words share a verse, not that they follow each other, so phrases need a
// look at the text. An unlisted term needs one in either kind of search, as it has narrowed
// nothing down.
bool SearchEngine::NeedsVerification() const {
  for (const TermSpan& t : terms_.terms())
    if (t.unlisted) return true;
  if (!terms_.phrase) return false;
  for (const GroupSpan& g : terms_.groups())
    if (FoundAsPhrase(g)) return true;
  return false;
}

int SearchEngine::VerifyVerse(int v) {
  if (!refs_.IsValidVerse(v)) return kVerseError;
  decoder_.ClearMarks();
  PrepareLookup();
  PrepareVerdict();
  verdict_.StartVerse();
  // A phrase is looked for in the verse as it is shown, where its first word is.
  if (verdict_.has_phrases()) {
    decoder_.GETEXT(v);
    LearnPunctuation();
    PrepareVerse();
    const VerseTokens& verse = decoder_.verse;
    const int count = std::clamp(verse.count, 0, kMaxVerseTokens);
    // First notes which phrase words occur at all, so that the costlier sequence check below runs
    // only for the candidate groups. The hit count it produces is not used.
    for (int i = 0; i < count; ++i)
      ForEachTermOf(verse.tokens[size_t(i)], [&](int t) { verdict_.PhraseWordFound(t); });
    int hits = 0;
    for (uint16_t g : verdict_.phrase_candidates())
      if (PhraseGroupHits(g, hits)) verdict_.GroupFound(g);
  }
  // A word is looked for wherever the index lists it: footnotes, variants and every part
  // included, so that a word without a list is found where a listed one would be.
  if (verdict_.has_words()) {
    // Replaces the tokens in decoder_.verse, so the phrase checks on the shown text must be
    // finished by now.
    decoder_.DecodeEveryToken(v);
    if (verdict_.has_phrases()) {
      decoder_.ClearMarks();  // they belong to the verse as shown
    } else {
      PrepareVerse();
    }
    const VerseTokens& verse = decoder_.verse;
    const int count = std::clamp(verse.count, 0, kMaxVerseTokens);
    for (int i = 0; i < count; ++i)
      ForEachTermOf(verse.tokens[size_t(i)], [&](int t) { verdict_.WordFound(t); });
  }
  return verdict_.Matches() ? kVerseMatches : kVerseDoesNotMatch;
}

int SearchEngine::RenderHits(int v, int style, std::string& out) {
  out.clear();
  if (!refs_.IsValidVerse(v)) return kVerseError;
  if (terms_.size() == 0) return kCannotHighlight;
  // The order matters: old marks go first, the verse is decoded, VerseHits marks its tokens, and
  // the renderer then reads both tokens and marks from the decoder.
  decoder_.ClearMarks();
  decoder_.GETEXT(v);
  VerseHits();

  // The line as GetVerseText builds it, from the verse just decoded and marked. A line that
  // had to be cut is still shown.
  renderer_.RenderDecodedVerse(v, style, out);
  return kVerseMatches;
}

}  // namespace versara
